/*
 * Makes a self-signed certificate, starts an openssl child process that serves HTTPS with it on a
 * loopback port, and ends that process on destruction. The constructor does the whole start-up in
 * order: certificate, port, process, then a wait until a connection succeeds. A step that fails
 * leaves _available false, so a test asks Available() before it relies on Url() or
 * CertificateFile().
 */
#pragma once

#include "support/TempDir.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace KorvTest {

// An HTTPS server on 127.0.0.1 for certificate checks: the system's `openssl s_server -www`
// (which answers a GET with a status page) with a fresh self-signed certificate made for the
// given subject alternative name ("IP:127.0.0.1", "DNS:elsewhere.test"). Available() is false
// when the openssl tool cannot be run.
class LoopbackTlsServer {
public:
    explicit LoopbackTlsServer(const std::string& altName = "IP:127.0.0.1") {
        _certificate = _folder / "cert.pem";
        const std::string key = (_folder / "key.pem").string();
        // -nodes leaves the key without a passphrase; the child's input is /dev/null, so it could
        // not answer a prompt.
        if (Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                 _certificate.string(), "-days", "1", "-subj", "/CN=korv-test", "-addext", "subjectAltName=" + altName}) != 0)
            return;
        _port = FreePort();
        if (_port == 0) return;
        _server = Spawn({"openssl", "s_server", "-quiet", "-www", "-accept", "127.0.0.1:" + std::to_string(_port),
                         "-cert", _certificate.string(), "-key", key});
        if (_server > 0) _available = WaitUntilListening();
    }
    ~LoopbackTlsServer() {
        if (_server > 0) {
            kill(_server, SIGTERM);
            // Blocks until the child has exited and collects its status. Members are destroyed
            // after this body, so _folder outlives the server that was given its files.
            waitpid(_server, nullptr, 0);
        }
    }
    // A copy would signal and wait for the same process a second time.
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    // Whether the server runs.
    bool Available() const { return _available; }
    // "https://127.0.0.1:PORT" followed by the target.
    std::string Url(const std::string& target) const { return "https://127.0.0.1:" + std::to_string(_port) + target; }
    // The server's certificate, to be trusted as its own authority.
    const std::filesystem::path& CertificateFile() const { return _certificate; }

private:
    static pid_t Spawn(const std::vector<std::string>& arguments) {
        std::vector<char*> argv;
        // The pointers borrow the strings in arguments, which stay alive for the whole call.
        // posix_spawnp takes non-const pointers but does not write to the text, hence the cast.
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return failed == 0 ? pid : -1;
    }
    // Waits for the program to end and gives its exit code. A failed start or a death by signal
    // gives -1, so the caller need only compare with 0.
    static int Run(const std::vector<std::string>& arguments) {
        const pid_t pid = Spawn(arguments);
        if (pid <= 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // sin_port is still 0 from the initialisation, so bind lets the kernel pick an unused port and
    // getsockname reads it back. A result of 0 means failure.
    static uint16_t FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        uint16_t port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(fd);
        return port;
    }
    bool WaitUntilListening() const {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(_port);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (connected) return true;
            // WNOHANG returns 0 at once while the child runs and its pid once it has ended, so an
            // early exit is noticed without waiting out the ten seconds.
            if (waitpid(_server, nullptr, WNOHANG) == _server) return false;  // it ended
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    TempDir _folder{"korv-tls"};
    std::filesystem::path _certificate;
    uint16_t _port = 0;
    pid_t _server = -1;
    bool _available = false;
};

}  // namespace KorvTest
