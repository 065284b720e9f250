/*
 * Gives mid-bosses and the rare enemy a skeleton body in place of the picture. The EnemySkeleton
 * functions do the loading and animating for any EnemyNode, and the class overrides pass its own
 * skeleton to them. The finished and standing checks stay in EnemyNode's public calls.
 */
#include "Battle/MidBossNode.h"

#include <clocale>
#include <string>

#include "actions/Actions.h"
#include "scene/Skeleton.h"

namespace EnemySkeleton {

pf::Skeleton* createBody(EnemyNode* node, const std::string& base) {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string the pointer refers to.
    const std::string locale = current != nullptr ? current : "C";
    pf::Skeleton* skeleton = pf::Skeleton::create(base + ".json", base + ".atlas", 1.0f);
    if (skeleton != nullptr) {
        skeleton->update(0.f);
        skeleton->setSkin("r1");
        skeleton->setAnimation(0, "animation", true);
        node->addChild(skeleton);
        node->setContentSize(skeleton->skeletonBoundingBox().size);
        skeleton->setPosition(node->getBodyOriginalPostion());
        // Scale 0 comes last, after the size has been taken; show() pops the skeleton up from it.
        skeleton->setScale(0.f);
    }
    // Reached on failure too, so a missing file does not leave the locale changed.
    std::setlocale(LC_NUMERIC, locale.c_str());
    return skeleton;
}

void show(pf::Skeleton* skeleton) {
    // Does not end in stand(), unlike the ordinary enemy, so standing stays false and damage()
    // returns early unless stand() is called from elsewhere.
    skeleton->runAction(pf::Sequence::create({pf::ScaleTo::create(0.1f, 1.2f), pf::ScaleTo::create(0.05f, 1.0f)}));
}

void stop(EnemyNode* node, pf::Skeleton* skeleton) {
    skeleton->stopAllActions();
    skeleton->setPosition(node->getBodyOriginalPostion());
}

void hide(EnemyNode* node, pf::Skeleton* skeleton, const std::function<void()>& callback) {
    // This is the namespace's stop(), which works although finished is already set on the node.
    stop(node, skeleton);
    // The smoke hangs on the node, not the skeleton, so it is not shrunk with it; its end removes
    // the node.
    node->showKemuri([node] { node->removeFromParent(); });
    skeleton->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.2f),
        pf::ScaleTo::create(0.1f, 0.f),
        pf::Call::create([callback] {
            if (callback) callback();
        }),
    }));
}

void die(EnemyNode* node, pf::Skeleton* skeleton, const std::function<void()>& callback) {
    stop(node, skeleton);
    skeleton->setAnimation(0, "", false);
    // The callback comes after 0.1 + 0.1 + 1.0 = 1.2 s, and only then is the node removed.
    skeleton->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.2f),
        pf::ScaleTo::create(0.1f, 0.f),
        pf::Hide::create(),
        pf::Delay::create(1.0f),
        pf::Call::create([node, callback] {
            // The callback may lead away from the battle; the node stays alive until it returns.
            node->retain();
            if (callback) callback();
            node->removeFromParent();
            node->release();
        }),
    }));
}

}  // namespace EnemySkeleton

MidBossNode* MidBossNode::create(int id) {
    return pf::createObject<MidBossNode>(id);
}

MidBossNode* MidBossNode::createRare() {
    // Built by hand because createObject with an id runs init(id), while this kind needs
    // initRare(). A failed init gives up the first reference; success leaves it to autoRelease().
    MidBossNode* node = new (std::nothrow) MidBossNode();
    if (node == nullptr) return nullptr;
    if (!node->initRare()) {
        node->release();
        return nullptr;
    }
    node->autoRelease();
    return node;
}

bool MidBossNode::createBody(int id) {
    skeleton = EnemySkeleton::createBody(this, "mid-boss" + std::to_string(id));
    return skeleton != nullptr;
}

bool MidBossNode::createRareBody() {
    skeleton = EnemySkeleton::createBody(this, "rare-boss");
    return skeleton != nullptr;
}

void MidBossNode::_show() {
    stop();
    EnemySkeleton::show(skeleton);
}

void MidBossNode::_stand() {
    // No squash is added, as the skeleton loops its own animation.
    stop();
}

void MidBossNode::_damage() {
    stop();
    skeleton->runAction(shake());
}

void MidBossNode::_stop() {
    EnemySkeleton::stop(this, skeleton);
}

void MidBossNode::_hide(const std::function<void()>& callback) {
    EnemySkeleton::hide(this, skeleton, callback);
}

void MidBossNode::_die(const std::function<void()>& callback) {
    EnemySkeleton::die(this, skeleton, callback);
}
