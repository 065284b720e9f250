#include "Gacha/CharaListPageView.h"

bool CharaListPageView::init() { return pf::ui::PageView::init(); }
