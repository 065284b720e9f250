// RewardedVideoSession: one rewarded video shown for the battle. The ad network reports the
// video shown and closed; this session acts on the first close report only, and when none
// arrives in time (a while after the app came back to the foreground, after the video showed,
// or when it never showed) it closes the video itself without the reward. Whatever happens,
// the owner hears "closed" exactly once and a late report is ignored.
#pragma once

#include <functional>

#include "scene/Node.h"

class RewardedVideoSession : public pf::Node {
public:
    // Seconds without a close report before the session gives up (settings; tests change them).
    static float afterForegroundSeconds;
    static float afterShownSeconds;
    static float neverShownSeconds;

    // onShown when the video shows; onClosed(rewarded) once. The session is a node: add it
    // to the screen it belongs to, so that it ends with that screen.
    static RewardedVideoSession* create(std::function<void()> onShown, std::function<void(bool)> onClosed);

    bool init(std::function<void()> onShown, std::function<void(bool)> onClosed);
    // Hands the callbacks to the network ads and shows the video.
    void start();
    bool isFinished() const { return finished; }

    void onEnter() override;
    void onExit() override;

    RewardedVideoSession() = default;

protected:
    ~RewardedVideoSession() override;

private:
    void shown();
    void close(bool rewarded);
    void watch(float seconds);

    std::function<void()> onShown;
    std::function<void(bool)> onClosed;
    bool finished = false;
    bool wasShown = false;
};
