// The stand-in store's own signing key. The real store signs receipts with a
// key that never leaves it; this one exists so that the game's check of the
// signature runs against real RSA signatures in tests and the runner.
#pragma once

#include <string>

namespace pf::billing {

std::string standInPublicKey();                       // base64 DER
std::string signWithStandInKey(const std::string& data);   // base64 signature

}  // namespace pf::billing
