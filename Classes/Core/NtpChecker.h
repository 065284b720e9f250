#pragma once
// Checks the device clock against a web server's "Date" header before the
// game trusts its timers. Each check is independent; its callback runs once,
// later, on the main thread.

#include <cstdint>
#include <functional>
#include <string>

#include "Template/TemplateSingleton.h"

class NtpChecker : public Singleton<NtpChecker> {
public:
    enum class NtpResult {
        NoDate = 0,    // no usable date line
        Ok = 1,        // within 299 seconds
        Mismatch = 2,  // further apart
        Failed = 3,    // no 200 response
    };

    void check(const std::function<void(NtpResult)>& callback);

    // The decision on one response, apart from the network.
    static NtpResult evaluate(long code, const std::string& headers, int64_t deviceSeconds);

private:
    friend class Singleton<NtpChecker>;
    NtpChecker() = default;
};
