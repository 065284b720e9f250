#include "UiFixture.h"

#include <filesystem>
#include <fstream>

#include "base/RefCounted.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

namespace uitest {

std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    s += std::string("\x08\x06\0\0\0", 5);
    s += std::string("\0\0\0\0", 4);  // CRC: not checked by a header read
    return s;
}

std::string jpegHeader(uint16_t w, uint16_t h, uint8_t sof) {
    std::string s("\xFF\xD8", 2);
    // APP0 "JFIF" of 16 bytes.
    s += std::string("\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
    s += '\xFF';
    s += static_cast<char>(sof);
    s += std::string("\x00\x11\x08", 3);
    s += static_cast<char>(h >> 8);
    s += static_cast<char>(h & 0xFF);
    s += static_cast<char>(w >> 8);
    s += static_cast<char>(w & 0xFF);
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return s;
}

void UiTest::SetUp() {
    platform_ = new testsupport::FreshPlatform();
    pf::testing::resetStage();
    pf::Clock::instance().reset();
    pf::Trace::instance().clear();
    pf::ImageInfo::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::BitmapFont::clearCache();
    resDir_ = testsupport::makeTempDir("ardelane-ui");
    pf::Files::instance().addSearchPath(resDir_);
    scene_ = pf::Scene::create();
    stage().run(scene_);
    step();
}

void UiTest::TearDown() {
    pf::testing::resetStage();
    pf::ReleasePool::drain();
    pf::SpriteFrames::instance().removeAll();
    pf::BitmapFont::clearCache();
    pf::ImageInfo::clearCache();
    pf::Files::instance().clearSearchPaths();
    testsupport::removeTree(resDir_);
    delete platform_;
}

void UiTest::writeResource(const std::string& name, const std::string& bytes) {
    std::string path = resDir_ + "/" + name;
    size_t cut = path.rfind('/');
    std::filesystem::create_directories(path.substr(0, cut));
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void UiTest::drag(const pf::Point& from, const pf::Point& to, int n, bool lift, int id) {
    touch(pf::TouchPhase::Began, from, id);
    for (int i = 1; i <= n; ++i) {
        step();
        touch(pf::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)), id);
    }
    if (lift) touch(pf::TouchPhase::Ended, to, id);
}

}  // namespace uitest
