// The bridge to the device's Java side: static Java methods looked up by
// (class, method, signature) at the moment of the call, and the native methods
// the Java side calls back. On this machine the "Java side" is whatever
// registers handlers here (testing::AndroidApp in tests and the runner).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf::jni {

// The value kinds a signature may carry: V (return only), I, Z, F, D and
// Ljava/lang/String;.
enum class Kind { Void, Int, Bool, Float, Double, String };

// A Java string made from UTF-8; a local reference the caller releases with
// deleteLocalRef. Opaque to the game.
struct LocalString;
using jstring = LocalString*;

jstring newStringUTF(const std::string& utf8);
std::string toUtf8(jstring s);   // "" for null
void deleteLocalRef(jstring s);  // null is fine
int liveLocalRefs();             // tests: references not yet released

// One argument of a call into Java. Texts must be Java strings: a bare C string
// would silently become a boolean, so those constructors are deleted.
class Arg {
public:
    Arg(int v) : kind_(Kind::Int), i_(v) {}
    Arg(bool v) : kind_(Kind::Bool), z_(v) {}
    Arg(float v) : kind_(Kind::Float), f_(v) {}
    Arg(double v) : kind_(Kind::Double), d_(v) {}
    Arg(jstring v) : kind_(Kind::String), s_(v) {}
    Arg(const char*) = delete;
    Arg(const std::string&) = delete;

    Kind kind() const { return kind_; }
    int asInt() const { return i_; }
    bool asBool() const { return z_; }
    float asFloat() const { return f_; }
    double asDouble() const { return d_; }
    jstring asString() const { return s_; }

private:
    Kind kind_;
    int i_ = 0;
    bool z_ = false;
    float f_ = 0.f;
    double d_ = 0.0;
    jstring s_ = nullptr;
};

// A value as the Java side sees it (texts already decoded to UTF-8).
struct JavaValue {
    Kind kind = Kind::Void;
    int i = 0;
    bool z = false;
    float f = 0.f;
    double d = 0.0;
    std::string s;

    static JavaValue ofVoid() { return {}; }
    static JavaValue ofInt(int v) {
        JavaValue j;
        j.kind = Kind::Int;
        j.i = v;
        return j;
    }
    static JavaValue ofBool(bool v) {
        JavaValue j;
        j.kind = Kind::Bool;
        j.z = v;
        return j;
    }
    static JavaValue ofFloat(float v) {
        JavaValue j;
        j.kind = Kind::Float;
        j.f = v;
        return j;
    }
    static JavaValue ofDouble(double v) {
        JavaValue j;
        j.kind = Kind::Double;
        j.d = v;
        return j;
    }
    static JavaValue ofString(std::string v) {
        JavaValue j;
        j.kind = Kind::String;
        j.s = std::move(v);
        return j;
    }
    std::string text() const;  // for records: 3, true, 1.5, "abc"
};

// A parsed JNI signature such as "(IILjava/lang/String;)V".
struct Signature {
    std::vector<Kind> params;
    Kind result = Kind::Void;
    static std::optional<Signature> parse(const std::string& sig);
};

using JavaHandler = std::function<JavaValue(const std::vector<JavaValue>& args)>;
using NativeHandler = std::function<void(const std::vector<JavaValue>& args)>;

// A looked-up static Java method. Calls run synchronously on the calling
// thread; arguments that do not match the signature make the call a no-op
// with a warning (on a device it would abort the process).
class StaticMethod {
public:
    const std::string& className() const { return cls_; }
    const std::string& name() const { return name_; }
    const std::string& signature() const { return sig_; }

    void callVoid(const std::vector<Arg>& args = {}) const;
    bool callBool(const std::vector<Arg>& args = {}) const;       // false on a mismatch
    jstring callString(const std::vector<Arg>& args = {}) const;  // a new local ref, or null

private:
    friend std::optional<StaticMethod> findStaticMethod(const std::string&, const std::string&, const std::string&);
    bool invoke(const std::vector<Arg>& args, Kind wanted, JavaValue& out) const;

    std::string cls_, name_, sig_;
    Signature parsed_;
    std::shared_ptr<const JavaHandler> handler_;
};

// The game's side. A miss is silent for the caller; it is recorded in the
// trace ("jni.missing") and the debug log.
std::optional<StaticMethod> findStaticMethod(const std::string& cls, const std::string& name, const std::string& sig);

// Natives the Java side may call, from any thread.
bool registerNative(const std::string& cls, const std::string& name, const std::string& sig, NativeHandler fn);
void unregisterNative(const std::string& cls, const std::string& name, const std::string& sig);

// The Java side's view. registerStaticMethod returns false (and warns) for a
// signature the bridge cannot carry.
bool registerStaticMethod(const std::string& cls, const std::string& name, const std::string& sig, JavaHandler fn);
void unregisterStaticMethod(const std::string& cls, const std::string& name, const std::string& sig);
void unregisterClass(const std::string& cls);
void clearStaticMethods();
// Calls a native the game registered. False (with a warning) when none is
// registered or the arguments do not match its signature.
bool callNative(const std::string& cls, const std::string& name, const std::string& sig,
                const std::vector<JavaValue>& args = {});

// The most common signatures, spelled once.
namespace sig {
inline constexpr const char* kVoid = "()V";
inline constexpr const char* kString = "(Ljava/lang/String;)V";
inline constexpr const char* kStringString = "(Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kReturnsBool = "()Z";
inline constexpr const char* kReturnsString = "()Ljava/lang/String;";
}  // namespace sig

}  // namespace pf::jni
