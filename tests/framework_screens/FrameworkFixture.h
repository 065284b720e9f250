// A fresh device with a running scene and a private copy of the game's resources (so a test
// may take a file away), the loader's registry empty, and touch and time helpers.
#pragma once

#include "support/ScreenFixture.h"

namespace framework {

class FrameworkTest : public testsupport::ScreenTest {
protected:
    void prepareResources() override;
};

}  // namespace framework
