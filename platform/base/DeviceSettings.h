#pragma once
// Named settings that the build or the device gives the game: service addresses, ad
// units, keys, limits. The stand-in device finds them in the process environment; the
// runner and the tests hand in their own, which win until reset. The game asks here
// rather than reading the environment, so a test controls every setting it depends on.
#include <optional>
#include <string>

namespace pf {

// The value named, or nothing when neither handed in nor found; an empty value counts as
// none, and one handed in, even empty, hides the device's.
std::optional<std::string> deviceSetting(const std::string& name);
void setDeviceSetting(const std::string& name, const std::string& value);
// Forgets every value handed in; the device's own apply again.
void resetDeviceSettings();

}  // namespace pf
