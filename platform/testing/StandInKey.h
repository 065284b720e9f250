// The stand-in store's own signing key pair, for tests and the runner only. The
// real store signs receipts with a key that never leaves it; this one exists so
// that the game's check of the signature runs against real RSA signatures. Its
// private half is in the repository: no build of the game may trust it unless
// it is handed over explicitly.
#pragma once

#include <string>

namespace pf::testing {

std::string standInPublicKey();                           // base64 DER
std::string signWithStandInKey(const std::string& data);  // base64 signature

}  // namespace pf::testing
