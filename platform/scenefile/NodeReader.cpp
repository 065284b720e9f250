/*
 * Applies a scene entry's common properties to a node. The virtual pair creates the node and also
 * turns on its frame update; the static applyEntryProperties() does the property work for both
 * paths.
 */
#include "scenefile/NodeReader.h"

#include "scene/Node.h"
#include "scenefile/SceneLoader.h"

namespace pf {

// The call is virtual, so a reader that overrides applyCommonProperties() takes part here too.
Node* NodeReader::createNodeWithEntry(const SceneEntry& entry) {
    Node* node = Node::create();
    if (node) applyCommonProperties(node, entry);
    return node;
}

void NodeReader::applyCommonProperties(Node* node, const SceneEntry& entry) {
    if (!node) return;
    applyEntryProperties(node, entry);
    // The editor's custom-property component turns on the per-frame step of every node that
    // a game reader builds; game screens rely on it without scheduling themselves.
    node->scheduleFrameUpdate();
}

// A field the entry lacks leaves the node's value alone; for both tags -1 means absent. The z
// order and the two cascade switches are set in all cases.
void NodeReader::applyEntryProperties(Node* node, const SceneEntry& entry) {
    if (!node) return;
    if (!entry.name.empty()) node->setName(std::string(entry.name));
    if (entry.pos) node->setPosition(*entry.pos);
    if (entry.scale) node->setScale(entry.scale->x, entry.scale->y);
    if (entry.rotation) node->setRotation(*entry.rotation);
    if (entry.skew) node->setSkew(entry.skew->x, entry.skew->y);
    if (entry.anchor) node->setAnchor(*entry.anchor);
    node->setZ(entry.z);
    if (entry.tag != -1) node->setTag(entry.tag);
    if (entry.actionTag != -1) node->setActionTag(entry.actionTag);
    if (entry.visible) node->setVisible(*entry.visible);
    if (entry.size) node->setContentSize(*entry.size);
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    // The cast loses nothing for a parsed entry, since the parser refuses an opacity outside
    // 0..255.
    if (entry.opacity) node->setOpacity(static_cast<uint8_t>(*entry.opacity));
    if (entry.color) node->setColor(*entry.color);
    if (!entry.layout.empty()) SceneLoader::applyLayout(node, entry.layout);
    if (entry.customProperty) node->setCustomProperty(std::string(*entry.customProperty));
}

}  // namespace pf
