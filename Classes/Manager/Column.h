// One cell of the 5 x 5 battle field; -1 when unset.
#pragma once

struct Column {
    int row = -1;
    int line = -1;

    Column() = default;
    Column(int r, int l) : row(r), line(l) {}
    bool isEqual(const Column& other) const { return row == other.row && line == other.line; }
};
