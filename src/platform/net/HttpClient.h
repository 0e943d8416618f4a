#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What an HTTP GET came back with.
struct HttpResult {
    // No network error and a 2xx status.
    bool ok = false;
    long status = 0;   // 0 when no answer came (refused, timed out, bad address)
    std::string body;  // the answer body, also for error statuses
    std::string contentType; // the answer's Content-Type as sent ("application/json; charset=utf-8"); empty: none
    std::string error; // for a failed request: why, in one line ("HTTP 404 Not Found from http://...")
};

// One GET in flight. It is done from the frame after the answer (or the failure) arrived: the client's
// poll() makes it so on the main thread, so game code never sees it change in the middle of a frame.
class HttpRequest {
public:
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Meaningful once done.
    const HttpResult& result() const { return result_; }

    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    void complete(HttpResult result) {
        result_ = std::move(result);
        done_ = true;
    }

private:
    std::string url_;
    HttpResult result_;
    bool done_ = false;
};

// Starts GETs without blocking. Requests that have not finished when the client is destroyed are abandoned.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // http:// and https:// addresses; the request fails after `timeoutSeconds` without a full answer.
    virtual std::shared_ptr<HttpRequest> get(const std::string& url, float timeoutSeconds = 5.0f) = 0;
    // Main thread, once a frame: hands finished requests their results.
    virtual void poll() = 0;
};

// No network: every request fails at the next poll with "network access is off".
class OfflineHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> get(const std::string& url, float timeoutSeconds = 5.0f) override;
    void poll() override;

private:
    std::vector<std::shared_ptr<HttpRequest>> pending_;
};

// For tests: answers set per address, every request recorded. Answers arrive at the next poll; an address
// without an answer fails like a refused connection.
class RecordingHttpClient : public HttpClient {
public:
    void answer(const std::string& url, long status, std::string body, std::string contentType = {});
    void fail(const std::string& url, std::string error);

    std::shared_ptr<HttpRequest> get(const std::string& url, float timeoutSeconds = 5.0f) override;
    void poll() override;

    const std::vector<std::string>& requested() const { return requested_; }

private:
    struct Canned {
        std::string url;
        HttpResult result;
    };
    std::vector<Canned> canned_;
    std::vector<std::string> requested_;
    std::vector<std::shared_ptr<HttpRequest>> pending_;
};

// The result of an answer with `status` from `url`: ok for a 2xx status, else an error such as
// "HTTP 404 Not Found from <url>".
HttpResult answerResult(const std::string& url, long status, std::string body);

} // namespace engine
