#include "Manager/UserDataManager.h"

#include "Core/Const.h"
#include "Manager/BounusData.h"
#include "Manager/PlayerSave.h"
#include "Manager/PlayerTables.h"
#include "Manager/SaveStore.h"
#include "Manager/TreeDataManager.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "files/Files.h"

UserDataManager::UserDataManager() = default;
UserDataManager::~UserDataManager() = default;

// ---------------------------------------------------------------- lifecycle

void UserDataManager::setup() {
    if (_isSetup) {
        return;
    }
    _isSetup = true;
    // Save files a crash kept from their disk write come first: the rest reads them.
    SaveStore::applyPendingFiles();
    if (isFirstInstall()) {
        firstInstall();
    }
    reset();
    // Work that waited for the player data, in the order it came.
    std::vector<std::function<void()>> waiting;
    waiting.swap(_afterSetup);
    for (auto& fn : waiting) {
        fn();
    }
}

// Runs fn at once when the data is ready, otherwise keeps it for setup(). An empty function is
// dropped here, since calling an empty std::function throws.
void UserDataManager::whenSetup(std::function<void()> fn) {
    if (!fn) {
        return;
    }
    if (_isSetup) {
        fn();
        return;
    }
    _afterSetup.push_back(std::move(fn));
}

void UserDataManager::firstInstall() {
    PlayerTables::trackFirstInstall();
    _lives.clearRecords();
    setFarmLevel(1);
    for (int tree = 0; tree < TreeDataConst::MaxCount; ++tree) {
        TreeDataManager::resetStartTime(tree);
    }
    setCurrentStageId(1);

    // The starting deck: the first three lives go to slots 2, 4 and 3; the next two
    // places are kept for grade-2 lives (slots 1 and 0).
    static const int kSlotOrder[Const::MAX_DECK_SIZE] = {2, 4, 3, 1, 0};
    int position = 0;
    for (int grade = 1; grade <= 2; ++grade) {
        for (int id : PlayerTables::charaIdsFromGrade(grade)) {
            addHasCharaId(id, static_cast<ConstEnum::CharaGrade>(grade));
            if (position < Const::MAX_DECK_SIZE) {
                if (position < 3 || grade == 2) {
                    setDeck(kSlotOrder[position], id);
                }
                ++position;
            }
        }
    }
    _progress.setInitialized(true);
}

void UserDataManager::reset() {
    // Save files a crash kept from their disk write come first: the rest reads them.
    SaveStore::applyPendingFiles();
    _facilities.load();
    _currencies.load();
    _progress.load();
    _lives.load();
}

int UserDataManager::increment(int n) {
    return SaveStore::saturatingAdd(n, 1);
}

// ---------------------------------------------------------------- rewards

void UserDataManager::addBonus(ConstEnum::BounusItemType type, int n) {
    Currency currency;
    if (PlayerCurrencies::of(type, &currency)) {
        _currencies.add(currency, n, true);
    }
}

void UserDataManager::addPurchasedItem(ConstEnum::BounusItemType type, int n) {
    if (type != ConstEnum::BounusItemType::Coin) {
        addBonus(type, n);
        return;
    }
    // What was paid for is never clipped by the coin cap.
    _currencies.addPaid(Currency::Coin, n);
}

void UserDataManager::addBonus(const BounusData& bonus) {
    addBonus(bonus.type, bonus.value);
}

// ---------------------------------------------------------------- upkeep

std::string UserDataManager::getSaveDirPath(std::string dir, bool create) {
    return SaveStore::dirPath(dir, create);
}

std::string UserDataManager::getSaveFilePath(std::string dir, std::string file, bool create) {
    return SaveStore::filePath(dir, file, create);
}

// ---------------------------------------------------------------- debug

bool UserDataManager::toggleNeedPlayMovie_debug() {
    _data.needPlayMovie = !_data.needPlayMovie;
    return _data.needPlayMovie;
}

#ifndef ARDELANE_RELEASE
void UserDataManager::resetData_debug() {
    // Only the save folders and files we know by name; never the whole writable
    // directory (it holds the cached master data) and never a path outside it.
    auto& files = pf::Files::instance();
    const std::string root = files.writablePath();
    if (root.empty() || root.back() != '/') {
        pf::warn("reset_debug", "no writable directory");
        return;
    }
    for (const std::string& dir : {UserDataFile::Dir, UserDataFile::BattleDir}) {
        if (!dir.empty() && files.isDirectory(root + dir)) {
            files.removeDirectory(root + dir);
        }
    }
    if (files.stamp(root + UserDataFile::MissionList).exists) {
        files.removeFile(root + UserDataFile::MissionList);
    }
    _progress.setInitialized(false);
    reset();
    _isSetup = false;
}
#endif
