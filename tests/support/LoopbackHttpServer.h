#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace KorvTest {

// A small HTTP/1.1 server on 127.0.0.1, on a free port the system picks, run on its own thread
// for as long as the object lives. Each path gets the answer the test sets (status, body,
// delay, a closed connection, a huge body, or no answer at all); unknown paths answer 404.
// Every request it receives is recorded.
class LoopbackHttpServer {
public:
    // What the server does with a request for one path.
    struct Answer {
        enum class Kind {
            Normal,          // status, headers and body after `delaySeconds`
            CloseUnanswered, // closes the connection once the request has arrived
            Never,           // keeps the connection open and never answers
        };
        Kind kind = Kind::Normal;
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::vector<std::pair<std::string, std::string>> headers;  // extra answer headers
        double delaySeconds = 0.0;  // wait before the answer starts
        size_t hugeBytes = 0;       // > 0: the body is this many 'x' bytes, streamed
        bool chunked = false;       // send the body chunked, without a length
    };

    // One request as it arrived.
    struct Request {
        std::string method;
        std::string target;  // path with its query
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        // The value of a header by name (any letter case), "" when absent.
        std::string Header(std::string_view name) const;
        // Whether the request carried a header of this name.
        bool HasHeader(std::string_view name) const;
    };

    // A port on 127.0.0.1 with nothing listening: a connection to it is refused. The port is
    // held (bound, not listening) while the object lives, so nothing else takes it.
    class RefusedPort {
    public:
        RefusedPort();
        ~RefusedPort();
        RefusedPort(const RefusedPort&) = delete;
        RefusedPort& operator=(const RefusedPort&) = delete;
        uint16_t port() const { return _port; }
        // "http://127.0.0.1:PORT" followed by the target.
        std::string Url(std::string_view target) const;

    private:
        int _socket = -1;
        uint16_t _port = 0;
    };

    // A port on 127.0.0.1 whose listener never accepts and whose queue of waiting connections
    // is already full: a new connection stays in its handshake until the client gives up.
    class StalledPort {
    public:
        StalledPort();
        ~StalledPort();
        StalledPort(const StalledPort&) = delete;
        StalledPort& operator=(const StalledPort&) = delete;
        uint16_t port() const { return _port; }
        // "http://127.0.0.1:PORT" followed by the target.
        std::string Url(std::string_view target) const;

    private:
        int _listener = -1;
        std::vector<int> _fillers;  // the connections that fill the queue
        uint16_t _port = 0;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // The port the server listens on.
    uint16_t port() const { return _port; }
    // "http://127.0.0.1:PORT" followed by the target.
    std::string Url(std::string_view target) const;
    // Sets the answer for a path (without query); later requests get it.
    void Serve(const std::string& path, Answer answer);
    // Shorthand: a plain answer with this status and body.
    void Serve(const std::string& path, int status, std::string body, std::string contentType = "text/plain");
    // Every request received so far, oldest first.
    std::vector<Request> Requests() const;
    // How many requests have been received.
    size_t RequestCount() const;
    // Waits until at least `count` requests have arrived; false when the wait ran out.
    bool WaitForRequests(size_t count, std::chrono::milliseconds wait) const;
    // Forgets the requests received so far (a long run keeps its memory flat).
    void ClearRequests();
    // How many connections are open now.
    size_t OpenConnections() const;

private:
    struct Connection;

    void Run();
    void Wake() const;
    void Accept();
    bool ReadFrom(Connection& connection);
    bool ParseRequest(Connection& connection);
    void StartAnswer(Connection& connection);
    void Prepare(Connection& connection);
    bool WriteTo(Connection& connection);
    int PollTimeout(std::chrono::steady_clock::time_point now) const;

    int _listener = -1;
    int _wakeRead = -1;
    int _wakeWrite = -1;
    uint16_t _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    mutable std::condition_variable _arrived;
    bool _stopping = false;
    std::map<std::string, Answer> _answers;
    std::vector<Request> _requests;
    std::vector<Connection> _connections;  // the server thread's own
    size_t _openConnections = 0;
};

}  // namespace KorvTest
