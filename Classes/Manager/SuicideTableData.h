#pragma once
// One auto-attack kind: how often and how strongly a life attacks by itself.

struct SuicideTableData {
    int type;
    int frame;
    float rateAttack;  // the table's percent as a fraction
    float rateCoin;

    SuicideTableData() : type(0), frame(0), rateAttack(0.f), rateCoin(0.f) {}
    SuicideTableData(int type, int frame, float rateAttack, float rateCoin)
        : type(type), frame(frame), rateAttack(rateAttack), rateCoin(rateCoin) {}

    static SuicideTableData getNull() { return SuicideTableData(); }
    bool isNull() const { return type == 0; }
};
