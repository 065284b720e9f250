#pragma once
// The login-bonus calendar (downloaded table) and the claim state kept in the save store.

#include <functional>
#include <optional>
#include <vector>

#include "Manager/LoginBonusTableData.h"
#include "Manager/MasterTable.h"

class LoginBonusTableDataManager : public MasterTable<LoginBonusTableDataManager, LoginBonusTableData> {
public:
    LoginBonusTableDataManager();

    std::vector<LoginBonusTableData> getDatas() const;
    LoginBonusTableData getData(int day) const;
    int getMaxLoginBonusDay() const;

    // Whether a bonus is due now: not yet claimed on today's local date, and the
    // calendar has a row for the day the claim would pay.
    bool isLoginBonus() const;
    int getCurrentLoginBonusDay() const;
    // The saved day + 1, back to 1 after the table's last day.
    int getNextLoginBonusDay() const;
    // Records a claim made now. Records nothing when the table has no row for the day
    // (nothing was paid, so nothing may be used up).
    void onGetLoginBonus() const;

    // The claim a screen makes as it opens. When the tutorial is over and a bonus is due:
    // refreshes the daily missions, grants the due day's row, records the claim and
    // returns that row for the screen to show. Returns nothing when no bonus is due, and
    // for a due day the table skips (recorded as claimed with nothing granted, so that the
    // next day's row comes the next day).
    std::optional<LoginBonusTableData> claimDueBonus() const;

    LoginBonusTableData convert(const JsonRow& row) const;
    static const JsonSchema& rowSchema();
};
