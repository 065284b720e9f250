// setNodeText: puts a text into whichever text node a scene file holds under a name, so that
// a designer may use a plain text, a bitmap-font text or a label without the code changing.
#pragma once

#include <string>

namespace pf {
class Node;
}

// Sets the string of a pf::ui::Text, pf::ui::BitmapText or pf::Label; any other node, and
// null, is left as it is.
void setNodeText(pf::Node* node, const std::string& text);
