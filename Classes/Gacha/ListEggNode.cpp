/*
 * Draws one egg of the ten draw and plays the named ranges of its timeline. drawChara and
 * drawTicket choose the pictures, while the start methods go through play, which makes sure the
 * caller's callback is run even if the range is absent. The timeline is loaded in onEnter, so the
 * node must have been entered before an animation is started.
 */
#include "Gacha/ListEggNode.h"

#include "Framework/NodeTimeline.h"
#include "Gacha/GachaScreen.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"

namespace {

const char* const kCsb = "nodes/gacha/ListEggNode.csb";

pf::Sprite* spriteIn(pf::Node* parent, const std::string& name) {
    return parent == nullptr ? nullptr : dynamic_cast<pf::Sprite*>(parent->childByName(name));
}

}  // namespace

bool ListEggNode::init() {
    return pf::Node::init();
}

void ListEggNode::onEnter() {
    pf::Node::onEnter();
    // A timeline kept from an earlier entry is used again; loading a new one would lose the frame
    // the egg had reached.
    if (runsOwnTimeline(this, timeline)) return;
    if (pf::Timeline* fresh = pf::SceneLoader::loadTimeline(kCsb)) runOwnTimeline(this, timeline, fresh);
}

void ListEggNode::drawChara(int charaId, ConstEnum::CharaGrade grade) {
    const std::string ball = "images/chara/" + std::to_string(charaId) + "/ball.png";
    pf::Sprite* ballSprite = spriteIn(this, "ball");
    if (ballSprite != nullptr) {
        ballSprite->setImage(ball);
        // The flash child takes the same picture as its parent, so that it covers exactly the same
        // shape.
        if (pf::Sprite* flash = spriteIn(ballSprite, "flash")) flash->setImage(ball);
    }
    const std::string egg = eggPicture(static_cast<int>(grade));
    if (pf::Sprite* eggSprite = spriteIn(this, "egg")) {
        eggSprite->setImage(egg);
        if (pf::Sprite* flash = spriteIn(eggSprite, "flash")) flash->setImage(egg);
    }
    pf::Node* stars = ballSprite != nullptr ? ballSprite->childByName("stars") : nullptr;
    if (stars == nullptr) return;
    const int g = static_cast<int>(grade);
    for (int i = 1; i <= 7; ++i) {
        // Stars are named from 0 but counted from 1: grade 3 shows star_0 to star_2 and hides
        // star_3 to star_6.
        if (pf::Node* star = stars->childByName("star_" + std::to_string(i - 1))) star->setVisible(g >= i);
    }
    // Each further star moves the row 7.5 to the left, which keeps the visible ones centred: grade
    // 1 gives 91, grade 5 gives 91 - 30 = 61.
    stars->setPositionX(91.0f - static_cast<float>(g - 1) * 7.5f);
}

void ListEggNode::drawTicket(ConstEnum::CurrencyType kind) {
    // The sheet has to be loaded first, as the frames set below are looked up by name.
    pf::SpriteFrames::instance().addSheet("images/god_menu/god_menu.plist");
    pf::Sprite* ticket = spriteIn(this, "ticket");
    if (ticket == nullptr) return;
    if (kind == ConstEnum::CurrencyType::Gold)
        ticket->setFrame("gm_gold.png");
    else if (kind == ConstEnum::CurrencyType::Silver)
        ticket->setFrame("gm_siver.png");
    else
        ticket->setFrame("gm_normal.png");
}

void ListEggNode::startShowAnimation(float delay) {
    if (!timeline) return;
    // Holds the first frame of "show" during the delay, so an egg with a later start does not
    // appear early.
    if (const pf::AnimationInfo* show = timeline->animationInfo("show")) timeline->pauseAt(show->start);
    runAction(pf::Sequence::create({pf::Delay::create(delay), pf::Call::create([this]() { play("show", nullptr); })}));
}

void ListEggNode::play(const std::string& name, Callback callback) {
    if (!timeline || timeline->animationInfo(name) == nullptr) {
        pf::log(pf::LogLevel::Error, "gacha", std::string(kCsb) + ": no animation " + name);
        // The callback still runs, so a chain of eggs opening one after another does not stop at a
        // missing range.
        if (callback) callback();
        return;
    }
    timeline->setAnimationEndCallback(name, callback ? callback : Callback([] {}));
    timeline->playAnimation(name, false);
}

void ListEggNode::startOpenAnimation(Callback callback) {
    play("open", std::move(callback));
}
void ListEggNode::startCharaAnimation(Callback callback) {
    play("chara", std::move(callback));
}
void ListEggNode::startTicketAnimation(Callback callback) {
    play("ticket", std::move(callback));
}

// Jumps straight to the final look, with no playback and no callback.
void ListEggNode::moveDidCharaAnimationFrame() {
    if (!timeline) return;
    if (const pf::AnimationInfo* chara = timeline->animationInfo("chara")) timeline->pauseAt(chara->end);
}
