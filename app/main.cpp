// ardelane: runs the game headless on the platform layer.
#include <cstdio>
#include <cstring>

#include "Core/BuildInfo.h"
#include "base/PlatformInfo.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("usage: ardelane [--help]\n");
      return 0;
    }
  }
  std::printf("ardelane %s on %s\n", BuildInfo::appVersionName(), pf::platformName());
  return 0;
}
