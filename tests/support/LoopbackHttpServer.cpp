/*
 * Runs a small HTTP server on the loopback interface for tests, with one background thread doing
 * the accepting, reading and writing. Run waits in poll and moves each connection from reading its
 * request, through an optional delay, to writing the answer, after which it is closed. Test
 * threads set answers and read the recorded requests under a mutex; the connection list belongs to
 * the server thread until that has been joined. Two further types hold ports that refuse a
 * connection or leave it hanging, for the failure paths of a client.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace KorvTest {

namespace {

using Clock = std::chrono::steady_clock;

// How much of a huge body is made ready to send at a time.
constexpr size_t kPieceBytes = 64 * 1024;

// The sizes are compared first because std::equal is given no end for b and could read past it.
// The casts matter since tolower is undefined for most negative char values.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

std::string Hex(size_t value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
    return std::string(text, end);
}

// A socket bound to 127.0.0.1 on a port the system picks.
int BoundLoopbackSocket(uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, so the real number has to be read back with
    // getsockname. The socket is returned bound but not listening, and the caller must close it.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const std::string why = std::strerror(errno);
        close(fd);
        throw std::runtime_error("bind: " + why);
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string LoopbackUrl(uint16_t port, std::string_view target) {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(target);
}

}  // namespace

// One client connection and where its exchange stands.
struct LoopbackHttpServer::Connection {
    // The normal path is Reading, Waiting, Writing, Closed. Holding is for a request that is
    // deliberately left without an answer; it lasts until the client closes or the server is
    // destroyed. Closed marks an entry that Run erases at the end of the same pass.
    enum class State { Reading, Waiting, Holding, Writing, Closed };

    int fd = -1;
    State state = State::Reading;
    std::string input;
    Clock::time_point due;
    LoopbackHttpServer::Answer answer;
    std::string output;
    size_t sent = 0;
    size_t hugeLeft = 0;  // bytes of a huge body not yet made ready
};

std::string LoopbackHttpServer::Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameNoCase(key, name)) return value;
    }
    return "";
}

bool LoopbackHttpServer::Request::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [name](const auto& header) { return SameNoCase(header.first, name); });
}

// A bound socket without a listen refuses connections, and keeping it open stops the system from
// giving the port to something else meanwhile.
LoopbackHttpServer::RefusedPort::RefusedPort() {
    _socket = BoundLoopbackSocket(_port);
}

LoopbackHttpServer::RefusedPort::~RefusedPort() {
    if (_socket >= 0) close(_socket);
}

std::string LoopbackHttpServer::RefusedPort::Url(std::string_view target) const {
    return LoopbackUrl(_port, target);
}

LoopbackHttpServer::StalledPort::StalledPort() {
    _listener = BoundLoopbackSocket(_port);
    if (listen(_listener, 0) != 0) {
        close(_listener);
        throw std::runtime_error(std::string("listen: ") + std::strerror(errno));
    }
    // The queue of a listener with no backlog holds one connection; a few more make sure the
    // next handshake is left unanswered.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(_port);
    for (int i = 0; i < 3; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) continue;
        // Non-blocking, so this returns at once. The result is ignored because a pending attempt
        // serves as well as a finished one; nothing accepts them, and they stay open until the
        // destructor.
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        _fillers.push_back(fd);
    }
}

LoopbackHttpServer::StalledPort::~StalledPort() {
    for (const int fd : _fillers) close(fd);
    close(_listener);
}

std::string LoopbackHttpServer::StalledPort::Url(std::string_view target) const {
    return LoopbackUrl(_port, target);
}

LoopbackHttpServer::LoopbackHttpServer() {
    _listener = BoundLoopbackSocket(_port);
    if (listen(_listener, 64) != 0) {
        close(_listener);
        throw std::runtime_error(std::string("listen: ") + std::strerror(errno));
    }
    int pipeEnds[2];
    // Both ends are non-blocking: Run empties the pipe until a read would block, and Wake must not
    // get stuck on a full one.
    if (pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) {
        close(_listener);
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    _wakeRead = pipeEnds[0];
    _wakeWrite = pipeEnds[1];
    // Started last, because Run uses the listener and the pipe right away.
    _thread = std::thread([this] { Run(); });
}

// The order matters. The flag is set before the wake-up, so the woken thread finds it on its next
// pass; the descriptors are closed only after the join, when nothing polls them any more and the
// connection list needs no lock.
LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    Wake();
    _thread.join();
    for (Connection& connection : _connections) {
        if (connection.fd >= 0) close(connection.fd);
    }
    close(_listener);
    close(_wakeRead);
    close(_wakeWrite);
}

std::string LoopbackHttpServer::Url(std::string_view target) const {
    return LoopbackUrl(_port, target);
}

// The path is given without a query string, as that is cut off before the lookup. A second call
// for the same path replaces the answer.
void LoopbackHttpServer::Serve(const std::string& path, Answer answer) {
    std::lock_guard lock(_mutex);
    _answers[path] = std::move(answer);
}

void LoopbackHttpServer::Serve(const std::string& path, int status, std::string body, std::string contentType) {
    Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.contentType = std::move(contentType);
    Serve(path, std::move(answer));
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

// Counts all requests recorded since the last ClearRequests, not just those after the call, so it
// returns at once if enough are there. False means that the wait ran out.
bool LoopbackHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds wait) const {
    std::unique_lock lock(_mutex);
    return _arrived.wait_for(lock, wait, [&] { return _requests.size() >= count; });
}

void LoopbackHttpServer::ClearRequests() {
    std::lock_guard lock(_mutex);
    _requests.clear();
    _requests.shrink_to_fit();
}

size_t LoopbackHttpServer::OpenConnections() const {
    std::lock_guard lock(_mutex);
    return _openConnections;
}

// The result doesn't matter: if the pipe is full, its unread bytes already make poll return.
void LoopbackHttpServer::Wake() const {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(_wakeWrite, &byte, 1);
}

void LoopbackHttpServer::Run() {
    std::vector<pollfd> polled;
    for (;;) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
        }
        // Slot 0 is the wake pipe, slot 1 the listener, and connection i sits in slot i + 2; the
        // loop below depends on that order.
        polled.clear();
        polled.push_back({_wakeRead, POLLIN, 0});
        polled.push_back({_listener, POLLIN, 0});
        for (const Connection& connection : _connections) {
            // Room to send is asked for only while writing; an idle socket usually has it, so poll
            // would return again and again. Waiting and Holding connections still watch for input,
            // which is how a client that hangs up is noticed.
            const short events = connection.state == Connection::State::Writing ? POLLOUT : POLLIN;
            polled.push_back({connection.fd, events, 0});
        }
        if (poll(polled.data(), polled.size(), PollTimeout(Clock::now())) < 0 && errno != EINTR) return;

        if (polled[0].revents != 0) {
            char drained[64];
            while (read(_wakeRead, drained, sizeof drained) > 0) {}
        }
        // Taken before Accept adds connections, which have no slot in polled during this pass.
        const size_t known = _connections.size();
        if (polled[1].revents & POLLIN) Accept();
        for (size_t i = 0; i < known; ++i) {
            Connection& connection = _connections[i];
            const short events = polled[i + 2].revents;
            if (events == 0) continue;
            const bool keep = connection.state == Connection::State::Writing ? WriteTo(connection) : ReadFrom(connection);
            if (!keep) {
                close(connection.fd);
                connection.state = Connection::State::Closed;
            }
        }
        const Clock::time_point now = Clock::now();
        for (Connection& connection : _connections) {
            if (connection.state == Connection::State::Waiting && connection.due <= now) StartAnswer(connection);
        }
        // Erased here and not in the loop above, where a removal would shift the match between
        // connections and poll slots.
        std::erase_if(_connections, [](const Connection& c) { return c.state == Connection::State::Closed; });
        std::lock_guard lock(_mutex);
        _openConnections = _connections.size();
    }
}

// Gives the milliseconds until the nearest due answer, or -1, which lets poll wait without limit.
// Rounding up avoids busy passes: 0.4 ms left becomes 1, not 0. An overdue answer gives 0.
int LoopbackHttpServer::PollTimeout(Clock::time_point now) const {
    int timeout = -1;
    for (const Connection& connection : _connections) {
        if (connection.state != Connection::State::Waiting) continue;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(connection.due - now).count();
        const int wait = static_cast<int>(std::max<long long>(0, left));
        timeout = timeout < 0 ? wait : std::min(timeout, wait);
    }
    return timeout;
}

void LoopbackHttpServer::Accept() {
    for (;;) {
        const int fd = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        Connection connection;
        connection.fd = fd;
        _connections.push_back(std::move(connection));
    }
}

// Reads until the socket would block; false tells Run to close the connection. Bytes that arrive
// after the request is complete are read and dropped, since leaving them would make poll report
// the socket again at once.
bool LoopbackHttpServer::ReadFrom(Connection& connection) {
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
        if (got == 0) return false;  // the client closed (or gave up)
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            if (errno == EINTR) continue;
            return false;
        }
        if (connection.state == Connection::State::Reading) connection.input.append(buffer, static_cast<size_t>(got));
    }
    if (connection.state != Connection::State::Reading || !ParseRequest(connection)) return true;
    switch (connection.answer.kind) {
        // ParseRequest has recorded the request by now, so a test sees it although the client gets
        // no answer.
        case Answer::Kind::CloseUnanswered: return false;
        case Answer::Kind::Never: connection.state = Connection::State::Holding; return true;
        case Answer::Kind::Normal: break;
    }
    connection.state = Connection::State::Waiting;
    connection.due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(connection.answer.delaySeconds));
    return true;
}

// Starts over from the first byte on each call and returns false until headers and body are
// complete, leaving the input untouched. It succeeds once per connection, as the state then leaves
// Reading.
bool LoopbackHttpServer::ParseRequest(Connection& connection) {
    const size_t headerEnd = connection.input.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return false;
    Request request;
    std::string_view head(connection.input.data(), headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = std::string(requestLine.substr(0, firstSpace));
    // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the 6 characters from 4 on give
    // "/a?b=1".
    request.target = std::string(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));
    size_t bodyLength = 0;
    while (lineEnd != std::string_view::npos) {
        head.remove_prefix(lineEnd + 2);
        lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name(Trim(line.substr(0, colon)));
        std::string value(Trim(line.substr(colon + 1)));
        if (SameNoCase(name, "Content-Length")) std::from_chars(value.data(), value.data() + value.size(), bodyLength);
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    const size_t bodyStart = headerEnd + 4;
    // With the blank line found at 60 and a Content-Length of 5, the body starts at 64 and 69
    // bytes must have arrived. Without a Content-Length the body is taken as empty.
    if (connection.input.size() < bodyStart + bodyLength) return false;
    request.body = connection.input.substr(bodyStart, bodyLength);

    const std::string path = request.target.substr(0, request.target.find('?'));
    std::lock_guard lock(_mutex);
    const auto found = _answers.find(path);
    if (found != _answers.end()) {
        connection.answer = found->second;
    } else {
        connection.answer = Answer{};
        connection.answer.status = 404;
        connection.answer.body = "no answer is set for " + path;
    }
    // Recorded before any answer goes out, so a client that has its answer can count on the
    // request being in the list.
    _requests.push_back(std::move(request));
    _arrived.notify_all();
    return true;
}

void LoopbackHttpServer::StartAnswer(Connection& connection) {
    Prepare(connection);
    connection.state = Connection::State::Writing;
}

void LoopbackHttpServer::Prepare(Connection& connection) {
    const Answer& answer = connection.answer;
    // A non-zero hugeBytes takes the place of the body text, and Content-Length then announces
    // that size although the whole body is never built in memory.
    const size_t bodyBytes = answer.hugeBytes > 0 ? answer.hugeBytes : answer.body.size();
    std::string& out = connection.output;
    out = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) + "\r\n";
    out += "Content-Type: " + answer.contentType + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
    out += answer.chunked ? std::string("Transfer-Encoding: chunked\r\n") : "Content-Length: " + std::to_string(bodyBytes) + "\r\n";
    out += "\r\n";
    connection.sent = 0;
    if (answer.hugeBytes > 0) {
        connection.hugeLeft = answer.hugeBytes;
        return;  // the body follows piece by piece as the socket takes it
    }
    if (answer.chunked) {
        // "hello" becomes "5\r\nhello\r\n". An empty body must skip this step, because a chunk of
        // size 0 already means the end of the body.
        if (!answer.body.empty()) out += Hex(answer.body.size()) + "\r\n" + answer.body + "\r\n";
        out += "0\r\n\r\n";
    } else {
        out += answer.body;
    }
}

bool LoopbackHttpServer::WriteTo(Connection& connection) {
    for (;;) {
        if (connection.sent == connection.output.size()) {
            if (connection.hugeLeft == 0) return false;  // all sent: "Connection: close"
            // A huge body of 100000 bytes goes out as pieces of 65536 and 34464, each replacing
            // the last one in output, so memory use stays near one piece. When chunked, the
            // closing zero chunk travels with the final piece.
            const size_t piece = std::min(connection.hugeLeft, kPieceBytes);
            connection.hugeLeft -= piece;
            connection.output.assign(piece, 'x');
            if (connection.answer.chunked) {
                connection.output = Hex(piece) + "\r\n" + connection.output + "\r\n";
                if (connection.hugeLeft == 0) connection.output += "0\r\n\r\n";
            }
            connection.sent = 0;
        }
        // MSG_NOSIGNAL turns a send to a closed connection into an error; otherwise SIGPIPE would
        // by default end the test process.
        const ssize_t sent = send(connection.fd, connection.output.data() + connection.sent,
                                  connection.output.size() - connection.sent, MSG_NOSIGNAL);
        if (sent < 0) {
            // The socket takes no more for now: sent keeps the place, and Run calls again when
            // poll reports room.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
            if (errno == EINTR) continue;
            return false;  // the client went away
        }
        connection.sent += static_cast<size_t>(sent);
    }
}

}  // namespace KorvTest
