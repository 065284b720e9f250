// StoryAngelNode: the angel of the story scenes. Built from its scene file, whose root is of this class.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "Story/BaseStoryNode.h"

class StoryAngelNode : public BaseStoryNode {
public:
    static StoryAngelNode* create() { return pf::createObject<StoryAngelNode>(); }
    // The root of its scene file; null when the file is missing or its root is of another class.
    static StoryAngelNode* createWithCsb();

    bool init() override;

    StoryAngelNode() = default;

protected:
    ~StoryAngelNode() override = default;
};

class StoryAngelNodeReader : public T_NodeReader<StoryAngelNodeReader, StoryAngelNode> {
public:
    StoryAngelNodeReader() {}
    ~StoryAngelNodeReader() override {}
};
