/*
 * Runs static Java methods named by class, method and signature, taking arguments as Param values.
 * The call functions share one path: look the method up, build an Args from the params, make the
 * call, and let the Args destructor delete the strings it created. callString also converts and
 * releases the Java string it gets back.
 */
#include "SDK/JniBridge.h"

#include "android/Jni.h"

namespace SDK::JniBridge {

namespace {

// Holds the Java strings of one call and releases them however the call ends.
class Args {
public:
    explicit Args(const std::vector<Param>& params) {
        for (const Param& p : params) {
            switch (p.kind()) {
                case Param::Kind::Int:
                    args_.emplace_back(p.i());
                    break;
                case Param::Kind::Bool:
                    args_.emplace_back(p.z());
                    break;
                case Param::Kind::Float:
                    args_.emplace_back(p.f());
                    break;
                case Param::Kind::Double:
                    args_.emplace_back(p.d());
                    break;
                // Text is the one kind that creates a Java object, so its reference is stored
                // twice: in args_ for the call, in strings_ for the release.
                case Param::Kind::Text: {
                    pf::jni::jstring s = pf::jni::newStringUTF(p.s());
                    strings_.push_back(s);
                    args_.emplace_back(s);
                    break;
                }
            }
        }
    }
    ~Args() {
        for (pf::jni::jstring s : strings_) pf::jni::deleteLocalRef(s);
    }
    // A copy would hold the same references and delete them a second time.
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;
    const std::vector<pf::jni::Arg>& get() const { return args_; }

private:
    std::vector<pf::jni::Arg> args_;
    std::vector<pf::jni::jstring> strings_;
};

}  // namespace

void callVoid(const char* cls, const char* method, const char* sig, const std::vector<Param>& params) {
    auto m = pf::jni::findStaticMethod(cls, method, sig);
    if (!m) return;
    // Built after the lookup, so a missing method creates no Java strings; it must outlive the
    // call that uses them.
    Args args(params);
    m->callVoid(args.get());
}

bool callBool(const char* cls, const char* method, const char* sig, const std::vector<Param>& params) {
    auto m = pf::jni::findStaticMethod(cls, method, sig);
    if (!m) return false;
    Args args(params);
    return m->callBool(args.get());
}

std::string callString(const char* cls, const char* method, const char* sig, const std::vector<Param>& params) {
    auto m = pf::jni::findStaticMethod(cls, method, sig);
    if (!m) return "";
    Args args(params);
    pf::jni::jstring r = m->callString(args.get());
    // Converted before the release, because the reference is invalid afterwards.
    std::string out = pf::jni::toUtf8(r);
    pf::jni::deleteLocalRef(r);
    return out;
}

}  // namespace SDK::JniBridge
