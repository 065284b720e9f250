// The recording Android side: the Java classes GameActivity, AdMob, HouseAd,
// GoogleAnalytics and Share as handlers on the bridge. Every call is kept in
// order with its arguments and recorded in the trace; tests and the runner
// script what the user does (a rewarded video watched to the end or closed
// early) and when the app goes to the background (the notification schedule
// is then asked for on the Java thread).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "android/Jni.h"

namespace pf::testing {

struct JavaCall {
    std::string cls;
    std::string method;
    std::string sig;
    std::vector<jni::JavaValue> args;  // the house-ad key arrives masked
    std::string name() const { return cls + "." + method; }
};

struct ScheduledNotification {
    int id = 0;
    int delay = 0;
    std::string text;
    int64_t fireAt = 0;  // wall seconds
    bool fired = false;
};

enum class VideoOutcome { Watched, ClosedEarly, NeverClosed };

class AndroidApp final {
public:
    static AndroidApp& instance();

    // Registers every handler (again after a test removed some) and clears
    // what was recorded.
    void install();
    void uninstall();
    void reset();

    std::vector<JavaCall> calls() const;
    std::vector<std::string> callNames() const;  // "AdMob.initBanner", in order
    void clearCalls();

    // Ads.
    bool bannerShown() const;
    int bannerPosition() const;  // 0 unset, 1 top, 2 bottom
    bool rectangleShown() const;
    void setMovieAvailable(bool available);
    bool movieAvailable() const;
    void scriptVideo(VideoOutcome outcome);  // for the next showMovieReward
    bool videoPending() const;
    // Plays the pending video to its end now, on the Java thread: showed,
    // then (unless it never closes) setRewarded and closed.
    void finishVideo();
    std::string houseAdKey() const;  // as passed; never recorded

    // Notifications and the app's lifecycle as the Java side sees it.
    void enterBackground();  // cancels pending ones, then asks for the schedule on the Java thread
    void enterForeground();  // cancels all
    std::vector<ScheduledNotification> notifications() const;

    // Time-driven behaviour: the video shows at 0.5 s and closes at 15 s (5 s
    // when closed early); due notifications fire while in the background.
    // The runner calls this once per frame.
    void pump();

    // Runs fn on a thread of its own, as the Java side would, and waits for it.
    static void runOnJavaThread(const std::function<void()>& fn);

private:
    AndroidApp() = default;
    void record(const std::string& cls, const std::string& method, const std::string& sig,
                const std::vector<jni::JavaValue>& args);
    void handle(const std::string& cls, const std::string& method, const std::string& sig,
                std::function<jni::JavaValue(const std::vector<jni::JavaValue>&)> fn);
    void videoShowed();
    void videoClosed(bool rewarded);

    mutable std::mutex mutex_;
    std::vector<JavaCall> calls_;
    bool bannerShown_ = false;
    int bannerPosition_ = 0;
    bool rectangleShown_ = false;
    bool movieAvailable_ = true;
    VideoOutcome nextVideo_ = VideoOutcome::Watched;
    bool videoPending_ = false;
    bool videoShowed_ = false;
    VideoOutcome videoOutcome_ = VideoOutcome::Watched;
    double videoStart_ = 0;
    std::string houseKey_;
    bool background_ = false;
    std::vector<ScheduledNotification> notifications_;
    std::vector<std::string> registered_;  // "cls|method|sig"
};

}  // namespace pf::testing
