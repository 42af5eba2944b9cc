/*
 * Tests Device against controlled replacements for the world around it: a shell script takes the
 * place of the program that opens links, hand-built lists take the place of the machine's network
 * interfaces, and the clock is read on both sides of LocalNow(). In the link tests, test and
 * script talk through two files: the test creates "go" to let the script finish, and the script
 * creates "seen" to report what it was given. The remaining tests need no fixture and make a
 * Device of their own where they use one.
 */
#include "platform/device/Device.h"

#include "platform/core/Log.h"

#include <arpa/inet.h>
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace KorvEngine;
namespace fs = std::filesystem;

namespace {

// Stream-buffer iterators skip no whitespace, so the newline that the opener script writes
// survives. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits (at most five seconds) for a file to appear.
bool WaitForFile(const fs::path& path) {
    // The steady clock keeps the limit at five seconds even if the wall clock is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Whether the process has no child left, running or waiting to be reaped.
bool HasNoChildren() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

// A temp folder with a link opener that writes its argument count and first argument to "seen"
// once "go" exists (it waits ten seconds at most for it).
class DeviceLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen = dir / "seen";
        go = dir / "go";
        opener = dir / "opener.sh";
        // The temporary stream closes at the end of this statement, so the script is whole on disk
        // before it can run. The script writes to a ".part" file and renames it, so WaitForFile()
        // cannot find "seen" half written. The paths are written into the script's text, which is
        // why they must be set first.
        std::ofstream(opener) << "#!/bin/sh\n"
                              << "i=0\n"
                              << "while [ ! -e '" << go.string() << "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\n"
                              << "printf '%s\\n%s' \"$#\" \"$1\" > '" << seen.string() << ".part'\n"
                              << "mv '" << seen.string() << ".part' '" << seen.string() << "'\n";
        // A file made through a stream has no execute permission, and the opener could not be
        // started without it.
        fs::permissions(opener, fs::perms::owner_all);
        device.SetLinkOpener(opener.string());
    }
    // An empty file is enough, as the script only tests that "go" exists. Called before
    // OpenLink(), it lets the script run straight through.
    void AllowOpenerToFinish() { std::ofstream{go}; }

    // Must stay above `dir`: members are initialised in the order of declaration, and `dir` reads
    // this one's path.
    KorvTest::TempDir tempDir{"korv-device"};
    fs::path dir = tempDir.path();
    fs::path seen;
    fs::path go;
    fs::path opener;
    Device device;
};

}  // namespace

TEST_F(DeviceLinkTest, OnlyWebLinksReachTheOpenerVerbatimAsOneArgument) {
    AllowOpenerToFinish();
    // Two of the links below carry shell commands that would create this file if a shell
    // interpreted them. Its absence at the end shows that the link was handled as plain text.
    const fs::path pwned = dir / "pwned";
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme may be in capitals, but the link must begin with it and a host must follow the
    // slashes. A space inside is passed on, while a line break or a zero byte refuses the link.
    // The last text has an explicit length of 22 (20 characters, the zero byte and "x"), since
    // without it the string would end at the zero.
    const Case cases[] = {
        {"https://example.org/korv", true},
        {"http://example.org/a?b=c&d=e#top", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://example.org/a b", true},
        {"https://x/?a=$(touch " + pwned.string() + ")", true},
        {"https://x/?q=`touch " + pwned.string() + "`;touch${IFS}" + pwned.string() + "|'\"&<>*", true},
        {"", false},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:player@example.org", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"--help https://example.org", false},
        {" https://example.org", false},
        {"https://example.org/\ntouch", false},
        {std::string("https://example.org/\0x", 22), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::error_code ignored;
        // A "seen" left by the previous case would end the wait at once with the old link, or make
        // a refused link look opened.
        fs::remove(seen, ignored);
        LogCapture capture;
        ASSERT_EQ(device.OpenLink(c.url), c.opened);
        if (c.opened) {
            ASSERT_TRUE(WaitForFile(seen));
            // The script prints its argument count first, so "1" proves that no space or quote
            // split the link. It adds no newline at the end, so the rest must equal the link byte
            // for byte.
            EXPECT_EQ(ReadBytes(seen), "1\n" + c.url);
            EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
        } else {
            EXPECT_FALSE(fs::exists(seen));
            EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "Not opening the link"), 1);
        }
        EXPECT_TRUE(HasNoChildren());
    }
    EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(DeviceLinkTest, OpeningALinkDoesNotWaitForTheOpener) {
    EXPECT_TRUE(device.OpenLink("https://example.org/"));
    EXPECT_FALSE(fs::exists(seen));  // the opener is still waiting for "go"
    // The script is still running here, and waitpid() would return 0 for a running child. ECHILD
    // therefore means that the opener is no direct child of this process, which never has to reap
    // it.
    EXPECT_TRUE(HasNoChildren());
    AllowOpenerToFinish();
    ASSERT_TRUE(WaitForFile(seen));
    EXPECT_EQ(ReadBytes(seen), "1\nhttps://example.org/");
}

TEST_F(DeviceLinkTest, AnOpenerThatCannotStartIsAWarning) {
    // Asked of a fresh Device, because the fixture's own already has the script as its opener.
    EXPECT_EQ(Device().LinkOpener(), "xdg-open");
    const fs::path notExecutable = dir / "plain.txt";
    // Has a script's first line but no execute permission, so it fails differently from the path
    // that does not exist.
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    for (const fs::path& program : {dir / "no-such-opener", notExecutable}) {
        SCOPED_TRACE(program.string());
        device.SetLinkOpener(program.string());
        LogCapture capture;
        // The failure to start has to be known before OpenLink() returns, even though a successful
        // call does not wait for the opener to finish.
        EXPECT_FALSE(device.OpenLink("https://example.org/"));
        EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "cannot start"), 1);
        EXPECT_TRUE(HasNoChildren());
    }
}

TEST(DeviceTest, SafeAreaIsTheWholeScreenUnlessOverridden) {
    Device device;
    EXPECT_EQ(device.ScreenWidth(), 810);
    EXPECT_EQ(device.ScreenHeight(), 1440);
    EXPECT_EQ(device.SafeArea(), (Device::Rect{0, 0, 810, 1440}));

    device.SetScreenSize(1080, 1920);
    EXPECT_EQ(device.SafeArea(), (Device::Rect{0, 0, 1080, 1920}));

    const Device::Rect notch{0, 80, 1080, 1760};
    device.SetSafeAreaOverride(notch);
    EXPECT_EQ(device.SafeArea(), notch);
    device.SetScreenSize(720, 1280);
    // An override is kept as given and is not clipped: it is still 1080 by 1760 on a screen of 720
    // by 1280.
    EXPECT_EQ(device.SafeArea(), notch);

    // Removing the override brings back the current screen size, not the one in force when the
    // override was set.
    device.SetSafeAreaOverride(std::nullopt);
    EXPECT_EQ(device.SafeArea(), (Device::Rect{0, 0, 720, 1280}));
}

TEST(DeviceTest, AScreenSizeBelowOnePixelIsRefused) {
    Device device;
    // Width, height and both in turn are below one. A refused pair leaves both sides as they were,
    // so the valid 1440 or 810 beside a bad value changes nothing.
    for (auto [width, height] : {std::pair{0, 1440}, std::pair{810, -1}, std::pair{-5, 0}}) {
        LogCapture capture;
        device.SetScreenSize(width, height);
        EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "Ignoring the screen size"), 1);
        EXPECT_EQ(device.ScreenWidth(), 810);
        EXPECT_EQ(device.ScreenHeight(), 1440);
    }
}

TEST(DeviceTest, QuitAndKeepAwakeAreWhatTheGameLastAsked) {
    Device device;
    EXPECT_FALSE(device.QuitRequested());
    EXPECT_FALSE(device.KeepScreenAwake());
    device.SetKeepScreenAwake(true);
    // Only records the request for others to read; the process carries on, as the checks below
    // show.
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
    EXPECT_TRUE(device.KeepScreenAwake());
    device.SetKeepScreenAwake(false);
    EXPECT_FALSE(device.KeepScreenAwake());
}

TEST(DeviceTest, GoingToTheBackgroundAndBackIsRaisedOncePerChange) {
    KorvEngine::Device device(KorvEngine::Device::Reachability::NotReachable);
    std::vector<bool> raised;
    device.ApplicationPauseChanged.Subscribe([&raised](bool paused) { raised.push_back(paused); });
    // The device starts unpaused, so the first false is no change. The second, fourth and sixth
    // calls change the state and raise true, false, true.
    for (bool paused : {false, true, true, false, false, true}) device.SetApplicationPaused(paused);
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(device.ApplicationPaused());
}

TEST(DeviceTest, AFixedReachabilitySettingIsAnsweredAsSet) {
    Device device;
    // The answer under Probe is not checked here, because it depends on the network of the machine
    // running the test.
    EXPECT_EQ(device.ReachabilitySetting(), Device::Reachability::Probe);
    device.SetReachabilitySetting(Device::Reachability::NotReachable);
    EXPECT_FALSE(device.IsNetworkReachable());
    device.SetReachabilitySetting(Device::Reachability::Reachable);
    EXPECT_TRUE(device.IsNetworkReachable());
    EXPECT_FALSE(Device(Device::Reachability::NotReachable).IsNetworkReachable());
}

TEST(DeviceTest, TheProbeNeedsAnUpNonLoopbackInterfaceWithAnIpAddress) {
    // Everything but the family stays zero, so a usable result cannot depend on the address value.
    sockaddr_in ipv4{};
    ipv4.sin_family = AF_INET;
    sockaddr_in6 ipv6{};
    ipv6.sin6_family = AF_INET6;
    sockaddr link{};
    link.sa_family = AF_PACKET;
    auto* v4 = reinterpret_cast<sockaddr*>(&ipv4);
    auto* v6 = reinterpret_cast<sockaddr*>(&ipv6);

    struct Interface {
        unsigned flags;
        sockaddr* address;
    };
    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        bool usable;
    };
    // The rows for a down interface carry IFF_RUNNING alone, which shows that IFF_UP is what
    // counts.
    const unsigned up = IFF_UP | IFF_RUNNING;
    const Case cases[] = {
        {"none", {}, false},
        {"loopback only", {{up | IFF_LOOPBACK, v4}, {up | IFF_LOOPBACK, v6}}, false},
        {"up with IPv4", {{up, v4}}, true},
        {"up with IPv6", {{up, v6}}, true},
        {"down with IPv4", {{IFF_RUNNING, v4}}, false},
        {"up without address", {{up, nullptr}}, false},
        {"up with link-layer address only", {{up, &link}}, false},
        {"loopback then a usable one", {{up | IFF_LOOPBACK, v4}, {IFF_RUNNING, v6}, {up, v6}}, true},
    };
    for (const Case& c : cases) {
        // The vector gets its full size at once, so the pointers between its elements stay valid,
        // and its value-initialised nodes have null in the fields not set below.
        std::vector<ifaddrs> list(c.interfaces.size());
        for (size_t i = 0; i < list.size(); ++i) {
            list[i].ifa_flags = c.interfaces[i].flags;
            list[i].ifa_addr = c.interfaces[i].address;
            list[i].ifa_next = i + 1 < list.size() ? &list[i + 1] : nullptr;
        }
        // data() of an empty vector need not be null, so the empty list is passed as an explicit
        // null pointer.
        EXPECT_EQ(Device::HasUsableInterface(list.empty() ? nullptr : list.data()), c.usable) << c.name;
    }
}

namespace {

// std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 matches year 2024
// and month 1.
bool SameTime(const Device::LocalDateTime& now, const std::tm& expected) {
    return now.year == expected.tm_year + 1900 && now.month == expected.tm_mon + 1 &&
           now.day == expected.tm_mday && now.hour == expected.tm_hour && now.minute == expected.tm_min &&
           now.second == expected.tm_sec && now.dayOfWeek == expected.tm_wday;
}

// Whether LocalNow() matches the clock read just before or just after it, as broken down by `breakDown`.
template <typename BreakDown>
void ExpectNowMatches(const Device& device, std::time_t shift, BreakDown breakDown) {
    // `shift` lets gmtime_r stand in for a local zone: with 5 * 3600, 22:00 UTC is broken down as
    // 03:00 on the next day. The second may change between the two reads, so either result is
    // accepted.
    const std::time_t before = std::time(nullptr) + shift;
    const Device::LocalDateTime now = device.LocalNow();
    const std::time_t after = std::time(nullptr) + shift;
    std::tm first{};
    std::tm last{};
    breakDown(&before, &first);
    breakDown(&after, &last);
    EXPECT_TRUE(SameTime(now, first) || SameTime(now, last))
        << now.year << "-" << now.month << "-" << now.day << " " << now.hour << ":" << now.minute << ":"
        << now.second << " day " << now.dayOfWeek;
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.dayOfWeek, 0);
    EXPECT_LE(now.dayOfWeek, 6);
}

}  // namespace

TEST(DeviceTest, LocalNowIsTheClockInTheLocalTimeZone) {
    Device device;
    ExpectNowMatches(device, 0, [](const std::time_t* t, std::tm* out) { localtime_r(t, out); });

    const char* savedZone = std::getenv("TZ");
    // Copied because setenv() may invalidate the text getenv() returned. An empty optional records
    // that TZ was not set, so that it can be unset again.
    const std::optional<std::string> zone = savedZone ? std::optional<std::string>(savedZone) : std::nullopt;
    // POSIX zone text gives the hours to add to local time to reach UTC, hence the minus sign for
    // a zone in the east.
    setenv("TZ", "KRV-5", 1);  // five hours east of UTC, no daylight saving
    tzset();
    ExpectNowMatches(device, 5 * 3600, [](const std::time_t* t, std::tm* out) { gmtime_r(t, out); });
    if (zone) setenv("TZ", zone->c_str(), 1);
    else unsetenv("TZ");
    // Makes the C library take up the restored zone, so later tests in this process do not run in
    // the one set above.
    tzset();
}
