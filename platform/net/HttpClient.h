#pragma once
// One HTTP client for the whole game. Requests (GET) run in send order on a
// worker thread through a transport (libcurl by default; the test library
// has canned ones). Each response is delivered exactly once, on the main thread,
// inside a frame step (stepServices -> deliverCompleted), never inside send.
// Connect and read time-outs are client-wide and stay until changed; each
// request captures them at send. TLS is always verified and redirects are
// not followed. Rewrites point the game's URLs at a local server; with
// loopback-only on (the default) any other host fails at once.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/RefCounted.h"

namespace pf {

class HttpClient;
namespace testing {
struct Hooks;
}

class HttpResponse {
public:
    // True whenever a complete response arrived, whatever its status. False,
    // with code -1, for a time-out, a refused or unknown host, a TLS failure,
    // a body cut short or a blocked host.
    bool succeeded() const { return succeeded_; }
    long code() const { return code_; }
    const std::string& headerBytes() const { return headers_; }  // raw, from the status line on
    const std::string& body() const { return body_; }
    const std::string& error() const { return error_; }
    // The value of the first header with this name (case-insensitive), or "".
    std::string header(const std::string& name) const;
    class HttpRequest* request() const {
        return request_;
    }

private:
    friend class HttpClient;
    bool succeeded_ = false;
    long code_ = -1;
    std::string headers_, body_, error_;
    class HttpRequest* request_ = nullptr;
};

class HttpRequest : public RefCounted {
public:
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;
    // Auto-released: retain it, or hand it to send(), to keep it.
    static HttpRequest* create();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& url() const { return url_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& tag() const { return tag_; }
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& headers() const { return headers_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    const Callback& callback() const { return callback_; }
    // A body larger than this ends the transfer as soon as it is passed: the request fails
    // (no body) instead of holding the whole of it in memory. 0: no limit.
    void setMaxBodyBytes(uint64_t bytes) { maxBodyBytes_ = bytes; }
    uint64_t maxBodyBytes() const { return maxBodyBytes_; }

private:
    HttpRequest() = default;
    std::string url_, tag_;
    std::vector<std::string> headers_;
    Callback callback_;
    uint64_t maxBodyBytes_ = 0;
};

// What a transport is asked to do and what it answers. Runs on the worker.
struct HttpJob {
    std::string url;  // after rewriting
    std::vector<std::string> headers;
    int connectTimeout = 30;
    int readTimeout = 60;
    bool cookies = false;
    uint64_t maxBodyBytes = 0;  // 0: no limit; a transport stops receiving once it is passed
    uint64_t sequence = 0;      // 1, 2, ... in the order send() was called, over the process
};
struct HttpResult {
    bool complete = false;
    long code = -1;
    std::string headers, body, error;
    double notBeforeUptime = 0;  // virtual-time delivery floor (fake time-outs)
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpResult perform(const HttpJob& job, double sendUptime) = 0;
};

// The real transport: libcurl, one easy handle reused (cookies stay in it).
std::shared_ptr<HttpTransport> makeCurlTransport();

// The error of a request whose body passed its limit.
std::string bodyLimitError(uint64_t maxBodyBytes);

class HttpClient {
public:
    static HttpClient& getInstance();

    void setConnectTimeout(int seconds);
    void setReadTimeout(int seconds);
    int connectTimeout() const;
    int readTimeout() const;
    void enableCookies();

    // Retains the request until its callback has returned. Null is ignored.
    void send(HttpRequest* request);

    void addRewrite(const std::string& fromPrefix, const std::string& toPrefix);
    void clearRewrites();
    void setLoopbackOnly(bool on);

    // Delivers, in send order, every response to a request sent in an earlier
    // frame, waiting for those transfers to finish first. Main thread only.
    void deliverCompleted();

    bool idle() const;  // nothing queued, running or waiting for delivery
    // How many requests send() has taken so far (the last job's sequence): a transport that
    // changes its behaviour on the main thread compares it with a job's sequence, so the
    // change applies to the requests sent after it, whenever the worker runs them.
    uint64_t sentCount() const;

private:
    // Reached through the test library (testing/Hooks.h).
    friend struct testing::Hooks;
    // Blocks until the worker has finished every transfer sent so far; their answers
    // still wait for a step to be delivered.
    void waitTransfers();
    void setTransport(std::shared_ptr<HttpTransport> transport);  // null: libcurl
    // Default time-outs, no rewrites, no cookies, nothing pending.
    void reset();

    HttpClient();
    ~HttpClient();
    struct Pending {
        Ref<HttpRequest> request;
        HttpJob job;
        uint64_t sendFrame = 0;
        double sendUptime = 0;
        bool done = false;
        bool started = false;
        HttpResult result;
    };
    void workerLoop();
    void ensureWorker();
    std::string rewrite(const std::string& url, std::string* error) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable doneCv_;
    std::deque<std::shared_ptr<Pending>> pending_;  // send order
    std::thread worker_;
    bool stop_ = false;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    bool cookies_ = false;
    bool loopbackOnly_ = true;
    uint64_t sent_ = 0;
    std::vector<std::pair<std::string, std::string>> rewrites_;
    std::shared_ptr<HttpTransport> transport_;
};

}  // namespace pf
