// A second loopback server for the faults the shipped one never makes: it serves the same
// folder and the clock page, but answers one chosen file with a status of our choosing.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "time/Calendar.h"

namespace title_loading {

// Runs a loopback HTTP server on its own thread, with one catch-all handler that checks for the
// chosen fault first, then the clock page, then a file under the root. The test thread changes the
// fault and the time while requests are served, so the fault pair sits behind a mutex and the time
// is atomic. The constructor returns only once the server is running, so its URLs can be used at
// once.
class FaultServer {
public:
    explicit FaultServer(std::string root) : root_(std::move(root)) {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string path = req.matches[1];
            // Set before any branch, so error and 404 answers carry the date too.
            res.set_header("Date", pf::Calendar::httpDate(now_.load()));
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // A failing_ of "config_data.json" matches the path "vivane/config_data.json"; the
                // clock page can't match.
                if (!failing_.empty() && path == "vivane/" + failing_) {
                    res.status = status_;
                    res.set_content("internal error", "text/plain");
                    return;
                }
            }
            if (path == "clock") {
                res.status = 200;
                res.set_content("ok", "text/plain");
                return;
            }
            std::ifstream in(std::filesystem::path(root_) / path, std::ios::binary);
            if (!in || path.find("..") != std::string::npos) {
                res.status = 404;
                return;
            }
            std::ostringstream body;
            body << in.rdbuf();
            res.status = 200;
            res.set_content(body.str(), "application/json");
        });
        server_.set_keep_alive_max_count(1);
        // Binding before the thread starts fixes port_ before baseUrl() can read it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FaultServer() {
        // Makes listen_after_bind return; without it the join would wait forever.
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string clockUrl() const { return baseUrl() + "clock"; }
    void setNow(int64_t seconds) { now_.store(seconds); }
    // "" answers every file normally again.
    void failFile(const std::string& file, int status) {
        // One lock covers both fields, so a request never pairs a new name with the old status.
        std::lock_guard<std::mutex> lock(mutex_);
        failing_ = file;
        status_ = status;
    }

private:
    std::string root_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int64_t> now_{0};
    std::mutex mutex_;
    std::string failing_;
    int status_ = 500;
};

}  // namespace title_loading
