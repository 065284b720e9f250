// What the runner counts as a dialog: the game's dialog class at any depth of the screen,
// and nothing else, whatever its z-order or name.
#include <gtest/gtest.h>

#include "Framework/BaseModalLayer.h"
#include "ScreenDialogs.h"
#include "scene/Layer.h"
#include "support/PlatformFixture.h"

namespace {

class ScreenDialogsTest : public testsupport::PlatformFixture {};

TEST_F(ScreenDialogsTest, TheGamesDialogsAtAnyDepthOnly) {
    pf::Node* screen = pf::Node::create();
    auto* atDialogLevel = BaseModalLayer::create();
    screen->addChild(atDialogLevel, 5);
    auto* notADialog = pf::Layer::create();  // a layer at the dialog level is not a dialog
    screen->addChild(notADialog, 5);
    pf::Node* container = pf::Node::create();
    container->setName("container_modal");
    screen->addChild(container, 2);
    auto* inContainer = BaseModalLayer::create();
    container->addChild(inContainer);
    auto* above = BaseModalLayer::create();  // a question opened inside a dialog
    inContainer->addChild(above);

    std::vector<pf::Node*> found;
    ardelane::findDialogs(screen, found);
    EXPECT_EQ(found, (std::vector<pf::Node*>{atDialogLevel, inContainer, above}));
    found.clear();
    ardelane::findDialogs(nullptr, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
