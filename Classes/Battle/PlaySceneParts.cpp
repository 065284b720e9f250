// The boss button and balloon, the level-up balloon and the footer's way to the garden.
#include "Battle/PlayScene.h"
#include "Battle/PlaySceneMotion.h"
#include "Core/ConstError.h"
#include "Framework/FooterNode.h"
#include "Framework/Navigator.h"
#include "Manager/TutorialManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "app/Stage.h"

using play_motion::pulse;
using play_motion::slideTo;

void PlayScene::showBtnBoss() {
    pulse(btnBoss);
}

// The beat started by pulse repeats forever, so hiding alone would leave it running on an
// invisible button.
void PlayScene::hideBtnBoss() {
    if (btnBoss == nullptr) return;
    btnBoss->setVisible(false);
    btnBoss->stopAllActions();
}

// Coming from the resting place at 840, the balloon covers most of the way in 0.2 seconds and
// eases over the last 10 to 540.
void PlayScene::showFukidashiBoss() {
    slideTo(childByName("fukidashi_boss"), {{550.f, 0.2f}, {540.f, 0.05f}});
}

void PlayScene::hideFukidashiBoss() {
    slideTo(childByName("fukidashi_boss"), {{840.f, 0.2f}});
}

void PlayScene::hideFukidashiLevelup() {
    slideTo(childByName("fukidashi_levelup"), {{-210.f, 0.2f}});
}

void PlayScene::onCenter_FooterNodeDelegate() {
    pf::Stage::instance().replaceScene(Navigator::toGarden());
}

// Footer and close button exclude each other: the footer belongs to kStatusPlay, the button to
// every other status. A call also reports a screen view for the three statuses below, so it does
// more than redraw.
void PlayScene::redrawFooterObject() {
    const bool playing = status == kStatusPlay;
    if (footerNode != nullptr) footerNode->setVisible(playing);
    if (btnClose != nullptr) btnClose->setVisible(!playing);
    if (status == kStatusPlay) GoogleAnalytics::trackView(GAScreen::Play);
    if (status == kStatusAttackLevelup) GoogleAnalytics::trackView(GAScreen::AttackLevelup);
    if (status == kStatusDeck) GoogleAnalytics::trackView(GAScreen::Deck);
}

void PlayScene::errorChangeDeckWithUsingSkill_DeckLayerDelegate() {
    showError(ConstError::CAN_NOT_CHANGE_DECK_BECOUSE_USING_SKILL);
}
