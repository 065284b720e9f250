// The garden's share of the guided first hours: one step per route from the first harvest to
// the first gacha draw and back to the battle, and the three one-time explanations shown
// after the tutorial (god abilities, daily missions, god level).
//
// Every step speaks through the dimming guide overlay (tag 999, z-order 5) except the god
// abilities, which use the bare guide under a spotlight on the god.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Core/Const.h"
#include "Framework/SimpleModalLayer.h"
#include "Garden/EdenFieldLayer.h"
#include "Garden/EdenScene.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/TrainerTableDataManager.h"
#include "Manager/TreeDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "Story/TutorialFukidashiNode.h"
#include "actions/Actions.h"
#include "base/RefCounted.h"
#include "scene/NodeBound.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"

namespace {
constexpr int kZGuide = 5;
constexpr const char* kArrowName = "tutorial_arrow";

constexpr TutorialManager::Extra kExtraRoulette = 5;
constexpr TutorialManager::Extra kExtraGodAbility = 6;
constexpr TutorialManager::Extra kExtraMission = 10;
constexpr TutorialManager::Extra kExtraGodLevel = 11;

// Attaches an overlay without showing it, so a caller can still delay it or set a line callback
// before calling show(). The result can be null, and each caller tests for that.
TutorialFukidashiOverlayLayer* addOverlay(pf::Node* screen, std::vector<std::string> lines,
                                          std::function<void()> then = {}) {
    return TutorialFukidashiOverlayLayer::addTo(screen, std::move(lines), std::move(then));
}

// The shorthand for steps that need nothing between attaching and showing. When another guide is
// up, both the lines and `then` are dropped: a step that must go on regardless has to test isUpOn
// itself and run its own continuation, as showGodLevel_Tutorial does.
void showOverlay(pf::Node* scene, std::vector<std::string> lines, std::function<void()> then = {}) {
    // One guide at a time: a step that finds another guide up opens none.
    if (TutorialFukidashiOverlayLayer::isUpOn(scene)) return;
    if (TutorialFukidashiOverlayLayer* overlay = addOverlay(scene, std::move(lines), std::move(then))) overlay->show();
}
}  // namespace

// Copies the route into the scene and derives the flags from it. Route 11 is still a tutorial
// route with the footer hidden, 12 to 15 are tutorial routes with the footer shown, and 16 ends
// the tutorial. The spin button follows its extra status instead of the route.
void EdenScene::changeCurrentTutorial(TutorialManager::Route route) {
    tutorialRoute = route;
    currentTutorial = route;
    tutorial = route <= 15;
    if (footer != nullptr) footer->setVisible(route > 11);
    if (spin != nullptr) spin->setVisible(TutorialManager::getInstance()->doneExtraStatus(kExtraRoulette));
}

// The order matters: the manager moves on first, changeCurrentTutorial then copies the new route
// into tutorialRoute, and needShowTutorial switches on that copy. Showing before copying would
// repeat the step just finished.
void EdenScene::nextTutorial() {
    TutorialManager* guide = TutorialManager::getInstance();
    guide->nextRoute();
    changeCurrentTutorial(guide->currentRoute());
    needShowTutorial();
}

// Starts the step belonging to the route held by the scene. Routes without a case show nothing, so
// calling this outside 7 to 12 has no effect.
void EdenScene::needShowTutorial() {
    switch (tutorialRoute) {
        case 7:
            // The tree the guide points at is always ripe.
            TreeDataManager::setStartTime(0, 100);
            showExplainEden_Tutorial();
            break;
        case 8:
            showExplainTrainer_Tutorial();
            break;
        case 9:
            // This route has no lines of its own: the arrow on the machine is the whole step.
            if (field != nullptr) field->showArrowToMachine_Tutorial();
            break;
        case 10:
            showDidSetTrainer_Tutorial();
            break;
        case 11:
            showGacha_Tutorial();
            break;
        case 12:
            showDidGacha_Tutorial();
            break;
        default:
            break;
    }
}

// ---- the route's steps ----

void EdenScene::showExplainEden_Tutorial() {
    showOverlay(this,
                {
                    "ここがエデンの園ですぅ",
                    "ここでは生命をガチャで手に入れたり\n強くしたりできますぅ",
                    "まずは木をタップして\n" + Const::APPLE + "を回収してみてください～",
                    "あ、フィールドをドラッグすると\n動きますからねぇ",
                },
                [this] {
                    // The arrow comes only after the last line, so it does not compete with the
                    // dimmed overlay.
                    if (field != nullptr) field->showArrowToTree_Tutorial();
                });
}

void EdenScene::showExplainTrainer_Tutorial() {
    showOverlay(this,
                {
                    Const::APPLE + "を回収できましたかぁ",
                    Const::APPLE + "は生命を強くするために\n必要となりますぅ",
                    "次に回収するには時間が必要ですぅ\n気長に待ってくださいねぇ",
                    "次は早速" + Const::APPLE + "を使って\n生命を強くしましょ～",
                },
                [this] {
                    if (field != nullptr) field->showArrowToBuyMachine_Tutorial();
                });
}

// Plays a purchase that cannot be paid for and turns it into a gift. The price message opens at
// once, the guide follows a second later, and the end of its lines closes the message, frees the
// first machine and moves the route on.
void EdenScene::showBuyTrainer_Tutorial() {
    if (TutorialFukidashiOverlayLayer::isUpOn(this)) return;
    const std::string price = "%dクリスタル必要です";
    std::string text = price;
    // Puts the price of the first machine in place of the two characters "%d"; a price of 50 reads
    // "50クリスタル必要です". The placeholder must stay in the text above, because replace() throws when
    // find() has no match.
    text.replace(text.find("%d"), 2, std::to_string(TrainerTableDataManager::getInstance()->getPrice(0)));
    // The Ref is captured by the guide's callback below, so the pointer stays valid there even if
    // the message has already left the scene.
    pf::Ref<SimpleModalLayer> message(SimpleModalLayer::create(text));
    if (message) {
        addChild(message.get(), kZGuide);
        message->show();
    }
    TutorialFukidashiOverlayLayer* overlay =
        addOverlay(this,
                   {
                       "おや？" + Const::CRYSTAL + "が足りないみたいですねぇ",
                       Const::TRAINER + "は最大で3つまで\n増やすことができますぅ",
                       "今回はサービスで1つプレゼントしますぅ～",
                       "完成したら" + Const::TRAINER + "を\nタップしてみてくださぃ",
                   },
                   [this, message] {
                       // The message may already be gone or on its way out by the time the lines
                       // end, so hide() is called only while it is attached and not closing.
                       if (message && message->parent() != nullptr && !message->isClosing()) message->hide();
                       // The gift: the first machine becomes an empty machine ready for a life.
                       LevelUpDataManager::empty(0);
                       // Redrawn before the route moves on, so that an arrow placed by the next
                       // step points at a machine already shown as empty.
                       if (field != nullptr) field->refreshLevelUpMachine();
                       // The overlay is still leaving while this runs, so a next step that opens
                       // its own overlay would be turned away by isUpOn. Route 9 fits here because
                       // it only places an arrow.
                       nextTutorial();
                   });
    if (overlay == nullptr) return;
    // The guide is already attached but stays unshown for one second, during which the price
    // message stands alone.
    runAction(pf::Sequence::create({
        pf::Delay::create(1.0f),
        pf::Call::create([overlay] { overlay->show(); }),
    }));
}

// The field's arrow goes first, even if the lines are then turned away by another guide. The arrow
// added at the end belongs to the scene, not the field, and is removed by
// showDidSetTrainer_Tutorial.
void EdenScene::showSetTrainer_Tutorial() {
    if (field != nullptr) field->hideArrow_Tutorial();
    showOverlay(this,
                {
                    "生命の一覧が出てきましたねぇ",
                    "ここから強化する生命を選択すると\n" + Const::TRAINER + "に生命が入りますよぉ",
                    "とにかくどれか選んでみてください～",
                },
                [this] {
                    if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(1))) {
                        // The name is the only handle on this arrow: no pointer is kept, and later
                        // steps remove it with removeChildByName.
                        arrow->setName(kArrowName);
                        // Measured from the top right of the visible area: with 640 x 960 the
                        // arrow stands at (520, 660).
                        arrow->setPosition(pf::Point(visibleSize.width - 120.f, visibleSize.height - 300.f));
                        addChild(arrow, kZGuide);
                    }
                });
}

// Uses addOverlay directly because the line callback has to be set between attaching and showing.
void EdenScene::showDidSetTrainer_Tutorial() {
    // Done before the guide check, so the arrow over the list disappears even when no lines can be
    // opened.
    removeChildByName(kArrowName);
    if (TutorialFukidashiOverlayLayer::isUpOn(this)) return;
    TutorialFukidashiOverlayLayer* overlay = addOverlay(this,
                                                        {
                                                            Const::TRAINER + "に生命が入りましたねぇ",
                                                            "強化が完了するためには\n時間がかかりますぅ",
                                                            "今回はこれも特別サービスで\n時間短縮しますぅ",
                                                            "タップして強化を完了してください～",
                                                        },
                                                        [this] {
                                                            if (field != nullptr) field->showArrowToMachine_Tutorial();
                                                        });
    if (overlay == nullptr) return;
    // Reports the line being shown. Only index 2 cuts the wait, so the machine is finished while
    // the guide is still talking, before the closing arrow invites a tap on it.
    overlay->setOnCallbackShowText([](int index) {
        if (index != 2) return;
        // The wait of the life in the first machine is over at once.
        const int charaId = LevelUpDataManager::getLevelUpChara(0);
        // An empty first machine has no wait to shorten.
        if (charaId == Const::NULL_CHARA_ID) return;
        const CharaData chara = UserDataManager::getInstance()->getCharaData(charaId);
        const float wait = CharaLevelDataManager::getInstance()->getData(chara.charaLevel).requireLevelupTime;
        // Moves the start back by the whole wait plus a margin of 1000. With now at 5000000 and a
        // wait of 60000 the start becomes 4939000, so 61000 have passed and the wait is over. The
        // sum is done in double because a float cannot hold a present-day timestamp exactly.
        const double start = static_cast<double>(SaveStore::now()) - static_cast<double>(wait) - 1000.0;
        LevelUpDataManager::shortening(charaId, static_cast<int64_t>(start));
    });
    // Shown last, so that no line can appear before the callback is in place.
    overlay->show();
}

// Clears the arrow left on the machine by the previous step, then points at the gacha once the
// lines are done.
void EdenScene::showGacha_Tutorial() {
    if (field != nullptr) field->hideArrow_Tutorial();
    showOverlay(this,
                {
                    "無事に生命が強くなったようですねぇ",
                    "きっと敵も楽に倒せるように\nなってると思いますぅ",
                    "でももっと強力な生命がほしいですよね？",
                    "お待ちかねのガチャを回しちゃいましょう！",
                    "早速ガチャをタップしてください～",
                },
                [this] {
                    if (field != nullptr) field->showArrowToGacha_Tutorial();
                });
}

// Relies on changeCurrentTutorial having made the footer visible for route 12, since the closing
// spotlight falls on one of its buttons.
void EdenScene::showDidGacha_Tutorial() {
    showOverlay(this,
                {
                    "強力な生命は手に入りましたかぁ？",
                    Const::CRYSTAL + "は色々なところで手に入るので\n集めてガチャを回しちゃいましょう",
                    "では早速新しい生命を使いましょ～",
                    "下のボタンから先ほどの画面に戻りますぅ",
                },
                [this] {
                    // No route after 12 has a case in needShowTutorial, so this moves the route on
                    // without opening another guide over the spotlight. It comes before the footer
                    // check so that progress does not depend on the footer.
                    nextTutorial();
                    if (footer == nullptr) return;
                    const pf::Point at = footer->getPosCenterBtn();
                    // Only the centre button can be used until the battle replaces the garden.
                    showFrameSpotlightWithArrow("footer_btn_play.png", at, 130.f);
                });
}

// ---- extra steps: each is marked done as it starts, so it shows once even when the app
// closes during it ----

void EdenScene::showGodAbility_Tutorial() {
    // Tested before the step is marked done: if another guide is up, the explanation stays pending
    // for a later call.
    if (TutorialFukidashiOverlayLayer::isUpOn(this)) return;
    TutorialManager::getInstance()->setDoneExtraStatus(kExtraGodAbility);
    // The hole is cut from a frame of the stage select sheet, which is loaded here only if the
    // frame is not there yet.
    if (!pf::SpriteFrames::instance().has("ss_ball_0.png"))
        pf::SpriteFrames::instance().addSheet("images/stage_select/stage_select.plist");
    // The god stands 370 above the centre; with 640 x 960 that is (320, 850). The hole and the
    // arrow are both placed from this point.
    const pf::Point god(visibleSize.width / 2.f, visibleSize.height / 2.f + 370.f);
    if (pf::Sprite* hole = pf::Sprite::createFromFrame("ss_ball_0.png")) {
        hole->setScale(2.0f);
        hole->setPosition(god);
        // No touch handler is given: the spotlight ends with the guide's lines, not with a tap in
        // the hole.
        showBlackClipping({hole}, {});
    }
    if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(3))) {
        arrow->setName(kArrowName);
        arrow->setPosition(pf::Point(god.x - 160.f, god.y));
        addChild(arrow, kZGuide);
    }
    TutorialFukidashiNode* guide = TutorialFukidashiNode::create({
        "神様をタップすると\n神の能力が見れますぅ",
        "神の能力のレベルアップは大変ですが\n強力なので頑張ってください～",
    });
    // Without a guide nothing would ever lift the dimming, so the spotlight and the arrow are
    // taken down here.
    if (guide == nullptr) {
        hideBlackClipping();
        removeChildByName(kArrowName);
        return;
    }
    guide->setPosition(pf::Point(visibleSize.width / 2.f, 0.f));
    guide->addBareTo(this, kZGuide, [this] {
        hideBlackClipping();
        removeChildByName(kArrowName);
    });
}

// The lines come first and the spotlight on the mission button only after them. From then on the
// touch handler of the hole ends the step.
void EdenScene::showMission_Tutorial() {
    if (TutorialFukidashiOverlayLayer::isUpOn(this)) return;
    TutorialManager::getInstance()->setDoneExtraStatus(kExtraMission);
    showOverlay(this,
                {
                    "デイリーミッションをご存知ですかぁ？",
                    "ミッションをクリアすると\n色々なアイテムをゲットできますよぉ",
                    "ミッションは日付が変わると更新されるので\n毎日チャレンジしてくださいねぇ",
                    "内容を確認してみましょ～",
                },
                [this] {
                    if (footer == nullptr) return;
                    const pf::Point at = footer->getPosRightBtn();
                    if (pf::Sprite* hole = pf::Sprite::createFromFrame("footer_btn_mission.png")) {
                        hole->setPosition(at);
                        // A touch in the hole goes on to the button and ends the spotlight.
                        showBlackClipping({hole}, [this](pf::Node*, int index) {
                            // Index 0 is the single hole passed in; other values leave the
                            // spotlight and its arrow standing.
                            if (index != 0) return;
                            removeChildByName(kArrowName);
                            hideBlackClipping();
                        });
                    }
                    if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(1))) {
                        arrow->setName(kArrowName);
                        // 130 above the centre of the button, so the arrow leaves the button
                        // itself uncovered.
                        arrow->setPosition(pf::Point(at.x, at.y + 130.f));
                        addChild(arrow, kZGuide);
                    }
                });
}

// `then` carries on whatever the caller was doing, so each path has to run it once: immediately
// when no lines can be shown, otherwise after the last line.
void EdenScene::showGodLevel_Tutorial(std::function<void()> then) {
    if (TutorialFukidashiOverlayLayer::isUpOn(this)) {
        // Another guide is up: the lines wait for the next god level, the machine goes on.
        if (then) then();
        return;
    }
    TutorialManager::getInstance()->setDoneExtraStatus(kExtraGodLevel);
    TutorialFukidashiOverlayLayer* overlay =
        addOverlay(this,
                   {
                       "おや？神レベルが上がったみたいですねぇ",
                       "神レベルは生命レベルを上げることで\n上がりますぅ",
                       "レアでないキャラも生命レベルを上げて\n神レベルを上げるようにしましょ～",
                   },
                   [this, then] {
                       // The overlay leaves right after this: the continuation (which may open the next
                       // route's guide) runs once it has gone.
                       if (then) pf::atNextStep(this, then);
                   });
    // The continuation must not be lost when the overlay cannot be made.
    if (overlay == nullptr) {
        if (then) then();
        return;
    }
    overlay->show();
}
