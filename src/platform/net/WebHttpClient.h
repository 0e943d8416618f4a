#pragma once

#include "platform/net/HttpClient.h"

#include <memory>
#include <vector>

namespace engine {

// HTTP GETs through the browser's fetch(). The browser decides what a page may read: an address of another
// origin answers only when its server allows this page's origin (CORS: Access-Control-Allow-Origin), and a
// page served over HTTPS reaches no http:// address. Anything refused reads as a failed request, as when no
// answer came. Answers wait in the page until poll() hands them over on the main thread.
class WebHttpClient : public HttpClient {
public:
    ~WebHttpClient() override;
    std::shared_ptr<HttpRequest> get(const std::string& url, float timeoutSeconds = 5.0f) override;
    void poll() override;

private:
    struct Pending {
        int id;
        std::shared_ptr<HttpRequest> request;
    };
    std::vector<Pending> pending_;
    int nextId_ = 1;
};

} // namespace engine
