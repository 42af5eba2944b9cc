/*
 * Checks the HTTP client against a real server on the loopback address, from the making of an
 * address to the code and JSON tree handed to the callback. A request is started on the client,
 * frames are ticked until its callback has run, and then the recorded answer, the log and what the
 * server received are compared. GET and form POST deliver the answer's own "code" number, raw POST
 * delivers 1, a failed request 902, and a request without a network 901. Further tests cover
 * requests without a callback, a client destroyed while it waits, and the rule for which client is
 * the shared instance.
 */
#include "services/HttpClient.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "services/ServicesConfig.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

using KorvEngine::Device;
using KorvEngine::LogCapture;
using KorvEngine::LogLevel;
using KorvProject::HttpClient;
using KorvTest::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

// What a client's callback was called with.
struct Answered {
    // Starts at a value that none of the tests expects, so an answer that was never filled in
    // cannot pass for a real one.
    int32_t code = -1;
    std::optional<nlohmann::json> tree;  // nullopt: called with no tree
};

// An engine whose device reports the network reachable, and a client in its scene aimed at a
// loopback server.
struct HttpClientTest : ::testing::Test {
    // Runs after all members are built, so the server already has its port. The network is set to
    // reachable first, since otherwise the requests could be answered with 901 without reaching
    // the server.
    HttpClientTest() {
        engine.device().SetReachabilitySetting(Device::Reachability::Reachable);
        KorvProject::ServicesConfig config;
        config.productionServer.host = "127.0.0.1";
        config.productionServer.port = std::to_string(server.port());
        config.http.connectTimeoutSeconds = 2.0f;
        // Kept short so that the time-out cases end quickly. It lies between the two delays used
        // below: an answer after 0.2 s still arrives in time, one after 5 s does not.
        config.http.requestTimeoutSeconds = 0.5f;
        client.Configure(config);
    }

    // A callback that records its answer.
    HttpClient::Response Record(std::optional<Answered>& into) {
        // The callback keeps a reference to the caller's variable, which must therefore outlive
        // the request. The tree is copied, so the record does not depend on how long the client
        // keeps the one it points to; a null pointer becomes an empty optional.
        return [&into](int32_t code, const nlohmann::json* tree) {
            into = Answered{code, tree != nullptr ? std::optional<nlohmann::json>(*tree) : std::nullopt};
        };
    }
    // Runs frames until the answer came, or a generous real-time bound passed.
    void RunUntilAnswered(const std::optional<Answered>& answered) {
        // The bound is in real time because the transfer takes real time, whatever time step the
        // frames are given. When it passes without an answer the function just returns, so callers
        // have to check that an answer is there.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!answered && std::chrono::steady_clock::now() < end) {
            engine.Tick(1.0f / 60.0f);
            // Gives the server and the transfer time to proceed between frames instead of spinning
            // through thousands of ticks.
            std::this_thread::sleep_for(2ms);
        }
    }

    // The order of the members matters. The engine needs the profile folder's path, and the client
    // lives in the engine's scene. Destruction runs backwards, so the engine and its client are
    // gone before the folder and the server are.
    LoopbackHttpServer server;
    KorvTest::TempDir profile{"korv-http-client"};
    KorvEngine::Engine engine{KorvEngine::EngineConfig{KORV_SOURCE_DATA_DIR, profile.path(), 1}};
    HttpClient& client = engine.scene().CreateObject("HttpClient").AddComponent<HttpClient>();
};

// The address is scheme, host, port and path, joined at each call from the production server's
// current fields, so changing a field takes effect at once. An empty scheme falls back to http.
// The development server is stored by Configure but does not enter the address.
TEST_F(HttpClientTest, TheAddressIsMadeFromTheProductionServer) {
    EXPECT_EQ(client.GetRequestAPI("api/score"), "http://127.0.0.1:" + std::to_string(server.port()) + "/api/score");
    KorvProject::ServicesConfig config;
    config.productionServer = {"https", "game.example.org", "8443"};
    config.developmentServer = {"http", "dev.example.org", "9000"};
    client.Configure(config);
    EXPECT_EQ(client.GetRequestAPI("v1/top?n=3"), "https://game.example.org:8443/v1/top?n=3");
    EXPECT_EQ(client.developmentServer.host, "dev.example.org");
    EXPECT_EQ(client.developmentServer.port, "9000");
    client.productionServer.scheme = "";
    EXPECT_EQ(client.GetRequestAPI("x"), "http://game.example.org:8443/x");
}

// Every answer of a GET and of a form POST and the code it is delivered with.
TEST_F(HttpClientTest, AnswersAreDeliveredWithTheirCodes) {
    LoopbackHttpServer::RefusedPort refused;
    LoopbackHttpServer::Answer slow;
    slow.body = "{\"code\":5}";
    // Ten times the request time-out of 0.5 s, so the client gives up long before this answer
    // comes.
    slow.delaySeconds = 5.0;
    LoopbackHttpServer::Answer huge;
    // 3 * 1024 * 1024 is 3145728 bytes. Sent in chunks, the answer announces no total length, so
    // the client can only find out that it is too long while receiving it.
    huge.hugeBytes = 3 * 1024 * 1024;
    huge.chunked = true;
    server.Serve("/good", 200, "{\"code\":7,\"name\":\"ann\"}", "application/json");
    server.Serve("/no-code", 200, "{\"name\":\"ann\"}", "application/json");
    server.Serve("/text-code", 200, "{\"code\":\"7\"}", "application/json");
    server.Serve("/list", 200, "[1,2]", "application/json");
    // The body holds a usable code 9, but the expected result is 902 without a tree: with a server
    // error the body is not used.
    server.Serve("/fail", 500, "{\"code\":9}", "application/json");
    server.Serve("/slow", slow);
    server.Serve("/huge", huge);

    // The expected tree is empty where the callback must get a null pointer. JSON without a usable
    // code is still a success: it gives code 0 together with its tree, also when the code is the
    // text "7" or the answer is a list.
    struct Case {
        const char* name;
        std::string api;
        bool refusedServer;
        int32_t code;
        std::optional<nlohmann::json> tree;
    };
    const Case cases[] = {
        {"JSON with code", "good", false, 7, nlohmann::json{{"code", 7}, {"name", "ann"}}},
        {"JSON without code", "no-code", false, 0, nlohmann::json{{"name", "ann"}}},
        {"code that is no number", "text-code", false, 0, nlohmann::json{{"code", "7"}}},
        {"JSON that is no object", "list", false, 0, nlohmann::json::array({1, 2})},
        {"server error", "fail", false, 902, std::nullopt},
        {"refused", "x", true, 902, std::nullopt},
        {"slower than the time-out", "slow", false, 902, std::nullopt},
        {"longer than allowed", "huge", false, 902, std::nullopt},
    };
    // The whole table runs twice on the same client, first as GET and then as form POST, so both
    // must give the same results and a failed request must not disturb the next one.
    for (const bool post : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (post ? " (form POST)" : " (GET)"));
            // Only the port is changed, to one that refuses connections. It is put back after the
            // answer, as the next case needs the real server again.
            if (c.refusedServer) client.productionServer.port = std::to_string(refused.port());
            std::optional<Answered> answered;
            if (post) {
                client.RequestPOST(c.api, {{"n", 1}}, Record(answered));
            } else {
                client.Request(c.api, Record(answered));
            }
            EXPECT_FALSE(answered.has_value());  // never before a frame

            RunUntilAnswered(answered);

            client.productionServer.port = std::to_string(server.port());
            ASSERT_TRUE(answered.has_value());
            EXPECT_EQ(answered->code, c.code);
            EXPECT_EQ(answered->tree, c.tree);
        }
    }
    // Requests that failed or timed out must also have left the pending list, not just those that
    // succeeded.
    EXPECT_EQ(client.PendingRequests(), 0u);
}

// An answer that is not JSON is a failed request, told in one error line.
TEST_F(HttpClientTest, AnAnswerThatIsNotJsonIsAFailure) {
    server.Serve("/broken", 200, "<html>not json", "text/html");
    struct Case {
        const char* name;
        int kind;  // 0 GET, 1 form POST, 2 raw POST
    };
    for (const Case& c : {Case{"GET", 0}, Case{"form POST", 1}, Case{"raw POST", 2}}) {
        SCOPED_TRACE(c.name);
        // A new capture for each kind of request, so exactly one error line is counted per
        // request.
        LogCapture log;
        std::optional<Answered> answered;
        if (c.kind == 0) client.Request("broken", Record(answered));
        if (c.kind == 1) client.RequestPOST("broken", {{"a", "b"}}, Record(answered));
        if (c.kind == 2) client.RequestDataPOST("broken", {}, "{}", Record(answered));

        RunUntilAnswered(answered);

        ASSERT_TRUE(answered.has_value());
        EXPECT_EQ(answered->code, 902);
        EXPECT_FALSE(answered->tree.has_value());
        // Together with the next check this means that the one error line is the one about JSON
        // and that no second error is written.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "not JSON"), 1);
    }
}

// A raw POST reports 1 for success and leaves the answer's own code, 44 here, in the tree only.
// The server's record shows that the body and both headers arrive as they were given.
TEST_F(HttpClientTest, ARawPostSendsItsBodyAndHeadersAndAnswersOne) {
    server.Serve("/data", 200, "{\"code\":44,\"stored\":true}", "application/json");
    std::optional<Answered> answered;
    // The two escaped bytes are one letter in UTF-8. They must arrive unchanged, so the body is
    // compared byte for byte.
    const std::string body = "{\"score\":120,\"name\":\"Zo\xC3\xAB\"}";

    client.RequestDataPOST("data", {{"Content-Type", "application/json"}, {"X-Game", "korv"}}, body, Record(answered));
    RunUntilAnswered(answered);

    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(answered->code, 1);
    EXPECT_EQ(answered->tree, (nlohmann::json{{"code", 44}, {"stored", true}}));
    const auto received = server.Requests();
    // Makes sure there is exactly one request before the first is read.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/data");
    EXPECT_EQ(received[0].body, body);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("X-Game"), "korv");
}

// The server's error 500 reaches the caller as 902, but nothing is logged at any level. This
// differs from an answer that is not JSON, which writes one error line for a raw POST too.
TEST_F(HttpClientTest, ARawPostThatFailsAnswers902WithoutALogLine) {
    server.Serve("/data", 500, "");
    LogCapture log;
    std::optional<Answered> answered;

    client.RequestDataPOST("data", {}, "x", Record(answered));
    RunUntilAnswered(answered);

    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(answered->code, 902);
    EXPECT_FALSE(answered->tree.has_value());
    EXPECT_EQ(log.Lines().size(), 0u);
}

// The pairs are sent sorted by key, not in the order given: name, none, pro, ratio, score. The
// space in "Ann Lee" becomes %20, true becomes True, and null is sent as an empty value with its
// key kept.
TEST_F(HttpClientTest, AFormPostSendsEachValueAsItsText) {
    server.Serve("/form", 200, "{\"code\":2}", "application/json");
    std::optional<Answered> answered;

    client.RequestPOST("form", {{"name", "Ann Lee"}, {"score", 120}, {"ratio", 0.5}, {"pro", true}, {"none", nullptr}},
                       Record(answered));
    RunUntilAnswered(answered);

    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(answered->code, 2);
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, "name=Ann%20Lee&none=&pro=True&ratio=0.5&score=120");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/x-www-form-urlencoded");
}

// Without a network every request answers 901 before it returns and sends nothing, with or
// without a callback.
TEST_F(HttpClientTest, WithoutANetworkNothingIsSent) {
    engine.device().SetReachabilitySetting(Device::Reachability::NotReachable);
    EXPECT_FALSE(HttpClient::isInternetReachable());
    server.Serve("/good", 200, "{\"code\":7}", "application/json");
    std::vector<Answered> answers;
    const auto record = [&](int32_t code, const nlohmann::json* tree) {
        // The answers are collected in a list, so a request answered twice would show as an extra
        // entry.
        answers.push_back({code, tree != nullptr ? std::optional<nlohmann::json>(*tree) : std::nullopt});
    };

    client.Request("good", record);
    client.RequestPOST("good", {{"a", 1}}, record);
    client.RequestDataPOST("good", {}, "{}", record);
    // No frame has run yet, so three answers here mean that each callback was called inside its
    // request call.
    ASSERT_EQ(answers.size(), 3u);
    // With no callback there is nothing to call; the request must simply return, and the count
    // below stays at three.
    client.Request("good", nullptr);
    for (const Answered& answer : answers) {
        EXPECT_EQ(answer.code, 901);
        EXPECT_FALSE(answer.tree.has_value());
    }
    // The frames and the pause give a request that was sent after all the time to reach the
    // server, and a second answer the time to arrive, before both counts are checked.
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60.0f);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(answers.size(), 3u);

    // The same static question now gives the other answer, so the setting is read anew at each
    // call.
    engine.device().SetReachabilitySetting(Device::Reachability::Reachable);
    EXPECT_TRUE(HttpClient::isInternetReachable());
}

// The log shows the start of an answer only.
TEST_F(HttpClientTest, TheLogShowsOnlyTheStartOfAnAnswer) {
    const std::string tail = "THE-END-OF-THE-ANSWER";
    // The answer is more than 5000 characters long and ends with the marker text. It must still be
    // parsed whole, which the code 3 shows, while a log line must stay under 400 characters and
    // never contain the marker.
    server.Serve("/long", 200, "{\"code\":3,\"filler\":\"" + std::string(5000, 'f') + tail + "\"}", "application/json");
    LogCapture log;
    std::optional<Answered> answered;

    client.Request("long", Record(answered));
    RunUntilAnswered(answered);

    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(answered->code, 3);
    // Without this check the loop below would also pass if the answer had not been logged at all.
    ASSERT_EQ(log.CountContaining(LogLevel::Info, "Request response. Url: "), 1);
    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.text.size(), 400u);
        EXPECT_EQ(line.text.find(tail), std::string::npos);
    }
}

// A request without a callback still goes out, and its answer is simply dropped.
TEST_F(HttpClientTest, ARequestWithoutACallbackIsSent) {
    server.Serve("/ping", 200, "{}", "application/json");
    client.Request("ping", nullptr);
    const auto end = std::chrono::steady_clock::now() + 10s;
    // With no callback to wait for, the pending count is the only sign that the request has ended.
    while (client.PendingRequests() > 0 && std::chrono::steady_clock::now() < end) {
        engine.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(client.PendingRequests(), 0u);
    EXPECT_EQ(server.RequestCount(), 1u);
}

// A client destroyed with requests out hears nothing more of them.
TEST_F(HttpClientTest, ADestroyedClientsRequestsAreDropped) {
    LoopbackHttpServer::Answer slow;
    slow.body = "{\"code\":1}";
    // Shorter than the 0.5 s time-out, so this answer would be delivered if the client still
    // existed.
    slow.delaySeconds = 0.2;
    server.Serve("/slow", slow);
    bool called = false;
    client.Request("slow", [&](int32_t, const nlohmann::json*) { called = true; });
    // Waits until the server has the request, so that the client is destroyed while it is really
    // waiting for an answer.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));

    // The client must not be used after this, as the frames below run without it. The callback
    // captures a local variable, so a late call would still be noticed.
    engine.scene().Destroy(client.gameObject());
    // Three times the delay of the answer and also longer than the request time-out, so a late
    // answer and a late failure would both fall inside this span.
    const auto end = std::chrono::steady_clock::now() + 600ms;
    while (std::chrono::steady_clock::now() < end) {
        engine.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(called);
}

// The first client to wake is the instance until it is destroyed; later ones never replace it.
TEST(HttpClientInstance, TheFirstClientToWakeIsTheInstance) {
    // These checks need a scene of their own without the fixture, whose client would already hold
    // the place. The check also shows that clients of earlier tests have given it up.
    ASSERT_EQ(HttpClient::instance, nullptr);
    {
        KorvEngine::Scene scene;
        auto& first = scene.CreateObject("First").AddComponent<HttpClient>();
        EXPECT_EQ(HttpClient::instance, &first);
        auto& second = scene.CreateObject("Second").AddComponent<HttpClient>();
        EXPECT_EQ(HttpClient::instance, &first);

        // Destroying a client that is not the instance must leave the instance in place. The flush
        // completes the destruction here, without a frame being run.
        scene.Destroy(second.gameObject());
        scene.FlushDestroyed();
        EXPECT_EQ(HttpClient::instance, &first);
        scene.Destroy(first.gameObject());
        scene.FlushDestroyed();
        EXPECT_EQ(HttpClient::instance, nullptr);

        auto& third = scene.CreateObject("Third").AddComponent<HttpClient>();
        EXPECT_EQ(HttpClient::instance, &third);
        // A client whose object sleeps has not woken: it does not take the place.
        scene.Destroy(third.gameObject());
        scene.FlushDestroyed();
        auto& asleep = scene.CreateObject("Asleep");
        // Has to come before the component is added: a client added to an active object wakes at
        // once and would take the empty place.
        asleep.SetActive(false);
        asleep.AddComponent<HttpClient>();
        EXPECT_EQ(HttpClient::instance, nullptr);
        auto& fourth = scene.CreateObject("Fourth").AddComponent<HttpClient>();
        EXPECT_EQ(HttpClient::instance, &fourth);
    }
    EXPECT_EQ(HttpClient::instance, nullptr);  // the scene's teardown destroyed it
}

TEST(HttpClientForm, ValuesAreSentAsTheirText) {
    struct Case {
        nlohmann::json value;
        std::string text;
    };
    // Numbers and plain texts are sent without quotes, booleans with a capital letter, null as
    // nothing, and an array as its compact JSON text.
    const Case cases[] = {
        {"plain text", "plain text"}, {"", ""},   {12, "12"},         {-3, "-3"},  {0.25, "0.25"},
        {true, "True"},               {false, "False"}, {nullptr, ""}, {nlohmann::json::array({1, "a"}), "[1,\"a\"]"},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpClient::FormText(c.value), c.text) << c.value.dump();
}

}  // namespace
