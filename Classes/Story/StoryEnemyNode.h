// StoryEnemyNode: a demon of the story scenes. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class StoryEnemyNode : public pf::Node {
public:
    static StoryEnemyNode* create() { return pf::createObject<StoryEnemyNode>(); }

    bool init() override;

    StoryEnemyNode() = default;

protected:
    ~StoryEnemyNode() override = default;
};

class StoryEnemyNodeReader : public T_NodeReader<StoryEnemyNodeReader, StoryEnemyNode> {
public:
    StoryEnemyNodeReader() {}
    ~StoryEnemyNodeReader() override {}
};
