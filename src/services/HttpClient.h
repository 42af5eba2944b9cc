#pragma once

#include "platform/net/HttpService.h"
#include "platform/scene/Component.h"
#include "services/ServerHost.h"
#include "services/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>

namespace KorvProject {

// The game's client for its own JSON server: GET, form POST and raw POST to an address made
// from the production server's scheme, host and port, each answered on the main thread with a
// code and the parsed JSON answer. Without a network it answers 901 at once and sends nothing;
// a failed request, or an answer that is not JSON, answers 902.
class HttpClient : public KorvEngine::Component {
public:
    // Called with the code and the answer's JSON tree (null when there is none).
    using Response = std::function<void(int32_t code, const nlohmann::json* tree)>;
    // The fields of a form POST: each value is sent as its text form (a text as it is, a
    // number as written in JSON, a flag as "True"/"False", null as empty).
    using FormFields = std::map<std::string, nlohmann::json>;
    // The headers of a raw POST, name to value.
    using Headers = std::map<std::string, std::string>;

    // No network reachable: nothing was sent.
    static constexpr int32_t kNoNetwork = 901;
    // The request failed, or its answer was not JSON.
    static constexpr int32_t kFailed = 902;
    // A raw POST was answered with JSON.
    static constexpr int32_t kDataPosted = 1;

    // The client that woke first and is still alive (null when none).
    static HttpClient* instance;
    // The server the requests go to.
    ServerHost productionServer;
    // The development server (kept, not used by the requests).
    ServerHost developmentServer;

    // Takes the servers, the time-outs, the answer bound and the certificates file.
    void Configure(const ServicesConfig& config);
    // Whether the device reports any network reachable.
    static bool isInternetReachable();
    // The address of an api on the production server.
    std::string GetRequestAPI(const std::string& api) const;
    // GETs an api; answers with the member "code" of the JSON answer (0 when absent).
    void Request(const std::string& api, Response response);
    // POSTs a form to an api; answers as Request does.
    void RequestPOST(const std::string& api, const FormFields& parameters, Response response);
    // POSTs a body with its own headers to an api; answers 1 with the JSON answer.
    void RequestDataPOST(const std::string& api, const Headers& header, const std::string& body, Response response);

    // How many of this client's requests wait for their answer.
    size_t PendingRequests() const { return _pending.size(); }
    // The text a form value is sent as.
    static std::string FormText(const nlohmann::json& value);

    HttpClient();
    ~HttpClient() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Which of the three requests an answer belongs to (they log and answer differently).
    enum class Kind { Get, FormPost, DataPost };

    KorvEngine::HttpRequest MakeRequest(const std::string& api) const;
    void Send(Kind kind, const std::string& api, KorvEngine::HttpRequest request, Response response);
    void Finish(Kind kind, const std::string& api, const std::string& url, const KorvEngine::HttpAnswer& answer,
                const Response& response);
    void LogFailure(Kind kind, const std::string& api, const std::string& url, const std::string& error) const;
    void LogAnswer(Kind kind, const std::string& api, const std::string& url, const std::string& body) const;
    // Drops the requests still waiting and gives up being the instance.
    void Leave();
    void CancelPending();

    HttpSettings _http;
    KorvEngine::HttpService* _service = nullptr;  // the scene's, once a request was sent
    std::unordered_set<KorvEngine::HttpService::Id> _pending;
};

}  // namespace KorvProject
