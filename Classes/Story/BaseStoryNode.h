// BaseStoryNode: a speaker of the story player, built from its own scene file, which loops the
// file's "idle" animation once asked. A node without a file is the empty speaker.
#pragma once

#include <string>

#include "base/RefCounted.h"
#include "scene/Node.h"

namespace pf {
class Timeline;
}

class BaseStoryNode : public pf::Node {
public:
    static BaseStoryNode* create() { return pf::createObject<BaseStoryNode>(); }

    void setCsbName(std::string name) { csbName_ = std::move(name); }
    const std::string& getCsbName() const { return csbName_; }

    // Loads the stored file's timeline and runs it on the node, without playing it.
    void onEnter() override;
    // Once per node: loops "idle" (nothing before the node has its timeline).
    void idle();
    int animationState() const { return animationState_; }
    pf::Timeline* timeline() const { return timeline_.get(); }

    BaseStoryNode() = default;

protected:
    ~BaseStoryNode() override = default;
    virtual void _idle();

    // The root of `file` as T (null for a missing file or a root of another class), with the
    // file name stored.
    template <class T>
    static T* loadRoot(const std::string& file);

private:
    int animationState_ = 0;
    pf::Ref<pf::Timeline> timeline_;
    std::string csbName_;
};

#include "scenefile/SceneLoader.h"

template <class T>
T* BaseStoryNode::loadRoot(const std::string& file) {
    pf::Node* root = pf::SceneLoader::load(file);
    T* node = dynamic_cast<T*>(root);
    if (node == nullptr) return nullptr;
    node->setCsbName(file);
    return node;
}
