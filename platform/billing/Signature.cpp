/*
 * Turns bytes into base64 and back, and checks or makes SHA-256 signatures through OpenSSL's EVP
 * calls. Both signature functions work on raw bytes inside and use the base64 pair at their edges:
 * verifying decodes the key and signature first, signing encodes its result last. Failures come
 * back as false or an empty string, and the unique_ptr deleters free the OpenSSL objects on each
 * early return.
 */
#include "billing/Signature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace pf::billing {

namespace {
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
}  // namespace

std::string base64Encode(const std::string& bytes) {
    if (bytes.empty()) return "";
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // appends: 4 bytes need 4 * 2 + 1 = 9, and the resize to the returned 8 drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

bool base64Decode(const std::string& text, std::string& out) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean.push_back(c);
    out.clear();
    if (clean.empty()) return true;
    if (clean.size() % 4 != 0) return false;
    std::string buf(clean.size() / 4 * 3 + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(buf.data()),
                            reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts the padding as zero bytes.
    size_t pad = 0;
    if (clean.back() == '=') ++pad;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++pad;
    // For "QQ==" the block decodes to n = 3 with pad = 2, which leaves the single byte "A".
    buf.resize(static_cast<size_t>(n) - pad);
    out = std::move(buf);
    return true;
}

bool verifySignature(const std::string& publicKeyBase64, const std::string& data, const std::string& signatureBase64) {
    std::string der, sig;
    if (!base64Decode(publicKeyBase64, der) || der.empty()) return false;
    if (!base64Decode(signatureBase64, sig) || sig.empty()) return false;
    // d2i_PUBKEY advances the pointer it is given, so it gets a separate one.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    Pkey key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
    if (!key) return false;
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx) return false;
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    // A mismatch gives 0 and an error may give a negative value, so only 1 counts as a match.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

std::string signWithPrivateKey(const std::string& privateKeyPem, const std::string& data) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
    if (!bio) return "";
    Pkey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key) return "";
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx) return "";
    if (EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return "";
    size_t len = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    // With no buffer this call only reports the largest possible length; the second call signs and
    // sets the real one.
    if (EVP_DigestSign(ctx.get(), nullptr, &len, in, data.size()) != 1) return "";
    std::string sig(len, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len, in, data.size()) != 1) return "";
    sig.resize(len);
    return base64Encode(sig);
}

}  // namespace pf::billing
