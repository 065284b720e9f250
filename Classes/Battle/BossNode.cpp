/*
 * Builds the boss's skeleton and hands the animation hooks to the helpers of EnemySkeleton.
 */
#include "Battle/BossNode.h"

#include <string>

#include "Battle/MidBossNode.h"
#include "scene/Skeleton.h"

BossNode* BossNode::create(int tsumi) {
    return pf::createObject<BossNode>(tsumi);
}

// A tsumi of 3 loads "boss3". False means there is no skeleton; the hooks below use the pointer
// without a check, so they need a true result first.
bool BossNode::createBody(int tsumi) {
    skeleton = EnemySkeleton::createBody(this, "boss" + std::to_string(tsumi));
    return skeleton != nullptr;
}

void BossNode::_show() {
    stop();
    EnemySkeleton::show(skeleton);
}

void BossNode::_stand() {
    stop();
}

void BossNode::_damage() {
    stop();
    skeleton->runAction(shake());
}

void BossNode::_stop() {
    EnemySkeleton::stop(this, skeleton);
}

void BossNode::_hide(const std::function<void()>& callback) {
    EnemySkeleton::hide(this, skeleton, callback);
}

void BossNode::_die(const std::function<void()>& callback) {
    EnemySkeleton::die(this, skeleton, callback);
}
