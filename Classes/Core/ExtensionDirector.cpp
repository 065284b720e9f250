#include "Core/ExtensionDirector.h"

#include "app/Stage.h"
#include "scene/FadeTransition.h"

void ExtensionDirector::popSceneWithFade(float duration, const pf::Rgb& color) {
    pf::Stage::instance().popSceneWith([duration, color](pf::Scene* below) -> pf::Scene* {
        // The fade takes the uncovered scene's place on the stack until it has run.
        return pf::FadeTransition::create(duration, below, color);
    });
}
