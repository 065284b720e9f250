// StoryAngelNode: the angel of the story scenes. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class StoryAngelNode : public pf::Node {
public:
    static StoryAngelNode* create() { return pf::createObject<StoryAngelNode>(); }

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
