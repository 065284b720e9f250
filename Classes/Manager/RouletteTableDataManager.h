#pragma once
// The slots of the roulette per roulette level (downloaded table).

#include <functional>
#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/RouletteTableData.h"
#include "Template/TemplateSingleton.h"

class RouletteTableDataManager : public Singleton<RouletteTableDataManager>, public BaseLoadDataManager {
public:
    RouletteTableDataManager();

    void load(const std::function<void()>& onSuccess,
              const std::function<void()>& onFailure) const override;

    // The slots of one level in file order; empty for a level without rows.
    std::vector<RouletteTableData> getDatas(int level) const;
    RouletteTableData convert(const JsonRow& row) const;
    static const JsonSchema& rowSchema();
};
