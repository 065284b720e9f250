// LoadingCharaNode: the loading character. It changes its picture on every "Change" event of
// its timeline until complete() switches its text to the finished one.
#pragma once

#include "Framework/NodeTimeline.h"
#include "Framework/T_NodeReader.h"
#include "scene/Node.h"
#include "scenefile/Timeline.h"

class LoadingCharaNode : public pf::Node {
public:
    static constexpr int kPictureCount = 5;  // "loading_chara_0.png" … "_4"

    static LoadingCharaNode* create() { return pf::createObject<LoadingCharaNode>(); }
    // Registers its reader, loads "nodes/LoadingCharaNode.csb" and returns its root when it
    // is a LoadingCharaNode, else null.
    static LoadingCharaNode* createFromCsb();

    bool init() override;
    void onEnter() override;

    // Hides "text", shows "text_comp" and holds the timeline at frame 0.
    void complete();

    pf::Timeline* getTimeline() const { return timeline.get(); }
    int getCharaIndex() const { return charaIndex; }
    bool isCompleted() const { return completed; }

    LoadingCharaNode() = default;

protected:
    ~LoadingCharaNode() override;

private:
    void onFrameEvent(const std::string& name);

    pf::Ref<pf::Timeline> timeline;  // one at a time
    int charaIndex = 0;
    bool completed = false;
};

class LoadingCharaNodeReader : public T_NodeReader<LoadingCharaNodeReader, LoadingCharaNode> {
public:
    LoadingCharaNodeReader() {}
    ~LoadingCharaNodeReader() override {}
};
