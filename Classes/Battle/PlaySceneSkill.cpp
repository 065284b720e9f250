// The deck's skills on the battle screen: the tap on a deck ball that uses a skill, what each
// effect does, the full-screen animation with the delayed damage of the hitting skills, and
// the re-registration of the timed effects of skills still running when the battle is entered.
#include <algorithm>
#include <cstdio>

#include "Battle/CharaNode.h"
#include "Battle/EnemyNode.h"
#include "Battle/EnemyStatusNode.h"
#include "Battle/PlayScene.h"
#include "Core/Const.h"
#include "Core/ConstError.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Manager/BattleHitRule.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "files/Files.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"

namespace {

constexpr TutorialManager::Extra kExtraSkill = 3;
constexpr float kSkillLayerZ = 1;

// These effects do their work once, and doSkillEffect ends the skill right away with
// stopCharaSkill. Other effects are started with useCharaSkill and keep running.
bool isInstant(const std::string& effect) {
    return effect == "center" || effect == "change_10" || effect == "recovery_time" || effect == "hp_percent" ||
           effect == "damage_multiple";
}

// Both names are also in isInstant: the skill is ended at the tap, but its hit lands when the
// animation is over.
bool hasDelayedDamage(const std::string& effect) {
    return effect == "hp_percent" || effect == "damage_multiple";
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The pattern must hold exactly one integer conversion, as the particle paths here do; a result
// over 95 bytes is cut.
std::string format(const char* pattern, int n) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

}  // namespace

// Sifts the tap before a skill is spent: slot in range, slot not empty, skill not already running,
// charge sufficient, skill tutorial at least begun. Only then does doSkillEffect run, and it may
// still refuse.
void PlayScene::onTapUseSkill_DeckLayerDelegate(int slot) {
    UserDataManager* user = UserDataManager::getInstance();
    // The deck is held in a local list, so the range check and the lookup below use the same one.
    const pf::ValueList deck = user->getDeck();
    if (slot < 0 || slot >= static_cast<int>(deck.size())) return;
    const int charaId = deck[static_cast<size_t>(slot)].toInt();
    if (charaId == Const::NULL_CHARA_ID) return;
    TutorialManager* tutorial = TutorialManager::getInstance();
    // Under the skill step's spotlight only the balls can be touched: a refused tap ends the
    // spotlight (with its arrows and label), so the player is never locked out. The step stays
    // running and its lines come back at a later enemy.
    auto endSpotlightIfRefused = [this, tutorial] {
        if (tutorial->doingExtraStatus(kExtraSkill)) hideBlackClipping();
    };
    const CharaData record = user->getCharaData(charaId);
    if (record.isNull() || record.useSkill || record.currentSkillCharge < record.needSkillCharge) {
        endSpotlightIfRefused();
        return;
    }
    if (tutorial->getExtraStatus(kExtraSkill) == TutorialManager::NotStarted) {
        showError(ConstError::NOT_STILL_TUTORIAL);
        return;
    }
    const SkillTableData skill = SkillTableDataManager::getInstance()->getData(record.skillId);
    const bool used = doSkillEffect(charaId, skill.effect, skill.getValue(record.skillLevel));
    if (!used) {
        SoundManager::getInstance()->playSoundEffect("click.mp3");
        endSpotlightIfRefused();
    } else if (tutorial->doingExtraStatus(kExtraSkill)) {
        // A used skill completes this part of the lesson, so the spotlight goes before the next
        // lines appear.
        hideBlackClipping();
        showSkill1_Tutorial();
    }
}

// Returns false when the effect cannot be used now. Those returns come before the skill is started
// or ended in the user data, before the mission count and before the animation.
bool PlayScene::doSkillEffect(int charaId, std::string effect, float value) {
    UserDataManager* user = UserDataManager::getInstance();
    PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
    if (isInstant(effect)) {
        if (effect == "center") {
            // Tags from an earlier use are dropped, so the set describes this use alone.
            centerSkillTags.clear();
            std::vector<Column> cells;
            // Builds the 3 by 3 block around the middle of the field; for a MAX_ROW of 7 the rows
            // would be 2 to 4.
            for (int r = Const::MAX_ROW / 2 - 1; r <= Const::MAX_ROW / 2 + 1; ++r)
                for (int l = Const::MAX_LINE / 2 - 1; l <= Const::MAX_LINE / 2 + 1; ++l) cells.emplace_back(r, l);
            for (CharaNode* life : fieldCharas) {
                if (cells.empty()) break;
                const Column at = life->getCurrentColumn();
                auto hit = std::find_if(cells.begin(), cells.end(), [&](const Column& c) { return c.isEqual(at); });
                if (hit == cells.end()) continue;
                // A matched cell is taken off the list, so each cell yields at most one life and
                // the search ends once all nine are filled.
                cells.erase(hit);
                centerSkillTags.push_back(life->tag());
            }
        } else if (effect.rfind("change_", 0) == 0) {
            const CharaData record = user->getCharaData(charaId);
            const CharaTableData master = CharaTableDataManager::getInstance()->getData(charaId);
            // The number follows the seven characters of "change_", so "change_10" gives 10. The
            // first ten lives in field order are changed, or all of them if the field holds fewer.
            int left = std::atoi(effect.c_str() + 7);
            const auto attribute = static_cast<ConstEnum::Attribute>(record.attribute);
            // Asked once for the new attribute: the attack-up icon is shown only if a skill
            // already lifts its rate above 1.
            const bool favoured = play->getSkillAttackRate(attribute) > 1.0f;
            for (CharaNode* life : fieldCharas) {
                if (left < 1) break;
                --left;
                life->changeBody(charaId, master.grade, attribute);
                if (favoured) life->showAttackUpIcon(true);
            }
        } else if (effect == "recovery_time") {
            if (!enemyData.needTimeLimit()) {
                showError(ConstError::CAN_USE_ONLY_TIMELIMIT_BATTLE);
                return false;
            }
            // The clock is set to the full time, not extended: with 5 seconds left or 25, the
            // result is getMaxBossTime().
            bossTime = getMaxBossTime();
        }
        user->stopCharaSkill(charaId);
    } else {
        if (contains(effect, "attack_")) play->addSkillAttackRate(charaId, effect);
        // The registration itself can be refused, and the refusal must leave before useCharaSkill.
        if (effect == "all_self" && !play->setSkillAllSelfCharaId(charaId)) return false;
        if (contains(effect, "charge_")) play->addSkillChargeRate(charaId, effect);
        if (effect == "stop_time") {
            if (!enemyData.needTimeLimit()) {
                showError(ConstError::CAN_USE_ONLY_TIMELIMIT_BATTLE);
                return false;
            }
            play->addSkillStopTime(charaId);
        }
        user->useCharaSkill(charaId);
    }
    MissionTableDataManager::getInstance()->incrementSkillCount();

    if (hasDelayedDamage(effect)) {
        // The lambda copies id, effect and value, because this call is over long before the
        // animation invokes it.
        doSkillEffectAnimation(charaId, [this, charaId, effect, value] { skillDamage(charaId, effect, value); });
    } else {
        doSkillEffectAnimation(charaId, {});
    }
    return true;
}

// Called at the end of the animation, so it works on enemyData as it is then, not as it was at the
// tap.
void PlayScene::skillDamage(int charaId, const std::string& effect, float value) {
    const CharaData record = UserDataManager::getInstance()->getCharaData(charaId);
    if (enemyContainer != nullptr) {
        if (pf::Particles* back = pf::Particles::create(format("particle/skill_back_%d.plist", record.skillId))) {
            back->setAutoRemove(true);
            back->setPosition(pf::Point(0.f, record.skillId == 13 ? 550.f : 300.f));
            enemyContainer->addChild(back);
        }
    }
    if (effect == "damage_multiple") {
        // The hit is the character's attack with the skill's value as a factor; the remaining
        // factors are 1 and change nothing.
        const pf::BigInteger damage = BattleHitRule::damage(static_cast<float>(record.attack), value, 1.f, 1.f, 1.f);
        BattleHitRule::takeOff(enemyData, damage);
        if (enemyStatusNode != nullptr) enemyStatusNode->setHp(enemyData.maxHp, enemyData.hp, true);
        drawDamage(damage);
        if (EnemyNode* enemy = currentEnemy()) enemy->damage();
        // This hit may take the last hp, so it goes through the same kill check as a ball; without
        // the call an enemy at 0 would stay standing.
        didAttackBall();
        return;
    }
    // The percentage is taken from the hp left, not from maxHp: 50 with 200 hp left cuts 100.
    const pf::BigInteger cut = UtilNumber::multi(enemyData.hp, value / 100.f);
    // The floor of 1 means this effect cannot kill, which is why no kill check follows. A value of
    // 100 at 500 hp would leave 0, so hp becomes 1.
    enemyData.hp = enemyData.hp - cut > pf::BigInteger(1) ? enemyData.hp - cut : pf::BigInteger(1);
    if (enemyStatusNode != nullptr) enemyStatusNode->setHp(enemyData.maxHp, enemyData.hp, true);
    drawDamage(cut);
    if (EnemyNode* enemy = currentEnemy()) enemy->damage();
}

// Plays the burst and the character's figure at the middle of the visible screen. The callback
// runs at the end of the figure's sequence, after 0.1 + 0.05 + 0.05 + 0.3 + 0.35 = 0.85 seconds.
void PlayScene::doSkillEffectAnimation(int charaId, const std::function<void()>& callback) {
    SoundManager::getInstance()->playSoundEffect("skill.mp3");
    const CharaData record = UserDataManager::getInstance()->getCharaData(charaId);
    const pf::Size visible = pf::Stage::instance().visibleSize();
    const pf::Point centre =
        pf::Stage::instance().visibleOrigin() + pf::Point(visible.width / 2.f, visible.height / 2.f);
    pf::Files& files = pf::Files::instance();
    std::vector<std::string> fronts;
    const std::string own0 = format("particle/skill_front_%d_0.plist", record.skillId);
    // The first layer falls back to the common burst when the skill has no file of its own; the
    // second is optional and has no fallback.
    fronts.push_back(files.exists(own0) ? own0 : "particle/skill_front_common.plist");
    const std::string own1 = format("particle/skill_front_%d_1.plist", record.skillId);
    if (files.exists(own1)) fronts.push_back(own1);
    for (const std::string& file : fronts) {
        if (pf::Particles* p = pf::Particles::create(file)) {
            p->setAutoRemove(true);
            p->setScale(2.0f);
            p->setPosition(centre);
            addChild(p, kSkillLayerZ);
            p->restart();
        }
    }
    pf::Sprite* body = pf::Sprite::create("images/chara/" + std::to_string(charaId) + "/body.png");
    // An empty sprite stands in for a missing picture, because the sequence that delivers the
    // delayed damage runs on this node.
    if (body == nullptr) body = pf::Sprite::create();
    body->setPosition(centre);
    body->setScale(0.f);
    addChild(body, kSkillLayerZ);
    std::function<void()> done = callback;
    body->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.2f),
        pf::ScaleTo::create(0.05f, 0.9f),
        pf::ScaleTo::create(0.05f, 1.0f),
        pf::Delay::create(0.3f),
        pf::Parallel::create({pf::Sequence::create({pf::ScaleTo::create(0.05f, 0.9f), pf::ScaleTo::create(0.3f, 2.0f)}),
                              pf::FadeOut::create(0.35f)}),
        pf::Call::create([done] {
            // An empty callback is normal here: skills without delayed damage pass none.
            if (done) done();
        }),
        pf::RemoveSelf::create(),
    }));
}

// A skill paid for runs on across a restart: the effects of the lives whose skill is still in
// use are registered again (each registration replaces its own, so a second call changes
// nothing). Nothing is spent, counted or shown.
void PlayScene::restoreRunningSkills() {
    UserDataManager* user = UserDataManager::getInstance();
    PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
    const pf::ValueList deck = user->getDeck();
    for (const pf::Value& entry : deck) {
        const int id = entry.toInt();
        if (id == Const::NULL_CHARA_ID) continue;
        const CharaData record = user->getCharaData(id);
        // Only skills still marked as in use are registered; the rest of the deck is left alone.
        if (!record.useSkill) continue;
        const std::string effect = SkillTableDataManager::getInstance()->getData(record.skillId).effect;
        if (contains(effect, "attack_")) play->addSkillAttackRate(id, effect);
        if (effect == "all_self") play->setSkillAllSelfCharaId(id);
        if (contains(effect, "charge_")) play->addSkillChargeRate(id, effect);
        if (effect == "stop_time") play->addSkillStopTime(id);
    }
}
