#pragma once
// One local notification to schedule: its kind, text and delay in seconds.

#include <string>

#include "SDK/PushManager.h"

class PushData {
public:
    PushData(PushManager::PushType type, int delay) : type(type), text(PushManager::getPushText(type)), delay(delay) {}
    PushData(std::string text, int delay) : type(PushManager::PushType::None), text(std::move(text)), delay(delay) {}

    PushManager::PushType type;
    std::string text;
    int delay;
};
