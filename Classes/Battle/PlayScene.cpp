/*
 * Runs the battle screen. onEnter() looks up the nodes of the scene file, brings out the enemy and
 * puts the stored lives back on the field before it sets the status to play. From then on update()
 * advances the battle frame by frame: it fires queued lives, spawns new ones, and runs the skill,
 * boost and enemy timers. Touches and skills only queue tags, which update() turns into attacks.
 * The layout is stored in frames that change it, the enemy's hit points when the screen is left or
 * the app goes to the background.
 */
#include "Battle/PlayScene.h"

#include <algorithm>

#include "Battle/CharaNode.h"
#include "Battle/DeckLayer.h"
#include "Battle/EnemyNode.h"
#include "Battle/EnemyStatusNode.h"
#include "Battle/EnemyTimeNode.h"
#include "Battle/PlayCharaSelectCellLayer.h"
#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Framework/HeaderLayer.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CharaProfileNode.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "app/Device.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/SpriteFrames.h"
#include "time/Clock.h"

namespace {

// Loaded in the constructor and unloaded in the destructor from this one list, so a sound added
// here is covered at both ends.
const char* const kSoundEffects[] = {
    "connect.mp3",       "attack_0.mp3", "attack_1.mp3",    "attack_2.mp3",      "attack_3.mp3",  "attack_4.mp3",
    "vivane_vanish.mp3", "skill.mp3",    "boss_battle.mp3", "boss_crushing.mp3", "deck_drag.mp3",
};

// The route whose script is the first thing the battle shows.
constexpr int kRouteNextAtEntry = 14;
constexpr TutorialManager::Extra kExtraBoost = 4;

}  // namespace

PlayScene::PlayScene() {
    pf::SpriteFrames::instance().addSheet("battle_effect.plist");
    pf::SpriteFrames::instance().addSheet("boss_battle.plist");
    SoundManager* sound = SoundManager::getInstance();
    for (const char* file : kSoundEffects) sound->preloadSoundEffect(file);
}

PlayScene::~PlayScene() {
    SoundManager* sound = SoundManager::getInstance();
    for (const char* file : kSoundEffects) sound->unloadSoundEffect(file);
}

pf::Scene* PlayScene::createScene() {
    return createScreenScene<PlaySceneReader>("PlayScene");
}

bool PlayScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    registerNodeReaders({
        {"FooterNodeReader", FooterNodeReader::getInstance},
        {"HeaderLayerReader", HeaderLayerReader::getInstance},
        {"EnemyStatusNodeReader", EnemyStatusNodeReader::getInstance},
        {"EnemyTimeNodeReader", EnemyTimeNodeReader::getInstance},
        {"DeckLayerReader", DeckLayerReader::getInstance},
        {"PlayCharaSelectCellLayerReader", PlayCharaSelectCellLayerReader::getInstance},
        {"CharaProfileNodeReader", CharaProfileNodeReader::getInstance},
        {"CharaDetailNodeReader", CharaDetailNodeReader::getInstance},
        {"CharaListPageViewReader", CharaListPageViewReader::getInstance},
    });
    return true;
}

// Maps the handler names written in the scene file to methods; they must match the file exactly.
// An unknown name gets an empty function.
pf::CallbackHandler::ClickFn PlayScene::onLocateClickCallback(const std::string& name) {
    if (name == "onClickClose") return [this](pf::Node* s) { onClickClose(s); };
    if (name == "onClickBoss") return [this](pf::Node* s) { onClickBoss(s); };
    if (name == "onClickBoost") return [this](pf::Node* s) { onClickBoost(s); };
    if (name == "onClickCoin") return [this](pf::Node* s) { onClickCoin(s); };
    if (name == "onClickFukidashiBoss") return [this](pf::Node*) { hideFukidashiBoss(); };
    if (name == "onClickFukidashiLevelup") return [this](pf::Node*) { hideFukidashiLevelup(); };
    return {};
}

void PlayScene::onEnter() {
    BaseScene::onEnter();
    SoundManager::getInstance()->playBgm("play.mp3");

    GodDataManager* god = GodDataManager::getInstance();
    PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
    UserDataManager* user = UserDataManager::getInstance();
    {
        const int level = god->getAbilityLevel(ConstEnum::GodAbilityType(1));
        spawnInterval = static_cast<int>(GodAbilityTableDataManager::getInstance()->getData(1).getValue(level));
        // The interval counts frames. A value below 1, such as 0.8 cut to 0, would spawn a life in
        // every frame, so 20 is used instead.
        if (spawnInterval < 1) spawnInterval = 20;
    }
    // The screen is kept on while lives attack by themselves, as the player may not touch it for
    // long; onExit() lifts this.
    pf::Device::instance().keepScreenOn(play->useSuicide());

    pf::Events& events = pf::Stage::instance().events();
    events.on(
        ConstNotification::WILL_ENTER_FOREGROUND,
        [this] {
            // Back in the foreground, the free cells are counted from the stored layout, which
            // update() keeps in step with the field.
            int empty = 0;
            for (int r = 0; r < Const::MAX_ROW; ++r)
                for (int l = 0; l < Const::MAX_LINE; ++l)
                    if (PlaySceneDataManager::getInstance()->getFieldCharaId(Column(r, l)) == Const::NULL_CHARA_ID)
                        ++empty;
            executeLastPlay(empty);
        },
        this);
    // A process ended in the background never runs onExit: the enemy's hit points are kept now.
    events.on(
        ConstNotification::DID_ENTER_BACKGROUND, [this] { saveEnemyHp(); }, this);

    charaContainer = childByName("chara_container");
    for (int r = 0; r < Const::MAX_ROW; ++r) {
        pf::Node* row = charaContainer->childByName("row_" + std::to_string(r));
        for (int l = 0; l < Const::MAX_LINE; ++l) {
            pf::Node* line = row != nullptr ? row->childByName("line_" + std::to_string(l)) : nullptr;
            // The file's row and line nodes serve only as position marks, so they are read before
            // removeChildren() below drops them. A missing mark gives the origin.
            cellPositions[r][l] = line != nullptr ? line->position() : pf::Point();
            cellFree[r][l] = true;
        }
    }
    charaContainer->removeChildren();

    attackContainer = childByName("attack_container");
    footerNode = dynamic_cast<FooterNode*>(childByName("footer_node"));
    if (footerNode != nullptr) footerNode->setDelegate(this);
    setupBatch();

    btnClose = childByName("btn_close");
    btnBoss = childByName("btn_boss");
    pf::Node* boost = childByName("boost");
    btnBoost = boost != nullptr ? boost->childByName("btn") : nullptr;
    btnCoin = childByName("btn_coin");
    boostText = boost != nullptr ? boost->childByName("text") : nullptr;
    changeBtnBoostImage(play->usingBoost());
    drawBoostTime();
    // Reports that a boost movie can be watched, but only once the tutorial step for the boost is
    // done and no boost is running.
    if (TutorialManager::getInstance()->doneExtraStatus(kExtraBoost) && !play->usingBoost())
        GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::Boost, GAEventLabel::CanWatchMovie, 0);

    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = [this](pf::Touch* t) { return onTouchBegan(t); };
    listener->onMove = [this](pf::Touch* t) { onTouchMoved(t); };
    listener->onEnd = [this](pf::Touch* t) { onTouchEnded(t); };
    listener->onCancel = [this](pf::Touch* t) { onTouchCancelled(t); };
    events.addListener(listener, this);

    enemyStatusNode = dynamic_cast<EnemyStatusNode*>(childByName("enemy_status_node"));
    enemyTimeNode = dynamic_cast<EnemyTimeNode*>(childByName("enemy_time_node"));
    enemyContainer = childByName("enemy_container");
    deckLayer = dynamic_cast<DeckLayer*>(childByName("deck_layer"));
    if (deckLayer != nullptr) {
        deckLayer->setDelegate(this);
        deckLayerPosition = deckLayer->position();
    }
    restoreRunningSkills();

    const int stage = user->getCurrentStageId();
    const int subStage = user->getCurrentSubStageId();
    const int count = user->getCurrentEnemyCountInStage();
    // With an interval of 10, entering at enemy 20 would set the flag and entering at enemy 21
    // would clear it.
    play->setIsLoseBoss(count % Const::INTERVAL_BOSS == 0);

    // Read once, before the first enemy comes out and the saved value is cleared.
    restoredEnemyHp = user->getCurrentEnemyHp();
    changeEnemyNode(stage, subStage, false);

    int empty = 0;
    for (int r = 0; r < Const::MAX_ROW; ++r) {
        for (int l = 0; l < Const::MAX_LINE; ++l) {
            const int id = play->getFieldCharaId(Column(r, l));
            // Only lives the player owns are placed; anything else in a damaged layout is an empty cell.
            if (id != Const::NULL_CHARA_ID && !user->getCharaData(id).isNull()) {
                createCharaNode(id, Column(r, l));
            } else {
                ++empty;
            }
        }
    }
    // Runs after the stored lives are placed, because it needs the number of cells left empty.
    executeLastPlay(empty);

    // Hit points are carried over only for an untimed enemy with valid data; a timed one starts
    // afresh. This has to follow changeEnemyNode(), which brings in the enemy whose maximum is
    // used here.
    if (!dataError && restoredEnemyHp > pf::BigInteger(0) && !enemyData.needTimeLimit()) {
        pf::BigInteger hp = restoredEnemyHp;
        // The saved value may exceed this enemy's maximum: 500 saved against a maximum of 300
        // becomes 300.
        if (hp > enemyData.maxHp) hp = enemyData.maxHp;
        enemyData.hp = hp;
        user->setCurrentEnemyHp(hp);
        if (enemyStatusNode != nullptr) enemyStatusNode->setHp(enemyData.maxHp, enemyData.hp, true);
    }
    // Cleared so that the saved value cannot be applied to a later enemy.
    restoredEnemyHp = pf::BigInteger(0);

    // update() does nothing while the status is kStatusNone, so play is switched on only after
    // enemy, field and deck bar are in place.
    setStatus(kStatusPlay);

    changeCurrentTutorial(TutorialManager::getInstance()->currentRoute());
    if (currentTutorialRoute == kRouteNextAtEntry) {
        nextTutorial();
    } else {
        needShowTutorial();
    }
    checkLoginBonus({});
}

// Undoes what onEnter() switched on and stores what the next visit needs: the time of leaving and
// the enemy's hit points. The timers are stopped so that none fires on a screen that has been
// left.
void PlayScene::onExit() {
    BaseScene::onExit();
    pf::Device::instance().keepScreenOn(false);
    PlaySceneDataManager::getInstance()->saveLastPlayTime();
    saveEnemyHp();
    unschedule("showRouletteTimer");
    unschedule("batchCenterTimer");
    unschedule("showFukidashiLevelupTimer");
}

// A timed battle is never resumed: it is saved as 0. A battle that hit a data error saves nothing.
void PlayScene::saveEnemyHp() {
    if (dataError) return;
    UserDataManager::getInstance()->setCurrentEnemyHp(enemyData.needTimeLimit() ? pf::BigInteger(0) : enemyData.hp);
}

// Changes of status go through here so that the footer is redrawn to match.
void PlayScene::setStatus(kStatus s) {
    status = s;
    redrawFooterObject();
}

HeaderLayer* PlayScene::header() const {
    return dynamic_cast<HeaderLayer*>(childByName("header_layer"));
}

// Takes the life with this tag off the field list and returns it, or null when it is no longer
// there, for instance because it was fired earlier in the same frame. The caller may use it for
// the current frame without owning it.
CharaNode* PlayScene::takeFieldChara(int tag) {
    for (size_t i = 0; i < fieldCharas.size(); ++i) {
        CharaNode* life = fieldCharas[i];
        if (life->tag() == tag) {
            // The list's reference may be the last one, so another is taken before eraseAt() and
            // left to the autorelease pool.
            life->retain();
            life->autoRelease();
            fieldCharas.eraseAt(i);
            return life;
        }
    }
    return nullptr;
}

// The order of the steps matters: attacks come before spawning, so cells freed in this frame count
// at once, and the layout is stored after both.
void PlayScene::update(float dt) {
    BaseScene::update(dt);
    if (status == kStatusNone || dataError) return;
    PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
    UserDataManager* user = UserDataManager::getInstance();
    bool fieldChanged = false;

    // 1. Lives fired by the "center" skill, or else auto-attack and idle hops.
    if (!centerSkillTags.empty()) {
        // Copied and cleared before firing, so tags queued during the loop wait for the next frame
        // instead of changing the list being walked.
        const std::vector<int> tags = centerSkillTags;
        centerSkillTags.clear();
        for (size_t i = 0; i < tags.size(); ++i) {
            if (CharaNode* life = takeFieldChara(tags[i])) {
                // Passes the place in the chain, counted from 1, and whether it is the last. For
                // tags 4, 7, 9 the places are 1, 2, 3 and only 9 is marked last; if 7 is gone, 9
                // keeps place 3.
                attackBallFromSelect(life, static_cast<int>(i) + 1, i + 1 == tags.size());
                fieldChanged = true;
            }
        }
    } else {
        const bool suicide = play->useSuicide();
        // Walks a copy, because firing a life erases it from fieldCharas.
        const pf::RefList<CharaNode> lives = fieldCharas;
        for (CharaNode* life : lives) {
            // Lives in the player's trace neither fire by themselves nor hop.
            if (life->getSelect()) continue;
            if (suicide && life->needSuicide()) {
                fieldCharas.erase(life);
                attackBallFromSuicide(life, true);
                fieldChanged = true;
            } else if (life->canActionTurn()) {
                // Jumps to its own position, so it hops on the spot.
                life->runAction(pf::JumpTo::create(0.1f, life->position(), 10.f, 1));
            }
        }
    }

    // 2. The chain fired by the last touch.
    if (!attackQueue.empty()) {
        const std::vector<int> tags = attackQueue;
        attackQueue.clear();
        for (size_t i = 0; i < tags.size(); ++i) {
            if (CharaNode* life = takeFieldChara(tags[i])) {
                attackBallFromSelect(life, static_cast<int>(i) + 1, i + 1 == tags.size());
                fieldChanged = true;
            }
        }
    }

    // 3. Spawning; the counter stands while the field is full.
    if (fieldCharas.size() < static_cast<size_t>(Const::MAX_ROW * Const::MAX_LINE)) {
        spawnCounter += 1;
        if (spawnCounter >= spawnInterval) {
            // Reset even when addCharaNode() adds nothing, so the next try comes a full interval
            // later. With an interval of 20, that is 20 frames.
            spawnCounter = 0;
            if (addCharaNode()) fieldChanged = true;
        }
    }

    // 4. The trace line.
    resetSelectedLine();
    if (!selectedCharas.empty()) drawSelectedLine();

    // 5. Skill timers, in whole seconds on both sides.
    const int64_t now = pf::Clock::instance().wallSeconds();
    const pf::ValueList deck = user->getDeck();
    for (size_t i = 0; i < deck.size(); ++i) {
        const int id = deck[i].toInt();
        // Empty slots are skipped, but i still counts them, as the deck bar is addressed by slot
        // number.
        if (id == Const::NULL_CHARA_ID) continue;
        const CharaData record = user->getCharaData(id);
        if (!record.useSkill) continue;
        const float d = SkillTableDataManager::getInstance()->getData(record.skillId).getValue(record.skillLevel);
        const double elapsed = static_cast<double>(now - record.startTimeUseSkill);
        // The skill ends only once more than its duration has passed: one of 10 s still draws an
        // empty gauge at 10 and stops at 11.
        if (d < elapsed) {
            // The end is recorded in the life's record, in the battle data and on the gauge; the
            // cleared useSkill keeps the next frame from ending it again.
            user->stopCharaSkill(id);
            play->resetSkillUsing(id);
            if (deckLayer != nullptr) deckLayer->stopUseSkill(static_cast<int>(i));
        } else if (deckLayer != nullptr) {
            deckLayer->drawUseSkill(static_cast<int>(i), static_cast<float>(d - elapsed), d);
        }
    }

    // 6. Boost.
    if (play->usingBoost()) {
        drawBoostTime();
        // Less than one whole second left counts as over. The button then returns to its idle
        // picture, and the movie is reported as available again.
        if (play->getRestBoostSecond() < 1) {
            stopBoost();
            changeBtnBoostImage(false);
            showBoostFinish();
            GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::Boost, GAEventLabel::CanWatchMovie, 0);
        }
    }

    // 7. Attack-up icons.
    for (CharaNode* life : fieldCharas) {
        // A rate of exactly 1 means no boost for this attribute. Checking each frame also covers
        // lives that spawned while the skill was running.
        if (play->getSkillAttackRate(life->getAttribute()) > 1.0f) {
            life->showAttackUpIcon(false);
        } else {
            life->hideAttackUpIcon();
        }
    }

    // 8. The battle timer.
    if (enemyChangeState == 0 && !isVideoShowing && enemyData.needTimeLimit() && !play->isSkillStopTime())
        updateBossTime(dt);

    // 9. One write of the layout in a frame that changed it.
    if (fieldChanged) saveFieldCharaId();
}
