/*
 * Hands the callback to the base page view and adds a scroll handler that raises turns early.
 */
#include "Gacha/CustomPageView.h"

void CustomPageView::addEventListener(PageHandler callback) {
    pf::ui::PageView::addEventListener(std::move(callback));
    setScrollHandler([this](pf::ui::ScrollView*, pf::ui::ScrollEvent) {
        if (currentPage() != previousPage()) raiseTurning();
    });
}
