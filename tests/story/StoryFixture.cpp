#include "StoryFixture.h"

#include <fstream>

#include "Manager/BaseLoadDataManager.h"
#include "files/Files.h"
#include "scene/SpriteFrames.h"
#include "sched/Scheduler.h"

namespace story {

void StoryTest::prepareResources() {
    stage().setDropTouchesDuringFade(true);
    pf::SpriteFrames::instance().addSheet("images/common/common.plist");
    pf::Files& files = pf::Files::instance();
    files.addSearchPath("data");
    files.addSearchPath("sound_effect");
    files.addSearchPath("sound_bgm");
}

float StoryTest::timeScale() {
    return stage().scheduler().timeScale();
}

void StoryTest::writeStory(int id, const std::string& json) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // cache is cleared.
    std::ofstream(pf::Files::instance().writablePath() + "s" + std::to_string(id)) << json;
    BaseLoadDataManager::clearDocumentCache();
}

}  // namespace story
