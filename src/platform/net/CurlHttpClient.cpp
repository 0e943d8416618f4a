/*
 * Runs each GET as a blocking libcurl transfer on its own thread and brings the result back to the
 * main thread. get() starts a worker that calls fetch(), stores the result in its job and then
 * sets the job's finished flag; poll() looks for that flag, joins the thread and completes the
 * request. The workers share one cancel flag with the client, which the destructor raises so that
 * running transfers stop early. Until the flag is set the result belongs to the worker, and the
 * main thread must not touch it.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// Answers larger than this are cut off as an error: the game only ever asks for a few hundred bytes.
constexpr std::size_t MaxBody = 1 << 20;

// tooLarge records why the write callback refused data, since libcurl itself reports just a failed
// write.
struct Sink {
    std::string body;
    bool tooLarge = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // Tested before appending, so the body never grows past the limit; exactly 1048576 bytes still
    // pass. Returning 0 for a non-empty piece makes libcurl abort the transfer.
    if (sink->body.size() + n > MaxBody) {
        sink->tooLarge = true;
        return 0;
    }
    sink->body.append(data, n);
    return n;
}

// A non-zero return aborts the transfer; with a null flag the transfer cannot be cancelled.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

} // namespace

CurlHttpClient::CurlHttpClient(std::string caFile) : caFile_(std::move(caFile)) { static CurlGlobal global; }

CurlHttpClient::~CurlHttpClient() {
    // Raised before the joins, or each join could last until its transfer times out. The joins
    // must come before the members go, because workers read cancel_ and write into their jobs.
    // Requests still held here are never completed.
    cancel_ = true;
    for (auto& job : jobs_)
        if (job->worker.joinable()) job->worker.join();
}

HttpResult CurlHttpClient::fetch(const std::string& url, float timeoutSeconds,
                                 const std::atomic<bool>* cancel, const std::string& caFile) {
    HttpResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start an HTTP request for " + url;
        return r;
    }
    Sink sink;
    char errorText[CURL_ERROR_SIZE] = {0};
    // 2.5 gives 2500 ms; NaN, infinity, zero and negative values give 5000.
    const long timeoutMs =
        std::isfinite(timeoutSeconds) && timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000) : 5000;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for timeouts, which would not be safe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "volantis");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    // The string belongs to the curl handle, so it is copied before the cleanup.
    std::string contentType = type ? type : "";
    curl_easy_cleanup(curl);

    if (code != CURLE_OK) {
        if (sink.tooLarge) {
            r.error = "answer too large from " + url;
        } else {
            r.error = curl_easy_strerror(code);
            if (errorText[0]) r.error += std::string(": ") + errorText;
        }
        return r;
    }
    HttpResult answer = answerResult(url, status, std::move(sink.body));
    answer.contentType = std::move(contentType);
    return answer;
}

std::shared_ptr<HttpRequest> CurlHttpClient::get(const std::string& url, float timeoutSeconds) {
    auto job = std::make_unique<Job>();
    job->request = std::make_shared<HttpRequest>(url);
    Job* raw = job.get();
    // The lambda copies the address and the certificate path, so the caller's strings may go away.
    // The job lives on the heap, so raw stays valid when jobs_ grows.
    raw->worker = std::thread([raw, url, timeoutSeconds, cancel = &cancel_, ca = caFile_] {
        raw->result = fetch(url, timeoutSeconds, cancel, ca);
        // Release here pairs with acquire in poll(), which makes the whole result visible there.
        raw->finished.store(true, std::memory_order_release);
    });
    jobs_.push_back(std::move(job));
    return raw->request;
}

void CurlHttpClient::poll() {
    for (auto& job : jobs_) {
        if (!job->finished.load(std::memory_order_acquire)) continue;
        job->worker.join();
        job->request->complete(std::move(job->result));
    }
    // A joined thread is no longer joinable, which marks the jobs handled above.
    std::erase_if(jobs_, [](const std::unique_ptr<Job>& j) { return !j->worker.joinable(); });
}

} // namespace engine
