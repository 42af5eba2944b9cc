#include "platform/net/HttpService.h"

#include "platform/net/CurlTransfer.h"
#include "platform/scene/Scene.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace KorvEngine {

namespace {

// Longest wait of the worker when curl has nothing due sooner and nobody wakes it.
constexpr int kIdleWaitMilliseconds = 1000;

std::once_flag s_curlStarted;
bool s_curlReady = false;

void StartCurlOnce() {
    std::call_once(s_curlStarted, [] { s_curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
}

}  // namespace

// The transfers' thread: takes new requests and cancellations from the main thread, runs every
// transfer on one curl multi handle and leaves the finished answers for the main thread.
struct HttpService::Worker {
    Worker() {
        StartCurlOnce();
        if (s_curlReady) multi = curl_multi_init();
        if (multi != nullptr) thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (multi != nullptr) curl_multi_wakeup(multi);
        if (thread.joinable()) thread.join();
        for (auto& [id, transfer] : running) curl_multi_remove_handle(multi, transfer->easy());
        running.clear();
        if (multi != nullptr) curl_multi_cleanup(multi);
    }

    // Called on the main thread: hands the new requests and cancellations to the worker at once
    // (the worker holds the lock only to swap its lists, never over the network).
    void Hand(std::vector<std::pair<Id, HttpRequest>>& requests, std::vector<Id>& drops) {
        std::unique_lock lock(mutex);
        Exchange(requests, drops, nullptr);
    }

    // Called on the main thread once a frame: hands over what waits and takes the answers
    // finished so far, only when the lock is free at this moment; otherwise it all waits for
    // the next frame, so a frame never waits for the worker.
    void TryHandAndTake(std::vector<std::pair<Id, HttpRequest>>& requests, std::vector<Id>& drops,
                        std::vector<Finished>& finishedInto) {
        std::unique_lock lock(mutex, std::try_to_lock);
        if (lock.owns_lock()) Exchange(requests, drops, &finishedInto);
    }

    // With `mutex` held.
    void Exchange(std::vector<std::pair<Id, HttpRequest>>& requests, std::vector<Id>& drops,
                  std::vector<Finished>* finishedInto) {
        const bool handed = !requests.empty() || !drops.empty();
        if (incoming.empty()) {
            incoming.swap(requests);
        } else {
            for (auto& request : requests) incoming.push_back(std::move(request));
        }
        requests.clear();
        dropped.insert(dropped.end(), drops.begin(), drops.end());
        drops.clear();
        if (finishedInto != nullptr) finishedInto->swap(finished);
        if (handed) curl_multi_wakeup(multi);
    }

    // Called on the worker: leaves an answer for the main thread.
    void Finish(Id id, HttpAnswer answer) {
        std::lock_guard lock(mutex);
        finished.push_back({id, std::move(answer)});
    }

    void Run() {
        std::vector<std::pair<Id, HttpRequest>> newRequests;
        std::vector<Id> newDrops;
        while (TakeWork(newRequests, newDrops)) {
            // Starts first: a request cancelled in the same hand-over is then stopped at once.
            for (auto& [id, request] : newRequests) Start(id, std::move(request));
            for (Id id : newDrops) Stop(id);
            newRequests.clear();
            newDrops.clear();
            int active = 0;
            curl_multi_perform(multi, &active);
            CollectDone();
            curl_multi_poll(multi, nullptr, 0, kIdleWaitMilliseconds, nullptr);
        }
    }

    bool TakeWork(std::vector<std::pair<Id, HttpRequest>>& requests, std::vector<Id>& drops) {
        std::lock_guard lock(mutex);
        if (stopping) return false;
        requests.swap(incoming);
        drops.swap(dropped);
        return true;
    }

    void Start(Id id, HttpRequest request) {
        auto transfer = std::make_unique<CurlTransfer>(id, std::move(request));
        if (!transfer->Ready() || curl_multi_add_handle(multi, transfer->easy()) != CURLM_OK) {
            Finish(id, transfer->Failure());
            return;
        }
        running.emplace(id, std::move(transfer));
    }

    void Stop(Id id) {
        auto found = running.find(id);
        if (found == running.end()) return;
        curl_multi_remove_handle(multi, found->second->easy());
        running.erase(found);
    }

    void CollectDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            auto& transfer = *static_cast<CurlTransfer*>(owner);
            const Id id = transfer.id();
            HttpAnswer answer = transfer.Finish(message->data.result);
            curl_multi_remove_handle(multi, transfer.easy());
            running.erase(id);
            Finish(id, std::move(answer));
        }
    }

    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex mutex;
    // Guarded by `mutex`:
    bool stopping = false;
    std::vector<std::pair<Id, HttpRequest>> incoming;
    std::vector<Id> dropped;
    std::vector<Finished> finished;
    // The worker thread's own:
    std::unordered_map<Id, std::unique_ptr<CurlTransfer>> running;
};

HttpService::HttpService(Scene& scene) : _scene(scene), _worker(std::make_unique<Worker>()) {
    _scene.AddFrameSystem(FramePhase::Input, *this);
}

HttpService::~HttpService() {
    _scene.RemoveFrameSystem(FramePhase::Input, *this);
    _worker.reset();
}

HttpService::Id HttpService::Send(HttpRequest request, Done done) {
    const Id id = ++_lastId;
    _waiting.emplace(id, std::move(done));
    if (_worker->multi == nullptr) {
        _refused.push_back({id, Refused("the HTTP library could not be started")});
    } else if (!CurlTransfer::HasWebScheme(request.url)) {
        _refused.push_back({id, Refused("only http:// and https:// addresses can be requested")});
    } else {
        _outgoing.emplace_back(id, std::move(request));
        _worker->Hand(_outgoing, _dropping);
    }
    return id;
}

void HttpService::Cancel(Id id) {
    if (_waiting.erase(id) == 0) return;
    const auto unsent = std::find_if(_outgoing.begin(), _outgoing.end(), [id](const auto& entry) { return entry.first == id; });
    if (unsent != _outgoing.end()) {
        _outgoing.erase(unsent);
        return;
    }
    if (_worker->multi == nullptr) return;
    _dropping.push_back(id);
    _worker->Hand(_outgoing, _dropping);
}

size_t HttpService::InFlight() const {
    return _waiting.size();
}

std::string HttpService::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string HttpService::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return body;
}

void HttpService::Step(Scene& scene, float dt) {
    (void)scene;
    (void)dt;
    if (_worker->multi != nullptr) _worker->TryHandAndTake(_outgoing, _dropping, _delivering);
    for (auto& refused : _refused) _delivering.push_back(std::move(refused));
    _refused.clear();
    for (auto& finished : _delivering) {
        auto waiting = _waiting.find(finished.id);
        if (waiting == _waiting.end()) continue;  // cancelled
        Done done = std::move(waiting->second);
        _waiting.erase(waiting);
        if (done) done(finished.answer);
    }
    _delivering.clear();
}

HttpAnswer HttpService::Refused(std::string why) {
    HttpAnswer answer;
    answer.error = std::move(why);
    return answer;
}

}  // namespace KorvEngine
