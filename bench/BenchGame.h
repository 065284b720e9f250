// What the application sets up at launch before its first screen (GameApplication::onLaunch
// and its set-up steps), for the benchmark worlds: its resource search paths, the scene-file
// readers every screen shares and the common sprite sheet. A screen built without them is
// lighter than the one players get (and warns about each missing piece).
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/UserDataKey.h"
#include "base/Value.h"
#include "files/Files.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"

namespace bench_game {

// In the application's order: a file found in two folders resolves to the earlier one.
inline const char* const kSearchPaths[] = {
    "data",       "tesmo_studio", "sound_bgm",   "sound_effect",  "images/share", "images/rare", "images/mid_boss",
    "images/god", "images/enemy", "images/boss", "images/effect",
};

inline void launch() {
    pf::Files& files = pf::Files::instance();
    files.clearSearchPaths();
    for (const char* path : kSearchPaths) files.addSearchPath(path);
    pf::SceneLoader::registerReader("CoinNodeReader", CoinNodeReader::getInstance);
    pf::SceneLoader::registerReader("CrystalNodeReader", CrystalNodeReader::getInstance);
    pf::SceneLoader::registerReader("DiamondNodeReader", DiamondNodeReader::getInstance);
    pf::SceneLoader::registerReader("BatchNodeReader", BatchNodeReader::getInstance);
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    if (!frames.hasSheet("images/common/common.plist")) frames.addSheet("images/common/common.plist");
}

// The game ships this many lives' rows (ids 1 ... kShippedLives).
inline constexpr int kShippedLives = 72;

// A player owning lives 1 ... n, each in its grade's list. Lives beyond the shipped ones get
// their character rows in the table cache, as a downloaded table leaves them, so that every
// owned life has its row as in the game. The owned list is written once, as the game's own
// file would hold it; call UserDataManager::reset() after it. withPictures: the extra lives
// also get the pictures of life 1 (for screens that show them all).
inline void ownLives(int n, bool withPictures = false) {
    pf::Files& files = pf::Files::instance();
    const std::string cache = files.writablePath();
    pf::ValueList all;
    pf::ValueDict byGrade;
    pf::Value shippedGrades;
    if (files.readPlist(files.resourceRoot() + "/data/" + "drib", shippedGrades) == pf::PlistStatus::Ok &&
        shippedGrades.type() == pf::Value::Type::Dict)
        byGrade = shippedGrades.asDict();
    pf::ValueList grade1;
    if (auto it = byGrade.find("g1"); it != byGrade.end() && it->second.type() == pf::Value::Type::List)
        grade1 = it->second.asList();
    for (int id = 1; id <= std::max(n, kShippedLives); ++id) all.emplace_back(id);
    for (int id = kShippedLives + 1; id <= n; ++id) {
        if (!files.exists(cache + "ctd" + std::to_string(id)))
            files.writeText(cache + "ctd" + std::to_string(id),
                            "{\"id\":" + std::to_string(id) + ",\"name\":\"life" + std::to_string(id) +
                                "\",\"gacha_type_id\":1,\"chara_type_id\":1,\"suicide_type\":1,\"skill_type_id\":1,"
                                "\"attribute_type_id\":" +
                                std::to_string(id % 3 + 1) + ",\"attack\":7}");
        grade1.emplace_back(id);  // grade 1
        if (withPictures) {
            const std::filesystem::path shipped = std::filesystem::path(files.resourceRoot()) / "images/chara/1";
            const std::filesystem::path own =
                std::filesystem::path(cache) / "pictures/images/chara" / std::to_string(id);
            std::error_code ec;
            std::filesystem::create_directories(own, ec);
            for (const auto& entry : std::filesystem::directory_iterator(shipped, ec))
                std::filesystem::copy_file(entry.path(), own / entry.path().filename(),
                                           std::filesystem::copy_options::skip_existing, ec);
        }
    }
    if (withPictures && n > kShippedLives) files.addSearchPath(cache + "pictures");
    byGrade["g1"] = pf::Value(grade1);
    files.writePlist(cache + "fjafo", all);
    files.writePlist(cache + "drib", byGrade);
    BaseLoadDataManager::clearDocumentCache();
    // Each owned life in its grade's list, in id order, as the draws would have left them.
    for (int grade = 1; grade <= 7; ++grade) {
        std::vector<int> owned;
        if (auto it = byGrade.find("g" + std::to_string(grade));
            it != byGrade.end() && it->second.type() == pf::Value::Type::List)
            for (const pf::Value& v : it->second.asList())
                if (v.toInt() <= n) owned.push_back(v.toInt());
        std::sort(owned.begin(), owned.end());
        SaveStore::writeIntList(SaveStore::filePath(UserDataFile::Dir, "fh" + std::to_string(grade) + "ci", true),
                                owned);
    }
}

}  // namespace bench_game
