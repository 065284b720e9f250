// The gacha screens' creation: the screen's reader and those it needs are registered, its
// file is loaded and the root, which must be the screen's own class, goes into a new engine
// scene. Null (with a log line) when the file does not load or its root is another class.
#pragma once

#include <initializer_list>
#include <string>

#include "Framework/T_NodeReader.h"
#include "base/Log.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

template <class Screen, class Reader>
Screen* loadGachaScreen(const std::string& name, std::initializer_list<NodeReaderEntry> readers = {}) {
    pf::SceneLoader::registerReader(name + "Reader", Reader::getInstance);
    registerNodeReaders(readers);
    pf::Node* root = pf::SceneLoader::load("scenes/" + name + ".csb");
    auto* screen = dynamic_cast<Screen*>(root);
    if (screen == nullptr) pf::log(pf::LogLevel::Error, "gacha", "scenes/" + name + ".csb: root is not a " + name);
    return screen;
}

inline pf::Scene* sceneWith(pf::Node* root) {
    if (root == nullptr) return nullptr;
    pf::Scene* scene = pf::Scene::create();
    if (scene != nullptr) scene->addChild(root);
    return scene;
}

// The egg picture of a grade: 5 rare, 6 and 7 super rare, any other normal.
inline std::string eggPicture(int grade) {
    if (grade == 5) return "images/gacha/gacha_egg_rare.png";
    if (grade == 6 || grade == 7) return "images/gacha/gacha_egg_super_rare.png";
    return "images/gacha/gacha_egg_normal.png";
}
