/*
 * Turns a call for an api into an HTTP request to the production server, and the answer into a
 * code and a JSON tree for the caller. The three request methods fill in an HttpRequest and pass
 * it to Send, which hands it to the scene's HttpService; the service's callback leads to Finish,
 * which logs, parses and calls the response. The ids in _pending link the two halves, so that
 * Leave can cancel what still waits. Server and limits are read when a request is made, so
 * Configure affects only later requests.
 */
#include "services/HttpClient.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace KorvProject {

using KorvEngine::HttpAnswer;
using KorvEngine::HttpRequest;
using KorvEngine::HttpService;
using KorvEngine::Log;

HttpClient* HttpClient::instance = nullptr;

namespace {

// How much of an answer goes into the log.
constexpr size_t kLoggedAnswerBytes = 200;

ServerHost HostOf(const ServerSettings& settings) {
    return ServerHost{settings.scheme, settings.host, settings.port};
}

// The start of an answer for the log: one line, cut at a whole character.
std::string Excerpt(const std::string& text) {
    size_t end = std::min(text.size(), kLoggedAnswerBytes);
    // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back to that
    // character's first byte: with a three-byte character starting at byte 199, end goes from 200
    // to 199.
    if (end < text.size()) {
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    }
    std::string excerpt = text.substr(0, end);
    for (char& c : excerpt) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    if (end < text.size()) excerpt += fmt::format("… ({} bytes)", text.size());
    return excerpt;
}

// The member "code" of an answer, 0 when it has none that fits a 32-bit integer.
int32_t CodeOf(const nlohmann::json& tree) {
    if (!tree.is_object()) return 0;
    const auto code = tree.find("code");
    if (code == tree.end() || !code->is_number_integer()) return 0;
    // The parser stores a whole number without a minus sign as unsigned and one with it as signed,
    // so each kind is checked in its own type before narrowing: 2147483648 gives 0 here, while -5
    // takes the path below.
    if (code->is_number_unsigned()) {
        const auto value = code->get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(value) : 0;
    }
    const auto value = code->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(value);
}

}  // namespace

HttpClient::HttpClient() {
    Configure(ServicesConfig{});
}

HttpClient::~HttpClient() {
    Leave();
}

void HttpClient::Awake() {
    if (instance == nullptr) instance = this;
}

void HttpClient::OnDestroy() {
    Leave();
}

// Runs from OnDestroy and again from the destructor; the second run finds no ids and no longer the
// instance, so it changes nothing.
void HttpClient::Leave() {
    CancelPending();
    if (instance == this) instance = nullptr;
}

void HttpClient::Configure(const ServicesConfig& config) {
    productionServer = HostOf(config.productionServer);
    developmentServer = HostOf(config.developmentServer);
    _http = config.http;
}

bool HttpClient::isInternetReachable() {
    if (KorvEngine::Engine* engine = KorvEngine::Engine::Current()) return engine->device().IsNetworkReachable();
    return KorvEngine::Device().IsNetworkReachable();
}

std::string HttpClient::GetRequestAPI(const std::string& api) const {
    // An empty scheme becomes "http". The port is always written, and one slash is put before api,
    // so api comes without its own.
    const std::string& scheme = productionServer.scheme.empty() ? std::string("http") : productionServer.scheme;
    return scheme + "://" + productionServer.host + ":" + productionServer.port + "/" + api;
}

void HttpClient::Request(const std::string& api, Response response) {
    Send(Kind::Get, api, MakeRequest(api), std::move(response));
}

void HttpClient::RequestPOST(const std::string& api, const FormFields& parameters, Response response) {
    std::vector<std::pair<std::string, std::string>> fields;
    fields.reserve(parameters.size());
    for (const auto& [name, value] : parameters) fields.emplace_back(name, FormText(value));
    HttpRequest request = MakeRequest(api);
    request.method = HttpRequest::Method::Post;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = HttpService::FormEncode(fields);
    Send(Kind::FormPost, api, std::move(request), std::move(response));
}

void HttpClient::RequestDataPOST(const std::string& api, const Headers& header, const std::string& body,
                                 Response response) {
    HttpRequest request = MakeRequest(api);
    request.method = HttpRequest::Method::Post;
    request.headers.assign(header.begin(), header.end());
    request.body = body;
    Send(Kind::DataPost, api, std::move(request), std::move(response));
}

std::string HttpClient::FormText(const nlohmann::json& value) {
    // Texts are taken first because dump() would wrap them in quotes; numbers, arrays and objects
    // reach dump(), so 3 becomes "3".
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return "";
    return value.dump();
}

HttpRequest HttpClient::MakeRequest(const std::string& api) const {
    return _http.Request(GetRequestAPI(api));
}

void HttpClient::Send(Kind kind, const std::string& api, HttpRequest request, Response response) {
    // Without a network the response runs inside this call, whereas a request that was sent
    // answers in a later frame; callers must cope with both.
    if (!isInternetReachable()) {
        if (response) response(kNoNetwork, nullptr);
        return;
    }
    std::string url = request.url;
    auto& service = scene().GetService<HttpService>();
    _service = &service;
    // The id is known only once Send returns; the answer comes in a later frame, after it.
    auto id = std::make_shared<HttpService::Id>(0);
    *id = service.Send(std::move(request), [this, kind, api, url = std::move(url), response = std::move(response),
                                            id](const HttpAnswer& answer) {
        // Erased first, so PendingRequests() no longer counts this request while the caller's
        // response runs.
        _pending.erase(*id);
        Finish(kind, api, url, answer, response);
    });
    _pending.insert(*id);
}

void HttpClient::Finish(Kind kind, const std::string& api, const std::string& url, const HttpAnswer& answer,
                        const Response& response) {
    if (!answer.ok) {
        LogFailure(kind, api, url, answer.error);
        if (response) response(kFailed, nullptr);
        return;
    }
    // Logged before parsing, so the start of an answer that is not JSON is in the log too.
    LogAnswer(kind, api, url, answer.body);
    if (!response) return;
    nlohmann::json tree;
    try {
        tree = nlohmann::json::parse(answer.body);
    } catch (const nlohmann::json::parse_error& error) {
        Log::Error("Request answer is not JSON. Url: {}, Error: parse error at byte {}", api, error.byte);
        response(kFailed, nullptr);
        return;
    }
    // Called outside the try block, so a parse error thrown by the caller's response is not taken
    // for one in this answer. The tree is a local that ends with this function; a caller that
    // needs it later must copy it.
    response(kind == Kind::DataPost ? kDataPosted : CodeOf(tree), &tree);
}

void HttpClient::LogFailure(Kind kind, const std::string& api, const std::string& url, const std::string& error) const {
    switch (kind) {
        case Kind::Get: Log::Warning("Request Error. Url: {},{}, Error: {}", url, api, error); break;
        case Kind::FormPost: Log::Error("Request Error. Url: {}, Error: {}", api, error); break;
        case Kind::DataPost: break;  // the caller hears 902; no line
    }
}

void HttpClient::LogAnswer(Kind kind, const std::string& api, const std::string& url, const std::string& body) const {
    if (kind == Kind::Get) {
        Log::Info("Request response. Url: {}, {}, Response: {}", url, api, Excerpt(body));
    } else {
        Log::Info("Request response. Url: {}, Response: {}", api, Excerpt(body));
    }
}

void HttpClient::CancelPending() {
    // The waiting callbacks hold a plain pointer to this client, which is why their ids are
    // cancelled before it is gone. _service stays null until the first request is sent.
    if (_service != nullptr) {
        for (const HttpService::Id id : _pending) _service->Cancel(id);
    }
    _pending.clear();
}

}  // namespace KorvProject
