/*
 * Opens editing on a box, then offers it the text's code points one by one, counting those it
 * accepts.
 */
#include "testing/Keyboard.h"

#include <cstdint>

#include "scene/TextLayout.h"
#include "ui/EditBox.h"

namespace pf::testing {

size_t typeText(ui::EditBox* box, const std::string& text) {
    if (!box) return 0;
    box->beginEditing();
    size_t taken = 0;
    for (uint32_t cp : TextLayout::decode(text))
        if (box->typeCodePoint(TextLayout::encode(cp))) ++taken;
    return taken;
}

}  // namespace pf::testing
