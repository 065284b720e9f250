/*
 * Shows the remaining time twice, as a share of the total on the bar and as seconds with one
 * decimal: 7.5 of 30 gives 25 per cent and "7.5".
 */
#include "Battle/EnemyTimeNode.h"

#include <cstdio>

#include "ui/LoadingBar.h"
#include "ui/Text.h"

bool EnemyTimeNode::init() {
    return pf::Node::init();
}

void EnemyTimeNode::setTime(float remaining, float total) {
    if (auto* bar = dynamic_cast<pf::ui::LoadingBar*>(childByName("loading_bar")))
        bar->setPercent(remaining / total * 100.f);
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", remaining);
    if (auto* label = dynamic_cast<pf::ui::Text*>(childByName("text"))) label->setString(text);
}
