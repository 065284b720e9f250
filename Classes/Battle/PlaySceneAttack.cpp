// Attack balls: a fired life bursts from its cell and flies at the enemy; each hit takes its
// damage from the enemy's hit points and charges the life's skill.
#include <cmath>
#include <cstdio>
#include <vector>

#include "Battle/CharaNode.h"
#include "Battle/EnemyNode.h"
#include "Battle/EnemyStatusNode.h"
#include "Battle/PlayScene.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Manager/BattleHitRule.h"
#include "Manager/ChainTableDataManager.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/SuicideTableDataManager.h"
#include "actions/Actions.h"
#include "scene/Label.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"

namespace {

// Turns a fired life into damage. Both entry points, one for a traced chain and one for a suicide,
// end in _attackBall, which bursts the life, frees its cell and sends a ball on a one-second
// curve; hitBall settles it on arrival. Rate and charge rate are fixed at firing and travel with
// the ball, while enemyData is used as it stands at landing. A nonzero enemyChangeState stops
// balls at both ends, and of a chain only the ball marked last calls didAttackBall.
void burst(pf::Node* parent, const std::string& plist, const pf::Point& at, float scale, int z = 0) {
    pf::Particles* p = pf::Particles::create(plist);
    if (p == nullptr) return;
    p->setAutoRemove(true);
    p->setPosition(at);
    p->setScale(scale);
    parent->addChild(p, z);
    p->restart();
}

}  // namespace

// Staggers a chain by place: position 1 fires at once, position 4 after 0.3 s. The weight is
// looked up now and carried to the shot.
void PlayScene::attackBallFromSelect(CharaNode* life, int position, bool isLast) {
    const float weight = ChainTableDataManager::getInstance()->getData(position).weight;
    // The delay runs on the scene, not on the life, so this reference keeps the life alive until
    // its shot even if the field lists drop it.
    pf::Ref<CharaNode> keep(life);
    runAction(pf::Sequence::create({
        pf::Delay::create(static_cast<float>(position - 1) * 0.1f),
        pf::Call::create([this, keep, weight, isLast, position] { _attackBall(keep.get(), weight, isLast, position); }),
    }));
    // Counted once per chain, at firing; a chain whose balls later find no enemy still counts.
    if (isLast) {
        MissionTableDataManager::getInstance()->incrementChainCount(position);
        MissionTableDataManager::getInstance()->addVivaneCount(position);
    }
}

// A suicide is a chain of its own: it is marked last, so its hit calls didAttackBall, and position
// 0 keeps drawChain from showing a badge.
void PlayScene::attackBallFromSuicide(CharaNode* life, bool) {
    const CharaTableData record = CharaTableDataManager::getInstance()->getData(life->getCharaId());
    const float rate = SuicideTableDataManager::getInstance()->getData(record.suicideType).rateAttack;
    _attackBall(life, rate, true, 0);
}

void PlayScene::_attackBall(CharaNode* life, float rate, bool isLast, int position) {
    const int id = life->getCharaId();
    // World coordinates, used below as the ball's position inside attackContainer and subtracted
    // from a target built on enemyContainer's position; the three must share one origin and scale.
    const pf::Point start = charaContainer->toWorldSpace(life->position());
    const float chargeRate = PlaySceneDataManager::getInstance()->getSkillChargeRate();
    if (isLast) drawChain(position, start);

    const pf::Point burstAt(life->position().x, life->position().y + 0.5f * life->contentSize().height);
    for (int n = 1; n <= 3; ++n) burst(charaContainer, "particle/pon" + std::to_string(n) + ".plist", burstAt, 1.2f);
    SoundManager::getInstance()->playSoundEffect("vivane_vanish.mp3");

    // The cell is given back only after the 0.2 s fade, so no new life is placed over the fading
    // one.
    const Column cell = life->getCurrentColumn();
    life->runAction(pf::Sequence::create({
        pf::FadeOut::create(0.2f),
        pf::Call::create([this, cell] { setCanUseColumn(true, cell); }),
        pf::RemoveSelf::create(true),
    }));

    // The fade is already running, so the cell comes free even when no ball is launched.
    if (enemyContainer->childByTag(kTagEnemy) == nullptr || enemyChangeState != 0) return;

    pf::Sprite* ball = pf::Sprite::createFromFrame("play_ball.png");
    if (ball == nullptr) return;
    ball->setPosition(start);
    ball->setScale(0.8f);
    attackContainer->addChild(ball);
    burst(ball, "particle/attack.plist", pf::Point(ball->contentSize().width / 2, ball->contentSize().height / 2), 1.f);

    static const pf::Point kControl2[] = {{400.f, -200.f}, {-400.f, -200.f}, {0.f, 0.f}};
    const pf::Point control2 = kControl2[UtilNumber::getRandomInteger(0, 2)];
    const float dx[] = {-30.f, 0.f, 40.f};
    const float dy[] = {-30.f, 0.f, 40.f};
    const float tx = dx[UtilNumber::getRandomInteger(0, 2)];
    const float ty = dy[UtilNumber::getRandomInteger(0, 2)];
    pf::Node* enemy = enemyContainer->childByTag(kTagEnemy);
    const pf::Point e = enemyContainer->position();
    const pf::Point target(e.x + tx, e.y + enemy->contentSize().height / 2 + ty);
    // BezierBy works relative to the start: from (100, 200) to a target at (320, 900) the end
    // point is (220, 700).
    pf::BezierPath path{pf::Point(0.f, 0.f), control2, pf::Point(target.x - start.x, target.y - start.y)};

    ball->runAction(pf::Sequence::create({pf::Delay::create(0.5f), pf::ScaleTo::create(0.5f, 0.3f)}));
    ball->runAction(pf::Sequence::create({
        pf::BezierBy::create(1.0f, path),
        pf::Call::create([this, ball, id, rate, chargeRate, isLast] { hitBall(ball, id, rate, chargeRate, isLast); }),
    }));
}

void PlayScene::hitBall(pf::Sprite* ball, int charaId, float rate, float chargeRate, bool isLast) {
    // The enemy can change while the ball flies; such a ball is dropped without damage, charge or
    // a call to didAttackBall.
    if (enemyChangeState != 0) {
        ball->removeFromParent();
        return;
    }
    if (pf::Sprite* explosion = pf::Sprite::createFromFrame("explosion_0.png")) {
        std::vector<std::string> frames;
        for (int i = 0; i < 10; ++i) frames.push_back("explosion_" + std::to_string(i) + ".png");
        explosion->setPosition(ball->position());
        attackContainer->addChild(explosion);
        explosion->runAction(
            pf::Sequence::create({pf::FrameAnimation::create(frames, 0.05f, true), pf::RemoveSelf::create()}));
    }

    // The hit's charge and a kill's saves reach the store in one flush.
    SaveStore::Batch batch;
    const pf::BigInteger damage = BattleHitRule::land(enemyData, charaId, rate, chargeRate);
    if (enemyStatusNode != nullptr) enemyStatusNode->setHp(enemyData.maxHp, enemyData.hp, true);
    drawDamage(damage);
    if (EnemyNode* enemy = currentEnemy()) enemy->damage();
    SoundManager::getInstance()->playSoundEffect(
        ("attack_" + std::to_string(UtilNumber::getRandomInteger(0, 4)) + ".mp3").c_str());
    // Runs after the damage is taken, so it sees the hit points left by the whole chain. With 0.1
    // s steps and equal flights, a chain of five ends on its fifth ball, 1.4 s after firing.
    if (isLast) didAttackBall();
    ball->removeFromParent();
}

void PlayScene::drawDamage(const pf::BigInteger& damage) {
    pf::Label* label = pf::Label::createBitmap("fonts/y_number.fnt", UtilNumber::stringWithDigit(damage));
    if (label == nullptr) return;
    const float x = enemyContainer->position().x;
    label->setPosition(x, x + 500.f);
    attackContainer->addChild(label);
    label->runAction(pf::Sequence::create({
        pf::JumpBy::create(0.2f, pf::Point(), 40.f, 1),
        pf::Delay::create(0.5f),
        pf::FadeOut::create(0.1f),
        pf::RemoveSelf::create(),
    }));
}

void PlayScene::drawChain(int count, pf::Point position) {
    // A single life (1) and a suicide (0) show no badge.
    if (count < 2) return;
    pf::Node* node = pf::Node::create();
    // Without cascading, the closing fade would act on the empty parent alone and leave badge and
    // number opaque.
    node->setCascadeOpacityEnabled(true);
    node->setScale(0.f);
    node->setPosition(position.x, position.y + 20.f);
    attackContainer->addChild(node);
    if (pf::Sprite* badge = pf::Sprite::createFromFrame("play_chain.png")) node->addChild(badge);
    if (pf::Label* text = pf::Label::createBitmap("fonts/b_number.fnt", std::to_string(count))) {
        text->setPosition(0.f, 30.f);
        node->addChild(text);
    }
    node->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.05f, 1.2f),
        pf::ScaleTo::create(0.05f, 1.0f),
        pf::Delay::create(0.5f),
        pf::Parallel::create({pf::ScaleTo::create(0.1f, 0.5f), pf::FadeOut::create(0.1f)}),
        pf::RemoveSelf::create(),
    }));
}
