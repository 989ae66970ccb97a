/*
 * Wraps an httplib TLS server that listens on its own thread. Start binds the port, launches the
 * thread and waits until it runs; Stop, also called by the destructor, ends the listening and
 * joins.
 */
#include "tests/support/https/https_server.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <httplib.h>

namespace bs::test {

HttpsServer::HttpsServer() : server_(std::make_unique<httplib::SSLServer>(BS_TEST_CERT, BS_TEST_KEY)) {
  // Runs before route lookup, so a request without a route is counted too; Unhandled lets the
  // normal routing go on.
  server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
    ++requests_;
    return httplib::Server::HandlerResponse::Unhandled;
  });
}

HttpsServer::~HttpsServer() { Stop(); }

void HttpsServer::Route(const std::string& path, Handler handler) {
  server_->Get(path, std::move(handler));
}

void HttpsServer::Serve(const std::string& path, std::string body, std::string type) {
  server_->Get(path, [body = std::move(body), type = std::move(type)](const httplib::Request&,
                                                                     httplib::Response& res) {
    res.set_content(body, type.c_str());
  });
}

bool HttpsServer::Start() {
  if (!server_->is_valid()) return false;
  // Bound here rather than in the thread, so port_ is known before Start returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::make_unique<std::thread>([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void HttpsServer::Stop() {
  if (!thread_) return;
  // Set before the join, which would otherwise wait on a handler that polls stopping() to end.
  stopping_ = true;
  server_->stop();
  thread_->join();
  thread_.reset();
}

std::string HttpsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

std::string HttpsServer::CaFile() { return BS_TEST_CERT; }

}  // namespace bs::test
