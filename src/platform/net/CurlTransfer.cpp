#include "platform/net/CurlTransfer.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#ifndef KORV_VERSION
#define KORV_VERSION "0"
#endif

namespace KorvEngine {

namespace {

// Redirects followed at most before a request fails.
constexpr long kMostRedirects = 3;

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsNamed(const std::string& header, std::string_view name) {
    if (header.size() < name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(header[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

}  // namespace

CurlTransfer::CurlTransfer(HttpService::Id id, HttpRequest request) : _id(id), _request(std::move(request)) {
    _easy = curl_easy_init();
    if (_easy == nullptr) {
        _setupError = "the HTTP library could not start a request";
        return;
    }
    SetUp();
}

CurlTransfer::~CurlTransfer() {
    if (_easy != nullptr) curl_easy_cleanup(_easy);
    if (_headers != nullptr) curl_slist_free_all(_headers);
}

bool CurlTransfer::HasWebScheme(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

HttpAnswer CurlTransfer::Failure() const {
    HttpAnswer answer;
    answer.error = _setupError.empty() ? "the request could not be started" : _setupError;
    return answer;
}

HttpAnswer CurlTransfer::Finish(CURLcode result) {
    HttpAnswer answer;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &answer.status);
    if (result != CURLE_OK) {
        answer.error = ErrorText(result);
        return answer;
    }
    if (answer.status < 200 || answer.status > 299) {
        answer.error = fmt::format("the server answered with HTTP status {}", answer.status);
        return answer;
    }
    answer.ok = true;
    answer.body = std::move(_answer);
    return answer;
}

size_t CurlTransfer::Receive(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    // A chunked answer announces no length, so the bound is checked as the text arrives.
    if (static_cast<int64_t>(transfer._answer.size() + bytes) > transfer._request.maxAnswerBytes) {
        transfer._tooLong = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer._answer.append(data, bytes);
    return bytes;
}

long CurlTransfer::Milliseconds(float seconds) {
    // curl reads 0 as "no limit": a limit always stays at least one millisecond.
    if (!(seconds > 0.0f)) return 1;
    return std::max(1L, static_cast<long>(std::lround(static_cast<double>(seconds) * 1000.0)));
}

void CurlTransfer::SetUp() {
    CURLcode failed = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        const CURLcode code = curl_easy_setopt(_easy, option, value);
        if (code != CURLE_OK && failed == CURLE_OK) failed = code;
    };
    set(CURLOPT_URL, _request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMostRedirects);
    set(CURLOPT_NOSIGNAL, 1L);
    // A name still being looked up when the request is dropped is left to finish on its own,
    // so that dropping (and the service's teardown) never waits for a slow name server.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(_request.connectTimeoutSeconds));
    set(CURLOPT_TIMEOUT_MS, Milliseconds(_request.timeoutSeconds));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::max<int64_t>(_request.maxAnswerBytes, 0)));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_request.caFile.empty()) set(CURLOPT_CAINFO, _request.caFile.c_str());
    set(CURLOPT_USERAGENT, "Korv/" KORV_VERSION);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, _errorBuffer.data());
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    if (_request.method == HttpRequest::Method::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
        set(CURLOPT_POSTFIELDS, _request.body.data());
    }
    SetUpHeaders();
    set(CURLOPT_HTTPHEADER, _headers);
    if (failed != CURLE_OK) _setupError = fmt::format("the request could not be set up ({})", curl_easy_strerror(failed));
}

void CurlTransfer::SetUpHeaders() {
    bool hasExpect = false;
    for (const auto& [name, value] : _request.headers) {
        hasExpect = hasExpect || IsNamed(name, "Expect");
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        _headers = curl_slist_append(_headers, line.c_str());
    }
    // The body goes with the request at once; no wait for a "100 Continue" from the server.
    if (!hasExpect) _headers = curl_slist_append(_headers, "Expect:");
}

std::string CurlTransfer::ErrorText(CURLcode result) const {
    if (_tooLong || result == CURLE_FILESIZE_EXCEEDED) {
        return fmt::format("the answer is longer than the {} bytes allowed", _request.maxAnswerBytes);
    }
    std::string text = curl_easy_strerror(result);
    if (_errorBuffer[0] != '\0') text += fmt::format(" ({})", _errorBuffer.data());
    return WithoutAddress(std::move(text));
}

std::string CurlTransfer::WithoutAddress(std::string text) const {
    // The address may carry a key in its query: it never goes into an error text, whole or
    // from its path on.
    const auto cut = [&text](const std::string& part) {
        if (part.empty()) return;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
            text.replace(at, part.size(), "<address>");
            at += 9;
        }
    };
    cut(_request.url);
    const size_t scheme = _request.url.find("://");
    const size_t path = _request.url.find_first_of("/?#", scheme == std::string::npos ? 0 : scheme + 3);
    if (path != std::string::npos && path + 1 < _request.url.size()) cut(_request.url.substr(path));
    return text;
}

}  // namespace KorvEngine
