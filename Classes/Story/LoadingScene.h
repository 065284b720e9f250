// LoadingScene: between the title and the game. Checks the device clock against the web
// server's, downloads the fifteen kept-up-to-date master-data tables one after another (each
// with its own text and a two-second bar), stops old versions at the version gate, then waits
// for a tap, sets up the player state and goes to the first game screen the tutorial route
// picks. Every failure shows one communication-error dialog whose button starts again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Core/NtpChecker.h"
#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "Manager/FirstScreenRule.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Node;
class ProgressBar;
class Scene;
}  // namespace pf

class BaseLoadDataManager;
class SimpleConfirmModalLayer;

class LoadingScene : public BaseScene, public pf::CallbackHandler {
public:
    struct LoadData {
        LoadData(std::string name, std::function<void()> load) : name(std::move(name)), load(std::move(load)) {}
        std::string name;
        std::function<void()> load;
    };

    // The first game screen; the manager layer decides it (FirstScreenRule).
    using NextScene = FirstScreenRule::Next;

    static LoadingScene* create();
    static pf::Scene* createScene();

    bool init() override;
    void onEnter() override;

    void loadStart();
    void ntpChecked(NtpChecker::NtpResult result);
    void load();

    void loadConfig();
    void loadGodLevel();
    void loadRouletteTable();
    void loadMissionTable();
    void loadSerialTable();
    void loadGachaTable();
    void loadLoginBonusTable();
    void loadStageTable(int stage);

    void fail();
    void start();
    void setupManager();
    NextScene getNextScene() const;
    void replaceNextScene(NextScene next);

    // What the screen is doing, for its owner's checks.
    const std::vector<LoadData>& getQueue() const { return queue; }
    int getIndex() const { return index; }
    bool isFinished() const { return finished; }
    pf::ProgressBar* getProgressBar() const { return progressBar; }

    LoadingScene();

protected:
    ~LoadingScene() override;

private:
    // Wraps a step so that it runs only while the current attempt is on screen: a manager
    // or dialog answering after the screen left, or after a restart, is dropped.
    std::function<void()> guarded(void (LoadingScene::*step)());
    // One downloaded table: its step's success goes on loading, its failure shows the error.
    void loadTable(const BaseLoadDataManager& table);
    void versionGate();
    void openStoreAndLeave();
    void setText(const std::string& text);
    void showSkipStoryQuestion();

    std::vector<LoadData> queue;
    int index = 0;
    bool finished = false;
    pf::ProgressBar* progressBar = nullptr;  // child

    // One answer per question: a second press (or a press on the other button while the
    // dialog closes) does nothing.
    bool updateAnswered = false;
    bool skipAnswered = false;

    // One child per attempt (clock check through the last table); a restart replaces it, so
    // whatever the last attempt still had under way dies with it.
    pf::Node* attempt = nullptr;  // child
};

class LoadingSceneReader : public T_NodeReader<LoadingSceneReader, LoadingScene> {
public:
    LoadingSceneReader() {}
    ~LoadingSceneReader() override {}
};
