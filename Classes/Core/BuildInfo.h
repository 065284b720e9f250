// The application's build settings that have no better home: its name and version name.
#pragma once

namespace BuildInfo {

// The version name as the store knows it; the input of the version gate.
const char* appVersionName();

}  // namespace BuildInfo
