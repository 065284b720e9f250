// A loopback HTTP server that answers table downloads with scripted responses and
// remembers every requested target, so loader tests run against a real socket.
#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/HttpClient.h"
#include "sched/ServiceStep.h"
#include "testing/Hooks.h"

namespace tables_test {

class LocalTableServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    LocalTableServer() {
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                std::string target = req.path;
                if (!req.params.empty()) {
                    target += "?";
                    bool first = true;
                    for (const auto& [k, v] : req.params) {
                        target += (first ? "" : "&") + k + "=" + v;
                        first = false;
                    }
                }
                targets_.push_back(target);
                auto it = replies_.find(req.path);
                if (it == replies_.end()) {
                    reply.status = 404;
                    reply.body = "<html><body>Not Found</body></html>";
                    reply.contentType = "text/html";
                } else {
                    reply = it->second;
                }
            }
            res.status = reply.status;
            res.set_content(reply.body, reply.contentType.c_str());
        });
        // One request per connection, so stopping never waits out a keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }

    ~LocalTableServer() {
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void set(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void set(const std::string& path, int status, const std::string& body) {
        set(path, Reply{status, body, "application/json"});
    }

    std::vector<std::string> targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> targets_;
};

// Runs frame steps until `done` or about five seconds of real waiting.
inline bool pumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        pf::testing::waitForHttpTransfers();
        pf::stepServices(1.0 / 60);
        if (!done()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return done();
}

// A few more frame steps, to see that nothing further arrives.
inline void pumpSteps(int steps) {
    for (int i = 0; i < steps; ++i) {
        pf::testing::waitForHttpTransfers();
        pf::stepServices(1.0 / 60);
    }
}

}  // namespace tables_test
