// What this build of the platform layer is: a name and a version for logs and --help.
#pragma once

namespace pf {

const char* platformName();

}  // namespace pf
