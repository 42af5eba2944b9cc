#pragma once

#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KorvEngine {

class Scene;

// One HTTP(S) request: where it goes, what it sends and the limits it runs under.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;                                          // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers; // name, value
    std::string body;                                         // sent with a POST
    float connectTimeoutSeconds = 10.0f;                      // until the server accepts
    float timeoutSeconds = 30.0f;                             // the whole request
    int64_t maxAnswerBytes = 1024 * 1024;                     // a longer answer fails the request
    std::string caFile;                                       // "" for the system's certificates
};

// What came back: the answer, or why there is none.
struct HttpAnswer {
    bool ok = false;       // an answer arrived with a 2xx status
    long status = 0;       // the HTTP status (0 when no answer arrived)
    std::string body;      // the answer's text (empty when !ok)
    std::string error;     // why the request failed (when !ok); never holds the address
};

// Sends HTTP(S) requests without ever holding up the frame loop: the transfers run on a worker
// thread, and each answer is handed back on the main thread, in the input phase of a later
// frame. Certificates of HTTPS servers are always checked. Reached through
// scene.GetService<HttpService>().
class HttpService : public SceneService, public FrameSystem {
public:
    using Id = uint64_t;
    using Done = std::function<void(const HttpAnswer&)>;

    explicit HttpService(Scene& scene);
    ~HttpService() override;
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Starts a request; `done` is called once, on the main thread, with its answer (a request
    // that cannot start is answered the same way, in the next frame).
    Id Send(HttpRequest request, Done done);
    // Drops a request: its `done` is never called.
    void Cancel(Id id);
    // How many requests are waiting for their answer.
    size_t InFlight() const;
    // The body of a form POST: name=value pairs joined by '&', each part percent-encoded.
    static std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
    // A text percent-encoded for a query or form value.
    static std::string Escape(std::string_view text);

    // Hands the finished answers to their callers (the scene calls this once a frame).
    void Step(Scene& scene, float dt) override;

private:
    struct Worker;
    // An answer the worker has finished, waiting for the main thread.
    struct Finished {
        Id id;
        HttpAnswer answer;
    };

    static HttpAnswer Refused(std::string why);

    Scene& _scene;
    std::unique_ptr<Worker> _worker;
    std::unordered_map<Id, Done> _waiting;  // the callers' callbacks by request (main thread)
    std::vector<Finished> _delivering;      // this step's answers (kept for its capacity)
    std::vector<Finished> _refused;         // requests that could not start, answered next step
    std::vector<std::pair<Id, HttpRequest>> _outgoing;  // not yet handed to the worker
    std::vector<Id> _dropping;                          // cancellations not yet handed over
    Id _lastId = 0;
};

}  // namespace KorvEngine
