/*
 * Keeps one script line with its own copies of the strings, taken by value and moved in; there is
 * no default constructor, so a line is built with its fields given.
 */
#pragma once
// One line of a story script.

#include <string>

#include "Core/ConstEnum.h"

struct StoryData {
    std::string name;
    ConstEnum::StoryChara chara = ConstEnum::StoryChara::None;
    std::string text;
    bool isLeft = false;
    int bg = 0;
    int charaAnimationId = 0;

    StoryData(std::string name, ConstEnum::StoryChara chara, std::string text, bool isLeft, int bg,
              int charaAnimationId)
        : name(std::move(name)),
          chara(chara),
          text(std::move(text)),
          isLeft(isLeft),
          bg(bg),
          charaAnimationId(charaAnimationId) {}
};
