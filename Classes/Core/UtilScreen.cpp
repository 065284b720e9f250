#include "Core/UtilScreen.h"

#include "app/Stage.h"
#include "app/View.h"

namespace {
constexpr float kTallFrameHeight = 1136.f;
}

bool UtilScreen::is3_5Display() {
    const pf::View* view = pf::Stage::instance().view();
    // Without a view there is no frame to be short.
    return view != nullptr && view->frameSize().height < kTallFrameHeight;
}
