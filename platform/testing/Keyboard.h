// A keyboard for tests and the runner.
#pragma once

#include <cstddef>
#include <string>

namespace pf::ui {
class EditBox;
}

namespace pf::testing {

// Types text into the box one code point at a time, as a keyboard does (opening the
// editing first); returns how many code points were taken.
size_t typeText(ui::EditBox* box, const std::string& text);

}  // namespace pf::testing
