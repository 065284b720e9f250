/*
 * Writes the current enemy's figures into child nodes looked up by name on each call. A child that
 * is absent or of another type is skipped, so every setter can be called on its own and in any
 * order.
 */
#include "Battle/EnemyStatusNode.h"

#include "Core/UtilNumber.h"
#include "scene/Sprite.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

bool EnemyStatusNode::init() {
    return pf::Node::init();
}

void EnemyStatusNode::setEnemyName(std::string name) {
    if (auto* text = dynamic_cast<pf::ui::Text*>(childByName("name_text"))) text->setString(name);
}

void EnemyStatusNode::setCount(int number, int total) {
    // Enemy 3 of 10 reads "3体目 残り7体": the rest leaves out the current one.
    const std::string shown =
        UtilNumber::stringWithDigit(number) + "体目 残り" + UtilNumber::stringWithDigit(total - number) + "体";
    if (auto* text = dynamic_cast<pf::ui::Text*>(childByName("count_text"))) text->setString(shown);
}

void EnemyStatusNode::setHp(const pf::BigInteger& max, const pf::BigInteger& current, bool animated) {
    (void)animated;
    if (auto* text = dynamic_cast<pf::ui::Text*>(childByName("hp_text")))
        text->setString(UtilNumber::stringWithDigit(current));
    auto* bar = dynamic_cast<pf::ui::LoadingBar*>(childByName("loading_bar"));
    if (bar == nullptr) return;
    bar->stopAllActions();
    float percent = 0.f;
    // A max of 0 would divide by zero, so the bar stays empty then. Otherwise the division drops
    // the fraction: 1999 of 2000 gives 199900 / 2000 = 99, so the bar is full only at full hit
    // points.
    if (max > pf::BigInteger(0)) {
        const pf::BigInteger whole = UtilNumber::multi(current, 100.f) / max;
        percent = static_cast<float>(std::stod(whole.toString()));
    }
    bar->setPercent(percent);
}

void EnemyStatusNode::setAttribute(ConstEnum::Attribute attribute) {
    auto* ball = dynamic_cast<pf::Sprite*>(childByName("attribute"));
    if (ball == nullptr) return;
    switch (attribute) {
        case ConstEnum::Attribute::Red:
            ball->setFrame("c_ball_red_s.png");
            break;
        case ConstEnum::Attribute::Blue:
            ball->setFrame("c_ball_blue_s.png");
            break;
        // Any attribute other than red or blue gets the green ball.
        default:
            ball->setFrame("c_ball_green_s.png");
            break;
    }
}
