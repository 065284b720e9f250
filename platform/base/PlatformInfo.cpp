#include "base/PlatformInfo.h"

namespace pf {

const char* platformName() {
    return "ardelane headless platform";
}

}  // namespace pf
