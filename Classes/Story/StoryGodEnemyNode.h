// StoryGodEnemyNode: the god's enemy of the story scenes, in form 0 or 1 ("nodes/story/StoryGodEnemy%dNode.csb"). Built
// from its scene file, whose root is of this class.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "Story/BaseStoryNode.h"

class StoryGodEnemyNode : public BaseStoryNode {
public:
    static StoryGodEnemyNode* create() { return pf::createObject<StoryGodEnemyNode>(); }
    // The root of its scene file; null when the file is missing or its root is of another class.
    static StoryGodEnemyNode* createWithCsb(int form);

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
