#include "testing/StandInKey.h"

#include "billing/Signature.h"

namespace pf::testing {

namespace {
// Made for the stand-in store only; it signs nothing outside tests and the runner.
const char* const kTestPrivateKeyPem =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIIEvQIBADANBgkqhkiG9w0BAQEFAASCBKcwggSjAgEAAoIBAQDQ2c+mnZXyE0UT\n"
    "dv65Bi6CHxS0IBVdi47YN1HrbNbP+ABVz3NZK7+uOkdN5sJ6YmigJpOrsMIUiIqq\n"
    "un/EWC8zc14DZAm2s/5DibVoAccdnmPIMRpBUJdz8kFClMjhtwJEBdmUKNu4nLQn\n"
    "PtfyGW+8HYwmP+X17XwHB+jL2hPAWNmj0yST+me4pLjc+pZr+uP0aTZVAvPMIWGq\n"
    "XJ8YD6GPladvUHCIX93qzjmo+6aWyki3KNf2dEiznhU8mcAVEp1LgOeecgrc4uI8\n"
    "ezlSjBcjw5L8pmZsaieDiZLMbmRB5IPxJJoGU8a37EvnC2CvUDWGoN89ViP2LlYb\n"
    "fOJIHxmZAgMBAAECggEAEE0t/HXwqCNZqQwo0/GP9ANfyvL1o/ZyjP0daWw2hKdZ\n"
    "hFkjyl4kMSHWorWcMLAJdVWpgVVTwsVJGIwj0KQm9APBXu+iI/b+5c/j/1UjMPRF\n"
    "2tB9WYOEPM44Co3BM8AEfuF7gwlg5BMkKyuIMLsMSgE+6RXj+csCeyyCftXb5I+O\n"
    "vXKBLzV/etyTJixan7OKlYPJ7DAbFO/XUxmWevh8tXFc2hfqWDFIn+FoZxAk5dQ9\n"
    "LGEUDX82zIMA/z+E8o6tk2WUQFm03SD/BWF+JSeMmj4Ojlp5D9epcsHYj5UOK8cX\n"
    "Aa+zQIxV7yzoW8RTUbKy4F4d5U6CMQG51FpNP52UkQKBgQDoiJYWIzsEWAmI4N95\n"
    "Ng1G/znFEtwrbYD2glCetjtl89aS84mCcLF7drE/hOc0JIOHAK5lClvJdz9mH8JO\n"
    "/+mz0TBDrmMHdNHCUkHGFc5Ln4ugT/YF++/9d1a/dD/QlUS3mcMyEK2sgBOMibs3\n"
    "hBPBk5+v9IzzK7GQCfPAtLevKQKBgQDl7WQfY4hl18YLW6kr286oi/JVhzzLm6Ec\n"
    "xRMI+xGvhdkZ7ZkHePgKoObrneTRiJvFV2ekPom/PRSSqW++mU3dHn/TWlNTqYh0\n"
    "yqBd54YAH9nl568/qalS1RC1yKpNCzpWChZ8OMFL7maWIYsvUSgxgsqFrCSXjUFF\n"
    "mtJmBeQU8QKBgQCPvPaBoq91hPIH4XFiXM4iR9wu/PSKB7uDJZSuNtlKsUq/NbmX\n"
    "nw+m0PzJ1d6RNczz47DplliclZDkENesu7Z7x+B8xcxDLKwI4Y304z/NMUc/Bo5+\n"
    "rnhwBpfh6vsTdWGv2GV3iiXBDr6GzhCjRYpsy1MXkiSaoDS3Y9+ADHXK2QKBgEGf\n"
    "tLDkxpxSrnq1aZ5T+TLP5pWUqLxwKda9RMaOaijPqfwlfUTNuPXHoMDk6tcHB3aW\n"
    "kMUm+Ee11jZZ18Ptm3Sd7NvU7u10+LZk0sqadvt4G8frjXA9K0+x8jgAEuM0biz6\n"
    "ahqAVGMoouz8m+4gWrlu3AC09iivL07/dkeaLNPxAoGAKaIxf2eHLPrAEq+Y/qES\n"
    "RBFVjfEMUAbGdDhsYHxPv/u18UwvrSzjzG7LlFuf92P0ouuvvOVUJI9eGHRxo0kx\n"
    "bazSuTT2HffVxe/m7Imj5eQmSlJIiQogS+hmgjJZBwlQROBVMYsThBgtidxQn9FQ\n"
    "/qx302vi9X3cBEGD2bjq160=\n"
    "-----END PRIVATE KEY-----\n";
const char* const kTestPublicKeyBase64 =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA0NnPpp2V8hNFE3b+uQYugh8UtCAVXYuO2DdR62zWz/gAVc9zWSu/rjpHTebCemJooCaTq7DCFIiKqrp/xFgvM3NeA2QJtrP+Q4m1aAHHHZ5jyDEaQVCXc/JBQpTI4bcCRAXZlCjbuJy0Jz7X8hlvvB2MJj/l9e18Bwfoy9oTwFjZo9Mkk/pnuKS43PqWa/rj9Gk2VQLzzCFhqlyfGA+hj5Wnb1BwiF/d6s45qPumlspItyjX9nRIs54VPJnAFRKdS4DnnnIK3OLiPHs5UowXI8OS/KZmbGong4mSzG5kQeSD8SSaBlPGt+xL5wtgr1A1hqDfPVYj9i5WG3ziSB8ZmQIDAQAB";
}  // namespace

std::string standInPublicKey() {
    return kTestPublicKeyBase64;
}

std::string signWithStandInKey(const std::string& data) {
    return billing::signWithPrivateKey(kTestPrivateKeyPem, data);
}

}  // namespace pf::testing
