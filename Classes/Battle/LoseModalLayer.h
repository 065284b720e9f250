// LoseModalLayer: the one-button dialog after a lost boss battle, showing a tip, with the
// "play_lose.png" picture above its panel.
#pragma once

#include <string>

#include "Framework/SimpleModalLayer.h"

class LoseModalLayer : public SimpleModalLayer {
public:
    static LoseModalLayer* create(std::string text) { return pf::createObject<LoseModalLayer>(std::move(text)); }

    bool init(std::string text) override;
    void show() override;

    LoseModalLayer() = default;

protected:
    ~LoseModalLayer() override = default;
};
