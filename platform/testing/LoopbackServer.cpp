#include "testing/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "time/Calendar.h"

namespace pf::testing {

namespace {

// A served path must be a plain relative name: no "..", no empty or hidden segments, and
// only the characters our resource names use.
bool isServablePath(const std::string& path) {
    if (path.empty() || path.size() > 512) return false;
    std::string segment;
    std::istringstream in(path);
    while (std::getline(in, segment, '/')) {
        if (segment.empty() || segment[0] == '.') return false;
        for (char c : segment) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
            if (!ok) return false;
        }
    }
    // getline yields no empty last segment for "a/", so a trailing slash is caught here; "a//b"
    // has already failed in the loop.
    return path.back() != '/';
}

const char* contentType(const std::string& path) {
    auto ends = [&](const char* ext) {
        std::string e(ext);
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".json")) return "application/json";
    if (ends(".plist") || ends(".xml")) return "application/xml";
    if (ends(".txt")) return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace

struct LoopbackServer::Impl {
    httplib::Server server;
};

LoopbackServer::LoopbackServer(std::string root) : impl_(new Impl()), root_(std::move(root)) {}

LoopbackServer::~LoopbackServer() {
    stop();
}

void LoopbackServer::setClockPath(const std::string& path) {
    // The handler matches paths without their leading slash, so "/now" is kept as "now";
    // clockUrl() also relies on this, as baseUrl() already ends in a slash.
    clockPath_ = path;
    while (!clockPath_.empty() && clockPath_.front() == '/') clockPath_.erase(0, 1);
}

std::string LoopbackServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::string LoopbackServer::clockUrl() const {
    return baseUrl() + clockPath_;
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool LoopbackServer::start() {
    if (running_) return true;
    std::error_code ec;
    // Resolved once, so that the handler can compare it with the canonical path of each file.
    rootReal_ = std::filesystem::weakly_canonical(root_, ec).string();
    while (rootReal_.size() > 1 && rootReal_.back() == '/') rootReal_.pop_back();
    auto stamp = [this](httplib::Response& res) {
        auto mode = static_cast<DateHeader>(dateMode_.load());
        if (mode == DateHeader::Missing) return;
        // Worked out for each response, so changes to the clock or skew show at once: now 1000
        // with skew -60 is sent as the date of 940.
        std::string date = Calendar::httpDate(now_.load() + skew_.load());
        res.set_header(mode == DateHeader::LowerCase ? "date" : "Date", date);
    };
    // stamp is captured by copy because the handler outlives this call.
    impl_->server.Get(R"(/(.*))", [this, stamp](const httplib::Request& req, httplib::Response& res) {
        std::string path = req.matches[1];
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(path);
        }
        // Stamped before the branches, so the 404 answers follow the header mode too.
        stamp(res);
        // Tested before the file rules, so the clock path needs no file in the folder.
        if (path == clockPath_) {
            res.status = 200;
            res.set_content("ok", "text/plain");
            return;
        }
        if (!isServablePath(path)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        // A symbolic link is followed only while it stays inside the folder.
        std::error_code ec;
        std::filesystem::path file = std::filesystem::canonical(std::filesystem::path(root_) / path, ec);
        // The added slash ends the prefix at a folder boundary: with root /srv/data, a link
        // leading to /srv/data2/x is refused.
        const std::string inside = rootReal_ + "/";
        if (ec || file.string().compare(0, inside.size(), inside) != 0 || !std::filesystem::is_regular_file(file, ec)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        res.status = 200;
        res.set_content(body.str(), contentType(path));
    });
    // One request per connection: a kept-alive connection would hold stop() for its whole
    // keep-alive time-out.
    impl_->server.set_keep_alive_max_count(1);
    // Bound on the calling thread, so a failure can be returned and the port is known before
    // baseUrl() is used.
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        error_ = "cannot bind 127.0.0.1";
        port_ = 0;
        return false;
    }
    running_ = true;
    // Bound already: connections made before the loop starts wait in the backlog.
    thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() only reaches a loop that has started, so start() returns once it has.
    for (int i = 0; i < 2000 && !impl_->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LoopbackServer::stop() {
    // Lets the destructor run after an explicit stop(), or without any start().
    if (!running_) return;
    impl_->server.stop();
    // The thread uses impl_, so it must have ended before the server is destroyed.
    if (thread_.joinable()) thread_.join();
    running_ = false;
}

}  // namespace pf::testing
