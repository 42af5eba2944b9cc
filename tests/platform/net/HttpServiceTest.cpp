/*
 * Runs the HTTP service against small servers on this machine and checks what is sent, what comes
 * back and when. A request handed to Send is carried out on a worker, and its answer reaches the
 * callback only while the scene ticks, so the fixture's helpers keep running frames until a
 * condition holds or a time bound passes. Around that path the tests cover failures, time-outs,
 * size bounds, certificates, redirects, cancelling, tearing down with a request open, and text
 * escaping.
 */
#include "platform/net/HttpService.h"
#include "platform/scene/Scene.h"
#include "support/LoopbackHttpServer.h"
#include "platform/net/LoopbackTlsServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace KorvEngine;
using KorvTest::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

// A scene with its HTTP service and a loopback server, run frame by frame in real time.
struct HttpServiceTest : ::testing::Test {
    // Runs frames until the predicate holds or a generous real-time bound passes (so a fault
    // fails the test instead of hanging it); returns whether it held.
    template <typename Predicate>
    bool RunUntil(Predicate done, std::chrono::milliseconds bound = 10s) {
        const auto end = std::chrono::steady_clock::now() + bound;
        // The condition is tested before the first frame, so a condition that already holds costs
        // no tick.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            scene.Tick(1.0f / 60.0f);
            // Leaves the worker and the server time to get on between frames.
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Sends a request and runs frames until its answer arrives.
    std::optional<HttpAnswer> Fetch(HttpRequest request) {
        // Stays empty when no answer came within the bound, which is why each test asserts that it
        // has a value first.
        std::optional<HttpAnswer> answer;
        http.Send(std::move(request), [&](const HttpAnswer& a) { answer = a; });
        RunUntil([&] { return answer.has_value(); });
        return answer;
    }
    // Both time-outs are shorter than the 10 s RunUntil allows, so a request that stalls comes
    // back as a failed answer and not as a missing one.
    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        request.connectTimeoutSeconds = 2.0f;
        request.timeoutSeconds = 5.0f;
        return request;
    }

    // Declared before the scene so that it is destroyed after it, and the service never outlives
    // the server it talks to.
    LoopbackHttpServer server;
    Scene scene;
    HttpService& http = scene.GetService<HttpService>();
};

TEST_F(HttpServiceTest, AGetArrivesAsSentAndItsAnswerComesBack) {
    server.Serve("/hello", 200, "{\"code\":3}", "application/json");
    HttpRequest request = Get(server.Url("/hello?name=ann&n=2"));
    request.headers = {{"X-Korv-Test", "yes"}};

    const auto answer = Fetch(request);

    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->ok) << answer->error;
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "{\"code\":3}");
    EXPECT_EQ(answer->error, "");
    const auto received = server.Requests();
    // Exactly one request: the service must not repeat a call that succeeded.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    // The answer is registered under the bare path, but the query must reach the server unchanged
    // and in order.
    EXPECT_EQ(received[0].target, "/hello?name=ann&n=2");
    EXPECT_EQ(received[0].Header("X-Korv-Test"), "yes");
    EXPECT_EQ(received[0].body, "");
}

// A form POST and a raw POST with its own headers reach the server byte for byte.
TEST_F(HttpServiceTest, PostsArriveAsSent) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::string contentType;  // as the server sees it
    };
    // The form case sets no header, so its content type has to come from the service; the other
    // two set their own, which must win. The raw bodies bring in bytes outside ASCII and a size of
    // 200000 bytes.
    const Case cases[] = {
        {"form", {}, HttpService::FormEncode({{"name", "Ann Lee"}, {"score", "120"}, {"note", "a&b=c"}}),
         "application/x-www-form-urlencoded"},
        {"raw with headers", {{"Content-Type", "application/json"}, {"X-Token", "t1"}},
         "{\"list\":[1,2,3],\"text\":\"gr\xC3\xBC\xC3\x9F\"}", "application/json"},
        {"raw, long", {{"Content-Type", "application/octet-stream"}}, std::string(200000, 'b'), "application/octet-stream"},
    };
    server.Serve("/post", 200, "done");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps the requests of earlier cases too, so each case counts from where it
        // began.
        const size_t before = server.RequestCount();
        HttpRequest request = Get(server.Url("/post"));
        request.method = HttpRequest::Method::Post;
        request.headers = c.headers;
        request.body = c.body;

        const auto answer = Fetch(request);

        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->ok) << answer->error;
        EXPECT_EQ(answer->body, "done");
        const auto received = server.Requests();
        ASSERT_EQ(received.size(), before + 1);
        const auto& sent = received.back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.target, "/post");
        EXPECT_EQ(sent.body, c.body);
        EXPECT_EQ(sent.Header("Content-Type"), c.contentType);
        for (const auto& [name, value] : c.headers) EXPECT_EQ(sent.Header(name), value) << name;
        // An Expect header asks the server for an interim reply before the body is sent, which
        // costs a wait; even the long body must go out without it.
        EXPECT_FALSE(sent.HasHeader("Expect"));
    }
    // A space becomes %20 and not a plus sign, and the & and = inside a value are escaped so that
    // they cannot be taken for separators.
    EXPECT_EQ(HttpService::FormEncode({{"name", "Ann Lee"}, {"score", "120"}, {"note", "a&b=c"}}),
              "name=Ann%20Lee&score=120&note=a%26b%3Dc");
}

// The answer is handed over by a frame on the main thread, never inside Send nor on the
// worker, even when the transfer finished long before.
TEST_F(HttpServiceTest, TheCallbackRunsOnTheMainThreadInAFrame) {
    server.Serve("/quick", 200, "ok");
    // Plain variables without a lock are enough only because the callback runs on this same
    // thread.
    int calls = 0;
    std::thread::id caller;
    http.Send(Get(server.Url("/quick")), [&](const HttpAnswer& answer) {
        ++calls;
        caller = std::this_thread::get_id();
        EXPECT_TRUE(answer.ok);
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.InFlight(), 1u);
    // No frame runs in this wait, so the request has to leave on the worker's own account.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    std::this_thread::sleep_for(200ms);  // the transfer is over; only a frame may deliver it
    EXPECT_EQ(calls, 0);
    // A request counts as in flight until its callback has run, not just until its transfer ends.
    EXPECT_EQ(http.InFlight(), 1u);

    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(caller, std::this_thread::get_id());
    EXPECT_EQ(http.InFlight(), 0u);
    // Further frames must not deliver the same answer again.
    for (int i = 0; i < 10; ++i) scene.Tick(0.016f);
    EXPECT_EQ(calls, 1);
}

// Each way a request can fail is answered once, as a failure, with the status kept when the
// server answered, and an error text that never shows the address (which may carry a key).
TEST_F(HttpServiceTest, FailuresAreAnsweredWithoutTheAddress) {
    LoopbackHttpServer::RefusedPort refused;
    LoopbackHttpServer::Answer slow;
    slow.body = "late";
    // Ten times the 0.3 s the requests below allow, so the time-out comes first.
    slow.delaySeconds = 3.0;
    LoopbackHttpServer::Answer huge;
    // 5 MiB is 5242880 bytes, five times the 1048576 that apply when a request sets no bound of
    // its own.
    huge.hugeBytes = 5 * 1024 * 1024;
    LoopbackHttpServer::Answer hugeChunked = huge;
    // Chunked answers announce no length, so the excess can only be noticed while the data comes
    // in.
    hugeChunked.chunked = true;
    LoopbackHttpServer::Answer hangUp;
    hangUp.kind = LoopbackHttpServer::Answer::Kind::CloseUnanswered;
    LoopbackHttpServer::Answer toFtp;
    toFtp.status = 302;
    // The address redirected to carries the key as well, so an error text that quotes the target
    // would give it away.
    toFtp.headers = {{"Location", "ftp://127.0.0.1/file?key=SECRETKEY"}};
    LoopbackHttpServer::Answer loop;
    loop.status = 302;
    // Points back to itself, so only a limit on redirects can end the request.
    loop.headers = {{"Location", "/loop?key=SECRETKEY"}};
    server.Serve("/loop", loop);
    server.Serve("/fail", 500, "broken");
    server.Serve("/missing-not-set-up", 404, "");
    server.Serve("/slow", slow);
    server.Serve("/huge", huge);
    server.Serve("/huge-chunked", hugeChunked);
    server.Serve("/hang-up", hangUp);
    server.Serve("/to-ftp", toFtp);

    struct Case {
        const char* name;
        std::string url;
        // Zero when no HTTP reply arrived; a reply that is rejected later, for its length or its
        // redirect, keeps its status.
        long status;
        // Some parts leave out the first letter, so that the text matches whether or not it begins
        // with a capital.
        std::string errorPart;  // a part of the error text
    };
    const std::string query = "?key=SECRETKEY";
    // Every address but the empty one carries the same key, so a single search can tell whether an
    // error text leaks it.
    const Case cases[] = {
        {"server error", server.Url("/fail" + query), 500, "HTTP status 500"},
        {"not found", server.Url("/missing-not-set-up" + query), 404, "HTTP status 404"},
        {"refused", refused.Url("/x" + query), 0, "onnect"},
        {"slower than the time-out", server.Url("/slow" + query), 0, "imeout"},
        {"longer than allowed", server.Url("/huge" + query), 200, "longer than the 1048576 bytes allowed"},
        {"longer than allowed, chunked", server.Url("/huge-chunked" + query), 200, "longer than the 1048576 bytes allowed"},
        {"closed unanswered", server.Url("/hang-up" + query), 0, ""},
        {"redirected in a loop", server.Url("/loop" + query), 302, "edirect"},
        {"redirected off the web", server.Url("/to-ftp" + query), 302, ""},
        {"https to a plain server", "https://127.0.0.1:" + std::to_string(server.port()) + "/fail" + query, 0, ""},
        {"not a web address", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/f" + query, 0, "http"},
        {"a file", "file:///etc/hostname" + query, 0, "http"},
        {"no address", "", 0, "http"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = Get(c.url);
        // Shorter than the 2 s connect time-out set by Get, so the limit on the whole request is
        // the one that acts.
        request.timeoutSeconds = 0.3f;

        const auto answer = Fetch(request);

        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->ok);
        EXPECT_EQ(answer->status, c.status);
        // A failure hands out no body: not the text of the 500 reply, nor the first part of an
        // answer that was too long.
        EXPECT_EQ(answer->body, "");
        EXPECT_FALSE(answer->error.empty());
        EXPECT_NE(answer->error.find(c.errorPart), std::string::npos) << answer->error;
        EXPECT_EQ(answer->error.find("SECRETKEY"), std::string::npos) << answer->error;
        // An empty text is found in every string, so this check could not hold for the case
        // without an address.
        if (!c.url.empty()) {
            EXPECT_EQ(answer->error.find(c.url), std::string::npos) << answer->error;
        }
    }
    // Failed requests must leave the count as well, including those refused for their address.
    EXPECT_EQ(http.InFlight(), 0u);
    const auto received = server.Requests();
    const auto loops = std::count_if(received.begin(), received.end(),
                                     [](const auto& request) { return request.target.starts_with("/loop"); });
    EXPECT_EQ(loops, 4);  // the request and three redirects
}

// A server that never completes the connection fails the request by the connect time-out,
// long before the whole-request time-out.
TEST_F(HttpServiceTest, AConnectionThatIsNeverAcceptedFailsByTheConnectTimeOut) {
    LoopbackHttpServer::StalledPort stalled;
    HttpRequest request = Get(stalled.Url("/x?key=SECRETKEY"));
    // Of the two limits only this one can act before the 10 s Fetch waits, so an answer at all
    // proves that the connect time-out works.
    request.connectTimeoutSeconds = 0.3f;
    request.timeoutSeconds = 60.0f;

    const auto answer = Fetch(request);  // runs frames for at most 10 s

    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->status, 0);
    EXPECT_NE(answer->error.find("imeout"), std::string::npos) << answer->error;
    EXPECT_EQ(answer->error.find("SECRETKEY"), std::string::npos) << answer->error;
}

// HTTPS answers count only from a server whose certificate is trusted and made for the host.
TEST_F(HttpServiceTest, HttpsChecksTheServersCertificate) {
    // Each server has its own certificate: this one and the last differ only in whose it is, while
    // the one between is issued for another host name.
    KorvTest::LoopbackTlsServer trusted;
    KorvTest::LoopbackTlsServer elsewhere("DNS:elsewhere.test");
    KorvTest::LoopbackTlsServer other;
    if (!trusted.Available() || !elsewhere.Available() || !other.Available()) GTEST_SKIP() << "openssl cannot be run";
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
        bool ok;
    };
    // The first case shows that the server and its certificate work, so the failures after it come
    // from the check. The last one makes sure that a certificates file that cannot be read fails
    // the request instead of switching the check off.
    const Case cases[] = {
        {"its own certificate trusted", trusted.Url("/"), trusted.CertificateFile().string(), true},
        {"the system's certificates", trusted.Url("/"), "", false},
        {"another certificate trusted", trusted.Url("/"), other.CertificateFile().string(), false},
        {"made for another host", elsewhere.Url("/"), elsewhere.CertificateFile().string(), false},
        {"no certificates file", trusted.Url("/"), "/nonexistent/korv-ca.pem", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = Get(c.url);
        request.caFile = c.caFile;

        const auto answer = Fetch(request);

        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->ok, c.ok) << answer->error;
        if (c.ok) {
            EXPECT_EQ(answer->status, 200);
            EXPECT_FALSE(answer->body.empty());
        } else {
            // The connection breaks off while it is being secured, before any HTTP status could
            // arrive.
            EXPECT_EQ(answer->status, 0);
            EXPECT_NE(answer->error.find("SSL"), std::string::npos) << answer->error;
        }
    }
}

// A time-out of zero (or less) still bounds the request: it never means "wait for ever".
TEST_F(HttpServiceTest, AZeroTimeOutStillEndsTheRequest) {
    LoopbackHttpServer::Answer never;
    never.kind = LoopbackHttpServer::Answer::Kind::Never;
    server.Serve("/never", never);
    // Passing either value straight to a transfer could switch its limit off, so both have to be
    // replaced by a real bound, and one that ends the request within the 10 s of Fetch.
    for (const float seconds : {0.0f, -1.0f}) {
        SCOPED_TRACE(seconds);
        HttpRequest request = Get(server.Url("/never"));
        request.connectTimeoutSeconds = seconds;
        request.timeoutSeconds = seconds;

        const auto answer = Fetch(request);  // runs frames for at most 10 s

        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->ok);
    }
}

// The answer bound holds to the byte, with and without a length announced.
TEST_F(HttpServiceTest, AnAnswerOfExactlyTheBoundArrives) {
    struct Case {
        const char* name;
        size_t bytes;
        bool chunked;
        bool ok;
    };
    // The chunked answer of exactly 4096 bytes must pass, so the bound counts the bytes of the
    // body and not the extra ones that frame the chunks.
    const Case cases[] = {
        {"at the bound", 4096, false, true},
        {"at the bound, chunked", 4096, true, true},
        {"one byte over", 4097, false, false},
        {"one byte over, chunked", 4097, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer::Answer served;
        served.body = std::string(c.bytes, 'y');
        served.chunked = c.chunked;
        // Setting the same path again replaces the answer of the case before.
        server.Serve("/sized", served);
        HttpRequest request = Get(server.Url("/sized"));
        request.maxAnswerBytes = 4096;

        const auto answer = Fetch(request);

        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->ok, c.ok) << answer->error;
        // An answer over the bound is dropped whole, not cut to its first 4096 bytes.
        EXPECT_EQ(answer->body.size(), c.ok ? c.bytes : 0u);
    }
}

TEST_F(HttpServiceTest, ARedirectOnTheWebIsFollowed) {
    LoopbackHttpServer::Answer moved;
    moved.status = 302;
    // Has no host, so it must be resolved against the address of the first request.
    moved.headers = {{"Location", "/there"}};
    server.Serve("/here", moved);
    server.Serve("/there", 200, "arrived");

    const auto answer = Fetch(Get(server.Url("/here")));

    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->ok) << answer->error;
    EXPECT_EQ(answer->body, "arrived");
    // One request for each address; the caller sees a single answer, that of the second.
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(HttpServiceTest, ACancelledRequestIsNeverAnswered) {
    LoopbackHttpServer::Answer slow;
    slow.body = "late";
    // Long enough for the request to be cancelled while its answer is still outstanding.
    slow.delaySeconds = 0.2;
    server.Serve("/slow", slow);
    server.Serve("/quick", 200, "ok");
    bool cancelledCalled = false;
    bool otherCalled = false;
    const HttpService::Id id = http.Send(Get(server.Url("/slow")), [&](const HttpAnswer&) { cancelledCalled = true; });
    http.Send(Get(server.Url("/quick")), [&](const HttpAnswer&) { otherCalled = true; });
    // Makes sure that the worker has begun before anything is cancelled; either of the two
    // requests may be the one that arrived.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));

    // No frame has run yet, so neither callback can have been called before this.
    http.Cancel(id);
    http.Cancel(id);        // twice: nothing more happens
    // Only two requests were sent, so this number is not in use, and the quick request must
    // survive it.
    http.Cancel(id + 100);  // an unknown request: nothing happens

    // Cancelling takes the request off the count at once, without waiting for a frame: two were
    // sent and one is left.
    EXPECT_EQ(http.InFlight(), 1u);
    ASSERT_TRUE(RunUntil([&] { return otherCalled; }));
    // Keeps ticking for longer than the 0.2 s delay, so that an answer arriving late would show
    // up.
    const auto end = std::chrono::steady_clock::now() + 500ms;
    while (std::chrono::steady_clock::now() < end) scene.Tick(0.016f);
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(http.InFlight(), 0u);
}

// A callback may send the next request from inside a frame.
TEST_F(HttpServiceTest, ACallbackMaySendAgain) {
    server.Serve("/one", 200, "1");
    server.Serve("/two", 200, "2");
    std::vector<std::string> bodies;
    http.Send(Get(server.Url("/one")), [&](const HttpAnswer& first) {
        bodies.push_back(first.body);
        // Sent while the service is still handing out an answer, so Send must cope with being
        // called from inside its own delivery.
        http.Send(Get(server.Url("/two")), [&](const HttpAnswer& second) { bodies.push_back(second.body); });
    });

    ASSERT_TRUE(RunUntil([&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

// Tearing the scene down while a server keeps a request hanging returns without waiting for
// it: the transfer is dropped (the server sees its connection closed) and no callback runs.
TEST(HttpServiceTeardown, DestroyingTheServiceDropsAHangingRequest) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer never;
    never.kind = LoopbackHttpServer::Answer::Kind::Never;
    server.Serve("/never", never);
    bool called = false;
    // Held by pointer so that the test can destroy the scene, and the service with it, half way
    // through.
    auto scene = std::make_unique<Scene>();
    HttpRequest request;
    request.url = server.Url("/never");
    // Ten minutes, so that a time-out cannot be what closes the connection below.
    request.timeoutSeconds = 600.0f;
    scene->GetService<HttpService>().Send(request, [&](const HttpAnswer&) { called = true; });
    // The request has to be at the server first, or there would be no hanging transfer to drop.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    EXPECT_EQ(server.OpenConnections(), 1u);

    // Returns only when the service is gone; waiting for the transfer here would take up to the
    // 600 s time-out.
    scene.reset();

    EXPECT_FALSE(called);
    // The server notices the closed connection on its own thread and a little later, so it is
    // polled for up to 5 s instead of being asked once.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (server.OpenConnections() != 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(server.OpenConnections(), 0u);
}

TEST(HttpServiceEscape, TextIsPercentEncoded) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Letters, digits and the four marks - . _ ~ stay as they are and every other byte is escaped
    // by itself, so a two-byte UTF-8 character becomes two escapes. The last text is built with
    // its length, as a plain literal would end at the zero byte.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"12.5,-0.25", "12.5%2C-0.25"},
        {"&=?/#%", "%26%3D%3F%2F%23%25"},
        {"gr\xC3\xBC\xC3\x9F", "gr%C3%BC%C3%9F"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpService::Escape(c.text), c.escaped) << c.text;
    EXPECT_EQ(HttpService::FormEncode({}), "");
    // An empty value keeps its equals sign, and names are escaped just as values are.
    EXPECT_EQ(HttpService::FormEncode({{"empty", ""}, {"a b", "1"}}), "empty=&a%20b=1");
}

}  // namespace
