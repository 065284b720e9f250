// StoryGodEnemyNode: a sin's god-enemy of the story scenes. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class StoryGodEnemyNode : public pf::Node {
public:
    static StoryGodEnemyNode* create() { return pf::createObject<StoryGodEnemyNode>(); }

    bool init() override;

    StoryGodEnemyNode() = default;

protected:
    ~StoryGodEnemyNode() override = default;
};

class StoryGodEnemyNodeReader : public T_NodeReader<StoryGodEnemyNodeReader, StoryGodEnemyNode> {
public:
    StoryGodEnemyNodeReader() {}
    ~StoryGodEnemyNodeReader() override {}
};
