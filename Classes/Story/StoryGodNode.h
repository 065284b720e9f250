// StoryGodNode: the god of the story scenes. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class StoryGodNode : public pf::Node {
public:
    static StoryGodNode* create() { return pf::createObject<StoryGodNode>(); }

    bool init() override;

    StoryGodNode() = default;

protected:
    ~StoryGodNode() override = default;
};

class StoryGodNodeReader : public T_NodeReader<StoryGodNodeReader, StoryGodNode> {
public:
    StoryGodNodeReader() {}
    ~StoryGodNodeReader() override {}
};
