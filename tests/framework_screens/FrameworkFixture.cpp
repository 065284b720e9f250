/*
 * Copies the resource folders these tests need and lets sounds be found by bare file name.
 */
#include "FrameworkFixture.h"

#include "files/Files.h"

namespace framework {

void FrameworkTest::prepareResources() {
    copyResources({"nodes", "scenes", "images", "sound_effect"});
    pf::Files::instance().addSearchPath("sound_effect");
}

}  // namespace framework
