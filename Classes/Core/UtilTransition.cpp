/*
 * Builds each fade through black from a scene and a duration and hands it to the stage; replacing
 * and pushing share getFade(), so a null scene logs a warning and leaves the scene stack as it
 * was.
 */
#include "Core/UtilTransition.h"

#include "Core/ExtensionDirector.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "scene/FadeTransition.h"

pf::FadeTransition* UtilTransition::getFade(pf::Scene* scene, float duration) {
    if (scene == nullptr) {
        pf::warn("transition_null_scene", "a fade was asked for without a scene");
        return nullptr;
    }
    return pf::FadeTransition::create(duration, scene, pf::Rgb::Black);
}

void UtilTransition::fade(pf::Scene* scene, float duration) {
    if (pf::FadeTransition* t = getFade(scene, duration)) {
        pf::Stage::instance().replaceScene(t);
    }
}

void UtilTransition::pushFade(pf::Scene* scene, float duration) {
    if (pf::FadeTransition* t = getFade(scene, duration)) {
        pf::Stage::instance().pushScene(t);
    }
}

// Takes no scene, so getFade() and its null check play no part here.
void UtilTransition::popFade(float duration) {
    ExtensionDirector::popSceneWithFade(duration, pf::Rgb::Black);
}
