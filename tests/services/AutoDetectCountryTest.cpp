/*
 * Tests the country detection of AutoDetectCountry, mostly inside a whole game scene whose
 * detector asks a loopback HTTP server. Settings with the server's port, a location mode and a
 * start time go in before the first frame, which starts the detection. Ticks then move game time,
 * while the answer arrives in real time from another thread, so waiting for it means ticking and
 * sleeping up to a bound. The outcome is read from the player's profile, the detector's ctCode and
 * remaining waits, and the number of requests the server saw. The address and number formatting
 * are tested directly, without a scene.
 */
#include "services/AutoDetectCountry.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "scene/GameSceneFixture.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using KorvEngine::LogCapture;
using KorvProject::AutoDetectCountry;
using KorvProject::GeocodingSettings;
using KorvProject::LocationSettings;
using KorvTest::GameSceneFixture;
using KorvTest::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

// Must match the path the detector asks for, as answers are served under it.
const std::string kPath = "/maps/api/geocode/xml";

// The long name gets a suffix so that it differs from the short one: Component("GB", "country")
// holds "GB (long)" and "GB". A detector that read the wrong element would fail the comparisons
// with "GB".
std::string Component(const std::string& shortName, const std::string& type) {
    return "<address_component><long_name>" + shortName + " (long)</long_name><short_name>" + shortName +
           "</short_name><type>" + type + "</type><type>political</type></address_component>";
}

// Empty components leave out the whole result element, so Answer("OK", "") claims success but has
// nothing in it.
std::string Answer(const std::string& status, const std::string& components) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse><status>" + status + "</status>" +
           (components.empty() ? "" : "<result><type>locality</type>" + components + "</result>") +
           "</GeocodeResponse>";
}

// Expected to give the code GB and the state England. The locality comes first, so taking the
// first component without looking at its type would give London.
const std::string kLondon = Answer("OK", Component("London", "locality") + Component("England", "administrative_area_level_1") +
                                             Component("GB", "country"));
const std::string kNoArea = Answer("OK", Component("Monaco", "locality") + Component("MC", "country"));

// The whole game scene on a real engine, its detector aimed at a loopback geocoding server with
// a location service that reports Amsterdam after startSeconds.
struct AutoDetectCountryTest : ::testing::Test {
    // Runs after the server and game members are built, so the port is known and no frame has run
    // yet.
    AutoDetectCountryTest() { Aim(); }

    // Static, so that the table tests, which do not use this fixture, can build the same settings
    // for a server of their own.
    static AutoDetectCountry::Settings Settings(uint16_t port, LocationSettings::Mode mode, float startSeconds) {
        AutoDetectCountry::Settings settings;
        settings.location.mode = mode;
        settings.location.latitude = 52.37f;
        settings.location.longitude = 4.895f;
        settings.location.startSeconds = startSeconds;
        settings.geocoding.scheme = "http";
        settings.geocoding.host = "127.0.0.1";
        settings.geocoding.port = std::to_string(port);
        settings.http.connectTimeoutSeconds = 2.0f;
        // Kept well below the 3 s delay of the slow answer in the table of answers, so that row
        // runs into this limit while a loopback answer has ample time.
        settings.http.requestTimeoutSeconds = 0.5f;
        // 65536 bytes, against the 204800 bytes of the oversized answer in the table.
        settings.http.maxAnswerBytes = 64 * 1024;
        return settings;
    }

    // Gives the scene's detector its settings before its first frame.
    void Aim() { Aim(Settings(server.port(), LocationSettings::Mode::Fixed, 0.0f)); }
    // Also used in the middle of a run, to change how the location service behaves for a later
    // detection.
    void Aim(AutoDetectCountry::Settings settings) { detector().UseSettings(std::move(settings)); }
    // Looks the component up on each call, so no reference is kept across game.Restart(). The
    // scene must contain the object with its component.
    AutoDetectCountry& detector() {
        return *game.scene().Find("AutoDetectCountry")->GetComponent<AutoDetectCountry>();
    }
    // Runs frames until the detector has started and no detection is under way any more (or a
    // generous real-time bound passed): the answer comes from another thread.
    void RunUntilDetectionEnds() {
        // The detection begins in this first frame. Without it isDetecting() would still be false
        // and the loop below would end before anything had started.
        game.Tick();
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (detector().isDetecting() && std::chrono::steady_clock::now() < end) {
            game.Tick();
            // Gives the thread that fetches the answer real time to work, since ticks alone pass
            // only game time.
            std::this_thread::sleep_for(1ms);
        }
        // A fatal failure in a helper leaves only the helper, so the calling test still runs its
        // own checks afterwards.
        ASSERT_FALSE(detector().isDetecting()) << "the detection never ended";
    }
    const KorvProject::UserData& profile() { return game.gm().userData; }

    // Declared before game, so it is built first and destroyed last: the port exists when the
    // detector is aimed, and the server is still there while the game shuts down.
    LoopbackHttpServer server;
    GameSceneFixture game;
};

TEST_F(AutoDetectCountryTest, AFoundCountryIsWrittenIntoTheProfileAndSavedWithItsNextSave) {
    server.Serve(kPath, 200, kLondon, "application/xml");
    RunUntilDetectionEnds();
    EXPECT_EQ(profile().countryCode, "GB");
    EXPECT_EQ(profile().countryState, "England");
    EXPECT_EQ(detector().ctCode, "countryCode [GB]  countryState [England]");
    // The detection changes only the profile in memory. The store still reads empty here and gets
    // both values when the game quits.
    EXPECT_EQ(game.StoredText("countryCode"), "") << "not saved at once";
    game.Quit();
    EXPECT_EQ(game.StoredText("countryCode"), "GB");
    EXPECT_EQ(game.StoredText("countryState"), "England");
}

TEST_F(AutoDetectCountryTest, TheRequestAsksForThePositionWithNothingElse) {
    server.Serve(kPath, 200, kLondon, "application/xml");
    RunUntilDetectionEnds();
    const std::vector<LoopbackHttpServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The position is the one from Settings, written without padding zeros. No key parameter
    // appears, because these settings carry no key.
    EXPECT_EQ(requests[0].target, "/maps/api/geocode/xml?latlng=52.37,4.895&sensor=true");
    EXPECT_EQ(requests[0].body, "");
}

// Each answer the service may give, and the profile after it: only a found country changes it.
TEST(AutoDetectCountryAnswers, EachServedAnswerLeavesTheProfileAsItShould) {
    // An empty countryCode marks a row in which the detection must fail; countryState is then not
    // used.
    struct Case {
        const char* name;
        LoopbackHttpServer::Answer answer;
        bool refused;  // no server listens at the port
        std::string countryCode;
        std::string countryState;
    };
    // The body is a good one, so only the delay can make this row fail.
    LoopbackHttpServer::Answer slow;
    slow.body = kLondon;
    slow.delaySeconds = 3.0;
    LoopbackHttpServer::Answer huge;
    huge.hugeBytes = 200 * 1024;
    const auto plain = [](int status, std::string body) {
        LoopbackHttpServer::Answer answer;
        answer.status = status;
        answer.body = std::move(body);
        answer.contentType = "application/xml";
        return answer;
    };
    // Several failing rows carry a usable GB component: the malformed answer, the one without a
    // status and the server error. If the detector wrongly accepted one of them, the profile would
    // show GB.
    const std::vector<Case> cases = {
        {"a good answer", plain(200, kLondon), false, "GB", "England"},
        {"no first-level area: the state stays", plain(200, kNoArea), false, "MC", "Kept"},
        {"nothing at that place", plain(200, Answer("ZERO_RESULTS", "")), false, "", ""},
        {"malformed XML", plain(200, "<GeocodeResponse><status>OK</status><result>" + Component("GB", "country")), false,
         "", ""},
        {"no status element", plain(200, "<GeocodeResponse><result>" + Component("GB", "country") + "</result></GeocodeResponse>"),
         false, "", ""},
        {"OK without a result", plain(200, Answer("OK", "")), false, "", ""},
        {"components without texts",
         plain(200, Answer("OK", "<address_component><short_name/><type>country</type></address_component>"
                                 "<address_component><short_name/><type>administrative_area_level_1</type>"
                                 "</address_component>")),
         false, "", ""},
        {"slower than the time-out", slow, false, "", ""},
        {"longer than allowed", huge, false, "", ""},
        {"a server error with a good body", plain(500, kLondon), false, "", ""},
        {"a refused connection", plain(200, kLondon), true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Server and game are new for each row, so the request count starts at zero and no profile
        // carries over.
        LoopbackHttpServer server;
        LoopbackHttpServer::RefusedPort refused;
        server.Serve(kPath, c.answer);
        GameSceneFixture game;
        AutoDetectCountry& detector = *game.scene().Find("AutoDetectCountry")->GetComponent<AutoDetectCountry>();
        detector.UseSettings(AutoDetectCountryTest::Settings(c.refused ? refused.port() : server.port(),
                                                             LocationSettings::Mode::Fixed, 0.0f));
        // Set before the first frame, which starts the detection. The country code stays empty,
        // since a profile with a country would skip the detection.
        game.gm().userData.countryState = "Kept";  // a state without a country, as read from the store
        game.Tick();
        ASSERT_TRUE(detector.isDetecting());
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (detector.isDetecting() && std::chrono::steady_clock::now() < end) {
            game.Tick();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_FALSE(detector.isDetecting());
        // Successful rows compare with their own state, failed ones with the "Kept" set above. The
        // Monaco row is a success with no area in its answer, so it expects the code MC, the state
        // "Kept" and the text "countryCode [MC]  countryState [Kept]".
        const bool found = !c.countryCode.empty();
        EXPECT_EQ(game.gm().userData.countryCode, c.countryCode);
        EXPECT_EQ(game.gm().userData.countryState, found ? c.countryState : std::string("Kept"));
        EXPECT_EQ(detector.ctCode, found ? "countryCode [" + c.countryCode + "]  countryState [" + c.countryState + "]"
                                         : std::string(""));
        // Exactly one request even when the answer is useless, so a failure is not tried again
        // within the run. In the refused row the detector is aimed at the other port and this
        // server sees nothing.
        EXPECT_EQ(server.RequestCount(), c.refused ? 0u : 1u);
    }
}

// The waits for a starting location service: one second each, at most maximumWait of them,
// and a request only when the service runs before the budget is used up.
TEST(AutoDetectCountryWaits, TheLocationServiceIsWaitedForOneSecondAtATimeWithinTheBudget) {
    // waitsLeft is what remains of a budget of five. A service ready after 2.5 s is noticed after
    // the third one-second wait, which leaves 2; one ready after 4 s leaves 1. At 5 s the fifth
    // wait uses up the budget, so no request follows even though the service has just become
    // ready. A service that fails after 2 s ends the detection with 3 left.
    struct Case {
        const char* name;
        LocationSettings::Mode mode;
        float startSeconds;
        int waitsLeft;
        bool requested;
    };
    const std::vector<Case> cases = {
        {"ready at once", LocationSettings::Mode::Fixed, 0.0f, 5, true},
        {"ready after 2.5 s", LocationSettings::Mode::Fixed, 2.5f, 2, true},
        {"ready after 4 s", LocationSettings::Mode::Fixed, 4.0f, 1, true},
        {"ready just as the budget runs out", LocationSettings::Mode::Fixed, 5.0f, 0, false},
        {"still starting", LocationSettings::Mode::Fixed, 60.0f, 0, false},
        {"failing after 2 s", LocationSettings::Mode::Unavailable, 2.0f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.Serve(kPath, 200, kLondon, "application/xml");
        GameSceneFixture game;
        AutoDetectCountry& detector = *game.scene().Find("AutoDetectCountry")->GetComponent<AutoDetectCountry>();
        detector.UseSettings(AutoDetectCountryTest::Settings(server.port(), c.mode, c.startSeconds));
        game.Tick();  // the detection starts in the first frame
        ASSERT_TRUE(detector.isDetecting());
        // Game time only: each wait is four frames of a quarter second.
        for (int frame = 0; frame < 4 * 6 && server.RequestCount() == 0 && detector.isDetecting(); ++frame) {
            // At most 24 frames, or 6 s of game time, which is one second more than the whole
            // budget. The loop stops earlier once a request has arrived or the detection has
            // ended.
            game.Tick();
        }
        EXPECT_EQ(detector.maximumWait, c.waitsLeft);
        // The request travels in real time while the loop above does not sleep, so the server gets
        // up to 5 s to see it.
        EXPECT_TRUE(server.WaitForRequests(c.requested ? 1 : 0, 5s));
        if (!c.requested) {
            EXPECT_FALSE(detector.isDetecting());
            // One more second of game time, to show that no request comes late.
            game.Tick(4);
            EXPECT_EQ(server.RequestCount(), 0u);
            EXPECT_EQ(game.gm().userData.countryCode, "");
        }
    }
}

// maximumWait is used up for the whole run and is not refilled by a new detection. The service
// needs 30 s to start here, so the first detection spends all five waits within the 6 s.
TEST_F(AutoDetectCountryTest, ASecondDetectionGetsNoFurtherWaits) {
    Aim(Settings(server.port(), LocationSettings::Mode::Fixed, 30.0f));
    server.Serve(kPath, 200, kLondon, "application/xml");
    game.Tick(2);
    game.TickSeconds(6.0f);
    ASSERT_FALSE(detector().isDetecting());
    ASSERT_EQ(detector().maximumWait, 0);
    // The service now needs no time to start, so only the spent budget can keep the second
    // detection from asking.
    Aim(Settings(server.port(), LocationSettings::Mode::Fixed, 0.0f));
    game.TickSeconds(1.0f);
    // Called directly, because the detection that starts by itself belongs to the first frame.
    detector().getGeographicalCoordinates();
    EXPECT_FALSE(detector().isDetecting()) << "ends at once, although the service would be ready";
    game.TickSeconds(2.0f);
    EXPECT_EQ(detector().maximumWait, 0);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(profile().countryCode, "");
}

// With the location service off the detection ends without a single wait, which is why the budget
// is still at 5.
TEST_F(AutoDetectCountryTest, WithLocationOffNothingIsAsked) {
    Aim(Settings(server.port(), LocationSettings::Mode::Off, 0.0f));
    server.Serve(kPath, 200, kLondon, "application/xml");
    game.Tick(2);
    EXPECT_FALSE(detector().isDetecting());
    game.TickSeconds(3.0f);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(detector().maximumWait, 5);
    EXPECT_EQ(profile().countryCode, "");
}

// The country has to be in the profile before the first frame. The detector then shows the bare
// code in ctCode, "AR", and not the bracketed text it writes after a detection.
TEST_F(AutoDetectCountryTest, AProfileWithACountrySkipsTheDetection) {
    game.gm().userData.countryCode = "AR";  // as read from the store when the game manager woke
    server.Serve(kPath, 200, kLondon, "application/xml");
    game.Tick(2);
    EXPECT_FALSE(detector().isDetecting());
    game.TickSeconds(3.0f);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(detector().ctCode, "AR");
    EXPECT_EQ(profile().countryCode, "AR");
}

// A failed detection changes nothing, and the next start of the game asks again.
TEST_F(AutoDetectCountryTest, AfterAFailureTheNextStartTriesAgain) {
    server.Serve(kPath, 200, Answer("ZERO_RESULTS", ""), "application/xml");
    RunUntilDetectionEnds();
    EXPECT_EQ(profile().countryCode, "");
    game.Restart();
    EXPECT_EQ(game.StoredText("countryCode"), "");
    // Replaces the earlier answer for the same path. The server belongs to the fixture and lives
    // through the restart, so its count covers both runs and ends at 2.
    server.Serve(kPath, 200, kLondon, "application/xml");
    // The settings are given again after the restart and before its first frame, as in the
    // fixture's constructor.
    Aim();
    RunUntilDetectionEnds();
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(profile().countryCode, "GB");
}

// The home team picked in this run stays; the detected country counts where the team is looked
// up again, at the next start.
TEST_F(AutoDetectCountryTest, AHomeTeamAlreadyPickedIsNotChanged) {
    server.Serve(kPath, 200, kLondon, "application/xml");
    // One frame only, so that the home team is looked up before the detection has ended.
    game.Tick();
    ASSERT_NE(game.gm().GetConfigHome(), nullptr);
    EXPECT_EQ(game.gm().GetConfigHome()->ctCode, "BR") << "no country yet: the default team";
    RunUntilDetectionEnds();
    ASSERT_EQ(profile().countryCode, "GB");
    EXPECT_EQ(game.gm().GetConfigHome()->ctCode, "BR");
    // The restart saves the profile and reads it back, so the new run starts with GB and England
    // and its lookup finds that team. No second detection runs, which keeps the request count at
    // 1.
    game.Restart();
    Aim();
    game.Tick(2);
    EXPECT_FALSE(detector().isDetecting()) << "the saved country is kept";
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(game.gm().GetConfigHome()->name, "England");
}

// A key goes over HTTPS only: against the plain loopback server the request fails, and the key
// is in no log line and never reaches the server as plain text.
TEST_F(AutoDetectCountryTest, AKeyIsSentOverHttpsOnlyAndNeverLogged) {
    const std::string key = "Kq7Zt2Lm9Xw4Rb8Vn3Yp6Hc1Jd5Fg0Se";
    // The scheme stays "http" on purpose: it is the key that makes the detector use HTTPS, and the
    // plain server cannot complete such a connection.
    AutoDetectCountry::Settings settings = Settings(server.port(), LocationSettings::Mode::Fixed, 0.0f);
    settings.geocoding.key = KorvProject::SecretText(key);
    Aim(settings);
    server.Serve(kPath, 200, kLondon, "application/xml");
    LogCapture log;
    RunUntilDetectionEnds();
    EXPECT_EQ(profile().countryCode, "") << "a plain server cannot answer an HTTPS request";
    for (const LoopbackHttpServer::Request& request : server.Requests()) {
        EXPECT_EQ(request.target.find(key), std::string::npos);
        EXPECT_EQ(request.body.find(key), std::string::npos);
    }
    // Makes sure there are lines to search, since the loop below would pass on an empty log.
    ASSERT_FALSE(log.Lines().empty());
    for (const KorvEngine::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Warning, "HTTPS"), 1);
}

TEST(AutoDetectCountryAddress, TheAddressCarriesThePositionAndTheKeyOnlyOverHttps) {
    GeocodingSettings plain;
    plain.scheme = "http";
    plain.host = "geo.example.org";
    plain.port = "8080";
    EXPECT_EQ(AutoDetectCountry::GeocodingUrl(plain, -33.8688f, 151.2093f),
              "http://geo.example.org:8080/maps/api/geocode/xml?latlng=-33.8688,151.2093&sensor=true");
    // The copy keeps the scheme "http", yet the expected address begins with https because a key
    // is set. The empty port drops the colon as well, leaving the scheme's default port.
    GeocodingSettings keyed = plain;
    keyed.port = "";
    keyed.key = KorvProject::SecretText("abc-DEF_123456");
    EXPECT_EQ(AutoDetectCountry::GeocodingUrl(keyed, 1.5f, -0.25f),
              "https://geo.example.org/maps/api/geocode/xml?latlng=1.5,-0.25&sensor=true&key=abc-DEF_123456");
}

// Seven digits are counted from the first non-zero one, not after the point: 123.456789 becomes
// 123.4568 and 12.3456789 becomes 12.34568. The float nearest to 179.99999 rounds up to 180.0000,
// and its trailing zeros are dropped. Very small values switch to an exponent: 0.0001 is still
// written out, while 0.00001 becomes 1e-05.
TEST(AutoDetectCountryAddress, CoordinatesAreWrittenWithAtMostSevenSignificantDigits) {
    const std::vector<std::pair<float, std::string>> cases = {
        {52.37f, "52.37"},      {-33.8688f, "-33.8688"}, {0.0f, "0"},         {90.0f, "90"},
        {-180.0f, "-180"},      {12.3456789f, "12.34568"}, {179.99999f, "180"}, {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},    {123.456789f, "123.4568"},
    };
    for (const auto& [degrees, text] : cases) EXPECT_EQ(AutoDetectCountry::FormatCoordinate(degrees), text) << degrees;
}

}  // namespace
