/*
 * Checks the ground layer that the rest leans on: a variant value, reference-counted objects with
 * a release pool, log capture and the trace. The value tests work on local data alone, while the
 * object tests count destructor runs through an int on the test's stack and move the pool along by
 * draining it themselves. The log and trace tests share one process-wide trace, so they look at
 * named channels or compare positions taken during the test. Records carry the frame and time
 * reached by the fixture's steps.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/Log.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "base/Value.h"
#include "support/PlatformFixture.h"

using namespace pf;

namespace {

class BaseTest : public testsupport::PlatformFixture {};

TEST_F(BaseTest, ValueConvertsLenientlyBetweenScalars) {
    struct Case {
        Value v;
        int i;
        double d;
        bool b;
        std::string s;
    };
    // Numbers out of range saturate instead of wrapping: 5000000000 read as an int gives INT_MAX,
    // and ~0ULL is already held as the largest int64_t, so its text is 9223372036854775807.
    // Fractions drop toward zero, so -2.75 gives -2. Text counts as false only when empty or "0"
    // here; "abc" is true although its number is 0.
    const Case cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(42), 42, 42.0, true, "42"},
        {Value(int64_t{5000000000}), INT_MAX, 5e9, true, "5000000000"},
        {Value(-2.75), -2, -2.75, true, "-2.75"},
        {Value(0.1), 0, 0.1, true, "0.1"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(size_t{7}), 7, 7.0, true, "7"},
        {Value(~0ULL), INT_MAX, 9223372036854775807.0, true, "9223372036854775807"},
        {Value("12"), 12, 12.0, true, "12"},
        {Value("3.9"), 3, 3.9, true, "3.9"},
        {Value("abc"), 0, 0.0, true, "abc"},
        {Value("0"), 0, 0.0, false, "0"},
        {Value(""), 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.v.toInt(), c.i);
        EXPECT_DOUBLE_EQ(c.v.toDouble(), c.d);
        EXPECT_EQ(c.v.toBool(), c.b);
        EXPECT_EQ(c.v.toString(), c.s);
    }
}

TEST_F(BaseTest, ValueContainersCompareDeeplyAndWrongKindAccessIsSafe) {
    Value a(ValueDict{{"list", Value(ValueList{Value(1), Value("x")})}, {"n", Value(2.5)}});
    Value b = a;
    EXPECT_EQ(a, b);
    // The copy must be independent at depth: pushing into the list nested in b may not show
    // through a.
    b.asDict()["list"].asList().push_back(Value(false));
    EXPECT_NE(a, b);
    EXPECT_NE(Value(1), Value(1.0));  // kinds stay apart
    const Value scalar(3);
    // Reading a scalar as a container through a const value gives an empty one and leaves the
    // scalar alone.
    EXPECT_TRUE(scalar.asList().empty());
    EXPECT_TRUE(scalar.asDict().empty());
    Value m(3);
    // Non-const access differs: it turns the value itself into a list, so the 3 is gone and the
    // push has somewhere to land.
    m.asList().push_back(Value(1));
    EXPECT_EQ(m.type(), Value::Type::List);
}

// Reports its own destruction by raising a counter it does not own, so the int must outlive the
// object.
class Probe : public RefCounted {
public:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_;
};

TEST_F(BaseTest, AutoReleasedObjectLivesUntilThePoolDrains) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    // The creating reference passes to the pool, so the count stays 1. The Ref below makes it 2,
    // the drain takes it back to 1, and the end of the Ref's scope destroys the object.
    p->autoRelease();
    EXPECT_EQ(deaths, 0);
    {
        Ref<Probe> keep(p);
        ReleasePool::drain();
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(p->refCount(), 1);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(BaseTest, RefListKeepsRemovedElementsAliveWhileHeld) {
    int deaths = 0;
    // The live count is kept per type name for the whole process, so the test compares against a
    // baseline. The text has to follow the class if it is renamed or moved to another namespace.
    const int baseline = RefCounted::liveCount("(anonymous namespace)::Probe");
    RefList<Probe> list;
    for (int i = 0; i < 3; ++i) {
        auto* p = new Probe(&deaths);
        list.pushBack(p);
        p->release();  // the list holds the only reference
    }
    EXPECT_EQ(RefCounted::liveCount("(anonymous namespace)::Probe"), baseline + 3);
    Probe* first = list.front();
    EXPECT_EQ(list.indexOf(list.back()), 2);
    // Copying the list takes one more reference on each of the three elements, which is why
    // erasing from one list destroys nothing yet.
    RefList<Probe> copy = list;
    EXPECT_TRUE(list.erase(first));
    EXPECT_FALSE(list.erase(first));
    EXPECT_EQ(deaths, 0);  // the copy still holds it
    copy.clear();
    EXPECT_EQ(deaths, 1);
    // The list's reference goes to the pool instead of being dropped, so the returned pointer is
    // usable until the drain.
    Probe* popped = list.popBack();  // alive until the end of the step
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(popped->refCount(), 1);
    ReleasePool::drain();
    EXPECT_EQ(deaths, 2);
    list.clear();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(RefCounted::liveCount("(anonymous namespace)::Probe"), baseline);
}

TEST_F(BaseTest, LogCaptureAndTraceSeeLinesInOrder) {
    {
        LogCapture cap;
        log(LogLevel::Info, "Tag", "hello");
        warn("thing", "went wrong");
        EXPECT_TRUE(cap.contains("INFO Tag: hello"));
        EXPECT_TRUE(cap.contains("WARN thing: went wrong"));
        EXPECT_EQ(cap.lines().size(), 2u);
    }
    auto warns = Trace::instance().channel("warn.");
    ASSERT_EQ(warns.size(), 1u);
    EXPECT_EQ(warns[0].channel, "warn.thing");
    EXPECT_EQ(warns[0].text, "went wrong");
    // Three steps of 1/60 s make the 0.05 s expected below.
    step(3);
    Trace::instance().record("sound.effect", "click.mp3");
    auto rec = Trace::instance().records().back();
    EXPECT_EQ(rec.frame, 3u);
    EXPECT_NEAR(rec.time, 0.05, 1e-9);
}

TEST_F(BaseTest, ATraceThatKeepsNothingStillAnswersTheQuestionsWatched) {
    // An hour of battle records about 17 MB; with keeping off the records reach the sink and
    // go, and what stays is the same after a thousand records as after a hundred thousand.
    Trace& t = Trace::instance();
    t.record("keep.before", "launch");
    t.watch("keep.before");  // kept already: counts
    t.watch("keep.kill", "diamonds=3");
    t.watch("keep.never");
    size_t printed = 0;
    t.setSink([&](const TraceRecord&) { ++printed; });
    t.setKeeping(false);
    const size_t start = t.size();
    size_t window = 0, kept = 0;
    for (int n : {1000, 100000}) {
        for (int i = 0; i < n; ++i) t.record("keep.frame", "battle.attack ball=" + std::to_string(i));
        kept = t.records().size() + t.channel("keep.").size();
        EXPECT_EQ(kept, 0u) << n;
        if (n == 1000) {
            // The size counts records ever made, not those held, so it works as a position even
            // while the list stays empty.
            window = t.size();  // a repeat block opens here
            size_t from = window;
            EXPECT_FALSE(t.hasSince(from, "keep.kill", "diamonds=3"));
            t.record("keep.kill", "id=4 diamonds=3");
        }
    }
    // The sink refers to a local counter and must go before that local does. It saw 1000 + 100000
    // frame records and one kill, 101001 in all; "keep.before" came before it was set.
    t.setSink(nullptr);
    EXPECT_EQ(printed, 101001u);
    EXPECT_EQ(t.size(), start + 101001u);
    EXPECT_TRUE(t.has("keep.before"));
    EXPECT_TRUE(t.has("keep.kill", "diamonds=3"));
    EXPECT_FALSE(t.has("keep.never"));
    size_t from = window;
    EXPECT_TRUE(t.hasSince(from, "keep.kill", "diamonds=3"));
    size_t late = t.size();
    EXPECT_FALSE(t.hasSince(late, "keep.kill", "diamonds=3"));  // the record came before the window
    EXPECT_EQ(late, t.size());
    t.setKeeping(true);
    t.record("keep.after", "x");
    // Switching keeping off also emptied what was held, so only the newest record is here.
    EXPECT_EQ(t.records().size(), 1u);
}

}  // namespace
