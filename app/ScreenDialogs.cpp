/*
 * Walks a node tree depth first and recognises nodes by class with dynamic_cast, either to list
 * dialogs or to collect the texts shown as channel and text pairs. A parent is handled before its
 * children, so results follow tree order. The text walk stops at hidden nodes, while the dialog
 * walk lists hidden dialogs too.
 */
#include "ScreenDialogs.h"

#include "Battle/EnemyStatusNode.h"
#include "Framework/BaseModalLayer.h"
#include "Framework/HeaderLayer.h"
#include "Story/LoadingScene.h"
#include "Story/StoryScene.h"
#include "Story/TutorialFukidashiNode.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace ardelane {

namespace {

// The text of a label shown through its ancestors, else "".
std::string shownText(const pf::Label* label) {
    return label != nullptr && label->isRunning() && label->isVisibleInTree() ? label->string() : std::string();
}

// The labels a subtree shows, joined; a text widget's inner label counts once.
void shownTexts(const pf::Node* node, std::string& out) {
    // Testing the node's own flag is enough: shownTextsOf has checked the ancestors, and a hidden
    // node ends its branch here.
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<const pf::Label*>(node); label != nullptr && !label->string().empty())
        out += (out.empty() ? "" : " | ") + label->string();
    for (const pf::Node* child : node->children()) shownTexts(child, out);
}

// Accepts null, so a childByName result can be passed straight in.
std::string shownTextsOf(const pf::Node* node) {
    std::string out;
    if (node != nullptr && node->isRunning() && node->isVisibleInTree()) shownTexts(node, out);
    return out;
}

void read(pf::Node* node, std::vector<std::pair<std::string, std::string>>& out) {
    if (!node->isVisible()) return;
    if (auto* guide = dynamic_cast<TutorialFukidashiNode*>(node)) {
        out.emplace_back("read.guide", shownText(guide->label()));
        return;
    }
    // No return here: the walk goes on into the scene's children, so a guide or header inside it
    // is reported too.
    if (auto* story = dynamic_cast<StoryScene*>(node)) out.emplace_back("read.story", shownText(story->getTextLabel()));
    if (dynamic_cast<LoadingScene*>(node) != nullptr)
        out.emplace_back("read.loading", shownTextsOf(node->childByName("text")));
    if (dynamic_cast<HeaderLayer*>(node) != nullptr) {
        out.emplace_back("read.header", shownTextsOf(node));
        return;
    }
    if (dynamic_cast<EnemyStatusNode*>(node) != nullptr) {
        out.emplace_back("read.enemy", shownTextsOf(node->childByName("name_text")));
        return;
    }
    for (pf::Node* child : node->children()) read(child, out);
}

}  // namespace

void findDialogs(pf::Node* node, std::vector<pf::Node*>& out) {
    if (node == nullptr) return;
    for (pf::Node* child : node->children()) {
        // Pushed before the recursion, so a dialog nested in this one comes after it. The root
        // itself is not tested.
        if (dynamic_cast<BaseModalLayer*>(child) != nullptr) out.push_back(child);
        findDialogs(child, out);
    }
}

void findReading(pf::Node* screenRoot, std::vector<std::pair<std::string, std::string>>& out) {
    if (screenRoot != nullptr) read(screenRoot, out);
}

}  // namespace ardelane
