// StoryEnemyNode: a sin boss of the story scenes, its body picture chosen by story character. Built from its scene
// file, whose root is of this class.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "Story/BaseStoryNode.h"

class StoryEnemyNode : public BaseStoryNode {
public:
    static StoryEnemyNode* create() { return pf::createObject<StoryEnemyNode>(); }
    // The root of its scene file; null when the file is missing or its root is of another class.
    static StoryEnemyNode* createWithCsb(int chara);

    bool init() override;

    // The picture under "images/boss/" for a story character (5 to 9).
    static std::string bodyPicture(int chara);

    StoryEnemyNode() = default;

protected:
    ~StoryEnemyNode() override = default;
};

class StoryEnemyNodeReader : public T_NodeReader<StoryEnemyNodeReader, StoryEnemyNode> {
public:
    StoryEnemyNodeReader() {}
    ~StoryEnemyNodeReader() override {}
};
