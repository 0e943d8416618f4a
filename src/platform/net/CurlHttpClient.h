#pragma once

#include "platform/net/HttpClient.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace engine {

// HTTP and HTTPS GETs on libcurl, each on a worker thread of its own (peers' certificates are checked;
// no proxy is used; redirects are followed up to five times). The answer waits in the worker until poll()
// hands it over on the main thread.
class CurlHttpClient : public HttpClient {
public:
    // `caFile`: certificates (PEM) to trust instead of the system's, for an own server with its own
    // authority; empty for the system's store.
    explicit CurlHttpClient(std::string caFile = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const std::string& url, float timeoutSeconds = 5.0f) override;
    void poll() override;

    // Runs one GET on the calling thread (what each worker does).
    static HttpResult fetch(const std::string& url, float timeoutSeconds, const std::atomic<bool>* cancel,
                            const std::string& caFile = {});

private:
    struct Job {
        std::shared_ptr<HttpRequest> request;
        HttpResult result;
        std::atomic<bool> finished{false};
        std::thread worker;
    };
    std::string caFile_;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::atomic<bool> cancel_{false};
};

} // namespace engine
