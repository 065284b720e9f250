// Receipt signatures as the store makes them: RSA with SHA-256, the signature
// in base64, the public key as base64 DER (SubjectPublicKeyInfo), which is how
// the store's console hands it out.
#pragma once

#include <string>

namespace pf::billing {

// False for a bad key, a bad base64 text or a signature that does not match.
bool verifySignature(const std::string& publicKeyBase64, const std::string& data, const std::string& signatureBase64);

// Signs with a PEM private key; "" on failure. For the stand-in store.
std::string signWithPrivateKey(const std::string& privateKeyPem, const std::string& data);

std::string base64Encode(const std::string& bytes);
bool base64Decode(const std::string& text, std::string& out);

}  // namespace pf::billing
