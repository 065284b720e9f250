/*
 * Queues HTTP requests and runs them one at a time on a worker thread, while their callbacks run
 * on the main thread. send() copies the current settings into a job and appends it to pending_;
 * workerLoop() performs the oldest job not yet started and stores its result. deliverCompleted()
 * then takes finished entries from the front, so answers come in send order and in a later frame
 * than their send. The queue, the settings and the transport pointer are shared under mutex_,
 * which is released during transfers and callbacks.
 */
#include "net/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "base/Trace.h"
#include "sched/MainThread.h"
#include "time/Clock.h"

namespace pf {

namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Host part of scheme://[user@]host[:port]/..., lower-case; "" when malformed.
std::string hostOf(const std::string& url, std::string* scheme) {
    size_t sep = url.find("://");
    if (sep == std::string::npos) return "";
    *scheme = lower(url.substr(0, sep));
    size_t start = sep + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    // A bracketed IPv6 host has colons of its own, so it is cut at the bracket: "[::1]:8080" gives
    // "[::1]". Cutting at the first colon, as below, would leave "[".
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        return close == std::string::npos ? "" : lower(authority.substr(0, close + 1));
    }
    return lower(authority.substr(0, authority.find(':')));
}

// Credentials in a URL ("user:secret@host") never reach the trace or the log.
std::string redacted(const std::string& url) {
    size_t sep = url.find("://");
    if (sep == std::string::npos) return url;
    size_t end = url.find_first_of("/?#", sep + 3);
    size_t at = url.rfind('@', end == std::string::npos ? std::string::npos : end);
    if (at == std::string::npos || at < sep + 3) return url;
    return url.substr(0, sep + 3) + "***@" + url.substr(at + 1);
}

}  // namespace

// Scans the raw header block line by line and returns the value of the first line whose name
// matches, ignoring case. A status line such as "HTTP/1.1 200 OK" has no colon and is passed over.
// An absent header and an empty one both give "".
std::string HttpResponse::header(const std::string& name) const {
    std::string want = lower(name);
    size_t pos = 0;
    while (pos < headers_.size()) {
        size_t eol = headers_.find('\n', pos);
        std::string line = headers_.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t colon = line.find(':');
        if (colon != std::string::npos && lower(line.substr(0, colon)) == want) {
            size_t v = colon + 1;
            while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
            return line.substr(v);
        }
        if (eol == std::string::npos) break;
        pos = eol + 1;
    }
    return "";
}

std::string bodyLimitError(uint64_t maxBodyBytes) {
    return "body above the limit of " + std::to_string(maxBodyBytes) + " bytes";
}

HttpRequest* HttpRequest::create() {
    auto* r = new HttpRequest();
    r->autoRelease();
    return r;
}

// ---- HttpClient ----

HttpClient& HttpClient::getInstance() {
    static HttpClient* c = new HttpClient();  // the worker may outlive static destruction
    return *c;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. The join comes after the lock is released, because the worker needs the mutex
        // to leave its loop; a transfer under way is finished first.
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// The settings are copied into the job at send(), so a change applies to later requests and not to
// those already queued.
void HttpClient::setConnectTimeout(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeout_ = seconds;
}
void HttpClient::setReadTimeout(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    readTimeout_ = seconds;
}
int HttpClient::connectTimeout() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectTimeout_;
}
int HttpClient::readTimeout() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return readTimeout_;
}
void HttpClient::enableCookies() {
    std::lock_guard<std::mutex> lock(mutex_);
    cookies_ = true;
}

void HttpClient::addRewrite(const std::string& fromPrefix, const std::string& toPrefix) {
    std::lock_guard<std::mutex> lock(mutex_);
    rewrites_.emplace_back(fromPrefix, toPrefix);
}
void HttpClient::clearRewrites() {
    std::lock_guard<std::mutex> lock(mutex_);
    rewrites_.clear();
}
void HttpClient::setLoopbackOnly(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    loopbackOnly_ = on;
}

// Read when a transfer starts, not at send(): requests still waiting in the queue go through the
// new transport.
void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    std::lock_guard<std::mutex> lock(mutex_);
    transport_ = std::move(transport);
}

std::string HttpClient::rewrite(const std::string& url, std::string* error) const {
    std::string out = url;
    for (const auto& [from, to] : rewrites_) {
        if (!from.empty() && url.compare(0, from.size(), from) == 0) {
            out = to + url.substr(from.size());
            break;
        }
    }
    std::string scheme;
    std::string host = hostOf(out, &scheme);
    if (host.empty() || (scheme != "http" && scheme != "https")) {
        *error = "unsupported URL: " + redacted(out);
    } else if (loopbackOnly_ && host != "127.0.0.1" && host != "localhost" && host != "[::1]") {
        *error = "host not reachable (loopback only): " + host;
    }
    return out;
}

void HttpClient::ensureWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto p = std::make_shared<Pending>();
    p->request = request;
    p->sendFrame = Clock::instance().frame();
    p->sendUptime = Clock::instance().uptime();
    std::string error;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        p->job.url = rewrite(request->url(), &error);
        p->job.headers = request->headers();
        p->job.connectTimeout = connectTimeout_;
        p->job.readTimeout = readTimeout_;
        p->job.cookies = cookies_;
        p->job.maxBodyBytes = request->maxBodyBytes();
        // Refused requests are numbered too, so sentCount() includes them.
        p->job.sequence = ++sent_;
        if (!error.empty()) {
            // Fails without a transfer, still answered in a later step.
            p->started = p->done = true;
            p->result.error = error;
        }
        pending_.push_back(p);
        ensureWorker();
    }
    Trace::instance().record("http.request", redacted(request->url()));
    if (!error.empty()) log(LogLevel::Warn, "HttpClient", error);
    wake_.notify_all();
}

void HttpClient::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        std::shared_ptr<Pending> next;
        wake_.wait(lock, [&] {
            if (stop_) return true;
            for (auto& p : pending_)
                if (!p->started) return true;
            return false;
        });
        if (stop_) return;
        for (auto& p : pending_)
            if (!p->started) {
                next = p;
                break;
            }
        next->started = true;
        if (!transport_) transport_ = makeCurlTransport();
        // This copy keeps the transport alive through the transfer even if setTransport() replaces
        // it meanwhile.
        std::shared_ptr<HttpTransport> transport = transport_;
        HttpJob job = next->job;
        double sendUptime = next->sendUptime;
        // Other threads can queue requests and change settings while the transfer runs.
        lock.unlock();
        HttpResult result = transport->perform(job, sendUptime);
        // Whatever the transport, a body above the request's limit never reaches the caller.
        if (job.maxBodyBytes > 0 && result.complete && result.body.size() > job.maxBodyBytes) {
            result.complete = false;
            result.code = -1;
            result.headers.clear();
            result.body.clear();
            result.body.shrink_to_fit();
            result.error = bodyLimitError(job.maxBodyBytes);
        }
        lock.lock();
        next->result = std::move(result);
        next->done = true;
        doneCv_.notify_all();
    }
}

void HttpClient::deliverCompleted() {
    MainThread::expectMain("HttpClient::deliverCompleted");
    const uint64_t frame = Clock::instance().frame();
    for (;;) {
        std::shared_ptr<Pending> p;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // A request sent in frame 10 is held back in frame 10 and delivered from frame 11 on.
            // This also ends the loop when a callback sends a new request in the current frame.
            if (pending_.empty() || pending_.front()->sendFrame >= frame) return;
            // Blocks the main thread until the oldest due transfer has finished.
            doneCv_.wait(lock, [&] { return pending_.front()->done; });
            if (pending_.front()->result.notBeforeUptime > Clock::instance().uptime()) return;  // keeps send order
            p = pending_.front();
            // Removed before its callback runs, so idle() can already be true inside the last
            // callback.
            pending_.pop_front();
        }
        HttpResponse response;
        response.succeeded_ = p->result.complete;
        response.code_ = p->result.complete ? p->result.code : -1;
        // The result is handed over once: its body (a whole table) moves instead of being copied.
        if (p->result.complete) {
            response.headers_ = std::move(p->result.headers);
            response.body_ = std::move(p->result.body);
        }
        response.error_ = std::move(p->result.error);
        response.request_ = p->request.get();
        Trace::instance().record("http.response", std::to_string(response.code_) + " " + redacted(p->request->url()) +
                                                      (response.error_.empty() ? "" : " (" + response.error_ + ")"));
        if (const auto& cb = p->request->callback()) {
            HttpRequest::Callback copy = cb;  // the callback may replace itself
            copy(this, &response);
        }
        // p (and with it the request's reference) goes here, after the callback returned.
    }
}

uint64_t HttpClient::sentCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

bool HttpClient::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

// Waits for transfers, not for delivery: finished entries stay queued until deliverCompleted() or
// reset() takes them.
void HttpClient::waitTransfers() {
    std::unique_lock<std::mutex> lock(mutex_);
    doneCv_.wait(lock, [&] {
        for (auto& p : pending_)
            if (!p->done) return false;
        return true;
    });
}

void HttpClient::reset() {
    waitTransfers();
    // Declared outside the locked block so that the dropped requests are released after the mutex
    // is. Their callbacks are not called.
    std::deque<std::shared_ptr<Pending>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(pending_);
        connectTimeout_ = 30;
        readTimeout_ = 60;
        cookies_ = false;
        // After a reset, hosts other than the loopback ones are refused until
        // setLoopbackOnly(false) is called.
        loopbackOnly_ = true;
        rewrites_.clear();
        transport_.reset();
    }
}

}  // namespace pf
