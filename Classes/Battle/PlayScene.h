// PlayScene: the battle, the heart of the game. The screen is the root of
// "scenes/PlayScene.csb", made by its reader. Lives of the deck appear on a 5 × 5 field; a tap
// or a traced chain of lives of one kind flies at the enemy as attack balls; enemies,
// mid-bosses, the rare diamond enemy and the sin's boss follow one another, timed ones against
// the clock; a kill pays coins and diamonds and moves the player on through the stage.
//
// The per-frame step (update) drives everything in a fixed order: fired lives, spawning, the
// trace line, skill and boost timers, the attack-up icons, the battle timer, and one write of
// the field layout in a frame that changed it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Battle/DeckLayerDelegate.h"
#include "Core/ConstEnum.h"
#include "Framework/BaseScene.h"
#include "Framework/FooterNode.h"
#include "Framework/T_NodeReader.h"
#include "Manager/Column.h"
#include "Manager/EnemyData.h"
#include "base/RefCounted.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace pf

namespace BattleKillRule {
struct Place;
}

class CharaNode;
class DeckLayer;
struct StageEnemyData;
struct StageTableData;
class EnemyNode;
class EnemyStatusNode;
class EnemyTimeNode;
class HeaderLayer;

class PlayScene : public BaseScene, public pf::CallbackHandler, public FooterNodeDelegate, public DeckLayerDelegate {
public:
    enum kStatus : int { kStatusNone = 0, kStatusPlay = 1, kStatusAttackLevelup = 2, kStatusDeck = 3 };

    static constexpr int kTagEnemy = 100;
    static constexpr int kTagEnemyLeaving = 1000;

    static PlayScene* create() { return pf::createObject<PlayScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string& callbackName) override;

    void setStatus(kStatus s);
    kStatus getStatus() const { return status; }

    // ---- field and lives ----
    void createCharaNode(int charaId, Column cell);
    bool addCharaNode();
    pf::Point getCharaPostionFromColumn(pf::Node* node, Column cell) const;
    int getCharaZOrderFromColumn(Column cell) const;
    bool getCanUseColumn(Column cell) const;
    void setCanUseColumn(bool free, Column cell);
    void resetSelectedLine();
    void drawSelectedLine();
    void saveFieldCharaId();
    bool onTouchBegan(pf::Touch* touch);
    void onTouchMoved(pf::Touch* touch);
    void onTouchEnded(pf::Touch* touch);
    void onTouchCancelled(pf::Touch* touch);

    // ---- attack balls and damage ----
    void attackBallFromSelect(CharaNode* life, int position, bool isLast);
    void attackBallFromSuicide(CharaNode* life, bool flag);
    void _attackBall(CharaNode* life, float rate, bool isLast, int position);
    void hitBall(pf::Sprite* ball, int charaId, float rate, float chargeRate, bool isLast);
    void drawDamage(const pf::BigInteger& damage);
    void drawChain(int count, pf::Point position);

    // ---- enemies and timed battles ----
    void changeEnemyNode(int stage, int subStage, bool allowRandom);
    ConstEnum::EnemyType getRandomEnemyType();
    bool _showEnemyNode_common(const StageEnemyData& entry, int enemyId, int count);
    bool _showEnemyNode(const StageTableData& row, int enemyId, int count);
    bool _showRareDiamondEnemyNode(const StageTableData& row, int count);
    void _showBossNode(const StageTableData& row, int count, const std::function<void()>& onShown);
    float getMaxBossTime() const;
    void updateBossTime(float dt);
    void loseBoss();
    void loseRare();
    void onClickBoss(pf::Node* sender);
    EnemyNode* currentEnemy() const;
    // The enemy leaves (at once when none stands), then next.
    void leaveEnemy(const std::function<void()>& next);
    // A stage row or an enemy that cannot be fought: logged, one dialog, back to the stage select.
    void showDataError(const std::string& cause);

    // ---- kills ----
    void didAttackBall();
    // The roll of a kill's diamond draw, uniform in [0, 100) (BattleKillRule::diamonds).
    static float diamondRoll();
    void dropCoinAnimation();
    void dropDiamondAnimation(const std::function<void()>& onDone);
    void showClear(const std::function<void()>& onTap);

    // ---- boss button and balloon ----
    void showBtnBoss();
    void hideBtnBoss();
    void showFukidashiBoss();
    void hideFukidashiBoss();

    // ---- deck skills ----
    bool doSkillEffect(int charaId, std::string effect, float value);
    void doSkillEffectAnimation(int charaId, const std::function<void()>& callback);
    // The hit of "damage_multiple" and "hp_percent", when the skill's animation ends.
    void skillDamage(int charaId, const std::string& effect, float value);
    void restoreRunningSkills();
    DeckLayer* getDeckLayer() const { return deckLayer; }

    // ---- boost, idle coins and present box ----
    void showBtnCoin();
    void hideBtnCoin();
    // Shows a rewarded video through a session of this screen; onClosed hears the result once.
    bool startVideo(const std::function<void(bool)>& onClosed);
    int presentBoxCoins() const;
    void onTapPresentBox();

    // ---- footer panels, badges and balloons ----
    void openPanel(bool levelUp);
    void showBatchFooterLeftIfNeed();
    void showBatchFooterCenterIfNeed();
    void batchCenterTimer(float dt);
    void showRouletteTimer(float dt);
    void showFukidashiLevelupTimer(float dt);
    void showFukidashiLevelup();

    // ---- the footer's objects, the boost, idle coins, the present box and the tutorial ----
    void setupBatch();
    void redrawFooterObject();
    void executeLastPlay(int emptyCells);
    void changeBtnBoostImage(bool usingBoost);
    void drawBoostTime();
    void stopBoost();
    void showBoostFinish();
    void showPresentBox();
    void hidePresentBox();
    void onClickBoost(pf::Node* sender);
    void onClickCoin(pf::Node* sender);
    void onClickClose(pf::Node* sender);
    void hideFukidashiLevelup();
    void changeCurrentTutorial(int route);
    void nextTutorial();
    void needShowTutorial();
    // The new-enemy tutorial rules: true when one started a script.
    bool checkNewEnemyTutorial(int count, int stage);
    void showRareEnemy_Tutorial(const std::function<void()>& then);
    void showBossBattle_Tutorial(const std::function<void()>& then);
    void showBossBattleIrregularLose_Tutorial(const std::function<void()>& then);
    void showBossBattleLose_Tutorial();
    void showAttack_Tutorial();
    void showEdenGuidance_Tutorial();
    void showShowDeck_Tutorial();
    void showChangeDeck_Tutorial();
    void showDidDeck_Tutorial();
    void showAttackLevelup0_Tutorial();
    void showAttackLevelup1_Tutorial();
    void showAttackLevelup2_Tutorial();
    void showSkill0_Tutorial();
    void showSkill1_Tutorial();
    void showRoulette_Tutorial();
    void showGodAbility_Tutorial();
    void showSuicide_Tutorial();
    void showBeforeTsumi_Tutorial();
    void showShorteningAddChara_Tutorial();

    void onLeft_FooterNodeDelegate() override;
    void onCenter_FooterNodeDelegate() override;
    void onRight_FooterNodeDelegate() override;
    void onTapUseSkill_DeckLayerDelegate(int slot) override;
    void errorChangeDeckWithUsingSkill_DeckLayerDelegate() override;
    void onChangeDeckChara_DeckLayerDelegate() override;
    void onAttackLevelUp_DeckLayerDelegate(bool succeeded) override;
    void onTapSecret_DeckLayerDelegate() override;

    // ---- state read by tests and the runner ----
    int getEnemyChangeState() const { return enemyChangeState; }
    float getBossTime() const { return bossTime; }
    bool getIsVideoShowing() const { return isVideoShowing; }
    int getSpawnInterval() const { return spawnInterval; }
    int getSpawnCounter() const { return spawnCounter; }
    int getLostBossKillCount() const { return lostBossKillCount; }
    int getCurrentTutorialRoute() const { return currentTutorialRoute; }
    const EnemyData& getEnemyData() const { return enemyData; }
    const pf::RefList<CharaNode>& getFieldCharas() const { return fieldCharas; }
    const pf::RefList<CharaNode>& getSelectedCharas() const { return selectedCharas; }
    const std::vector<int>& getAttackQueue() const { return attackQueue; }
    std::vector<int>& getCenterSkillTags() { return centerSkillTags; }
    size_t getTraceNodeCount() const { return traceSegments.size() + traceBalls.size(); }
    pf::Node* getCharaContainer() const { return charaContainer; }
    pf::Node* getEnemyContainer() const { return enemyContainer; }
    pf::Node* getAttackContainer() const { return attackContainer; }
    bool hasDataError() const { return dataError; }

    PlayScene();

protected:
    ~PlayScene() override;

private:
    CharaNode* takeFieldChara(int tag);
    CharaNode* lifeUnder(const pf::Point& inContainer) const;
    void tintField(bool dim);
    // Once the beaten enemy has died: the next enemy, the tutorial, the clear or a story.
    void afterKill(const BattleKillRule::Place& at);
    void saveEnemyHp();
    void info(const std::string& text);
    HeaderLayer* header() const;
    std::vector<pf::Point> deckBallPositions_Tutorial() const;

    int currentTutorialRoute = 0;
    kStatus status = kStatusNone;
    int enemyChangeState = 0;
    bool isInTutorial = false;
    int currentBgId = 0;
    int currentFieldId = 0;
    float bossTime = 0.f;
    bool isVideoShowing = false;
    int lostBossKillCount = 0;
    std::array<std::array<pf::Point, 5>, 5> cellPositions{};
    std::array<std::array<bool, 5>, 5> cellFree{};
    int lastCharaTag = 0;
    int spawnInterval = 20;
    int spawnCounter = 0;
    bool isTracing = false;
    int moveEventCount = 0;
    int lastTouchedTag = -1;
    int activeTouchId = -1;
    bool attackLevelupTutorialShown = false;
    pf::RefList<CharaNode> fieldCharas;
    std::vector<int> attackQueue;
    pf::RefList<CharaNode> selectedCharas;
    pf::RefList<pf::Node> traceSegments;
    pf::RefList<pf::Node> traceBalls;
    std::vector<int> centerSkillTags;
    pf::Node* charaContainer = nullptr;
    pf::Node* enemyContainer = nullptr;
    pf::Node* attackContainer = nullptr;
    DeckLayer* deckLayer = nullptr;
    pf::Point deckLayerPosition;
    EnemyData enemyData;
    EnemyStatusNode* enemyStatusNode = nullptr;
    EnemyTimeNode* enemyTimeNode = nullptr;
    FooterNode* footerNode = nullptr;
    pf::Node* btnClose = nullptr;
    pf::Node* btnBoss = nullptr;
    pf::Node* btnCoin = nullptr;
    pf::Node* btnBoost = nullptr;
    pf::Node* boostText = nullptr;
    // Saved enemy hit points read once at entry, for the first enemy only.
    pf::BigInteger restoredEnemyHp;
    bool dataError = false;
};

class PlaySceneReader : public T_NodeReader<PlaySceneReader, PlayScene> {
public:
    PlaySceneReader() {}
    ~PlaySceneReader() override {}
};
