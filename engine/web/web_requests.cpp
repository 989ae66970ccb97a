/*
 * Runs HTTPS GETs with libcurl on one thread per request and hands the answers back from a system
 * in the world's Input phase. Get starts a worker that runs Fetch, stores the response and then
 * raises finished_; Deliver collects the finished requests, joins their threads and calls the
 * callbacks. The mutex guards only the request list, while the response passes between threads by
 * way of the atomic flag. Fetch follows redirects itself, one transfer per hop, so that each new
 * address can be checked first.
 */
#include "engine/web/web_requests.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include <curl/curl.h>

#include "engine/core/log.h"

namespace bs {
namespace {

// Called from the constructor and again from Fetch, which is static and can be used without a
// service; call_once makes the repeat harmless.
void InitCurlOnce() {
  static std::once_flag once;
  // Not thread-safe itself, so it runs before any worker exists.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlParts {
  std::string scheme, host;
};

// Leaves both parts empty when the address does not parse. With no flags set, libcurl wants a
// scheme, so "host/list" fails. Each part it returns is a separate allocation that must go back
// through curl_free.
UrlParts ParseUrl(const std::string& url) {
  UrlParts out;
  CURLU* u = curl_url();
  if (!u) return out;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* part = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) { out.scheme = part; curl_free(part); }
    part = nullptr;
    if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) { out.host = part; curl_free(part); }
  }
  curl_url_cleanup(u);
  // Host names ignore case, so lowering them lets Fetch compare hosts with a plain string
  // comparison.
  std::transform(out.host.begin(), out.host.end(), out.host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// What the curl callbacks share during one hop. It lives on Fetch's stack and only points at the
// response and the cancel flag; cancel may be null.
struct Transfer {
  WebResponse* response;
  std::size_t maxBytes;
  const std::atomic<bool>* cancel;
  bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * n;
  // Tested before appending, so the stored body never exceeds the limit: with a cap of 100 and 90
  // held, a block of 11 is refused whole.
  if (t->response->body.size() + bytes > t->maxBytes) {
    // Returning a short count shows up in Fetch only as a general write error; this flag lets it
    // report the real cause.
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->response->body.append(data, bytes);
  return bytes;
}

std::string Trim(std::string s) {
  // Taking the character as unsigned matters, since isspace is undefined for negative values.
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string line(data, size * n);
  // rfind from position 0 is a prefix test: it matches only a status line.
  if (line.rfind("HTTP/", 0) == 0) {
    t->response->headers.clear();  // a new answer (after a redirect or a 100)
    return size * n;
  }
  // Splits at the first colon, so a value may contain more of them. "Content-Type: text/html" is
  // stored as content-type with text/html, and Trim also removes the line ending. A repeated name
  // keeps its last value, and lines without a colon, such as the closing blank one, are skipped.
  const auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    t->response->headers[Trim(name)] = Trim(line.substr(colon + 1));
  }
  return size * n;
}

// A nonzero result makes curl stop the transfer, which is how Cancel reaches a running worker.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancel && t->cancel->load() ? 1 : 0;
}

}  // namespace

bool IsHttpsAddress(const std::string& url) {
  const UrlParts p = ParseUrl(url);
  return p.scheme == "https" && !p.host.empty();
}

std::string AddressHost(const std::string& url) { return ParseUrl(url).host; }

WebResponse WebRequests::Fetch(const std::string& startUrl, const WebLimits& limits,
                               const std::atomic<bool>* cancel) {
  InitCurlOnce();
  WebResponse response;
  response.url = startUrl;
  if (!IsHttpsAddress(startUrl)) {
    response.error = "not an https address";
    return response;
  }
  const std::string host = AddressHost(startUrl);
  // One deadline covers all hops. With 20 seconds in total, a first hop of 15 leaves 5 for the
  // rest.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(limits.totalSeconds * 1000));
  std::string url = startUrl;
  // With maxRedirects at 3, hops 0 to 2 may be followed and a redirect on hop 3 is an error, so at
  // most four transfers run.
  for (int hop = 0;; ++hop) {
    CURL* curl = curl_easy_init();
    if (!curl) {
      response.error = "no transfer handle";
      return response;
    }
    // Emptied for each hop so that a redirect's own page neither mixes with the final body nor
    // counts towards its size.
    response.body.clear();
    response.headers.clear();
    response.url = url;
    Transfer t{&response, limits.maxBytes, cancel};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked below
    // Keeps libcurl from using signals for timeouts, which do not work well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, limits.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectSeconds * 1000));
    // At least 1, because curl reads 0 as no timeout at all.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max<long>(1, static_cast<long>(left.count())));
    // Stops early when the server announces a size over the limit; OnBody catches answers whose
    // size is not known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    // The progress callback is not called unless this is turned off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* redirect = nullptr;
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect);
    // The redirect address belongs to the handle, so it is copied before the cleanup below frees
    // it.
    const std::string next = redirect ? redirect : "";
    curl_easy_cleanup(curl);
    response.status = status;

    if (rc != CURLE_OK) {
      response.body.clear();
      // The size test comes first because an abort from OnBody arrives as a write error, which
      // would otherwise get a misleading text.
      if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) response.error = "answer larger than the limit";
      else if (rc == CURLE_ABORTED_BY_CALLBACK) response.error = "cancelled";
      else response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
      return response;
    }
    // A 3xx status without a target address is not handled here and ends below as a plain status
    // error.
    if (status >= 300 && status < 400 && !next.empty()) {
      if (hop >= limits.maxRedirects) {
        response.error = "too many redirects";
      } else if (!IsHttpsAddress(next) || AddressHost(next) != host) {
        response.error = "redirect refused (not https on the same host)";
      } else {
        url = next;
        continue;
      }
      response.body.clear();
      return response;
    }
    // Other statuses, such as 404, fail with ok false but keep the body and headers for the caller
    // to inspect.
    response.ok = status >= 200 && status < 300;
    if (!response.ok) response.error = "status " + std::to_string(status);
    return response;
  }
}

WebRequests::WebRequests(World& world) {
  InitCurlOnce();
  world.AddSystem(Phase::Input, SystemOrder::kWeb, [this](World&) { Deliver(); });
}

WebRequests::~WebRequests() {
  std::vector<std::shared_ptr<WebRequest>> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(requests_);
  }
  // All are cancelled before the first join, so the workers wind down together instead of one
  // after another. No callbacks run from here.
  for (auto& r : all) r->Cancel();
  for (auto& r : all)
    if (r->worker_.joinable()) r->worker_.join();
}

std::shared_ptr<WebRequest> WebRequests::Get(const std::string& url, const WebLimits& limits,
                                              std::function<void(const WebResponse&)> done,
                                              const Object* owner) {
  auto request = std::make_shared<WebRequest>();
  request->done_ = std::move(done);
  if (owner) {
    request->owner_ = owner->AliveToken();
    // Needed because an expired token looks the same as one never set; this tells a lost owner
    // from a request made without one.
    request->hasOwner_ = true;
  }
  // A plain pointer is enough, as the request list holds the request until its thread is joined. A
  // shared one could make the worker the last holder and destroy its own thread object.
  WebRequest* raw = request.get();
  request->worker_ = std::thread([raw, url, limits] {
    raw->response_ = Fetch(url, limits, &raw->cancelled_);
    // Must come after the response is stored: Deliver takes this flag as permission to read it.
    raw->finished_ = true;
  });
  std::lock_guard lock(mutex_);
  // Added only once worker_ is set, so Deliver cannot meet a request whose thread is still being
  // assigned.
  requests_.push_back(request);
  return request;
}

void WebRequests::Deliver() {
  std::vector<std::shared_ptr<WebRequest>> finished;
  {
    std::lock_guard lock(mutex_);
    // Unfinished requests move to the front and both groups keep their order. With A running and B
    // and C finished, A stays and B and C are delivered in that order.
    auto split = std::stable_partition(requests_.begin(), requests_.end(),
                                       [](const auto& r) { return !r->finished_.load(); });
    finished.assign(split, requests_.end());
    requests_.erase(split, requests_.end());
  }
  // Runs after the lock is released, because a callback may call Get, which takes the same mutex.
  for (auto& r : finished) {
    if (r->worker_.joinable()) r->worker_.join();
    r->delivered_ = true;
    // Checked at each request's own turn, so a callback can still cancel a later one in the same
    // batch. Cancelled or ownerless answers are dropped here, though done() already reports true
    // for them.
    if (r->cancelled()) continue;
    if (r->hasOwner_) {
      auto alive = r->owner_.lock();
      if (!alive || !*alive) continue;
    }
    if (!r->response_.ok) LogWarning("web: " + AddressHost(r->response_.url) + ": " + r->response_.error);
    if (r->done_) r->done_(r->response_);
  }
}

std::size_t WebRequests::pending() const {
  std::lock_guard lock(mutex_);
  // Counts finished requests that still wait for Deliver, but not cancelled ones, even while their
  // workers are winding down.
  return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                [](const auto& r) { return !r->cancelled(); }));
}

}  // namespace bs
