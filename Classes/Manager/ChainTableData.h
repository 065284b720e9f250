#pragma once
// The damage weight of one position in a traced chain.

struct ChainTableData {
    int count;
    float weight;

    // Past the table a chain position hits with weight 1.
    ChainTableData() : count(0), weight(1.0f) {}
    ChainTableData(int count, float weight) : count(count), weight(weight) {}

    static ChainTableData getNull() { return ChainTableData(); }
    bool isNull() const { return count == 0; }
};
