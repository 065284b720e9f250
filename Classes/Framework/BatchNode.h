// BatchNode: the notification badge; it animates from the scene file named by its "body"
// child's custom property, only while told to play.
#pragma once

#include "Framework/NodeTimeline.h"
#include "Framework/T_NodeReader.h"
#include "scene/Node.h"
#include "scenefile/Timeline.h"

class BatchNode : public pf::Node {
public:
    static BatchNode* create() { return pf::createObject<BatchNode>(); }

    bool init() override;
    void onEnter() override;

    // From frame 0 in a loop, unless it is already playing.
    void play();
    // Holds the animation where it is.
    void stop();

    pf::Timeline* getTimeline() const { return timeline.get(); }

    BatchNode() = default;

protected:
    ~BatchNode() override;

private:
    pf::Ref<pf::Timeline> timeline;  // made on the first entry (again only after a cleanup)
    bool playing = false;            // told to play and not stopped since; survives a new timeline
};

// Registered as "BatchNodeReader".
class BatchNodeReader : public T_NodeReader<BatchNodeReader, BatchNode> {
public:
    BatchNodeReader() = default;
    ~BatchNodeReader() override = default;
};
