// Web requests: HTTPS GETs on worker threads, answers handed back on the main
// thread during a frame.
//
//   auto& web = world.Service<WebRequests>();
//   web.Get("https://host/list", {}, [](const WebResponse& r) { ... }, this);
//
// Every request runs on its own worker with libcurl and the limits of its
// WebLimits: a connect timeout, a total timeout, a size cap on the body, TLS
// verification on, no scheme but https, and redirects followed only when they
// stay on https and on the same host. The answer (or the reason there is none)
// is delivered by the world's Input phase, never on the worker; with an
// owner, it is dropped if the owner is gone by then. Destroying the service
// (the world) cancels what is still running and waits for the workers.
//
// Limits: GET only; the whole body is held in memory (hence the cap).
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"

namespace bs {

/// What a request may cost and where it may go.
struct WebLimits {
  double connectSeconds = 5;
  double totalSeconds = 20;
  std::size_t maxBytes = 4u << 20;
  int maxRedirects = 3;
  /// Extra CA certificates (PEM) to trust besides the system's; empty for none.
  std::string caFile;
};

/// A finished request: `ok` when a 2xx answer arrived whole within the limits.
struct WebResponse {
  bool ok = false;
  long status = 0;
  /// Why there is no answer (timeout, refused redirect, too large, ...).
  std::string error;
  /// Header names in lower case, as the last answer sent them.
  std::map<std::string, std::string> headers;
  std::string body;
  /// The address the answer came from (after redirects).
  std::string url;
};

/// True for an absolute https address with a host.
bool IsHttpsAddress(const std::string& url);
/// The host part of an address ("" when it has none).
std::string AddressHost(const std::string& url);

/// One request in flight; cancel it and its answer is never delivered.
class WebRequest {
 public:
  void Cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }
  bool done() const { return delivered_; }

 private:
  friend class WebRequests;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};  // the worker has written `response_`
  bool delivered_ = false;
  WebResponse response_;
  std::function<void(const WebResponse&)> done_;
  std::weak_ptr<bool> owner_;
  bool hasOwner_ = false;
  std::thread worker_;
};

class WebRequests final : public Service {
 public:
  explicit WebRequests(World& world);
  ~WebRequests() override;

  /// Starts a GET of `url`; `done` runs on the main thread with the answer.
  /// An address that is not https is answered (on the next frame) with an error.
  std::shared_ptr<WebRequest> Get(const std::string& url, const WebLimits& limits,
                                  std::function<void(const WebResponse&)> done,
                                  const Object* owner = nullptr);
  /// Hands finished answers to their callbacks (the world calls it every frame).
  void Deliver();
  /// Requests started and not yet delivered or cancelled.
  std::size_t pending() const;

  /// Runs one GET on the calling thread (what a worker does).
  static WebResponse Fetch(const std::string& url, const WebLimits& limits,
                           const std::atomic<bool>* cancel = nullptr);

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<WebRequest>> requests_;
};

}  // namespace bs
