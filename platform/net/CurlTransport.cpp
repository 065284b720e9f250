#include <curl/curl.h>

#include <mutex>
#include <string>

#include "net/HttpClient.h"

namespace pf {

namespace {

size_t appendTo(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

// The body as it arrives, up to its limit: a chunk that would pass it is refused (a short
// count), which makes libcurl end the transfer there.
struct BodySink {
    std::string* body = nullptr;
    uint64_t limit = 0;  // 0: none
    bool over = false;
};

size_t appendBody(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * n;
    if (sink->limit > 0 && sink->body->size() + bytes > sink->limit) {
        sink->over = true;
        return 0;
    }
    sink->body->append(data, bytes);
    return bytes;
}

// One easy handle, kept for the life of the transport: its connection cache, DNS
// answers, TLS sessions and cookie jar carry over from request to request. The cookie
// engine is switched on once per handle; turning it on again for every request makes
// libcurl queue a cookie-file entry it never frees.
class CurlTransport : public HttpTransport {
public:
    CurlTransport() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }
    ~CurlTransport() override { dropHandle(); }

    HttpResult perform(const HttpJob& job, double) override {
        std::lock_guard<std::mutex> lock(mutex_);  // one transfer at a time on the handle
        HttpResult r;
        // A request made without cookies must not carry the jar of earlier ones.
        if (handle_ && cookieEngine_ && !job.cookies) dropHandle();
        if (!handle_) handle_ = curl_easy_init();
        CURL* h = handle_;
        if (!h) {
            r.error = "curl_easy_init failed";
            return r;
        }
        char errbuf[CURL_ERROR_SIZE] = {0};
        curl_slist* headers = nullptr;
        for (const auto& line : job.headers) headers = curl_slist_append(headers, line.c_str());
        // Every option a request depends on is set again each time, so nothing of the
        // previous request (its headers, time-outs or buffers) applies to this one.
        curl_easy_setopt(h, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
        curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, appendTo);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &r.headers);
        BodySink sink{&r.body, job.maxBodyBytes, false};
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
        // A length announced above the limit is refused before any of the body is read; 0 clears
        // the previous request's limit.
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodyBytes));
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);  // nullptr clears the previous request's
        if (job.cookies && !cookieEngine_) {
            curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
            cookieEngine_ = true;
        }
        CURLcode rc = curl_easy_perform(h);
        long code = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
        // The handle outlives this request: nothing may point at its locals or the list.
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
        curl_easy_setopt(h, CURLOPT_HEADERDATA, static_cast<void*>(nullptr));
        curl_easy_setopt(h, CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
        curl_slist_free_all(headers);
        if (rc == CURLE_OK) {
            r.complete = true;
            r.code = code;
            std::erase(r.headers, '\0');
        } else {
            if (sink.over || rc == CURLE_FILESIZE_EXCEEDED) {
                r.error = bodyLimitError(job.maxBodyBytes);
            } else {
                r.error = std::string(curl_easy_strerror(rc)) + (errbuf[0] ? std::string(": ") + errbuf : "");
            }
            r.headers.clear();
            r.body.clear();
            r.body.shrink_to_fit();
        }
        return r;
    }

private:
    void dropHandle() {
        if (handle_) curl_easy_cleanup(handle_);
        handle_ = nullptr;
        cookieEngine_ = false;
    }

    std::mutex mutex_;
    CURL* handle_ = nullptr;
    bool cookieEngine_ = false;
};

}  // namespace

std::shared_ptr<HttpTransport> makeCurlTransport() {
    return std::make_shared<CurlTransport>();
}

}  // namespace pf
