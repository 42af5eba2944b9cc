#pragma once

#include "platform/net/HttpService.h"

#include <curl/curl.h>

#include <array>
#include <cstdint>
#include <string>

namespace KorvEngine {

// One request carried by a curl easy handle: sets the handle up from the request (time-outs,
// answer bound, http/https only, certificate checks), gathers the answer, and turns the end of
// the transfer into an HttpAnswer whose error text never shows the address.
class CurlTransfer {
public:
    CurlTransfer(HttpService::Id id, HttpRequest request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Whether the handle is ready to be added to a multi handle; when not, Failure() tells why.
    bool Ready() const { return _easy != nullptr && _setupError.empty(); }
    // The curl handle of this transfer.
    CURL* easy() const { return _easy; }
    // The request this transfer answers.
    HttpService::Id id() const { return _id; }
    // The answer of a finished transfer, from curl's result code.
    HttpAnswer Finish(CURLcode result);
    // The answer of a transfer that could not be set up.
    HttpAnswer Failure() const;

    // Whether a text is an http:// or https:// address (any letter case).
    static bool HasWebScheme(const std::string& url);

private:
    static size_t Receive(char* data, size_t size, size_t count, void* self);
    static long Milliseconds(float seconds);
    void SetUp();
    void SetUpHeaders();
    std::string ErrorText(CURLcode result) const;
    std::string WithoutAddress(std::string text) const;

    HttpService::Id _id;
    HttpRequest _request;
    CURL* _easy = nullptr;
    curl_slist* _headers = nullptr;
    std::string _answer;
    bool _tooLong = false;
    std::string _setupError;
    std::array<char, CURL_ERROR_SIZE> _errorBuffer{};
};

}  // namespace KorvEngine
