// NodeReader: builds one node from a scene-file entry. The game's readers derive from it;
// the loader keeps one per registered name (see SceneLoader).
#pragma once

#include "base/RefCounted.h"
#include "scenefile/SceneDocument.h"

namespace pf {

class Node;

class NodeReader : public RefCounted {
public:
    // Creates the node and applies the entry to it; null skips the entry. The base creates a
    // plain Node.
    virtual Node* createNodeWithEntry(const SceneEntry& entry);
    // The entry's common properties (name, position, scale, rotation, skew, anchor, z, tag,
    // action tag, visibility, size, opacity, colour, layout, custom property), cascading
    // colour and opacity on, and the per-frame update switched on, as the custom property's
    // component does for every node a game reader builds.
    virtual void applyCommonProperties(Node* node, const SceneEntry& entry);

    // The same properties without switching the per-frame update on (the engine's classes).
    static void applyEntryProperties(Node* node, const SceneEntry& entry);

protected:
    NodeReader() = default;
    ~NodeReader() override = default;
};

}  // namespace pf
