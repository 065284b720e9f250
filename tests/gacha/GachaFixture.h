// A fresh device on the shipped resources and tables (the gacha table put in place as a
// download would), a running scene, the loader's registry empty, and touch and time helpers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/ScreenFixture.h"

namespace gacha_test {

class GachaTest : public testsupport::ScreenTest {
protected:
    void prepareResources() override;

    // Owns the lives (each with its table grade).
    static void own(std::initializer_list<int> ids);
    // Queues values for the game's random source.
    static void script(std::vector<uint32_t> values);
    // Writes the gacha table cache with these rows.
    static void writeGachaTable(const std::string& rowsJson);
};

}  // namespace gacha_test
