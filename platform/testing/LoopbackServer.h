// LoopbackServer: the runner's offline stand-in for the game's servers. It serves a folder
// of files over plain HTTP on 127.0.0.1 (an ephemeral port) and answers a clock page, each
// answer stamped with a "Date" header from the time it is given (the virtual clock).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pf::testing {

enum class DateHeader { Normal, Missing, LowerCase };

class LoopbackServer final {
public:
    // root: the folder whose files are served by their relative path.
    explicit LoopbackServer(std::string root);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds and starts listening; false (with error()) when it cannot.
    bool start();
    void stop();
    bool isRunning() const { return running_; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;
    const std::string& error() const { return error_; }

    // The clock page's path (default "clock"); any file path is served from the folder.
    void setClockPath(const std::string& path);
    std::string clockUrl() const;

    // The instant the Date headers tell (whole Unix seconds); the runner updates it each
    // frame from the virtual clock, so the answer matches the game's time.
    void setNow(int64_t unixSeconds) { now_.store(unixSeconds); }
    // Seconds added to the Date header (a server clock that differs from the device's).
    void setSkew(int64_t seconds) { skew_.store(seconds); }
    void setDateHeader(DateHeader mode) { dateMode_.store(static_cast<int>(mode)); }

    // Paths asked for so far, in order (query strings left out).
    std::vector<std::string> requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string root_;
    std::string rootReal_;  // root_ with its links resolved, set by start()
    std::string clockPath_ = "clock";
    std::string error_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<int64_t> now_{0};
    std::atomic<int64_t> skew_{0};
    std::atomic<int> dateMode_{0};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace pf::testing
