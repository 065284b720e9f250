#pragma once
// The slots of the roulette per roulette level (downloaded table).

#include <functional>
#include <vector>

#include "Manager/MasterTable.h"
#include "Manager/RouletteTableData.h"

class RouletteTableDataManager : public MasterTable<RouletteTableDataManager, RouletteTableData> {
public:
    RouletteTableDataManager();

    // The slots of one level in file order; empty for a level without rows.
    std::vector<RouletteTableData> getDatas(int level) const;
    RouletteTableData convert(const JsonRow& row) const;
    static const JsonSchema& rowSchema();
};
