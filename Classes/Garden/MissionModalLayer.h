// MissionModalLayer: the day's missions with their progress. A complete mission is claimed
// from its row for its reward; the share mission offers a share button whose count arrives a
// frame after the post has been handed over. Row i + 1 of the list shows mission i (the
// panel's list starts with a row of its own).
#pragma once

#include <string>

#include "Framework/BaseMenuModalLayer.h"
#include "Manager/MissionTableData.h"

namespace pf::ui {
class ListView;
class Widget;
}  // namespace pf::ui

class MissionModalLayer : public BaseMenuModalLayer {
public:
    static MissionModalLayer* create() { return pf::createObject<MissionModalLayer>(); }

    bool init() override;
    // Grants the reward only while the saved list still holds the mission complete; the
    // row goes at the position the removal answers.
    void onClickComplate(MissionTableData mission);
    void onClickChallenge(MissionTableData mission);

    pf::ui::ListView* getListView() const { return listView; }
    // The row of a mission of the saved list, or null.
    pf::ui::Widget* rowOf(const std::string& uuid) const;

    MissionModalLayer() = default;

protected:
    ~MissionModalLayer() override;

private:
    void fillRow(pf::ui::Widget* row, const MissionTableData& mission);
    // After the share's count: the claim button when it completed the mission, else the
    // progress.
    void redrawShared(const std::string& uuid);
    void redrawComplateRows();

    pf::ui::ListView* listView = nullptr;  // inside the panel
};
