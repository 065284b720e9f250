// StallingTransport: a transport that can make a server stop answering. Requests to a
// stalled address get no answer until the time-out they were sent with has passed, measured
// on the virtual clock, so a scenario sees the game's time-out handling without waiting for
// it; every other request goes to the wrapped transport.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "net/HttpClient.h"

namespace pf::testing {

class StallingTransport final : public HttpTransport {
 public:
  // inner: where answered requests go (null: libcurl).
  explicit StallingTransport(std::shared_ptr<HttpTransport> inner = nullptr);

  // Requests whose URL starts with this prefix stop being answered; "" answers all again.
  void stall(const std::string& urlPrefix);
  void resume() { stall(""); }
  std::string stalled() const;

  HttpResult perform(const HttpJob& job, double sendUptime) override;

 private:
  std::shared_ptr<HttpTransport> inner_;
  mutable std::mutex mutex_;
  std::string prefix_;
};

}  // namespace pf::testing
