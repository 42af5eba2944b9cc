/*
 * Answers the game's questions about its device from a mix of stored settings and system calls.
 * Reachability and the safe area follow a fixed setting when there is one and are otherwise worked
 * out on each call. Opening a link first checks its form, then starts an external program through
 * two forks and learns over a pipe whether that worked.
 */
#include "platform/device/Device.h"

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace KorvEngine {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsControlCharacter(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below 0x20
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::string ErrorMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

// Reads from a pipe, going on when a signal interrupts the wait.
ssize_t ReadRetrying(int fd, void* buffer, size_t size) {
    ssize_t got = 0;
    do {
        got = read(fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

Device::Device(Reachability reachability) : _reachability(reachability) {}

bool Device::IsNetworkReachable() const {
    switch (_reachability) {
        case Reachability::Reachable: return true;
        case Reachability::NotReachable: return false;
        case Reachability::Probe: break;
    }
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        Log::Warning("Cannot list the network interfaces ({}); treating the network as not reachable",
                     ErrorMessage(errno));
        return false;
    }
    const bool usable = HasUsableInterface(interfaces);
    freeifaddrs(interfaces);
    return usable;
}

bool Device::HasUsableInterface(const ifaddrs* interfaces) {
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs lists interfaces without an address too, with a null pointer here.
        if (entry->ifa_addr == nullptr) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const int family = entry->ifa_addr->sa_family;
        // An interface can have several entries, one per address; those of other families, such as
        // link-layer ones, are passed over.
        if (family == AF_INET || family == AF_INET6) return true;
    }
    return false;
}

void Device::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Ignoring the screen size {}x{}; keeping {}x{}", width, height, _screenWidth, _screenHeight);
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

Device::Rect Device::SafeArea() const {
    if (_safeAreaOverride) return *_safeAreaOverride;
    return Rect{0.0f, 0.0f, static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)};
}

bool Device::OpenLink(std::string_view url) {
    if (!IsOpenableLink(url)) {
        Log::Warning("Not opening the link '{}': only http:// and https:// links with a host and without control "
                     "characters are opened",
                     QuotedText(url));
        return false;
    }
    return StartLinkOpener(std::string(url));
}

Device::LocalDateTime Device::LocalNow() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        Log::Warning("Cannot read the local time; using UTC");
        gmtime_r(&now, &local);
    }
    // The C library counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    // Its weekday already starts at 0 for Sunday.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     local.tm_wday};
}

bool Device::IsOpenableLink(std::string_view url) {
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithIgnoringCase(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : url) {
        if (IsControlCharacter(c)) return false;
    }
    return true;
}

// Starts the opener with the link as its only argument (no shell sees it). The opener runs as a
// grandchild that init adopts, so the game never waits for the browser and leaves no zombie; a
// close-on-exec pipe tells whether the exec worked.
bool Device::StartLinkOpener(const std::string& url) {
    // execvp takes pointers to writable text, so both strings are copied, and before the fork,
    // which leaves the child nothing to allocate.
    std::string program = _linkOpener;
    std::string argument = url;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    int report[2];
    // A successful exec closes the opener's write end, which ends the parent's read. Without the
    // flag the parent would wait until the opener exits.
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Warning("Cannot open the link: no pipe for the opener ({})", ErrorMessage(errno));
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        // Saved first, because the close calls may overwrite errno.
        const int error = errno;
        close(report[0]);
        close(report[1]);
        Log::Warning("Cannot open the link: cannot start a process ({})", ErrorMessage(error));
        return false;
    }
    if (child == 0) {
        close(report[0]);
        const pid_t opener = fork();
        if (opener == 0) execvp(argv[0], argv);
        const int error = errno;  // reached when the fork or the exec failed
        // Runs in the middle process when the second fork failed (-1) and in the grandchild when
        // the exec failed (0).
        if (opener <= 0 && write(report[1], &error, sizeof error) < 0) _exit(127);
        // _exit skips the exit handlers and stream buffers copied from the game, which exit would
        // run and flush a second time.
        _exit(opener > 0 ? 0 : 127);
    }
    // The parent's own write end must go first, or the read below would never see the end of the
    // pipe.
    close(report[1]);
    // Collects only the middle process, which ends right after its fork, so this wait is short.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int startError = 0;  // the pipe holds an errno when the opener could not start, nothing once it runs
    // A missing program sends a whole int, ENOENT; a started one gives 0 bytes, which does not
    // equal the int's size.
    const bool failed = ReadRetrying(report[0], &startError, sizeof startError) == sizeof startError;
    close(report[0]);
    if (failed) {
        Log::Warning("Cannot open the link: cannot start '{}' ({})", program, ErrorMessage(startError));
        return false;
    }
    return true;
}

void Device::SetApplicationPaused(bool paused) {
    // A repeated report of the same state raises nothing, so listeners hear only real changes.
    if (paused == _applicationPaused) return;
    // Stored before the event, so a listener that asks ApplicationPaused gets the new state.
    _applicationPaused = paused;
    ApplicationPauseChanged.Raise(paused);
}

}  // namespace KorvEngine
