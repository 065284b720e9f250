#pragma once
// The gacha rate table and every gacha draw: how many lives a mode draws, which grade
// each draw yields, which life of that grade, and what a duplicate is worth in cards.

#include <functional>
#include <vector>

#include "Core/ConstEnum.h"
#include "Manager/GachaTableData.h"
#include "Manager/MasterTable.h"

class GachaTableDataManager : public MasterTable<GachaTableDataManager, GachaTableData> {
public:
    GachaTableDataManager();

    // The lives of the tutorial's first draw, in this order.
    static const std::vector<int> FIRST_GACHA_CHARA_IDS;

    // Rows with a positive rate in the mode's column, in file order.
    std::vector<GachaTableData> getDatas(ConstEnum::GachaMode mode) const;
    GachaTableData convert(const JsonRow& row, ConstEnum::GachaMode mode) const;

    // The life ids of one gacha in draw order (one id, or ten for a ten draw). Empty
    // when a draw cannot be made (no row with a positive rate, or no life of the drawn
    // grade): the caller must then charge nothing.
    std::vector<int> lotGacha(ConstEnum::GachaMode mode) const;
    // One draw; 0 when it cannot be made.
    int lotGacha(ConstEnum::GachaMode mode, bool guaranteed) const;
    int lotFirstGacha() const;

    static ConstEnum::CurrencyType getOverlapTicketType(ConstEnum::CharaGrade grade);
    static int getOverlapValue(ConstEnum::CharaGrade grade);

    static const JsonSchema& rowSchema();
};
