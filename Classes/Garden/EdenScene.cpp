/*
 * Runs the garden screen: it builds the scrolling field on first entry and turns taps, footer
 * buttons and menu choices into dialogs, payments and harvests. The status tells which dialog is
 * open; openers set it, redrawFooterObject derives the close and back buttons from it, and
 * onClickClose uses it to decide what to close. Most dialogs sit in the modal container and are
 * found again by tag and class, while questions and notices are added to the scene itself. Store
 * purchases come back as stage events, and payments with crystals run only after the player has
 * agreed. A harvest is booked half a second after the tap, when the first apple has landed.
 */
#include "Garden/EdenScene.h"

#include <algorithm>
#include <cmath>

#include "Battle/StageSelectConst.h"
#include "Core/Const.h"
#include "Core/ConstError.h"
#include "Core/SoundFile.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Core/UtilTransition.h"
#include "Framework/BaseMenuModalLayer.h"
#include "Framework/HeaderLayer.h"
#include "Framework/LoadingModalLayer.h"
#include "Framework/Navigator.h"
#include "Framework/NodeText.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListModalLayer.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CharaProfileNode.h"
#include "Garden/ConstructionAngelLayer.h"
#include "Garden/EdenCharaSelectModalLayer.h"
#include "Garden/EdenFieldLayer.h"
#include "Garden/EdenLevelUpModalLayer.h"
#include "Garden/EdenScrollView.h"
#include "Garden/FridgeLayer.h"
#include "Garden/GachaMachineLayer.h"
#include "Garden/GodAbilityModalLayer.h"
#include "Garden/GodLevelNode.h"
#include "Garden/GodMenuLayer.h"
#include "Garden/HasAppleNode.h"
#include "Garden/LevelUpMachineLayer.h"
#include "Garden/MenuModalLayer.h"
#include "Garden/MissionModalLayer.h"
#include "Garden/ShopLayer.h"
#include "Garden/ShopModalLayer.h"
#include "Garden/SpinModalLayer.h"
#include "Garden/TreeLayer.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/FarmLevelDataManager.h"
#include "Manager/GardenPayment.h"
#include "Manager/SaveStore.h"
#include "Manager/TipsTableDataManager.h"
#include "Manager/TreeDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "Manager/UserDataNotification.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "SDK/PurchaseEventConst.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "events/Events.h"
#include "scene/NodeBound.h"
#include "scene/Skeleton.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "ui/Panel.h"
#include "ui/Widget.h"

namespace {

// Loaded by the constructor and released by the destructor from this one list, which keeps the two
// in step.
const char* const kPreloaded[] = {SoundFile::APPLE, SoundFile::CHARA_LEVELUP, SoundFile::DECK_DRAG};

void playClick() {
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
}

// The newest dialog of the class T with the tag in the container, or null.
template <class T>
T* newestModal(pf::Node* container, int tag) {
    if (container == nullptr) return nullptr;
    const auto& children = container->children();
    // Goes from the last child to the first. Tag and class must both match, so a dialog with the
    // same tag but another class is passed over; a base class as T also finds the dialogs derived
    // from it.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->tag() == tag)
            if (auto* modal = dynamic_cast<T*>(*it)) return modal;
    return nullptr;
}

// Plays the file's timeline from frame 0 in a loop. A missing node or file only leaves that figure
// still.
void runLoopingTimeline(pf::Node* node, const std::string& file) {
    if (node == nullptr) return;
    if (pf::Timeline* t = pf::SceneLoader::loadTimeline(file)) {
        node->runAction(t);
        t->playFrom(0, true);
    }
}

}  // namespace

EdenScene::EdenScene() {
    for (const char* effect : kPreloaded) SoundManager::getInstance()->preloadSoundEffect(effect);
}

EdenScene::~EdenScene() {
    for (const char* effect : kPreloaded) SoundManager::getInstance()->unloadSoundEffect(effect);
}

pf::Scene* EdenScene::createScene() {
    return createScreenScene<EdenSceneReader>("EdenScene");
}

bool EdenScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    registerNodeReaders({
        {"FooterNodeReader", FooterNodeReader::getInstance},
        {"LevelUpMachineLayerReader", LevelUpMachineLayerReader::getInstance},
        {"EdenFieldLayerReader", EdenFieldLayerReader::getInstance},
        {"TreeLayerReader", TreeLayerReader::getInstance},
        {"ShopLayerReader", ShopLayerReader::getInstance},
        {"GachaMachineLayerReader", GachaMachineLayerReader::getInstance},
        {"HasAppleNodeReader", HasAppleNodeReader::getInstance},
        {"HeaderLayerReader", HeaderLayerReader::getInstance},
        {"GodLevelNodeReader", GodLevelNodeReader::getInstance},
        {"GodMenuLayerReader", GodMenuLayerReader::getInstance},
        {"FridgeLayerReader", FridgeLayerReader::getInstance},
        {"ConstructionAngelLayerReader", ConstructionAngelLayerReader::getInstance},
        {"CharaProfileNodeReader", CharaProfileNodeReader::getInstance},
        {"CharaDetailNodeReader", CharaDetailNodeReader::getInstance},
        {"CharaListPageViewReader", CharaListPageViewReader::getInstance},
    });
    // Done here rather than in onEnter, which runs again on each return from a pushed screen and
    // would add the listeners once more.
    setupPurchaseEventListener();
    return true;
}

// Only these two names are wired from the scene file; the rest of the input arrives through
// delegates, handlers and onTap.
pf::CallbackHandler::ClickFn EdenScene::onLocateClickCallback(const std::string& callbackName) {
    if (callbackName == "onClickClose") return [this](pf::Node* sender) { onClickClose(sender); };
    if (callbackName == "onClickMenu") return [this](pf::Node* sender) { onClickMenu(sender); };
    return {};
}

// ---- Entry ----

void EdenScene::onEnter() {
    BaseScene::onEnter();
    SoundManager::getInstance()->playBgm(SoundFile::BGM_EDEN);
    // The status leaves kStatusNone at the end of buildOnFirstEntry, so any other value means the
    // screen is already built. Building again would add a second scroll view and a second set of
    // listeners.
    if (status != kStatusNone) {
        // Back from a pushed screen: everything is built and still listening.
        GoogleAnalytics::trackView(status == kStatusMenu ? GAScreen::Setting : GAScreen::Eden);
        checkLoginBonus({});
        return;
    }
    buildOnFirstEntry();
    if (tutorial) return;
    TutorialManager* guide = TutorialManager::getInstance();
    // At most one of these opens per first entry: the god ability guide, else the mission guide,
    // else the login bonus. A running tutorial has already ended the method above.
    if (guide->doingExtraStatus(6)) {
        showGodAbility_Tutorial();
    } else if (!guide->doneExtraStatus(10)) {
        showMission_Tutorial();
    } else {
        checkLoginBonus({});
    }
}

void EdenScene::buildOnFirstEntry() {
    EdenSceneDataManager* view = EdenSceneDataManager::getInstance();
    // Read before anything moves the view: every move reports the scroll, which saves it.
    const float savedScale = view->getFieldScale();
    const float savedPercent = view->getFieldPercentHorizontal();

    field = dynamic_cast<EdenFieldLayer*>(pf::SceneLoader::load("nodes/eden/EdenFieldLayer.csb"));
    pf::Node* holder = childByName("container_eden_field");
    scrollView = EdenScrollView::create();
    if (scrollView != nullptr) {
        // The view is as large as the screen, and the field's height is centred against this size
        // further down.
        scrollView->setContentSize(visibleSize);
        scrollView->setTwoFingerPanEnabled(true);
        scrollView->setAnchor(pf::Point(0.5f, 0.5f));
        scrollView->setDirection(pf::ui::ScrollDirection::Horizontal);
        scrollView->setDelegate(this);
        scrollView->setScrollBarEnabled(false);
        scrollView->setScrollHandler([this](pf::ui::ScrollView*, pf::ui::ScrollEvent e) {
            if (e == pf::ui::ScrollEvent::Scrolling) onScrolling();
        });
        if (holder != nullptr)
            holder->addChild(scrollView);
        else
            addChild(scrollView);
        // Without a field the scroll view still exists, only empty; the later uses of field test
        // for null for this reason.
        if (field != nullptr) {
            field->setScale(Const::FIELD_SCALE);
            // Measured after scaling, so the box has the size on screen. A field of 2000 by 900 at
            // scale 0.8 gives 1600 by 720; on a screen 640 high the inner width is 1600 and the
            // field's y is 320 - 360 = -40. The inner height equals the screen's, which leaves
            // only sideways scrolling.
            const pf::Rect box = field->boundingBox();
            scrollView->setInnerContainerSize(pf::Size(box.size.width, visibleSize.height));
            field->setPosition(0, scrollView->contentSize().height / 2 - box.size.height / 2);
            field->setDelegate(this);
            scrollView->addChild(field);
        }
        // Uses the copies read at the start, because the manager's own values may have been
        // overwritten by the scroll handler in the meantime.
        scrollView->setContentScale(savedScale);
        scrollView->jumpToPercentX(savedPercent);
    }

    if (auto* apples = dynamic_cast<HasAppleNode*>(childByName("has_apple_node"))) {
        apples->updateMax();
        apples->updateCurrent();
    }
    footer = dynamic_cast<FooterNode*>(childByName("footer_node"));
    if (footer != nullptr) footer->setDelegate(this);
    if (auto* badge = dynamic_cast<GodLevelNode*>(childByName("god_level_node")))
        badge->setonClickGod([this]() { onClickGod(); });
    btnClose = childByName("btn_close");
    btnBack = childByName("btn_back");
    spin = childByName("spin");

    runLoopingTimeline(childByName("angel"), "nodes/AngelRaphaelNode.csb");
    if (spin != nullptr) {
        runLoopingTimeline(spin->childByName("angel"), "nodes/AngelGabrielNode.csb");
        runLoopingTimeline(spin, "nodes/eden/SpinAngelLayer.csb");
    }

    // The skeleton reads its numbers in the C locale whatever the process's locale is.
    god = pf::Skeleton::create("god.json", "god.atlas", 1.0f);
    pf::Node* godNode = childByName("god_node");
    pf::Node* godHolder = godNode == nullptr ? nullptr : godNode->childByName("container");
    if (god != nullptr && godHolder != nullptr) {
        god->update(0);
        god->setSkin("r1");
        god->setAnimation(0, "animation", true);
        god->setScale(0.8f);
        god->setPosition(0, -200);
        godHolder->addChild(god);
    } else {
        // Without a holder the skeleton is not on screen. Clearing the pointer makes onTap and
        // other users treat the god as absent.
        god = nullptr;
    }

    // Called once directly for the tickets already held, then again by the listener whenever their
    // number changes.
    checkBatchGodAbility();
    pf::Stage::instance().events().on(
        UserDataNotification::DidChangeHasTicket, [this]() { checkBatchGodAbility(); }, this);
    setupBatch();
    changeTips(false);
    redrawSpinTime();
    if (EdenSceneDataManager::getInstance()->canPlayRoulette())
        GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::Roulette, GAEventLabel::CanWatchMovie, 0);
    // Marks the screen as built, sets the footer buttons and reports the screen view. It comes
    // before the tutorial calls, so they start from the idle state.
    setStatus(kStatusIdle);
    changeCurrentTutorial(TutorialManager::getInstance()->currentRoute());
    needShowTutorial();
}

void EdenScene::update(float delta) {
    // The spin's time is refreshed on each frame, so it needs no timer of its own.
    BaseScene::update(delta);
    redrawSpinTime();
}

// ---- Status ----

void EdenScene::setStatus(int next) {
    status = next;
    redrawFooterObject();
}

void EdenScene::redrawFooterObject() {
    // One row per status: whether the close and back buttons show, and which screen name to
    // report. A null name means that nothing is reported.
    struct Row {
        bool close;
        bool back;
        const std::string* screen;
    };
    // Indexed directly by the status number, so the order must match the status constants. A new
    // status needs its row here and, if it becomes the last one, a new upper bound in the check
    // below.
    static const Row rows[] = {
        {false, false, nullptr},                 // 0: not built
        {false, false, &GAScreen::Eden},         // 1
        {true, false, nullptr},                  // 2
        {true, false, &GAScreen::CharaLevelup},  // 3
        {true, false, nullptr},                  // 4
        {true, false, &GAScreen::Setting},       // 5
        {false, true, nullptr},                  // 6
        {true, false, &GAScreen::Mission},       // 7
        {true, false, &GAScreen::Shop},          // 8
        {true, false, &GAScreen::CharaList},     // 9
        {true, false, &GAScreen::GodAbility},    // 10
        {true, false, nullptr},                  // 11
        {true, false, &GAScreen::Roulette},      // 12
    };
    // Keeps the index inside the table. The row for the unbuilt state is never read; it only keeps
    // the numbering aligned.
    if (status <= kStatusNone || status > kStatusSpin) return;
    const Row& row = rows[status];
    if (btnClose != nullptr) btnClose->setVisible(row.close);
    if (btnBack != nullptr) btnBack->setVisible(row.back);
    if (row.screen != nullptr) GoogleAnalytics::trackView(*row.screen);
}

void EdenScene::emptyModalContainer() {
    if (pf::Node* container = getModalContainer()) container->removeChildren();
}

// Closes what the current status stands for, with the dialog's own hide where it has one to play,
// and then sets the status that follows.
void EdenScene::onClickClose(pf::Node* sender) {
    (void)sender;
    // Holds the scene until the method ends, because members are still used after the dialogs'
    // hide calls.
    pf::Ref<EdenScene> keep(this);
    playClick();
    pf::Node* container = getModalContainer();
    switch (status) {
        case kStatusMenuPage:
            // Goes back one step only: the page closes, the menu behind it stays. A second tap
            // then finds kStatusMenu and closes the menu itself.
            if (auto* menu = newestModal<MenuModalLayer>(container, kTagModal)) menu->hideChildModalNode();
            setStatus(kStatusMenu);
            break;
        case kStatusCharaSelect:
            if (auto* select = newestModal<EdenCharaSelectModalLayer>(container, kTagCharaSelectModal)) select->hide();
            setStatus(kStatusIdle);
            break;
        case kStatusGodMenu:
        case kStatusCharaList:
            // These two have no closing step here; the container is emptied at once, including a
            // god menu that still lies beneath the character list.
            emptyModalContainer();
            setStatus(kStatusIdle);
            break;
        case kStatusLevelUp:
            // If the expected panel is not found, the container is emptied, so the status does not
            // return to idle with a dialog left over the field.
            if (auto* panel = newestModal<EdenLevelUpModalLayer>(container, kTagModal))
                panel->hide();
            else
                emptyModalContainer();
            setStatus(kStatusIdle);
            break;
        case kStatusSpin:
            if (auto* roulette = newestModal<SpinModalLayer>(container, kTagModal)) {
                // hide may refuse by returning false. The status then stays kStatusSpin, and with
                // it the close button, so the player can try again.
                if (roulette->hide()) setStatus(kStatusIdle);
            } else {
                emptyModalContainer();
            }
            break;
        default: {
            BaseMenuModalLayer* menu = nullptr;
            // The class looked for depends on the status; the hide and the fallback after the
            // switch are shared by these dialogs.
            switch (status) {
                case kStatusMenu:
                    menu = newestModal<MenuModalLayer>(container, kTagModal);
                    break;
                case kStatusMission:
                    menu = newestModal<MissionModalLayer>(container, kTagModal);
                    break;
                case kStatusShop:
                    menu = newestModal<ShopModalLayer>(container, kTagModal);
                    break;
                case kStatusGodAbility:
                    menu = newestModal<GodAbilityModalLayer>(container, kTagModal);
                    break;
                default:
                    menu = newestModal<BaseMenuModalLayer>(container, kTagModal);
                    break;
            }
            if (menu != nullptr)
                menu->hide();
            else
                emptyModalContainer();
            setStatus(kStatusIdle);
            break;
        }
    }
}

// Makes the cross inside a dialog's panel act like the footer's close button, so both take the
// same path and the status stays right. If any node on the way to the cross is missing, nothing is
// bound. Call it after the status is set, because the cross copies the visibility btnClose has at
// that moment.
void EdenScene::bindPanelClose(BaseMenuModalLayer* dialog) {
    pf::Node* panel = dialog == nullptr ? nullptr : dialog->getModalNode();
    pf::Node* bg = panel == nullptr ? nullptr : panel->childByName("bg");
    auto* cross = bg == nullptr ? nullptr : dynamic_cast<pf::ui::Widget*>(bg->childByName("btn_close"));
    if (cross == nullptr) return;
    // The tutorial's gacha keeps the idle status, whose close button is hidden: the player
    // must draw.
    cross->setVisible(btnClose != nullptr && btnClose->isVisible());
    cross->setClickHandler([this, dialog](pf::ui::Widget* sender) {
        // A panel already sliding out (the gacha leaving for the shop) closes nothing else.
        if (dialog->isClosing() || btnClose == nullptr || !btnClose->isVisible()) return;
        onClickClose(sender);
    });
}

// ---- Taps outside the field ----

void EdenScene::onTap(pf::Point point) {
    // Tests the targets in a fixed order: field, angel, tips, god, spin. The first one hit takes
    // the tap, so where areas overlap the earlier one wins.
    pf::Ref<EdenScene> keep(this);
    // The field moves and scales with the scroll view, so the point is converted into its space
    // first.
    if (field != nullptr && field->onTap(field->toNodeSpace(point))) return;
    if (pf::Node* angel = childByName("angel")) {
        if (pf::Node* body = angel->childByName("body")) {
            const pf::Size size = body->boundingBox().size;
            // A box of the body's size centred on the angel's position: an angel at (100, 200)
            // with a body of 80 by 120 is hit from (60, 140) to (140, 260).
            const pf::Rect box(angel->position().x - size.width / 2, angel->position().y - size.height / 2, size.width,
                               size.height);
            if (box.contains(point)) {
                changeTips(true);
                return;
            }
        }
    }
    if (pf::Node* tips = childByName("tips")) {
        if (tips->boundingBox().contains(point)) {
            changeTips(true);
            return;
        }
    }
    if (god != nullptr && god->parent() != nullptr) {
        // The box and the point both in the skeleton's parent's space; the box is lifted by
        // half its height, where the god is drawn.
        pf::Rect box = god->skeletonBoundingBox();
        box.origin.y += box.size.height / 2;
        if (box.contains(god->parent()->toNodeSpace(point))) {
            onClickGod();
            return;
        }
    }
    if (spin != nullptr && spin->isVisible() && spin->boundingBox().contains(point)) onSpin();
}

// Shows a tip chosen at random, which may be the same as before. With animate false, as during the
// build, the text changes without sound or movement.
void EdenScene::changeTips(bool animate) {
    pf::Node* tips = childByName("tips");
    if (tips == nullptr) return;
    // Ends a pop still running from an earlier tap, so that two scalings do not work on the node
    // together.
    tips->stopAllActions();
    const std::vector<std::string> texts =
        TipsTableDataManager::getInstance()->getDatas(TipsTableDataManager::Display::Eden);
    if (texts.empty()) return;
    // Both ends count: three texts give 0, 1 or 2. The check that follows protects the index.
    const int chosen = UtilNumber::getRandomInteger(0, static_cast<int>(texts.size()) - 1);
    if (chosen < 0 || chosen >= static_cast<int>(texts.size())) return;
    setNodeText(tips->childByName("text"), texts[static_cast<size_t>(chosen)]);
    if (!animate) return;
    playClick();
    // Pops from nothing to 1.2 and settles at 1.0, in 0.15 seconds. The angel jumps on the spot,
    // since its target is its own position.
    tips->setScale(0.f);
    tips->runAction(pf::Sequence::create({pf::ScaleTo::create(0.1f, 1.2f), pf::ScaleTo::create(0.05f, 1.0f)}));
    if (pf::Node* angel = childByName("angel")) angel->runAction(pf::JumpTo::create(0.1f, angel->position(), 30, 1));
}

// ---- Zoom and scroll memory ----

void EdenScene::onPin(EdenScrollView* sender) {
    // Remembers the zoom, which buildOnFirstEntry restores the next time the screen is built.
    EdenSceneDataManager::getInstance()->setFieldScale(sender->getContentScale());
}

void EdenScene::onScrolling() {
    if (scrollView == nullptr) return;
    // The inner container moves to negative x as the view scrolls right, hence the absolute value.
    // With an inner width of 1600 on a screen of 960 the range is 640, and x = -160 is stored as
    // 25 percent.
    const float scrolled = std::fabs(scrollView->innerPosition().x);
    const float range = scrollView->innerContainerSize().width - visibleSize.width;
    // A field no wider than the screen has nothing to scroll: 0, never a division by zero.
    float percent = range > 0 ? scrolled / range * 100.f : 0.f;
    if (!std::isfinite(percent)) percent = 0.f;
    // Pulled past its end, the view can exceed the range: 700 of 640 would be about 109 percent
    // and is stored as 100.
    percent = std::fmin(std::fmax(percent, 0.f), 100.f);
    EdenSceneDataManager::getInstance()->setFieldPercentHorizontal(percent);
}

// ---- Stone and news board ----

void EdenScene::onTapStone() {
    if (tutorial) return;
    playClick();
    // Pushed, not replaced: the garden stays built below, and onEnter takes its short path on the
    // return.
    UtilTransition::pushFade(Navigator::toStageSelect(StageSelectConst::Mode::Garden), 0.5f);
}

void EdenScene::onTapNews() {
    if (tutorial) return;
    playClick();
    showHelpEdenModalLayer();
}

// ---- Footer ----

void EdenScene::onLeft_FooterNodeDelegate() {
    // Set before the menu is loaded. If loading fails, the close button is still shown and brings
    // the screen back to idle.
    setStatus(kStatusGodMenu);
    auto* menu = dynamic_cast<GodMenuLayer*>(pf::SceneLoader::load("nodes/eden/GodMenuLayer.csb"));
    pf::Node* container = getModalContainer();
    if (menu == nullptr || container == nullptr) return;
    menu->setDelegate(this);
    container->addChild(menu);
}

void EdenScene::onCenter_FooterNodeDelegate() {
    // Replaces the garden instead of covering it, so the next visit builds a new one.
    pf::Stage::instance().replaceScene(Navigator::toBattle());
}

void EdenScene::onRight_FooterNodeDelegate() {
    setStatus(kStatusMission);
    MissionModalLayer* missions = MissionModalLayer::create();
    pf::Node* container = getModalContainer();
    if (missions == nullptr || container == nullptr) return;
    // The tag is what onClickClose searches by; without it the missions would be removed by
    // emptying the container instead of through hide.
    missions->setTag(kTagModal);
    container->addChild(missions);
    missions->show();
}

// ---- God menu ----

void EdenScene::onLevel_GodMenuLayer(GodMenuLayer* sender) {
    // The menu goes first, so the level-up panel does not open on top of it.
    if (sender != nullptr) sender->removeFromParent();
    showTrainerLevelUpModal();
}

void EdenScene::onFridge_GodMenuLayer(GodMenuLayer* sender) {
    if (sender != nullptr) sender->removeFromParent();
    showFridgeLevelUpModal();
}

void EdenScene::onTree_GodMenuLayer(GodMenuLayer* sender) {
    if (sender != nullptr) sender->removeFromParent();
    showFarmLevelUpModal();
}

void EdenScene::onGacha_GodMenuLayer(GodMenuLayer* sender) {
    if (sender != nullptr) sender->removeFromParent();
    onTapGacha();
}

void EdenScene::onCharaList_GodMenuLayer(GodMenuLayer* sender) {
    (void)sender;
    // The god menu is left in place under the list. The list needs no tag, because closing this
    // status empties the whole container.
    setStatus(kStatusCharaList);
    CharaListModalLayer* list = CharaListModalLayer::create();
    pf::Node* container = getModalContainer();
    if (list == nullptr || container == nullptr) return;
    container->addChild(list);
    list->show();
}

void EdenScene::onShop_GodMenuLayer(GodMenuLayer* sender) {
    if (sender != nullptr) sender->removeFromParent();
    showShopModal();
}

void EdenScene::onStone_GodMenuLayer(GodMenuLayer* sender) {
    (void)sender;
    // The menu is not removed, so it is still open when the player returns from the stage
    // selection.
    onTapStone();
}

// ---- Purchases ----

void EdenScene::setupPurchaseEventListener() {
    // Bound to the screen: paused while it is off screen and gone with it.
    pf::Events& events = pf::Stage::instance().events();
    events.on(
        PurchaseEventConst::Complated, [this]() { didPurchase(); }, this);
    // Canceling and failing only lift the cover. Closing the shop and thanking the player belong
    // to Complated.
    events.on(
        PurchaseEventConst::Canceled, [this]() { hidePurchaseLoading(); }, this);
    events.on(
        PurchaseEventConst::Failed, [this]() { hidePurchaseLoading(); }, this);
    // Started names the same event as Complated: heard, with nothing more to do.
    events.on(
        PurchaseEventConst::Started, []() {}, this);
}

void EdenScene::showPurchaseLoading() {
    LoadingModalLayer* cover = LoadingModalLayer::create();
    if (cover == nullptr) return;
    // One cover at a time; a purchase the store never answers lifts it after a minute of game
    // time (a late answer still reaches didPurchase, and the listener grants once per order).
    hidePurchaseLoading();
    cover->setTag(kTagPurchaseLoading);
    addChild(cover, kZModal);
    cover->show();
    // The timeout runs as an action of the cover itself, so it ends with the cover when an answer
    // arrives in time.
    cover->runAction(pf::Sequence::create({pf::Delay::create(kPurchaseTimeout), pf::Call::create([]() {
                                               pf::log(pf::LogLevel::Info, "Purchase",
                                                       "no answer from the store: the cover is lifted");
                                           }),
                                           pf::RemoveSelf::create()}));
}

void EdenScene::hidePurchaseLoading() {
    removeChildWithTag(kTagPurchaseLoading, true);
}

void EdenScene::didPurchase() {
    hidePurchaseLoading();
    // A restored purchase may arrive while another dialog is open: only the shop closes.
    if (auto* shop = newestModal<ShopModalLayer>(getModalContainer(), kTagShopModal)) {
        // A shop already on its way out is not hidden twice, but the status returns to idle in
        // both cases.
        if (!shop->isClosing()) shop->hide();
        setStatus(kStatusIdle);
    }
    // Added to the scene, not to the modal container, so closing or emptying the container does
    // not take the thanks away.
    if (SimpleModalLayer* thanks = SimpleModalLayer::create("ご購入ありがとうございます\n引き続きお楽しみください")) {
        addChild(thanks, kZModal);
        thanks->show();
    }
}

// ---- Dialogs of the facilities, the shop, the roulette, the menu and the god ----
// opener sets the status its dialog stands for and puts the dialog into the container.

namespace {

// Creates, tags, adds and shows a dialog. Null means that nothing was put on screen, so the caller
// can skip its delegate and bindings.
template <class T>
T* openModal(pf::Node* container, int tag, int z = 0) {
    T* dialog = T::create();
    if (dialog == nullptr || container == nullptr) return nullptr;
    dialog->setTag(tag);
    container->addChild(dialog, z);
    dialog->show();
    return dialog;
}

}  // namespace

// onTapLevelUpMachine and the machines' level-up: EdenSceneMachines.cpp.

namespace {
constexpr const char* kGodMenuSheet = "images/god_menu/god_menu.plist";
}

void EdenScene::onClickGod() {
    // The abilities open once their tutorial step has started.
    TutorialManager* guide = TutorialManager::getInstance();
    if (!guide->doingExtraStatus(6) && !guide->doneExtraStatus(6)) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::GOD);
    // The card pictures of the ability rows come from the god menu's sheet.
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    // The sheet is added on the first opening only; later ones find it present.
    if (!frames.hasSheet(kGodMenuSheet)) frames.addSheet(kGodMenuSheet);
    // Must come before bindPanelClose, which gives the panel's cross the visibility that the close
    // button gets here.
    setStatus(kStatusGodAbility);
    if (auto* abilities = openModal<GodAbilityModalLayer>(getModalContainer(), kTagModal, kZModal)) {
        abilities->setDelegate(this);
        bindPanelClose(abilities);
    }
}

// onSpin, redrawSpinTime, setupBatch and onClickMenu: EdenSceneServices.cpp.

// ---- Paying with crystals ----

namespace {

UserDataManager* player() {
    return UserDataManager::getInstance();
}

// Puts a question over the scene, outside the modal container, so the status and the dialog below
// stay as they are. Callers attach only the positive answer; canceling therefore pays nothing and
// runs none of their callbacks.
SimpleConfirmModalLayer* ask(EdenScene* scene, const std::string& question) {
    SimpleConfirmModalLayer* dialog =
        SimpleConfirmModalLayer::create(question, SimpleConfirmModalLayer::Ok, SimpleConfirmModalLayer::Cancel);
    if (dialog == nullptr) return nullptr;
    scene->addChild(dialog, BaseScene::kZModal);
    dialog->show();
    return dialog;
}

}  // namespace

// Asks whether to go to the shop when crystals are short. onShop runs before the shop opens, which
// lets the caller clear away its own dialog first.
void EdenScene::offerShop(std::function<void()> onShop) {
    SimpleConfirmModalLayer* dialog = ask(this, ConstError::NOT_ENOUGH_CRYSTAL_WITH_CONFIRM_SHOW);
    if (dialog == nullptr) return;
    // The answer counts only while the garden is on screen.
    dialog->setOnClickPositive(pf::whileOnStage(this, [this, onShop]() {
        if (onShop) onShop();
        showShopModal();
    }));
}

// Pays a price in coins, apples and diamonds, topping up a shortage with crystals if the player
// agrees. onUse gets false when the holdings sufficed and true when crystals were added; it is not
// run if the payment fails or is declined. stillWanted, if given, is asked now and again when the
// question is answered. All three callbacks may be empty.
void EdenScene::useObject(int coin, int apple, int diamond, std::function<void(bool)> onUse,
                          std::function<void()> onShop, std::function<bool()> stillWanted) {
    using namespace GardenPayment;
    const Price price{coin, apple, diamond};
    const Quote quote = GardenPayment::quote(price);
    // A negative price would give instead of take. It is only logged, and neither a message nor
    // onUse follows.
    if (quote.refusal == Refusal::BrokenPrice) {
        pf::log(pf::LogLevel::Error, "garden",
                "refused a negative price: coin " + std::to_string(coin) + ", apple " + std::to_string(apple) +
                    ", diamond " + std::to_string(diamond));
        return;
    }
    // Asked before the refusal is reported, so a request that has become pointless ends without an
    // error message.
    if (stillWanted && !stillWanted()) return;
    if (quote.refusal != Refusal::None) {
        showError(refusalText(quote.refusal));
        return;
    }
    if (quote.paysAtOnce()) {
        // The callback refers to the local onUse, so pay has to run it before returning and must
        // not keep it for later.
        pay(price, 0, [&onUse] {
            if (onUse) onUse(false);
        });
        return;
    }
    SimpleConfirmModalLayer* dialog = ask(this, topUpQuestion(quote));
    if (dialog == nullptr) return;
    // The answer comes after this method has returned, so everything is captured by value. The
    // crystals are those named in the question, so the player is not charged a different amount
    // than was asked about.
    dialog->setOnClickPositive(
        pf::whileOnStage(this, [this, price, crystals = quote.crystals, onUse, onShop, stillWanted]() {
            if (stillWanted && !stillWanted()) return;
            // The result of the payment decides, not the earlier quote, because the holdings may
            // have changed while the question was open. Short crystals lead to the shop; for
            // another refusal a new quote supplies the reason.
            const Paid paid = pay(price, crystals, [&onUse] {
                if (onUse) onUse(true);
            });
            if (paid == Paid::CrystalsShort)
                offerShop(onShop);
            else if (paid == Paid::Refused)
                showError(refusalText(GardenPayment::quote(price).refusal));
        }));
}

// Ends a wait early for crystals. onDone gets true when the wait was over by itself and nothing
// was taken, and false when crystals were paid.
void EdenScene::shortenTime(int64_t startTime, float duration, std::function<void(bool)> onDone,
                            std::function<void()> onShop, std::function<bool()> stillWanted) {
    using namespace GardenPayment;
    // The wait is measured from the start as it reads now: never more left than the whole wait.
    const int64_t start = std::min(startTime, SaveStore::now());
    const int rest = restSeconds(start, duration);
    // Nothing is left to shorten, so the wait is completed free of charge and without a question.
    if (rest <= 0) {
        if (onDone) onDone(true);
        return;
    }
    // The price is fixed when asked; time passing while the question is open does not change it.
    const int crystals = shorteningCrystals(rest);
    SimpleConfirmModalLayer* dialog = ask(this, shorteningQuestion(crystals));
    if (dialog == nullptr) return;
    dialog->setOnClickPositive(pf::whileOnStage(this, [this, start, duration, crystals, onDone, onShop, stillWanted]() {
        // Answered twice, or overtaken by another way of ending the wait: nothing is taken.
        if (stillWanted && !stillWanted()) return;
        // The wait may have ended while the question was open: then nothing is taken.
        if (restSeconds(start, duration) <= 0) {
            if (onDone) onDone(true);
            return;
        }
        // As in useObject, the callback must run inside pay's call, here payShortening. Too few
        // crystals lead to the shop offer, and the wait goes on.
        if (payShortening(crystals, [&onDone] {
                if (onDone) onDone(false);
            }) == Paid::CrystalsShort)
            offerShop(onShop);
    }));
}

// ---- Harvest ----

void EdenScene::onTapTree(int tree) {
    // Starts a harvest. A locked tree or a farm under construction ignores the tap without a
    // sound, a tree without apples only clicks, and a full store shows an error. Otherwise the
    // apples fly first and collectApples does the booking afterwards.
    UserDataManager* u = player();
    if (!TreeDataManager::isUnlock(tree) || u->isConstructionFarm()) return;
    playClick();
    if (TreeDataManager::getBearApple(tree) == 0) return;
    if (u->isMaxHasApple()) {
        showError(ConstError::FULL_FRIDGE);
        return;
    }
    TreeLayer* layer = field == nullptr ? nullptr : field->getTreeLayer(tree);
    auto* counter = dynamic_cast<HasAppleNode*>(childByName("has_apple_node"));
    if (layer != nullptr) {
        const pf::Point from = field->toWorldSpace(layer->position()) +
                               pf::Point(layer->contentSize().width / 2, layer->contentSize().height / 2);
        // The target lies 90 to the left of the counter's position. Without a counter the apples
        // just appear and vanish where they are.
        const pf::Point to = counter == nullptr ? from : counter->position() - pf::Point(90, 0);
        // Decoration only: the number of pictures is fixed and says nothing about the harvest.
        // They start at scale 0, unseen until their turn, 0.1 seconds apart; the third one leaves
        // at 0.2 and arrives at 0.7 seconds.
        for (int i = 0; i < TreeLayer::kAppleCount; ++i) {
            pf::Sprite* apple = pf::Sprite::create("images/tree/apple.png");
            if (apple == nullptr) break;
            apple->setPosition(from);
            apple->setScale(0.f);
            addChild(apple);
            apple->runAction(pf::Sequence::create(
                {pf::Delay::create(0.1f * static_cast<float>(i)),
                 pf::Parallel::create({pf::ScaleTo::create(0.05f, 1.0f), pf::MoveTo::create(0.5f, to)}),
                 pf::RemoveSelf::create()}));
        }
    }
    // The reference held by the callback keeps the scene alive until the call. The delay equals
    // the first apple's flight, so sound and counter react as it lands.
    pf::Ref<EdenScene> scene(this);
    runAction(pf::Sequence::create(
        {pf::Delay::create(0.5f), pf::Call::create([scene, tree]() { scene->collectApples(tree); })}));
}

void EdenScene::collectApples(int tree) {
    SoundManager::getInstance()->playSoundEffect(SoundFile::APPLE);
    auto* counter = dynamic_cast<HasAppleNode*>(childByName("has_apple_node"));
    if (counter != nullptr) counter->doAddAnimation();
    UserDataManager* u = player();
    // Tree and store are read again, because either may have changed in the half second since the
    // tap.
    const int borne = TreeDataManager::getBearApple(tree);
    // Holdings above the maximum count as no room, not as a negative amount.
    const int room = std::max(0, u->getMaxApple() - u->getHasApple());
    int apples = 0;
    bool keptSome = false;
    if (borne <= room) {
        apples = TreeDataManager::cropApple(tree);
    } else {
        // Only what fits is picked; the rest stays on the tree, which goes back as far in its
        // growth as the apples left on it need.
        apples = room;
        // With 30 apples on the tree and room for 10, rest is 20. If the tree has grown for 90
        // seconds, its start moves to 90 * 20 / 30 = 60 seconds ago. borne is above room, which is
        // at least 0, so the division is never by zero.
        const int rest = borne - room;
        const FarmLevelData farm = FarmLevelDataManager::getInstance()->getData(u->getFarmLevel());
        const int64_t now = SaveStore::now();
        double grown = static_cast<double>(now - TreeDataManager::getStartTime(tree));
        if (farm.perMinValue > 0) {
            // The growing time after which more waiting adds nothing: a maxValue of 90 and a
            // perMinValue of 60 give 30 * 180 / 60 = 90. Without this limit a tree left for 900
            // with half its apples picked would go back only to 450, and would still count as
            // full.
            const double toFill = static_cast<double>(farm.maxValue) / 3.0 * 180.0 / farm.perMinValue;
            grown = std::min(grown, toFill);
        }
        // A start time later than now would give negative growth; it is treated as none, and the
        // tree starts from now.
        grown = std::max(grown, 0.0);
        TreeDataManager::setStartTime(tree, now - static_cast<int64_t>(grown * rest / borne));
        keptSome = true;
    }
    if (field != nullptr) {
        if (TreeLayer* layer = field->getTreeLayer(tree)) layer->cropApple();
    }
    // May add 0, if the store filled up during the flight.
    u->addApple(apples);
    // Shown after the booking: the player has received what fitted, and the message explains why
    // apples remain on the tree.
    if (keptSome) showError(ConstError::FULL_FRIDGE);
    // This tutorial step waits for a harvest, and a partial one counts as well. The arrow is taken
    // away before the next step begins.
    if (tutorialRoute == 7) {
        if (field != nullptr) field->hideArrow_Tutorial();
        nextTutorial();
    }
}
