/*
 * Carries GETs through the browser's fetch(), with the answers held on the JavaScript side until
 * C++ collects them. get() gives each request a number and starts the fetch under it; promise
 * callbacks later fill the entry and mark it done. poll() asks for the status by number, copies
 * the parts it needs into strings, drops the entry and completes the request. The status chooses
 * the parts: 0 means the error text, anything else the body and content type.
 */
#include "platform/net/WebHttpClient.h"

#include <emscripten.h>

namespace {

// Each request's answer is kept in the page under its number until the game has taken it: body, content
// type and error as bytes.
// clang-format off
EM_JS(void, startFetch, (int id, const char* url, double timeoutMs), {
    const requests = Module.volantisRequests || (Module.volantisRequests = new Map());
    const entry = {
        done : false,
        status : 0,
        parts : [ new Uint8Array(0), new Uint8Array(0), new Uint8Array(0) ]
    };
    requests.set(id, entry);
    const text = function(s) { return new TextEncoder().encode(s); };
    const address = UTF8ToString(url);
    const abort = new AbortController();
    const timer = setTimeout(
        function() { abort.abort(); }, timeoutMs);
    fetch(address, {signal : abort.signal, cache : 'no-store', redirect : 'follow'})
        .then(function(r) {
            return r.arrayBuffer().then(function(body) {
                // The entry is filled after the whole body has arrived, so a transfer that breaks
                // off halfway leaves no status behind.
                entry.status = r.status;
                entry.parts[0] = new Uint8Array(body);
                entry.parts[1] = text(r.headers.get('content-type') || '');
            });
        })
        .catch(function(e) {
            // Reached when no usable answer came; HTTP errors such as 404 do not reject a fetch
            // and take the path above.
            entry.status = 0;
            entry.parts[2] =
                text(abort.signal.aborted ? 'no answer within ' + (timeoutMs / 1000) + ' s from ' + address
                                          : 'the browser refused or could not reach ' + address + ' (' +
                                                (e && e.message ? e.message : e) + ')');
        })
        .finally(function() {
            // The timer runs until the body is in or the fetch has failed, so the limit covers the
            // whole transfer and not just the headers.
            clearTimeout(timer);
            entry.done = true;
        });
});
// clang-format on

// The answer's status once it is in (0: no answer), or -1 while it is still coming.
// clang-format off
EM_JS(int, fetchStatus, (int id), {
    const entry = Module.volantisRequests.get(id);
    return entry && entry.done ? entry.status : -1;
});
// clang-format on

// clang-format off
EM_JS(int, fetchPartLength, (int id, int part),
      { return Module.volantisRequests.get(id).parts[part].length; });

EM_JS(void, fetchPartCopy, (int id, int part, char* out),
      { HEAPU8.set(Module.volantisRequests.get(id).parts[part], out); });

EM_JS(void, forgetFetch, (int id), {
    if (Module.volantisRequests) Module.volantisRequests.delete(id);
});
// clang-format on

std::string part(int id, int which) {
    // Sized first and then filled in place, so bytes of value 0 inside a body are kept. The entry
    // must still exist, so forgetFetch() comes after the last call.
    std::string bytes(static_cast<std::size_t>(fetchPartLength(id, which)), '\0');
    if (!bytes.empty()) fetchPartCopy(id, which, bytes.data());
    return bytes;
}

} // namespace

namespace engine {

// Drops the entries of unfinished requests. A fetch still running then fills an entry that nobody
// looks up, and its request never becomes done.
WebHttpClient::~WebHttpClient() {
    for (const Pending& p : pending_) forgetFetch(p.id);
}

std::shared_ptr<HttpRequest> WebHttpClient::get(const std::string& url, float timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>(url);
    const int id = nextId_++;
    // The address is decoded before startFetch returns, so the pointer need not outlive the call.
    // 5 seconds are passed as 5000.
    startFetch(id, url.c_str(), static_cast<double>(timeoutSeconds) * 1000.0);
    pending_.push_back({id, request});
    return request;
}

void WebHttpClient::poll() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        const int status = fetchStatus(it->id);
        if (status < 0) {
            ++it;
            continue;
        }
        HttpResult result;
        if (status == 0) {
            result.error = part(it->id, 2);
        } else {
            result = answerResult(it->request->url(), status, part(it->id, 0));
            result.contentType = part(it->id, 1);
        }
        // Without this the page would keep each answer's bytes for as long as it is open.
        forgetFetch(it->id);
        it->request->complete(std::move(result));
        it = pending_.erase(it);
    }
}

} // namespace engine
