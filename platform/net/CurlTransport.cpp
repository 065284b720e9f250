#include <curl/curl.h>

#include <mutex>

#include "net/HttpClient.h"

namespace pf {

namespace {

size_t appendTo(char* data, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  return size * n;
}

class CurlTransport : public HttpTransport {
 public:
  CurlTransport() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }
  ~CurlTransport() override {
    if (share_) curl_share_cleanup(share_);
  }

  HttpResult perform(const HttpJob& job, double) override {
    HttpResult r;
    // A fresh handle per request; cookies, connections and DNS answers
    // carry over through the share (only the worker thread uses it).
    if (!share_) {
      share_ = curl_share_init();
      if (share_) {
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
      }
    }
    CURL* h = curl_easy_init();
    if (!h) {
      r.error = "curl_easy_init failed";
      return r;
    }
    if (share_) curl_easy_setopt(h, CURLOPT_SHARE, share_);
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const auto& line : job.headers) headers = curl_slist_append(headers, line.c_str());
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
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &r.body);
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    if (job.cookies) curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
    CURLcode rc = curl_easy_perform(h);
    curl_slist_free_all(headers);
    long code = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(h);
    if (rc == CURLE_OK) {
      r.complete = true;
      r.code = code;
      std::erase(r.headers, '\0');
    } else {
      r.error = std::string(curl_easy_strerror(rc)) + (errbuf[0] ? std::string(": ") + errbuf : "");
      r.headers.clear();
      r.body.clear();
    }
    return r;
  }

 private:
  CURLSH* share_ = nullptr;
};

}  // namespace

std::shared_ptr<HttpTransport> makeCurlTransport() { return std::make_shared<CurlTransport>(); }

}  // namespace pf
