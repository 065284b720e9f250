#include <gtest/gtest.h>

#include "SDK/JniBridge.h"
#include "SDK/NativeLauncher.h"
#include "ServicesTest.h"
#include "android/Jni.h"
#include "base/Log.h"

using pf::jni::JavaValue;
using pf::jni::Kind;
using pf::jni::Signature;

TEST(JniSignature, ParsesWhatTheBridgeCarriesAndRejectsTheRest) {
    struct Case {
        const char* sig;
        bool ok;
        std::vector<Kind> params;
        Kind result;
    };
    // The rejected rows are an empty text, a missing result, void as a parameter, a long, a class
    // other than String, a String without its semicolon, trailing text and a missing opening
    // parenthesis.
    const Case cases[] = {
        {"()V", true, {}, Kind::Void},
        {"()Z", true, {}, Kind::Bool},
        {"()Ljava/lang/String;", true, {}, Kind::String},
        {"(IILjava/lang/String;)V", true, {Kind::Int, Kind::Int, Kind::String}, Kind::Void},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;DDILjava/lang/String;)V",
         true,
         {Kind::String, Kind::String, Kind::String, Kind::Double, Kind::Double, Kind::Int, Kind::String},
         Kind::Void},
        {"(F)V", true, {Kind::Float}, Kind::Void},
        {"(Z)V", true, {Kind::Bool}, Kind::Void},
        {"", false, {}, Kind::Void},
        {"()", false, {}, Kind::Void},
        {"(V)V", false, {}, Kind::Void},
        {"(J)V", false, {}, Kind::Void},
        {"(Ljava/lang/Object;)V", false, {}, Kind::Void},
        {"(Ljava/lang/String)V", false, {}, Kind::Void},
        {"()VV", false, {}, Kind::Void},
        {"I)V", false, {}, Kind::Void},
    };
    for (const Case& c : cases) {
        auto s = Signature::parse(c.sig);
        ASSERT_EQ(s.has_value(), c.ok) << c.sig;
        // A rejected signature holds no value, so s may not be dereferenced below.
        if (!c.ok) continue;
        EXPECT_EQ(s->params, c.params) << c.sig;
        EXPECT_EQ(s->result, c.result) << c.sig;
    }
}

class JniBridgeTest : public ServicesTest {};

TEST_F(JniBridgeTest, MissingMethodIsASilentNoOpThatTheTraceShows) {
    // Without its class, createUUID has no Java method to reach and must fall back to an empty
    // text.
    pf::jni::unregisterClass("GameActivity");
    pf::LogCapture log;
    EXPECT_EQ(NativeLauncher::createUUID(), "");
    EXPECT_FALSE(SDK::JniBridge::callBool("AdMob", "noSuchMethod", "()Z"));
    SDK::JniBridge::callVoid("Nowhere", "x", "(I)V", {3});
    auto missing = traced("jni.missing");
    // One entry for each of the three calls, whether the class or just the method is absent.
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0], "jni.missing GameActivity.createUUID_NativeLauncher ()Ljava/lang/String;");
    EXPECT_TRUE(pf::Trace::instance().channel("warn.").empty());
    EXPECT_EQ(pf::jni::liveLocalRefs(), 0);
}

TEST_F(JniBridgeTest, ArgumentsThatDoNotMatchTheSignatureNeverReachJava) {
    int calls = 0;
    pf::jni::registerStaticMethod("T", "m", "(ILjava/lang/String;)V", [&](const std::vector<JavaValue>&) {
        ++calls;
        return JavaValue::ofVoid();
    });
    SDK::JniBridge::callVoid("T", "m", "(ILjava/lang/String;)V", {1});                     // too few
    SDK::JniBridge::callVoid("T", "m", "(ILjava/lang/String;)V", {1, "a", 2});             // too many
    SDK::JniBridge::callVoid("T", "m", "(ILjava/lang/String;)V", {"a", 1});                // swapped
    SDK::JniBridge::callVoid("T", "m", "(ILjava/lang/String;)V", {1.5, "a"});              // double for int
    EXPECT_FALSE(SDK::JniBridge::callBool("T", "m", "(ILjava/lang/String;)V", {1, "a"}));  // result kind
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pf::Trace::instance().channel("warn.jni_").size(), 5u);
    SDK::JniBridge::callVoid("T", "m", "(ILjava/lang/String;)V", {1, "a"});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pf::jni::liveLocalRefs(), 0);
    pf::jni::unregisterClass("T");
}

TEST_F(JniBridgeTest, TextsArriveAsUtf8AndStringResultsComeBack) {
    std::string seen;
    pf::jni::registerStaticMethod("T", "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                                  [&](const std::vector<JavaValue>& a) {
                                      seen = a[0].s;
                                      return JavaValue::ofString(a[0].s + "!");
                                  });
    // The text is outside ASCII on purpose: it must survive the way into the handler and the way
    // back with the mark added.
    EXPECT_EQ(SDK::JniBridge::callString("T", "echo", "(Ljava/lang/String;)Ljava/lang/String;", {"生命"}), "生命!");
    EXPECT_EQ(seen, "生命");
    EXPECT_EQ(pf::jni::liveLocalRefs(), 0);
    pf::jni::unregisterClass("T");
}

TEST_F(JniBridgeTest, NativesAreCheckedAgainstTheirSignature) {
    int got = -1;
    ASSERT_TRUE(pf::jni::registerNative("T", "n", "(I)V", [&](const std::vector<JavaValue>& a) { got = a[0].i; }));
    // A native handler returns nothing, so a signature with a bool result is refused at
    // registration.
    EXPECT_FALSE(pf::jni::registerNative("T", "bad", "()Z", [](const std::vector<JavaValue>&) {}));
    EXPECT_FALSE(pf::jni::callNative("T", "n", "(I)V", {}));
    // A bool is not converted to the int that the signature asks for.
    EXPECT_FALSE(pf::jni::callNative("T", "n", "(I)V", {JavaValue::ofBool(true)}));
    EXPECT_FALSE(pf::jni::callNative("T", "absent", "()V"));
    // Still the starting value, so none of the refused calls ran the handler.
    EXPECT_EQ(got, -1);
    EXPECT_TRUE(pf::jni::callNative("T", "n", "(I)V", {JavaValue::ofInt(7)}));
    EXPECT_EQ(got, 7);
    pf::jni::unregisterNative("T", "n", "(I)V");
}
