// StoryGodNode: the god of the story scenes; he changes his face from line to line. Built from its scene file, whose
// root is of this class.
#pragma once

#include <string>

#include "Framework/T_NodeReader.h"
#include "Story/BaseStoryNode.h"

class StoryGodNode : public BaseStoryNode {
public:
    static StoryGodNode* create() { return pf::createObject<StoryGodNode>(); }
    // The root of its scene file; null when the file is missing or its root is of another class.
    static StoryGodNode* createWithCsb();

    bool init() override;

    // Sets the frame "story_god_face_<face>.png" on "container" > "face", unless that face is shown.
    void setFace(int face);
    int getFace() const { return face_; }

    StoryGodNode() = default;

protected:
    ~StoryGodNode() override = default;

private:
    int face_ = -1;
};

class StoryGodNodeReader : public T_NodeReader<StoryGodNodeReader, StoryGodNode> {
public:
    StoryGodNodeReader() {}
    ~StoryGodNodeReader() override {}
};
