#pragma once
// Scene changes through a fade to black.

namespace pf {
class FadeTransition;
class Scene;
}  // namespace pf

class UtilTransition final {
public:
    UtilTransition() = delete;

    // The fade to `scene` through black; null (with a warning) when scene is null.
    static pf::FadeTransition* getFade(pf::Scene* scene, float duration);
    // Replaces the running scene through the fade.
    static void fade(pf::Scene* scene, float duration);
    // Pushes the scene through the fade; the covered scene stays on the stack.
    static void pushFade(pf::Scene* scene, float duration);
    // Pops through the fade; on the last scene the game ends.
    static void popFade(float duration);
};
