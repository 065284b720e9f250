// StoryKemonoNode: the beast of the story scenes. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class StoryKemonoNode : public pf::Node {
public:
    static StoryKemonoNode* create() { return pf::createObject<StoryKemonoNode>(); }

    bool init() override;

    StoryKemonoNode() = default;

protected:
    ~StoryKemonoNode() override = default;
};

class StoryKemonoNodeReader : public T_NodeReader<StoryKemonoNodeReader, StoryKemonoNode> {
public:
    StoryKemonoNodeReader() {}
    ~StoryKemonoNodeReader() override {}
};
