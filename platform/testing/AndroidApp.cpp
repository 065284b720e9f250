/*
 * Plays the Java side of the bridge inside the process. install() registers one handler per Java
 * static method; when native code calls one, the call is first kept in calls_ and then the
 * handler's own body runs, changing the device state held here, writing to the trace or giving an
 * answer. The other direction starts in videoShowed(), videoClosed() and enterBackground(), which
 * call native methods on a short-lived thread and wait for it. pump(), called once per frame,
 * moves whatever depends on time. All state is guarded by mutex_, which is not recursive and is
 * released before any trace record or native call.
 */
#include "testing/AndroidApp.h"

#include <algorithm>
#include <thread>

#include "base/Trace.h"
#include "time/Clock.h"
#include "time/Random.h"

namespace pf::testing {

using jni::JavaValue;

namespace {
// JNI type descriptor of java.lang.String, from which the signatures below are put together: "(" +
// S(kS) + ")V" is a void method that takes one string.
constexpr const char* kS = "Ljava/lang/String;";

// Gives a std::string so that several descriptors can be chained with +, which two plain char
// pointers do not allow.
std::string S(std::string_view rest) {
    return std::string(rest);
}

// Puts one blank between neighbouring arguments and none at the ends: three arguments give two
// blanks, an empty list gives an empty string.
std::string join(const std::vector<JavaValue>& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += " ";
        out += args[i].text();
    }
    return out;
}

void trace(const std::string& channel, const std::string& text) {
    Trace::instance().record(channel, text);
}
}  // namespace

AndroidApp& AndroidApp::instance() {
    // Allocated once and not deleted, so the registered handlers, which capture this, keep a valid
    // object until the process ends.
    static AndroidApp* a = new AndroidApp();
    return *a;
}

// Blocks until fn has finished, so the caller must not hold a lock that fn may need. For this
// class that means mutex_: native code run by fn can call back into a handler that locks it, and
// the join would then wait forever.
void AndroidApp::runOnJavaThread(const std::function<void()>& fn) {
    std::thread t(fn);
    t.join();
}

// The lock ends with this method, so the handler body that runs next can take mutex_ itself.
void AndroidApp::record(const std::string& cls, const std::string& method, const std::string& sig,
                        const std::vector<JavaValue>& args) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(JavaCall{cls, method, sig, args});
}

// Wraps fn so that each call is recorded before fn runs. The closure holds its own copies of the
// names and of fn, because it outlives the strings passed in.
void AndroidApp::handle(const std::string& cls, const std::string& method, const std::string& sig,
                        std::function<JavaValue(const std::vector<JavaValue>&)> fn) {
    jni::registerStaticMethod(cls, method, sig, [this, cls, method, sig, fn](const std::vector<JavaValue>& args) {
        // The house-ad key never reaches a record.
        if (cls == "HouseAd" && method == "initInterstitial" && args.size() == 2) {
            std::vector<JavaValue> masked = args;
            // The mask has as many asterisks as the key has characters. Only the copy is changed;
            // fn below still receives the real arguments.
            masked[1] = JavaValue::ofString(std::string(args[1].s.size(), '*'));
            record(cls, method, sig, masked);
        } else {
            record(cls, method, sig, args);
        }
        return fn(args);
    });
    // Remembered as "cls|method|sig" so that uninstall() can take back exactly what was registered
    // here.
    std::lock_guard<std::mutex> lock(mutex_);
    registered_.push_back(cls + "|" + method + "|" + sig);
}

// Removing the old handlers first lets this run repeatedly without registered_ collecting
// duplicates. The handlers capture by value whatever they need from this function, since they are
// called long after it has returned.
void AndroidApp::install() {
    uninstall();
    reset();
    const std::string s1 = "(" + S(kS) + ")V";
    auto v = [] { return JavaValue::ofVoid(); };

    // AdMob.
    for (const char* m : {"initBanner", "initInterstitial", "initRectangle", "initMovieReward"})
        handle("AdMob", m, s1, [m, v](const std::vector<JavaValue>& a) {
            // m points to a string literal, which lives as long as the program, so the handler can
            // keep the bare pointer.
            trace("ad.init", std::string(m) + " " + a[0].s);
            return v();
        });
    // Makes the handler for either direction: the flag is fixed when the handler is built, not
    // when it is called. The inner block ends the lock before trace() runs. place and rect below
    // follow the same pattern.
    auto banner = [this, v](bool shown) {
        return [this, v, shown](const std::vector<JavaValue>&) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                bannerShown_ = shown;
            }
            trace("ad.banner", shown ? "show" : "hide");
            return v();
        };
    };
    handle("AdMob", "showBanner", "()V", banner(true));
    handle("AdMob", "hideBanner", "()V", banner(false));
    auto place = [this, v](int pos) {
        return [this, v, pos](const std::vector<JavaValue>&) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                bannerPosition_ = pos;
            }
            trace("ad.banner", pos == 1 ? "top" : "bottom");
            return v();
        };
    };
    handle("AdMob", "setBannerTop", "()V", place(1));
    handle("AdMob", "setBannerBottom", "()V", place(2));
    handle("AdMob", "showInterstitial", "()V", [v](const std::vector<JavaValue>&) {
        trace("ad.interstitial", "show");
        return v();
    });
    auto rect = [this, v](bool shown) {
        return [this, v, shown](const std::vector<JavaValue>&) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                rectangleShown_ = shown;
            }
            trace("ad.rectangle", shown ? "show" : "hide");
            return v();
        };
    };
    handle("AdMob", "showRectangle", "()V", rect(true));
    handle("AdMob", "hideRectangle", "()V", rect(false));
    handle("AdMob", "setRectangleBottomMargin", "(F)V", [v](const std::vector<JavaValue>& a) {
        trace("ad.rectangle", "margin " + a[0].text());
        return v();
    });
    handle("AdMob", "loadMovieReward", "()V", [v](const std::vector<JavaValue>&) {
        trace("ad.video", "load");
        return v();
    });
    // Starts a video and uses up the scripted outcome: nextVideo_ falls back to Watched, so after
    // scriptVideo(ClosedEarly) the first video closes early and the second is watched to the end.
    // The native callbacks come later, from pump() or finishVideo().
    handle("AdMob", "showMovieReward", "()V", [this, v](const std::vector<JavaValue>&) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            videoPending_ = true;
            videoShowed_ = false;
            videoOutcome_ = nextVideo_;
            nextVideo_ = VideoOutcome::Watched;
            videoStart_ = Clock::instance().uptime();
        }
        trace("ad.video", "show");
        return v();
    });
    handle("AdMob", "isMovieAvailable", "()Z", [this](const std::vector<JavaValue>&) {
        std::lock_guard<std::mutex> lock(mutex_);
        return JavaValue::ofBool(movieAvailable_);
    });

    // HouseAd.
    handle("HouseAd", "initInterstitial", "(" + S(kS) + S(kS) + ")V", [this, v](const std::vector<JavaValue>& a) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            houseKey_ = a[1].s;
        }
        // Shows only the length of the key, eight characters as eight asterisks; houseKey_ keeps
        // the real text for houseAdKey().
        trace("ad.house", "init " + a[0].s + " key=" + std::string(a[1].s.size(), '*'));
        return v();
    });
    handle("HouseAd", "showInterstitial", "()V", [v](const std::vector<JavaValue>&) {
        trace("ad.house", "show");
        return v();
    });
    handle("HouseAd", "cancelInterstitial", "()V", [v](const std::vector<JavaValue>&) {
        trace("ad.house", "cancel");
        return v();
    });

    // GoogleAnalytics.
    handle("GoogleAnalytics", "setup", s1, [v](const std::vector<JavaValue>& a) {
        trace("analytics.setup", a[0].s);
        return v();
    });
    handle("GoogleAnalytics", "trackView", s1, [v](const std::vector<JavaValue>& a) {
        trace("analytics.view", a[0].s);
        return v();
    });
    handle("GoogleAnalytics", "trackEvent", "(" + S(kS) + S(kS) + S(kS) + "I)V", [v](const std::vector<JavaValue>& a) {
        trace("analytics.event", join(a));
        return v();
    });

    // GameActivity.
    handle("GameActivity", "launchBrowser_NativeLauncher", s1, [v](const std::vector<JavaValue>& a) {
        trace("browser.open", a[0].s);
        return v();
    });
    // The identifier comes from Random, not from the device.
    handle("GameActivity", "createUUID_NativeLauncher", "()" + S(kS),
           [](const std::vector<JavaValue>&) { return JavaValue::ofString(Random::uuid4()); });
    handle("GameActivity", "sendAdBrixPurchase_NativeLauncher", "(" + S(kS) + S(kS) + S(kS) + "DDI" + S(kS) + ")V",
           [v](const std::vector<JavaValue>& a) {
               trace("attribution.purchase", join(a));
               return v();
           });
    handle("GameActivity", "addPushData_NativeLauncher", "(II" + S(kS) + ")V",
           [this, v](const std::vector<JavaValue>& a) {
               ScheduledNotification n;
               n.id = a[0].i;
               n.delay = a[1].i;
               n.text = a[2].s;
               // The delay becomes a fixed point on the wall clock: at wall second 1000 a delay of
               // 60 gives 1060. Moving the wall clock forward is therefore enough to make it due.
               n.fireAt = Clock::instance().wallSeconds() + n.delay;
               {
                   std::lock_guard<std::mutex> lock(mutex_);
                   notifications_.push_back(n);
               }
               trace("notify.schedule",
                     "id=" + std::to_string(n.id) + " delay=" + std::to_string(n.delay) + " text=" + n.text);
               return v();
           });

    // Share.
    handle("Share", "twitter", "(" + S(kS) + S(kS) + S(kS) + ")V", [v](const std::vector<JavaValue>& a) {
        trace("share.twitter", join(a));
        return v();
    });
    handle("Share", "facebook", "(" + S(kS) + S(kS) + ")V", [v](const std::vector<JavaValue>& a) {
        trace("share.facebook", join(a));
        return v();
    });
}

void AndroidApp::uninstall() {
    std::vector<std::string> regs;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out under the lock and worked on after it, so the bridge is not called while
        // mutex_ is held. A second uninstall() finds an empty list and does nothing.
        regs.swap(registered_);
    }
    for (const std::string& r : regs) {
        // Splits at the first two bars: in "AdMob|showBanner|()V" they are at 5 and 16, which
        // gives "AdMob", "showBanner" and "()V".
        size_t a = r.find('|'), b = r.find('|', a + 1);
        jni::unregisterStaticMethod(r.substr(0, a), r.substr(a + 1, b - a - 1), r.substr(b + 1));
    }
}

// Leaves registered_ alone, as uninstall() still needs it. videoOutcome_ and videoStart_ are not
// cleared either: they are read for effect only while videoPending_ is set, and showMovieReward
// sets all three together.
void AndroidApp::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    bannerShown_ = false;
    bannerPosition_ = 0;
    rectangleShown_ = false;
    movieAvailable_ = true;
    nextVideo_ = VideoOutcome::Watched;
    videoPending_ = false;
    videoShowed_ = false;
    houseKey_.clear();
    background_ = false;
    notifications_.clear();
}

// Returns a copy, so the caller can walk it while other threads go on recording.
std::vector<JavaCall> AndroidApp::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<std::string> AndroidApp::callNames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const JavaCall& c : calls_) out.push_back(c.name());
    return out;
}

void AndroidApp::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

bool AndroidApp::bannerShown() const {
    std::lock_guard<std::mutex> l(mutex_);
    return bannerShown_;
}
int AndroidApp::bannerPosition() const {
    std::lock_guard<std::mutex> l(mutex_);
    return bannerPosition_;
}
bool AndroidApp::rectangleShown() const {
    std::lock_guard<std::mutex> l(mutex_);
    return rectangleShown_;
}
bool AndroidApp::videoPending() const {
    std::lock_guard<std::mutex> l(mutex_);
    return videoPending_;
}
std::string AndroidApp::houseAdKey() const {
    std::lock_guard<std::mutex> l(mutex_);
    return houseKey_;
}

bool AndroidApp::movieAvailable() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return movieAvailable_;
}

void AndroidApp::setMovieAvailable(bool available) {
    std::lock_guard<std::mutex> lock(mutex_);
    movieAvailable_ = available;
}

void AndroidApp::scriptVideo(VideoOutcome outcome) {
    std::lock_guard<std::mutex> lock(mutex_);
    nextVideo_ = outcome;
}

// Call without mutex_ held, like videoClosed(): both wait for native code that may come back
// through a handler.
void AndroidApp::videoShowed() {
    trace("ad.video", "showed");
    runOnJavaThread([] { jni::callNative("AdMob", "OnMovieRewardShowed", "()V"); });
}

void AndroidApp::videoClosed(bool rewarded) {
    trace("ad.video", rewarded ? "closed rewarded" : "closed unrewarded");
    runOnJavaThread([rewarded] {
        // The reward flag is delivered before the closed callback and on the same thread, so
        // whatever handles the closing already has this video's result.
        jni::callNative("AdMob", "setRewarded", "(Z)V", {JavaValue::ofBool(rewarded)});
        jni::callNative("AdMob", "OnMovieRewardClosed", "()V");
    });
}

// Reads and updates the video's state in one locked section, then makes the callbacks from the
// local copies. A video that pump() has already shown gets only its closing.
void AndroidApp::finishVideo() {
    bool pending, showed;
    VideoOutcome outcome;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending = videoPending_;
        showed = videoShowed_;
        outcome = videoOutcome_;
        videoShowed_ = true;
        // A video that never closes stays pending until reset() or the next showMovieReward;
        // calling this again for it makes no further callback.
        if (outcome != VideoOutcome::NeverClosed) videoPending_ = false;
    }
    if (!pending) return;
    if (!showed) videoShowed();
    if (outcome != VideoOutcome::NeverClosed) videoClosed(outcome == VideoOutcome::Watched);
}

// Drops the notifications that have not fired before native code is asked for a new schedule. The
// other order would delete the entries that addPushData_NativeLauncher had just added.
void AndroidApp::enterBackground() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        background_ = true;
        notifications_.erase(std::remove_if(notifications_.begin(), notifications_.end(),
                                            [](const ScheduledNotification& n) { return !n.fired; }),
                             notifications_.end());
    }
    trace("notify.cancel", "pending");
    runOnJavaThread([] { jni::callNative("GameActivity", "doSetPushData", "()V"); });
}

void AndroidApp::enterForeground() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        background_ = false;
        notifications_.clear();
    }
    trace("notify.cancel", "all");
}

std::vector<ScheduledNotification> AndroidApp::notifications() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return notifications_;
}

// Decides everything under the lock and acts after it. The flags change before the callbacks run,
// so the same video is not shown or closed a second time.
void AndroidApp::pump() {
    const double now = Clock::instance().uptime();
    bool show = false, close = false, rewarded = false;
    std::vector<ScheduledNotification> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (videoPending_) {
            if (!videoShowed_ && now >= videoStart_ + 0.5) {
                videoShowed_ = true;
                show = true;
            }
            // Counted from the start of the video, not from its showing: a video started at uptime
            // 10 shows at 10.5 and closes at 25, or at 15 when closed early.
            const double closeAt = videoOutcome_ == VideoOutcome::ClosedEarly ? 5.0 : 15.0;
            if (videoOutcome_ != VideoOutcome::NeverClosed && now >= videoStart_ + closeAt) {
                videoPending_ = false;
                close = true;
                rewarded = videoOutcome_ == VideoOutcome::Watched;
            }
        }
        if (background_) {
            const int64_t wall = Clock::instance().wallSeconds();
            for (ScheduledNotification& n : notifications_)
                if (!n.fired && wall >= n.fireAt) {
                    // Marked on the stored entry so that it fires once; due gets a copy, which
                    // stays usable after the lock is gone.
                    n.fired = true;
                    due.push_back(n);
                }
        }
    }
    // When one long jump of the clock passes both times, showing still comes before closing.
    if (show) videoShowed();
    if (close) videoClosed(rewarded);
    for (const ScheduledNotification& n : due) trace("notify.fire", "id=" + std::to_string(n.id) + " text=" + n.text);
}

}  // namespace pf::testing
