// TableCell: one row of a table view, reused for other indices once it scrolls away.
#pragma once

#include "scene/Node.h"

namespace pf::ui {

class TableCell : public Node {
public:
    static constexpr long kNoIndex = -1;
    static TableCell* create() { return createObject<TableCell>(); }
    bool init() override;

    long idx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Called when the cell goes back to the free list.
    virtual void reset() { idx_ = kNoIndex; }

    std::string describe() const override;

public:
    TableCell() = default;

protected:
    ~TableCell() override = default;

private:
    long idx_ = kNoIndex;
};

}  // namespace pf::ui
