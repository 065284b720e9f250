/*
 * Checks that the build supplies a version name that is not an empty string.
 */
#include <gtest/gtest.h>

#include "Core/BuildInfo.h"

TEST(BuildInfo, HasAVersionName) { EXPECT_STRNE(BuildInfo::appVersionName(), ""); }
