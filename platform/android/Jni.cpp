#include "android/Jni.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>

#include "base/Log.h"
#include "base/Trace.h"

namespace pf::jni {

// The heap object behind a jstring: newStringUTF allocates it and deleteLocalRef frees it.
struct LocalString {
    std::string utf8;
};

namespace {

// Relaxed ordering is enough because the count is just a number; no other data is published
// through it.
std::atomic<int> g_liveRefs{0};

using Key = std::tuple<std::string, std::string, std::string>;

// Entries in methods fill java and entries in natives fill native; the other pointer stays null.
// Shared ownership lets a call in progress keep its handler while the entry is erased or replaced.
struct Entry {
    Signature sig;
    std::shared_ptr<const JavaHandler> java;
    std::shared_ptr<const NativeHandler> native;
};

// One mutex guards both maps. The signature is part of the key, so overloads of one name live side
// by side.
struct Registry {
    std::mutex mutex;
    std::map<Key, Entry> methods;
    std::map<Key, Entry> natives;
};

Registry& registry() {
    static Registry* r = new Registry();  // outlives every static user
    return *r;
}

std::string describe(const std::string& cls, const std::string& name, const std::string& sig) {
    return cls + "." + name + " " + sig;
}

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Void:
            return "V";
        case Kind::Int:
            return "I";
        case Kind::Bool:
            return "Z";
        case Kind::Float:
            return "F";
        case Kind::Double:
            return "D";
        case Kind::String:
            return "Ljava/lang/String;";
    }
    return "?";
}

// Kinds must be equal one by one with no widening: an Int given for a Float parameter is a
// mismatch.
bool argsMatch(const std::vector<Kind>& params, const std::vector<JavaValue>& args) {
    if (params.size() != args.size()) return false;
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i] != args[i].kind) return false;
    return true;
}

}  // namespace

jstring newStringUTF(const std::string& utf8) {
    g_liveRefs.fetch_add(1, std::memory_order_relaxed);
    return new LocalString{utf8};
}

std::string toUtf8(jstring s) {
    return s ? s->utf8 : std::string();
}

void deleteLocalRef(jstring s) {
    if (!s) return;
    g_liveRefs.fetch_sub(1, std::memory_order_relaxed);
    delete s;
}

int liveLocalRefs() {
    return g_liveRefs.load(std::memory_order_relaxed);
}

std::string JavaValue::text() const {
    char buf[64];
    switch (kind) {
        case Kind::Void:
            return "void";
        case Kind::Int:
            return std::to_string(i);
        case Kind::Bool:
            return z ? "true" : "false";
        case Kind::Float:
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
            return buf;
        case Kind::Double:
            std::snprintf(buf, sizeof buf, "%g", d);
            return buf;
        case Kind::String:
            return "\"" + s + "\"";
    }
    return "?";
}

std::optional<Signature> Signature::parse(const std::string& sig) {
    static const std::string kStr = "Ljava/lang/String;";
    Signature out;
    size_t p = 0;
    if (sig.empty() || sig[p] != '(') return std::nullopt;
    ++p;
    auto one = [&](Kind& k, bool allowVoid) -> bool {
        if (p >= sig.size()) return false;
        switch (sig[p]) {
            case 'I':
                k = Kind::Int;
                ++p;
                return true;
            case 'Z':
                k = Kind::Bool;
                ++p;
                return true;
            case 'F':
                k = Kind::Float;
                ++p;
                return true;
            case 'D':
                k = Kind::Double;
                ++p;
                return true;
            case 'V':
                if (!allowVoid) return false;
                k = Kind::Void;
                ++p;
                return true;
            case 'L':
                if (sig.compare(p, kStr.size(), kStr) != 0) return false;
                k = Kind::String;
                p += kStr.size();
                return true;
            default:
                return false;
        }
    };
    while (p < sig.size() && sig[p] != ')') {
        Kind k;
        if (!one(k, false)) return std::nullopt;
        out.params.push_back(k);
    }
    if (p >= sig.size()) return std::nullopt;
    ++p;
    if (!one(out.result, true)) return std::nullopt;
    if (p != sig.size()) return std::nullopt;
    return out;
}

std::optional<StaticMethod> findStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    std::shared_ptr<const JavaHandler> handler;
    Signature parsed;
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.methods.find(Key{cls, name, sig});
        if (it != r.methods.end()) {
            handler = it->second.java;
            parsed = it->second.sig;
        }
    }
    if (!handler) {
        // The game treats a missing method as "feature not there"; keep a trace
        // so a typo in a name or signature is still visible.
        Trace::instance().record("jni.missing", describe(cls, name, sig));
        log(LogLevel::Debug, "jni", "no static method " + describe(cls, name, sig));
        return std::nullopt;
    }
    StaticMethod m;
    m.cls_ = cls;
    m.name_ = name;
    m.sig_ = sig;
    m.parsed_ = std::move(parsed);
    m.handler_ = std::move(handler);
    return m;
}

bool StaticMethod::invoke(const std::vector<Arg>& args, Kind wanted, JavaValue& out) const {
    const std::string who = describe(cls_, name_, sig_);
    if (parsed_.result != wanted) {
        warn("jni_result", who + " called expecting " + kindName(wanted));
        return false;
    }
    if (args.size() != parsed_.params.size()) {
        warn("jni_args", who + " given " + std::to_string(args.size()) + " arguments");
        return false;
    }
    std::vector<JavaValue> values;
    values.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].kind() != parsed_.params[i]) {
            warn("jni_args", who + " argument " + std::to_string(i + 1) + " is not " + kindName(parsed_.params[i]));
            return false;
        }
        switch (args[i].kind()) {
            case Kind::Int:
                values.push_back(JavaValue::ofInt(args[i].asInt()));
                break;
            case Kind::Bool:
                values.push_back(JavaValue::ofBool(args[i].asBool()));
                break;
            case Kind::Float:
                values.push_back(JavaValue::ofFloat(args[i].asFloat()));
                break;
            case Kind::Double:
                values.push_back(JavaValue::ofDouble(args[i].asDouble()));
                break;
            case Kind::String:
                if (!args[i].asString()) {
                    warn("jni_args", who + " argument " + std::to_string(i + 1) + " is a null string");
                    return false;
                }
                values.push_back(JavaValue::ofString(toUtf8(args[i].asString())));
                break;
            case Kind::Void:
                return false;
        }
    }
    // Only names reach the trace: arguments may carry keys the log must not see.
    Trace::instance().record("jni.call", who);
    out = (*handler_)(values);
    if (wanted != Kind::Void && out.kind != wanted) {
        warn("jni_result", who + " answered the wrong kind");
        return false;
    }
    return true;
}

void StaticMethod::callVoid(const std::vector<Arg>& args) const {
    JavaValue out;
    invoke(args, Kind::Void, out);
}

// A refused call and a genuine false look the same to the caller.
bool StaticMethod::callBool(const std::vector<Arg>& args) const {
    JavaValue out;
    return invoke(args, Kind::Bool, out) && out.z;
}

jstring StaticMethod::callString(const std::vector<Arg>& args) const {
    JavaValue out;
    if (!invoke(args, Kind::String, out)) return nullptr;
    return newStringUTF(out.s);
}

bool registerStaticMethod(const std::string& cls, const std::string& name, const std::string& sig, JavaHandler fn) {
    auto parsed = Signature::parse(sig);
    if (!parsed || !fn) {
        warn("jni_signature", describe(cls, name, sig));
        return false;
    }
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Entry& e = r.methods[Key{cls, name, sig}];
    e.sig = *parsed;
    e.java = std::make_shared<const JavaHandler>(std::move(fn));
    return true;
}

void unregisterStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.methods.erase(Key{cls, name, sig});
}

void unregisterClass(const std::string& cls) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto it = r.methods.begin(); it != r.methods.end();) {
        if (std::get<0>(it->first) == cls)
            it = r.methods.erase(it);
        else
            ++it;
    }
}

// Natives registered by the game stay in place.
void clearStaticMethods() {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.methods.clear();
}

bool registerNative(const std::string& cls, const std::string& name, const std::string& sig, NativeHandler fn) {
    auto parsed = Signature::parse(sig);
    if (!parsed || parsed->result != Kind::Void || !fn) {
        warn("jni_signature", "native " + describe(cls, name, sig));
        return false;
    }
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Entry& e = r.natives[Key{cls, name, sig}];
    e.sig = *parsed;
    e.native = std::make_shared<const NativeHandler>(std::move(fn));
    return true;
}

void unregisterNative(const std::string& cls, const std::string& name, const std::string& sig) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.natives.erase(Key{cls, name, sig});
}

// The handler is copied out so the lock can be released before it runs; the mutex is not
// recursive, and a native that registers or calls another would otherwise deadlock.
bool callNative(const std::string& cls, const std::string& name, const std::string& sig,
                const std::vector<JavaValue>& args) {
    std::shared_ptr<const NativeHandler> fn;
    Signature parsed;
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.natives.find(Key{cls, name, sig});
        if (it != r.natives.end()) {
            fn = it->second.native;
            parsed = it->second.sig;
        }
    }
    const std::string who = describe(cls, name, sig);
    if (!fn) {
        warn("jni_native_missing", who);
        return false;
    }
    if (!argsMatch(parsed.params, args)) {
        warn("jni_args", "native " + who);
        return false;
    }
    Trace::instance().record("jni.native", who);
    (*fn)(args);
    return true;
}

}  // namespace pf::jni
