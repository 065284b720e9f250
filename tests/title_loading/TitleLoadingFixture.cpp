/*
 * Reads displayed text back out of the node tree for the tests' checks, either gathered depth
 * first from a whole subtree or taken from one named label.
 */
#include "title_loading/TitleLoadingFixture.h"

#include "ui/Text.h"

namespace title_loading {

std::string GameFixture::shownText(pf::Node* node) {
    if (node == nullptr) return "";
    std::string out;
    if (auto* text = dynamic_cast<pf::ui::Text*>(node)) out += text->string();
    for (pf::Node* child : node->children()) out += shownText(child);
    return out;
}

std::string GameFixture::loadingText(LoadingScene* s) {
    auto* label = dynamic_cast<pf::ui::Text*>(s->childByName("text"));
    return label ? label->string() : "<no text>";
}

}  // namespace title_loading
