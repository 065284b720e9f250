// The enemy sequence: which enemy comes out next, the sub-stage bonus, mid-bosses and the
// sin's boss with their warning and introduction, the rare diamond enemy, the battle timer,
// losing a timed battle and the boss button.
#include <cstdio>
#include <vector>

#include "Battle/BossAppearModalLayer.h"
#include "Battle/BossNode.h"
#include "Battle/EnemyNode.h"
#include "Battle/EnemyStatusNode.h"
#include "Battle/EnemyTimeNode.h"
#include "Battle/LoseModalLayer.h"
#include "Battle/MidBossNode.h"
#include "Battle/PlayScene.h"
#include "Battle/RewardedVideoSession.h"
#include "Battle/StageSelectScene.h"
#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Framework/ReviewModalLayer.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Manager/EnemyTableDataManager.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/TipsTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "app/Device.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"

namespace {

constexpr TutorialManager::Extra kExtraRareEnemy = 7;
constexpr TutorialManager::Extra kExtraFirstBossLoss = 8;
// In loseBoss both route numbers turn a lost battle into a retry against the same boss, while 5
// alone also starts the tutorial once the boss has come in.
constexpr int kRouteBossBattle = 5;
constexpr int kRouteBossBattleAgain = 6;
const char* const kWarningName = "boss_warning";
const char* const kCommunicationError =
    "通信エラーが発生しました。\n\n電波状況の良いところでお試しください。\nボタンを押すと再度通信します。";

// Gives the word used in trace records; the "?" after the switch covers a value outside the four
// cases.
const char* kindName(ConstEnum::EnemyType type) {
    switch (type) {
        case ConstEnum::EnemyType::Normal:
            return "normal";
        case ConstEnum::EnemyType::MidBoss:
            return "mid-boss";
        case ConstEnum::EnemyType::Boss:
            return "boss";
        case ConstEnum::EnemyType::Rare:
            return "rare";
    }
    return "?";
}

// Reads the level the player has for this ability, then takes the table's value for that level.
// getRandomEnemyType adds type 4 to the rare chance, and getMaxBossTime adds type 5 to the battle
// time.
float abilityValue(int type) {
    const int level = GodDataManager::getInstance()->getAbilityLevel(ConstEnum::GodAbilityType(type));
    return GodAbilityTableDataManager::getInstance()->getData(type).getValue(level);
}

}  // namespace

// Finds the enemy by its tag, so an old enemy that changeEnemyNode has retagged is no longer
// current even while it is still a child. Gives null when there is no container or no such child.
EnemyNode* PlayScene::currentEnemy() const {
    return enemyContainer != nullptr ? dynamic_cast<EnemyNode*>(enemyContainer->childByTag(kTagEnemy)) : nullptr;
}

// Hands next to the enemy's hide; with no enemy on the field, next runs at once, so the sequence
// of the caller does not stall. An empty next is allowed in that case.
void PlayScene::leaveEnemy(const std::function<void()>& next) {
    if (EnemyNode* enemy = currentEnemy()) {
        enemy->hide(next);
    } else if (next) {
        next();
    }
}

// Stops the battle on the first data error and ignores later ones, so one dialog at most is added.
// Once dataError is set, changeEnemyNode returns at its first line, and the dialog's button leaves
// for the stage selection.
void PlayScene::showDataError(const std::string& cause) {
    if (dataError) return;
    dataError = true;
    // A non-zero state marks an enemy change in progress; onClickBoss ignores clicks until it is 0
    // again.
    enemyChangeState = 1;
    pf::log(pf::LogLevel::Error, "PlayScene", cause);
    pf::Trace::instance().record("battle.data_error", cause);
    SimpleModalLayer* dialog = SimpleModalLayer::create(kCommunicationError);
    if (dialog == nullptr) return;
    dialog->setOnClick([] {
        pf::Trace::instance().record("battle.leave", "StageSelectScene(Mode::Continue)");
        pf::Stage::instance().replaceScene(StageSelectScene::createScene(StageSelectConst::Mode::Continue));
    });
    addChild(dialog, kZModal);
    dialog->show();
}

// Puts out the next enemy for the current count. It never raises enemyChangeState itself:
// loseBoss, loseRare and onClickBoss set it to 1 first, and it returns to 0 here only when the new
// enemy is in place and any tutorial or boss introduction is over. Passing false for allowRandom
// rules out both the rare enemy and the present box.
void PlayScene::changeEnemyNode(int stage, int subStage, bool allowRandom) {
    if (dataError) return;
    // The old node may still be a child while the new one arrives. Without the new tag,
    // currentEnemy() could return the wrong one of the two.
    if (EnemyNode* old = currentEnemy()) old->setTag(kTagEnemyLeaving);
    hideBtnBoss();

    const StageTableData row = StageTableDataManager::getInstance()->getData(stage, subStage);
    if (row.isNull()) {
        char cause[96];
        std::snprintf(cause, sizeof(cause), "no stage row for stage %d, sub-stage %d", stage, subStage);
        showDataError(cause);
        return;
    }
    // The picture is set again only when its id differs from the last one, so sub-stages that
    // share a background keep it untouched.
    if (row.bgId != currentBgId) {
        if (auto* bg = dynamic_cast<pf::Sprite*>(childByName("bg")))
            bg->setImage("images/common/c_bg_" + std::to_string(row.bgId) + ".jpg");
        currentBgId = row.bgId;
    }
    if (row.fieldId != currentFieldId) {
        if (auto* field = dynamic_cast<pf::Sprite*>(childByName("field")))
            field->setImage("images/play/play_field_" + std::to_string(row.fieldId) + ".png");
        currentFieldId = row.fieldId;
    }

    UserDataManager* user = UserDataManager::getInstance();
    PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
    const int count = user->getCurrentEnemyCountInStage();

    // The bonus belongs to the first enemy after each boss count: with an interval of 10 that is
    // 1, 11, 21 and so on. Recording it as given keeps a second pass through the same sub-stage
    // from paying again.
    if (count % Const::INTERVAL_BOSS == 1 && !row.bonus.isNull() && !play->alreadyGetSubStageBonus(stage, subStage)) {
        user->addBonus(row.bonus);
        play->setAlreadyGetSubStageBonus(stage, subStage);
        if (SimpleModalLayer* dialog = SimpleModalLayer::create(row.bonus.getGetString())) {
            dialog->setName("bonus_modal");
            addChild(dialog, kZModal);
            dialog->show();
        }
        // Keeps a rare enemy or a present box from turning up together with the bonus dialog.
        allowRandom = false;
    }
    if (isInTutorial) allowRandom = false;

    // Returns true when the rare enemy was drawn, even if it could not be placed, and false for
    // the ordinary one. The row is captured by reference, which holds because the lambda is called
    // only before this method returns.
    auto ordinary = [this, &row, count, allowRandom](int enemyId) {
        if (allowRandom && getRandomEnemyType() == ConstEnum::EnemyType::Rare) {
            // The rare enemy is fought against the same clock as a boss, so it starts with the
            // full time.
            bossTime = getMaxBossTime();
            if (!_showRareDiamondEnemyNode(row, count)) return true;
            if (!TutorialManager::getInstance()->doneExtraStatus(kExtraRareEnemy)) {
                // The state stays non-zero during the tutorial and drops to 0 in its callback.
                showRareEnemy_Tutorial([this] { enemyChangeState = 0; });
            } else {
                enemyChangeState = 0;
            }
            return true;
        }
        if (allowRandom && PlaySceneDataManager::getInstance()->canShowPresentBoxTime()) showPresentBox();
        if (_showEnemyNode(row, enemyId, count)) enemyChangeState = 0;
        return false;
    };

    bool rare = false;
    // Multiples of the interval are boss counts. With an interval of 10, counts 1 to 9 bring
    // ordinary enemies and 10 brings the boss.
    if (count % Const::INTERVAL_BOSS != 0) {
        rare = ordinary(EnemyTableDataManager::getInstance()->getRandomEnemyId());
    } else if (play->isLoseBoss()) {
        // After a lost boss battle the boss count is filled with ordinary enemies, and the boss
        // button offers the way back; onClickBoss clears the flag, so the next pass takes the last
        // branch.
        showBtnBoss();
        rare = ordinary(EnemyTableDataManager::getInstance()->getRandomEnemyId());
    } else {
        // This call returns before the boss exists. The callback runs after the warning and a
        // possible introduction, and that is when enemyChangeState is released.
        _showBossNode(row, count, [this] {
            if (currentTutorialRoute == kRouteBossBattle) {
                showBossBattle_Tutorial([this] { enemyChangeState = 0; });
            } else {
                enemyChangeState = 0;
            }
        });
    }
    // After a rare enemy or a data error, neither a new-enemy tutorial nor the review request
    // should cover the screen.
    if (rare || dataError) return;

    if (checkNewEnemyTutorial(count, stage)) return;
    if (user->needShowReview(stage, subStage, count)) {
        // Marked before the dialog is made, so the request counts as shown for this sub-stage
        // whatever the player answers.
        user->setAlreadyShowReview(stage, subStage);
        if (ReviewModalLayer* review = ReviewModalLayer::create()) {
            review->setOnClickOk([] {
                GoogleAnalytics::trackEvent(GAEventCategory::Review, GAEventAction::Popup, GAEventLabel::Yes, 0);
                UserDataManager::getInstance()->setAlreadyReview();
                pf::Device::instance().openUrl(Const::REVIEW_URL);
            });
            addChild(review, kZModal);
            review->show();
        }
    }
}

// Draws from 0 to 1000, which gives steps of a tenth of a percent. An ability value of 0.02 with a
// base of 3 makes p = 5, so draws up to 50 bring the rare enemy.
ConstEnum::EnemyType PlayScene::getRandomEnemyType() {
    const float v = abilityValue(4);
    const float p = v * 100.f + Const::SHOW_RARE_DIAMOND_ENEMY_PECENT;
    const float r = static_cast<float>(UtilNumber::getRandomInteger(0, 1000));
    return r <= p * 10.f ? ConstEnum::EnemyType::Rare : ConstEnum::EnemyType::Normal;
}

// Shared first step for every kind of enemy: fills enemyData, then the status display. On false
// the error dialog has already been requested, so callers just return without making a node.
bool PlayScene::_showEnemyNode_common(const StageEnemyData& entry, int enemyId, int count) {
    const EnemyTableData record = EnemyTableDataManager::getInstance()->getData(enemyId, entry.type);
    enemyData.setStageEnemyData(entry, record.attribute);
    enemyData.id = enemyId;
    // An enemy must start with at least one hit point; a zero or negative maximum is treated as
    // broken data.
    if (enemyData.maxHp <= pf::BigInteger(0)) {
        showDataError("enemy " + std::to_string(enemyId) + " has no hit points");
        return false;
    }
    // A new enemy never takes an earlier one's saved hit points.
    UserDataManager::getInstance()->setCurrentEnemyHp(pf::BigInteger(0));
    if (enemyStatusNode != nullptr) {
        enemyStatusNode->setEnemyName(record.name);
        enemyStatusNode->setCount(count, StageTableDataManager::getInstance()->getMaxStageEnemyCount(
                                             UserDataManager::getInstance()->getCurrentStageId()));
        // Current and maximum are the same value, so the bar starts full.
        enemyStatusNode->setHp(enemyData.maxHp, enemyData.maxHp, false);
        enemyStatusNode->setAttribute(record.attribute);
    }
    return true;
}

namespace {
// Takes the result of a create call directly, so a failed creation ends in the data error here and
// the callers need no null check. The tag is what lets currentEnemy() find the node later.
bool placeEnemy(PlayScene* scene, EnemyNode* node, const std::string& what) {
    if (node == nullptr) {
        scene->showDataError("cannot make the enemy " + what);
        return false;
    }
    node->setTag(PlayScene::kTagEnemy);
    scene->getEnemyContainer()->addChild(node);
    node->show();
    return true;
}

// Writes a record such as "boss id=3 hp=1200". It reads enemyData, so it must follow
// _showEnemyNode_common.
void traceEnemy(const EnemyData& e) {
    pf::Trace::instance().record(
        "battle.enemy", std::string(kindName(e.type)) + " id=" + std::to_string(e.id) + " hp=" + e.maxHp.toString());
}
}  // namespace

bool PlayScene::_showEnemyNode(const StageTableData& row, int enemyId, int count) {
    if (!_showEnemyNode_common(row.enemy, enemyId, count)) return false;
    // An ordinary enemy has no time limit, so a timer left over from a boss or rare enemy is
    // hidden.
    if (enemyTimeNode != nullptr) enemyTimeNode->setVisible(false);
    if (!placeEnemy(this, EnemyNode::create(enemyId), "enemy" + std::to_string(enemyId))) return false;
    traceEnemy(enemyData);
    return true;
}

// Derives the rare enemy's data from the row's ordinary enemy. The timer is shown here, but its
// starting time is set by changeEnemyNode before this call.
bool PlayScene::_showRareDiamondEnemyNode(const StageTableData& row, int count) {
    const StageEnemyData entry = StageEnemyData::getRareDiamondStageEnemyData(row.enemy);
    if (!_showEnemyNode_common(entry, Const::RARE_DIAMOND_ENEMY_ID, count)) return false;
    if (enemyTimeNode != nullptr) enemyTimeNode->setVisible(true);
    if (!placeEnemy(this, MidBossNode::createRare(), "rare-boss")) return false;
    traceEnemy(enemyData);
    return true;
}

// Plays the warning first and places the boss from the end of that animation, 0.2 + 1.0 + 0.2 =
// 1.4 seconds later. Until onShown runs, the caller must treat the enemy as not ready.
void PlayScene::_showBossNode(const StageTableData& row, int count, const std::function<void()>& onShown) {
    SoundManager* sound = SoundManager::getInstance();
    sound->stopBgm();
    const bool midBoss = row.boss.type == ConstEnum::EnemyType::MidBoss;
    // Loaded during the warning, ahead of the playBgm call in finish, which uses the same two
    // names.
    sound->preloadBgm(midBoss ? "boss.mp3" : "tsumi.mp3");

    const pf::Point at(visibleSize.width / 2, visibleSize.height / 2 + 300.f);
    if (pf::Particles* p = pf::Particles::create("particle/boss_battle.plist")) {
        p->setAutoRemove(true);
        p->setScale(2.0f);
        // Matches the 1.4 seconds of the warning's fade in, wait and fade out.
        p->setDuration(1.4f);
        p->setPosition(at);
        addChild(p, 2);
        p->restart();
    }
    pf::Sprite* warning = pf::Sprite::createFromFrame("boss_battle_0.png");
    // The warning node also carries the sequence that brings the boss in, so an empty sprite takes
    // its place when the picture is missing; otherwise the boss would never come.
    if (warning == nullptr) warning = pf::Sprite::create();
    warning->setName(kWarningName);
    warning->setOpacity(0);
    warning->setPosition(at);
    addChild(warning, 2);
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) frames.push_back("boss_battle_" + std::to_string(i) + ".png");
    // Four frames of 0.1 seconds give a 0.4 second loop, which runs on until the node is removed.
    warning->runAction(pf::RepeatForever::create(pf::FrameAnimation::create(frames, 0.1f, false)));

    // The caller's row is a local variable that is gone by the time the callback runs, so the
    // callback keeps its own copy.
    const StageTableData rowCopy = row;
    warning->runAction(pf::Sequence::create({
        pf::FadeIn::create(0.2f),
        pf::Delay::create(1.0f),
        pf::FadeOut::create(0.2f),
        pf::Call::create([this, rowCopy, count, onShown, warning, midBoss] {
            UserDataManager* user = UserDataManager::getInstance();
            EnemyNode* node = nullptr;
            std::string what;
            if (midBoss) {
                // A mid-boss is looked up from the id of the stage row, whereas the sin's boss
                // uses the player's current tsumi as its id.
                const int id = EnemyTableDataManager::getInstance()->getMidBossId(rowCopy.id);
                if (!_showEnemyNode_common(rowCopy.boss, id, count)) return;
                node = MidBossNode::create(id);
                what = "mid-boss" + std::to_string(id);
            } else {
                const int tsumi = static_cast<int>(user->getCurrentTsumi());
                if (!_showEnemyNode_common(rowCopy.boss, tsumi, count)) return;
                node = BossNode::create(tsumi);
                what = "boss" + std::to_string(tsumi);
            }
            if (!placeEnemy(this, node, what)) return;
            traceEnemy(enemyData);
            // The clock is filled once the boss stands on the field, so the warning costs no
            // battle time.
            bossTime = getMaxBossTime();
            if (enemyTimeNode != nullptr) enemyTimeNode->setVisible(true);
            // The reference keeps the warning alive until finish runs, which with an introduction
            // is well after this callback has ended.
            pf::Ref<pf::Node> keepWarning(warning);
            auto finish = [onShown, keepWarning](const char* music) {
                SoundManager::getInstance()->playBgm(music);
                if (onShown) onShown();
                // Removed last, because without an introduction this still runs inside the
                // warning's own action.
                keepWarning->removeFromParent();
            };
            if (midBoss) {
                finish("boss.mp3");
            } else if (!user->getAlreadyShowBossAppearModal(rowCopy.stage)) {
                // Recorded per stage, so a later try at the same boss goes straight to the music.
                user->setAlreadyShowBossAppearModal(rowCopy.stage);
                BossAppearModalLayer* intro = BossAppearModalLayer::create(user->getCurrentTsumi());
                if (intro == nullptr) {
                    // Without this call onShown would not run, and enemyChangeState would stay at
                    // 1 for good.
                    finish("tsumi.mp3");
                    return;
                }
                addChild(intro, 2);
                pf::Trace::instance().record("battle.intro",
                                             "boss " + std::to_string(static_cast<int>(user->getCurrentTsumi())));
                // Music and the release of the battle wait until the player has closed the
                // introduction.
                intro->setDidHide([finish] { finish("tsumi.mp3"); });
                intro->show();
            } else {
                finish("tsumi.mp3");
            }
        }),
    }));
    SoundManager::getInstance()->playSoundEffect("boss_battle.mp3");
}

// With a base of 30 and an ability value of 5 the battle lasts 35 seconds. It is worked out on
// each call, so a raised ability level counts from the next call.
float PlayScene::getMaxBossTime() const {
    return abilityValue(5) + Const::TIME_BOSS_BATTLE;
}

// Takes one step off the clock. A time of exactly 0 is still shown; the battle is lost on the
// first step below it. Mid-bosses take the loseBoss path as well.
void PlayScene::updateBossTime(float dt) {
    bossTime = bossTime - dt;
    if (bossTime < 0.f) {
        if (enemyData.isRare()) {
            loseRare();
        } else {
            loseBoss();
        }
    } else if (enemyTimeNode != nullptr) {
        enemyTimeNode->setTime(bossTime, getMaxBossTime());
    }
}

void PlayScene::loseBoss() {
    UserDataManager* user = UserDataManager::getInstance();
    SoundManager::getInstance()->playBgm("play.mp3");
    GoogleAnalytics::trackEvent(GAEventCategory::BossLose, GAEventAction::getTsumi(user->getCurrentStageId()),
                                GAEventLabel::getEnemyCount(user->getCurrentEnemyCountInStage()), 0);
    pf::Trace::instance().record("battle.lost",
                                 std::string(kindName(enemyData.type)) + " id=" + std::to_string(enemyData.id));

    // In the boss tutorial the same boss stays on the field with a full clock. Returning here
    // leaves the lose flag unset, so no ordinary enemy replaces it.
    if (currentTutorialRoute == kRouteBossBattle || currentTutorialRoute == kRouteBossBattleAgain) {
        enemyChangeState = 1;
        showBossBattleIrregularLose_Tutorial([this] {
            bossTime = getMaxBossTime();
            enemyChangeState = 0;
        });
        return;
    }
    lostBossKillCount = 0;
    enemyChangeState = 1;
    // Must come before leaveEnemy: its callback calls changeEnemyNode, which would otherwise find
    // the boss count without the flag and bring the boss straight back.
    PlaySceneDataManager::getInstance()->setIsLoseBoss(true);
    leaveEnemy([this] {
        UserDataManager* u = UserDataManager::getInstance();
        changeEnemyNode(u->getCurrentStageId(), u->getCurrentSubStageId(), false);
        // The explanation takes the place of the tip dialog as long as it has not been recorded as
        // done.
        if (!TutorialManager::getInstance()->doneExtraStatus(kExtraFirstBossLoss)) {
            showBossBattleLose_Tutorial();
            return;
        }
        const std::vector<std::string> tips =
            TipsTableDataManager::getInstance()->getDatas(TipsTableDataManager::Display::Lose);
        // An empty list would leave no valid index for the random choice below.
        if (tips.empty()) return;
        const std::string& tip = tips[UtilNumber::getRandomInteger(0, static_cast<int>(tips.size()) - 1)];
        if (LoseModalLayer* dialog = LoseModalLayer::create(tip)) {
            addChild(dialog, kZModal);
            dialog->show();
        }
    });
}

// Offers more time in return for a video. Each way out either brings an ordinary enemy through
// leave or refills the clock and resumes; the enemy count is not changed here.
void PlayScene::loseRare() {
    enemyChangeState = 1;
    pf::Trace::instance().record("battle.lost", "rare id=" + std::to_string(enemyData.id));
    auto leave = [this] {
        leaveEnemy([this] {
            UserDataManager* u = UserDataManager::getInstance();
            changeEnemyNode(u->getCurrentStageId(), u->getCurrentSubStageId(), false);
        });
    };
    SDK::Ads* ads = SDK::AdsManager::getInstance()->getAds(SDK::kAdTypeAdmob);
    // With no video ready the question is not asked, and the rare enemy leaves directly.
    if (ads == nullptr || !ads->isMovieAvailable()) {
        leave();
        return;
    }
    GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::RareEnemyTimeExtension,
                                GAEventLabel::CanWatchMovie, 0);
    SimpleConfirmModalLayer* dialog = SimpleConfirmModalLayer::create(
        "動画を見て延長しますか？", SimpleConfirmModalLayer::Ok, SimpleConfirmModalLayer::No);
    if (dialog == nullptr) {
        leave();
        return;
    }
    dialog->setOnClickPositive([this, leave] {
        RewardedVideoSession* session = RewardedVideoSession::create(
            [this] { isVideoShowing = true; },
            [this, leave](bool rewarded) {
                isVideoShowing = false;
                if (rewarded) {
                    GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::RareEnemyTimeExtension,
                                                GAEventLabel::WatchMovie, 0);
                    // The clock is refilled before the state is released, so the fight against the
                    // same enemy resumes with the full time.
                    bossTime = getMaxBossTime();
                    enemyChangeState = 0;
                } else {
                    leave();
                }
            });
        if (session == nullptr) {
            // The state is already 1 at this point, so a session that cannot be made must still
            // lead to the next enemy.
            leave();
            return;
        }
        addChild(session);
        hidePresentBox();
        session->start();
    });
    dialog->setOnClickNegative(leave);
    addChild(dialog, kZModal);
    dialog->show();
}

// Calls the boss back after a loss. The click sound plays even when the click is ignored because
// an enemy change is under way.
void PlayScene::onClickBoss(pf::Node*) {
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    if (enemyChangeState != 0) return;
    hideFukidashiBoss();
    enemyChangeState = 1;
    // Cleared before the enemy leaves, so that changeEnemyNode takes its boss branch if the count
    // is still a boss count.
    PlaySceneDataManager::getInstance()->setIsLoseBoss(false);
    leaveEnemy([this] {
        UserDataManager* u = UserDataManager::getInstance();
        changeEnemyNode(u->getCurrentStageId(), u->getCurrentSubStageId(), false);
    });
}
