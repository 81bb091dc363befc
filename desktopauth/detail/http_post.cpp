/*
 * Sends one POST through libcurl and gathers the reply in an HttpReply, with small owner types
 * freeing what libcurl allocates. The address is checked before a handle is made; then headers,
 * options and body are set, and the transfer runs in the calling thread while keep_reply_bytes
 * fills the reply. A reply cut off at the size limit is still returned with its status; other
 * transfer errors give none.
 */
#include "desktopauth/detail/http_post.hpp"

#include <curl/curl.h>
#include <memory>
#include <string_view>

namespace desktopauth::detail {

namespace {

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
template <class T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

bool is_loopback_host(std::string_view host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    if (!host.starts_with("127.")) return false;
    // Only a dotted IPv4 address: "127.evil.example" is a name, not this computer.
    return host.find_first_not_of("0123456789.") == std::string_view::npos;
}

// libcurl takes a return smaller than the bytes offered as a write error and stops. The chunk that
// would pass the limit is dropped whole, so the body stays at or below 10485760 bytes.
std::size_t keep_reply_bytes(char* data, std::size_t size, std::size_t count, void* target) {
    auto& reply = *static_cast<HttpReply*>(target);
    const std::size_t bytes = size * count;
    if (reply.body.size() + bytes > kMaxReplyBytes) {
        reply.body_too_long = true;
        return 0;  // ends the transfer
    }
    reply.body.append(data, bytes);
    return bytes;
}

}  // namespace

bool is_allowed_server_url(const std::string& url) {
    CurlPtr<CURLU> parsed(curl_url());
    // Without flags libcurl guesses no scheme, so an address that names none is refused.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    CurlText scheme, host;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host.text, 0) != CURLUE_OK)
        return false;
    const std::string_view scheme_text = scheme.text;
    return scheme_text == "https" || (scheme_text == "http" && is_loopback_host(host.text));
}

std::optional<HttpReply> http_post(const std::string& url, const std::vector<std::string>& headers,
                                   const std::string& body, std::chrono::milliseconds timeout) {
    if (!is_allowed_server_url(url)) return std::nullopt;
    CurlPtr<CURL> curl(curl_easy_init());
    if (!curl) return std::nullopt;
    CurlPtr<curl_slist> header_list;
    for (const std::string& header : headers) {
        // Append returns the list's head, the same pointer once a list exists, so ownership is
        // released before reset, which would otherwise free the list just extended. On failure the
        // old list is still owned and freed.
        curl_slist* extended = curl_slist_append(header_list.get(), header.c_str());
        if (!extended) return std::nullopt;
        (void)header_list.release();
        header_list.reset(extended);
    }
    HttpReply reply;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect would carry the tokens elsewhere
    // Plain http is accepted for loopback because it stays on this computer, so a configured proxy
    // must not carry it.
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // The size must be set before the body is copied, or libcurl measures the body up to its first
    // zero byte.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, header_list.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, keep_reply_bytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && reply.body_too_long)) return std::nullopt;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply.status);
    if (reply.status == 0) return std::nullopt;
    return reply;
}

}  // namespace desktopauth::detail
