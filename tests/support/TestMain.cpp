// The main of every test program: the program's tests, or the child mode that the
// environment names (see ChildMode.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "support/ChildMode.h"

namespace testsupport {

namespace {
std::map<std::string, ChildBody>& modes() {
    static std::map<std::string, ChildBody> m;
    return m;
}
}  // namespace

bool registerChildMode(const char* name, ChildBody body) {
    modes()[name] = body;
    return true;
}

ChildBody childMode(const char* name) {
    auto it = modes().find(name);
    return it == modes().end() ? nullptr : it->second;
}

}  // namespace testsupport

int main(int argc, char** argv) {
    const char* mode = std::getenv(testsupport::kChildModeVariable);
    if (mode != nullptr && *mode != '\0') {
        testsupport::ChildBody body = testsupport::childMode(mode);
        if (body == nullptr) {
            std::fprintf(stderr, "%s: no child mode \"%s\"\n", argv[0], mode);
            return 2;
        }
        return body();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
