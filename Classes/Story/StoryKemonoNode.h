// StoryKemonoNode: the beast of the story scenes. Built from its scene file, whose root is of this class.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "Story/BaseStoryNode.h"

class StoryKemonoNode : public BaseStoryNode {
public:
    static StoryKemonoNode* create() { return pf::createObject<StoryKemonoNode>(); }
    // The root of its scene file; null when the file is missing or its root is of another class.
    static StoryKemonoNode* createWithCsb();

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
