// A fresh device with a running scene, the game's resources (or a private copy, so a test may
// change a file), the loader's registry empty, and touch, time and trace helpers.
#pragma once

#include <string>

#include "support/ScreenFixture.h"

namespace story {

class StoryTest : public testsupport::ScreenTest {
protected:
    void prepareResources() override;

    static float timeScale();
    // A story script written where the game prefers it to the shipped one.
    void writeStory(int id, const std::string& json);
};

}  // namespace story
