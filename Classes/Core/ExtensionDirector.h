#pragma once
// Scene-stack operations the stage does not offer directly.

#include "base/Geometry.h"

class ExtensionDirector final {
public:
    ExtensionDirector() = delete;

    // Pops the top scene and shows the one below through a fade of the given colour.
    // On a stack of one the game ends instead. The popped scene is cleaned up.
    static void popSceneWithFade(float duration, const pf::Rgb& color);
};
