/*
 * Turns a status and body into an HttpResult, and supplies two clients that never touch the
 * network. Both keep requests in a pending list and complete them in poll(), so callers see the
 * same delay between get() and the result as with a real client. The offline client fails them
 * all; the recording one looks up results prepared through answer() and fail().
 */
#include "platform/net/HttpClient.h"

namespace engine {
namespace {

// The reason phrase of common statuses ("Not Found"), empty for others.
std::string httpReason(long status) {
    switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
    }
}

} // namespace

HttpResult answerResult(const std::string& url, long status, std::string body) {
    HttpResult r;
    r.status = status;
    r.ok = status >= 200 && status < 300;
    r.body = std::move(body);
    if (!r.ok) {
        const std::string reason = httpReason(status);
        // A status without a known phrase gives just the number: 418 reads "HTTP 418 from <url>".
        r.error = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason) + " from " + url;
    }
    return r;
}

std::shared_ptr<HttpRequest> OfflineHttpClient::get(const std::string& url, float) {
    auto request = std::make_shared<HttpRequest>(url);
    pending_.push_back(request);
    return request;
}

void OfflineHttpClient::poll() {
    for (auto& request : pending_) {
        HttpResult r;
        r.error = "network access is off: " + request->url();
        request->complete(std::move(r));
    }
    pending_.clear();
}

void RecordingHttpClient::answer(const std::string& url, long status, std::string body, std::string contentType) {
    HttpResult r = answerResult(url, status, std::move(body));
    r.contentType = std::move(contentType);
    canned_.push_back({url, std::move(r)});
}

void RecordingHttpClient::fail(const std::string& url, std::string error) {
    HttpResult r;
    r.error = std::move(error);
    canned_.push_back({url, std::move(r)});
}

std::shared_ptr<HttpRequest> RecordingHttpClient::get(const std::string& url, float) {
    requested_.push_back(url);
    auto request = std::make_shared<HttpRequest>(url);
    pending_.push_back(request);
    return request;
}

void RecordingHttpClient::poll() {
    for (auto& request : pending_) {
        HttpResult r;
        // Stands unless a prepared result matches the address exactly.
        r.error = "Couldn't connect to server: " + request->url();
        // The loop runs to the end, so the last entry for an address wins: answer() followed by
        // fail() gives the failure. Entries are copied and not used up, so repeated requests get
        // the same result.
        for (const Canned& c : canned_)
            if (c.url == request->url()) r = c.result;
        request->complete(std::move(r));
    }
    pending_.clear();
}

} // namespace engine
