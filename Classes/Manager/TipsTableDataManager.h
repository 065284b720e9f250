#pragma once
// The tip texts shown in the garden and after a lost boss battle (shipped table).

#include <functional>
#include <string>
#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Template/TemplateSingleton.h"

class TipsTableDataManager : public Singleton<TipsTableDataManager>, public BaseLoadDataManager {
public:
    enum class Display : int {
        Lose = 0,  // the dialog after a lost boss battle
        Eden = 1,  // the garden
    };

    TipsTableDataManager();

    void load(const std::function<void()>& onSuccess,
              const std::function<void()>& onFailure) const override;

    // The texts of one place in file order, read up to (not including) the first row
    // without an integer "type".
    std::vector<std::string> getDatas(Display display) const;
};
