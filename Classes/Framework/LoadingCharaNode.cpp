/*
 * Shows a looping character that steps through its pictures while something loads. The scene file
 * supplies the node and its timeline; init() makes the picture sheet available, onEnter() starts
 * the loop, and events from the loop drive the picture index. Once complete() has run, later
 * entries no longer start or alter anything.
 */
#include "Framework/LoadingCharaNode.h"

#include <cstdio>

#include "scene/FrameDisplay.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"

namespace {
const char* const kCsb = "nodes/LoadingCharaNode.csb";
const char* const kSheet = "images/loading/loading_chara.plist";
}  // namespace

LoadingCharaNode* LoadingCharaNode::createFromCsb() {
    // Has to precede the load: the loader needs the reader to build the root as this class, or the
    // cast below gives null.
    pf::SceneLoader::registerReader("LoadingCharaNodeReader",
                                    T_NodeReader<LoadingCharaNodeReader, LoadingCharaNode>::getInstance);
    pf::Node* root = pf::SceneLoader::load(kCsb);
    return dynamic_cast<LoadingCharaNode*>(root);
}

LoadingCharaNode::~LoadingCharaNode() = default;

bool LoadingCharaNode::init() {
    if (!pf::Node::init()) return false;
    // The pictures are frames of the character's own sheet; its file's "chara" entry needs
    // them before it is built.
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    if (!frames.hasSheet(kSheet)) frames.addSheet(kSheet);
    return true;
}

void LoadingCharaNode::onEnter() {
    pf::Node::onEnter();
    // Keeps the finished look on re-entry; going on would hide "text_comp" again and could restart
    // the loop.
    if (completed) return;
    if (pf::Node* done = childByName("text_comp")) done->setVisible(false);
    // Still running from the last entry: keep it rather than stack a second one.
    if (runsOwnTimeline(this, timeline)) return;
    pf::Timeline* next = pf::SceneLoader::loadTimeline(kCsb);
    if (next == nullptr) return;
    runOwnTimeline(this, timeline, next);
    // Set before playback starts, so no event of the first pass is missed.
    timeline->setFrameEventCallback([this](const std::string& name) { onFrameEvent(name); });
    timeline->playFrom(0, true);
}

void LoadingCharaNode::onFrameEvent(const std::string& name) {
    if (name != "Change") return;
    charaIndex += 1;
    // Wraps after the last picture: 0, 1, 2, 3, 4, then 0. The index advances even when "chara" is
    // missing.
    if (charaIndex > kPictureCount - 1) charaIndex = 0;
    auto* chara = dynamic_cast<pf::FrameDisplay*>(childByName("chara"));
    if (chara == nullptr) return;
    char frame[64];
    std::snprintf(frame, sizeof frame, "loading_chara_%d.png", charaIndex);
    chara->showFrame(frame);
}

void LoadingCharaNode::complete() {
    completed = true;
    if (pf::Node* text = childByName("text")) text->setVisible(false);
    if (pf::Node* done = childByName("text_comp")) done->setVisible(true);
    // Null when completion comes before a timeline was ever started.
    if (timeline != nullptr) timeline->pauseAt(0);
}
