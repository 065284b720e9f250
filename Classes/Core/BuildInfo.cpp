/*
 * Returns a string literal, so the pointer stays valid for the whole run.
 */
#include "Core/BuildInfo.h"

namespace BuildInfo {

const char* appVersionName() {
    return "1.0.0";
}

}  // namespace BuildInfo
