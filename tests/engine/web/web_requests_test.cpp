/*
 * Runs WebRequests against a local HTTPS server whose routes answer, stall, flood, redirect or
 * fail. The fixture registers the routes before it starts the server, and each test then takes one
 * of two ways in. Fetch blocks and returns the response, so limits and refusals are checked on the
 * result and the time taken. Get returns a request handle at once and its callback runs while the
 * harness steps frames, so those tests must keep calling Frame until done() turns true.
 */
#include "engine/web/web_requests.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/support/harness.h"
#include "tests/support/https/https_server.h"

namespace bs {
namespace {

using Clock = std::chrono::steady_clock;

WebLimits TestLimits() {
  WebLimits l;
  // The server's certificate verifies only against this file; a test below clears it to see the
  // connection refused.
  l.caFile = test::HttpsServer::CaFile();
  l.connectSeconds = 2;
  // The time limits are short so that /stall fails quickly, and 1 MiB is used up by 16 of the 64
  // KiB chunks /huge sends.
  l.totalSeconds = 2;
  l.maxBytes = 1 << 20;
  return l;
}

// Runs frames until the request is delivered; downloads finish in real time.
bool DeliverSoon(test::Harness& h, const std::shared_ptr<WebRequest>& r, double realSeconds = 10) {
  const auto until = Clock::now() + std::chrono::milliseconds(static_cast<long>(realSeconds * 1000));
  while (!r->done() && Clock::now() < until) {
    h.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // False means time ran out. A cancelled or orphaned request also counts as done, so true does
  // not prove that the callback ran.
  return r->done();
}

class WebRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Serve("/list", "[{\"a\":\"b\"}]", "application/json");
    server.Route("/stall", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the answer for up to 10 s, far beyond the 2 s limit, but looks at stopping() every
      // 10 ms so that shutting the server down need not wait for it.
      for (int i = 0; i < 1000 && !server.stopping(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    server.Route("/huge", [](const httplib::Request&, httplib::Response& res) {
      // 1 GiB in 64 KiB chunks, cut off by whoever stops reading.
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 'x');
        if (offset >= (std::size_t{1} << 30)) {
          sink.done();
          return true;
        }
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server.Route("/to-http", [this](const httplib::Request&, httplib::Response& res) {
      // The same server and path over plain http, so only the change of scheme can be the reason
      // to refuse.
      res.set_redirect("http://127.0.0.1:" + std::to_string(server.port()) + "/list");
    });
    server.Route("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server.Route("/to-other-host", [this](const httplib::Request&, httplib::Response& res) {
      // Keeps https, the port and the path; the host name is what the client has to object to.
      res.set_redirect("https://localhost:" + std::to_string(server.port()) + "/list");
    });
    server.Route("/to-same-host", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server.Url("/list"));
    });
    server.Route("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // The routes are in place before the first connection, and a failure here skips the test body.
    ASSERT_TRUE(server.Start());
  }

  test::HttpsServer server;
};

TEST_F(WebRequestsTest, FetchAnswersWithinItsLimits) {
  struct Row {
    const char* path;
    bool ok;
    const char* errorPart;  // part of the reason when not ok
    double maxSeconds;
  };
  const Row rows[] = {
      {"/list", true, "", 5},
      {"/to-same-host", true, "", 5},
      {"/stall", false, "", 4},  // abandoned at the 2 s total timeout
      {"/huge", false, "larger than the limit", 10},
      {"/to-http", false, "redirect refused", 5},
      {"/to-file", false, "redirect refused", 5},
      {"/to-other-host", false, "redirect refused", 5},
      {"/missing", false, "status 404", 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const auto start = Clock::now();
    WebResponse r = WebRequests::Fetch(server.Url(row.path), TestLimits());
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(r.ok, row.ok) << r.error;
    EXPECT_LT(took, row.maxSeconds);
    if (row.ok) {
      EXPECT_EQ(r.body, "[{\"a\":\"b\"}]");
      // The body counts 11 bytes once the escapes are read as single quote characters.
      EXPECT_EQ(r.headers["content-length"], "11");
    } else {
      // A failed fetch hands back no partial body, even for /huge, where data had already been
      // flowing.
      EXPECT_TRUE(r.body.empty());
      EXPECT_NE(r.error.find(row.errorPart), std::string::npos) << r.error;
    }
  }
}

TEST_F(WebRequestsTest, RefusesPlainHttpAndUntrustedCertificates) {
  WebResponse plain = WebRequests::Fetch("http://127.0.0.1:" + std::to_string(server.port()) + "/list",
                                         TestLimits());
  EXPECT_FALSE(plain.ok);
  EXPECT_EQ(server.requests(), 0) << "a plain http address must not be requested at all";

  WebLimits noCa = TestLimits();
  noCa.caFile.clear();  // the system's store does not know the test certificate
  WebResponse untrusted = WebRequests::Fetch(server.Url("/list"), noCa);
  EXPECT_FALSE(untrusted.ok);
  EXPECT_TRUE(untrusted.body.empty());
}

TEST_F(WebRequestsTest, AnswersArriveOnTheMainThreadDuringAFrame) {
  test::Harness h;
  auto& web = h.world().Service<WebRequests>();
  const auto mainThread = std::this_thread::get_id();
  // A default id matches no running thread, so the comparison below also fails if the callback
  // never ran.
  std::thread::id calledOn;
  std::string body;
  auto r = web.Get(server.Url("/list"), TestLimits(), [&](const WebResponse& resp) {
    calledOn = std::this_thread::get_id();
    body = resp.body;
  });
  ASSERT_TRUE(DeliverSoon(h, r));
  EXPECT_EQ(calledOn, mainThread);
  EXPECT_EQ(body, "[{\"a\":\"b\"}]");
  EXPECT_EQ(web.pending(), 0u);
}

TEST_F(WebRequestsTest, FramesKeepComingWhileAServerStalls) {
  test::Harness h;
  auto& web = h.world().Service<WebRequests>();
  bool answered = false, failed = false;
  auto r = web.Get(server.Url("/stall"), TestLimits(), [&](const WebResponse& resp) {
    answered = true;
    failed = !resp.ok;
  });
  int frames = 0;
  const auto start = Clock::now();
  // Six seconds is past the 2 s limit, so the loop normally ends with the request's own failure.
  while (!r->done() && Clock::now() - start < std::chrono::seconds(6)) {
    h.Frame();
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(answered);
  EXPECT_TRUE(failed);
  // With a 5 ms sleep per frame, 2 s allows at most 400 frames; asking for 100 leaves room for
  // slow ones.
  EXPECT_GT(frames, 100) << "the main loop must not wait for the download";
}

TEST_F(WebRequestsTest, CancelledOrOrphanedRequestsAreNotDelivered) {
  test::Harness h;
  auto& web = h.world().Service<WebRequests>();
  int calls = 0;
  auto cancelled = web.Get(server.Url("/list"), TestLimits(), [&](const WebResponse&) { ++calls; });
  cancelled->Cancel();
  GameObject* owner = h.world().CreateObject("owner");
  auto orphaned = web.Get(server.Url("/list"), TestLimits(), [&](const WebResponse&) { ++calls; }, owner);
  h.world().Destroy(owner);
  // Lets a frame pass with the owner destroyed before waiting on either request.
  h.Frame();
  ASSERT_TRUE(DeliverSoon(h, cancelled));
  ASSERT_TRUE(DeliverSoon(h, orphaned));
  EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestsTest, DestroyingTheWorldStopsAStalledRequest) {
  const auto start = Clock::now();
  {
    test::Harness h;
    WebLimits slow = TestLimits();
    // The client's limit is 30 s and the route holds for 10 s, so finishing within 5 s takes an
    // abort when the harness goes out of scope.
    slow.totalSeconds = 30;
    h.world().Service<WebRequests>().Get(server.Url("/stall"), slow, [](const WebResponse&) {});
    h.Frame();
  }
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 5.0);
}

}  // namespace
}  // namespace bs
