// A loopback HTTPS server for download tests, started by the test itself on
// a free port. Routes answer from the test's own handlers; CaFile() is the
// certificate clients must trust to reach it.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace bs::test {

class HttpsServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  HttpsServer();
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;

  /// Answers GET `path` with `handler`.
  void Route(const std::string& path, Handler handler);
  /// Answers GET `path` with a 200 and `body`.
  void Serve(const std::string& path, std::string body, std::string type = "application/octet-stream");
  /// Starts listening on 127.0.0.1 on a free port; false when it cannot.
  bool Start();
  void Stop();
  int port() const { return port_; }
  /// "https://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  /// Raised while stopping, so a handler that stalls can end.
  bool stopping() const { return stopping_; }
  /// Number of GETs answered or being answered.
  int requests() const { return requests_; }
  static std::string CaFile();

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::unique_ptr<std::thread> thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
};

}  // namespace bs::test
