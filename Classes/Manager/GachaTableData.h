#pragma once
// One row of the gacha table as read for one draw mode: a grade and its chance.

#include "Core/ConstEnum.h"

struct GachaTableData {
    ConstEnum::CharaGrade grade = ConstEnum::CharaGrade::None;
    float rate = 0.f;  // percent

    GachaTableData(ConstEnum::CharaGrade grade, float rate) : grade(grade), rate(rate) {}
};
