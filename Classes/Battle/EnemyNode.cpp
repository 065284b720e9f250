/*
 * Builds the one-picture enemy and plays its animations. The public calls check the finished and
 * standing flags, then hand over to the underscored virtuals, which MidBossNode overrides to
 * animate a skeleton instead. show() leads by itself into stand(), and a hit shakes the body and
 * then returns to stand(). hide() and die() set finished before animating, so a later call does
 * nothing and its callback is never run.
 */
#include "Battle/EnemyNode.h"

#include <cstdio>
#include <vector>

#include "actions/Actions.h"
#include "scene/Sprite.h"

EnemyNode* EnemyNode::create(int id) {
    return pf::createObject<EnemyNode>(id);
}

bool EnemyNode::init(int id) {
    if (!pf::Node::init()) return false;
    return createBody(id);
}

bool EnemyNode::initRare() {
    if (!pf::Node::init()) return false;
    return createRareBody();
}

bool EnemyNode::createBody(int id) {
    char file[32];
    std::snprintf(file, sizeof(file), "enemy%d.png", id);
    body = pf::Sprite::create(file);
    if (body == nullptr) return false;
    body->setAnchor(pf::Point(0.5f, 0.f));
    addChild(body);
    setContentSize(body->contentSize());
    body->setPosition(getBodyOriginalPostion());
    // Scale 0 keeps the body unseen until show() grows it.
    body->setScale(0.f);
    return true;
}

bool EnemyNode::createRareBody() {
    // Makes no body here; MidBossNode overrides this to load its rare skeleton.
    return true;
}

void EnemyNode::show() {
    if (finished) return;
    // Hits are ignored while the enemy pops in: damage() needs standing, which stand() sets at the
    // end.
    standing = false;
    _show();
}

void EnemyNode::hide(const std::function<void()>& callback) {
    if (finished) return;
    finished = true;
    _hide(callback);
}

void EnemyNode::stop() {
    if (finished) return;
    _stop();
}

void EnemyNode::stand() {
    if (finished) return;
    standing = true;
    _stand();
}

void EnemyNode::damage() {
    if (finished || !standing) return;
    _damage();
}

void EnemyNode::die(const std::function<void()>& callback) {
    if (finished) return;
    finished = true;
    _die(callback);
}

void EnemyNode::showKemuri(const std::function<void()>& callback) {
    pf::Sprite* smoke = pf::Sprite::createFromFrame("kemuri_0.png");
    if (smoke == nullptr) {
        if (callback) callback();
        return;
    }
    smoke->setScale(2.0f);
    std::vector<std::string> frames;
    for (int i = 0; i < 5; ++i) frames.push_back("kemuri_" + std::to_string(i) + ".png");
    smoke->setPosition(pf::Point(0.f, contentSize().height / 2 - 50));
    addChild(smoke);
    smoke->runAction(pf::Sequence::create({
        pf::FrameAnimation::create(frames, 0.1f, true),
        pf::Call::create([smoke, callback] {
            // The smoke goes first because the callback may remove the enemy, and the smoke with
            // it.
            smoke->removeFromParent();
            if (callback) callback();
        }),
    }));
}

void EnemyNode::_show() {
    stop();
    body->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.2f),
        pf::ScaleTo::create(0.05f, 1.0f),
        pf::Call::create([this] { stand(); }),
    }));
}

void EnemyNode::_stand() {
    stop();
    // One round lasts 0.47 s: 0.32 s at rest, 0.1 s down to 0.9 of the height, 0.05 s back.
    body->runAction(pf::RepeatForever::create(pf::Sequence::create({
        pf::Delay::create(0.32f),
        pf::ScaleTo::create(0.1f, 1.0f, 0.9f),
        pf::ScaleTo::create(0.05f, 1.0f, 1.0f),
    })));
}

pf::Action* EnemyNode::shake() {
    return pf::Sequence::create({
        pf::Repeat::create(pf::Sequence::create({pf::MoveBy::create(0.05f, pf::Point(15.f, 0.f)),
                                                 pf::MoveBy::create(0.05f, pf::Point(-15.f, 0.f))}),
                           5),
        pf::Call::create([this] { stand(); }),
    });
}

void EnemyNode::_damage() {
    // Putting the body back first keeps a hit in mid-shake from leaving it shifted to the right.
    stop();
    body->runAction(shake());
}

void EnemyNode::_stop() {
    body->stopAllActions();
    body->setPosition(getBodyOriginalPostion());
}

void EnemyNode::_hide(const std::function<void()>& callback) {
    // finished is already set, so stop() would return early; its work is done directly.
    body->stopAllActions();
    body->setPosition(getBodyOriginalPostion());
    showKemuri([this] { removeFromParent(); });
    body->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.2f),
        pf::ScaleTo::create(0.1f, 0.f),
        pf::Hide::create(),
        pf::Call::create([callback] {
            if (callback) callback();
        }),
    }));
}

void EnemyNode::_die(const std::function<void()>& callback) {
    body->stopAllActions();
    body->setPosition(getBodyOriginalPostion());
    // The removal runs on the node, not the body: the callback comes after 0.2 s of shrinking, and
    // the node goes at 0.5 s.
    runAction(pf::Sequence::create({pf::Delay::create(0.5f), pf::RemoveSelf::create()}));
    body->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.2f),
        pf::ScaleTo::create(0.1f, 0.f),
        pf::Hide::create(),
        pf::Call::create([callback] {
            if (callback) callback();
        }),
    }));
}
