/*
 * Fetches one HTTP object with libcurl into a byte vector, capped at the current picture limit in
 * bytes. IEWebDownload configures an easy handle and shares a TTransfer with two callbacks:
 * ReceiveData appends each chunk and ReportProgress reports percentages. Either callback can stop
 * curl when aborting is set or the limit is passed. Afterwards the TTransfer flags and curl's code
 * map to a TIEWebResult: too large wins over aborted, and aborted wins over curl's code.
 */
#include "imaging/io/formats/ie_web_download.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// What the callbacks share with the transfer; they never throw (they run inside libcurl).
struct TTransfer {
    // The references point at the caller's objects, which outlive the synchronous transfer;
    // aborting is read at each callback, so setting it mid-transfer takes effect at the next one.
    std::vector<uint8_t>& Body;
    const std::function<void(int)>& Progress;
    const bool& Aborting;
    int64_t Limit = 0;
    bool TooLarge = false;
    // -1 makes the first percentage, even 0, get reported.
    int LastPercent = -1;
};

size_t ReceiveData(char* data, size_t size, size_t count, void* user) noexcept {
    auto& transfer = *static_cast<TTransfer*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than delivered makes curl end the transfer with a write error.
    if (transfer.Aborting) return 0;
    // Counting bytes already received covers replies whose length was never announced.
    if (static_cast<int64_t>(transfer.Body.size() + bytes) > transfer.Limit) {
        transfer.TooLarge = true;
        return 0;
    }
    try {
        transfer.Body.insert(transfer.Body.end(), data, data + bytes);
    } catch (...) {
        // A failed allocation ends the transfer with a write error, which comes out as Failed.
        return 0;
    }
    return bytes;
}

int ReportProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) noexcept {
    auto& transfer = *static_cast<TTransfer*>(user);
    if (transfer.Aborting) return 1;
    // total is 0 while the length is unknown, so only an announced length can trip this check.
    if (total > transfer.Limit) {
        transfer.TooLarge = true;
        return 1;
    }
    if (total > 0 && transfer.Progress) {
        // 512 of 2048 bytes gives 25.
        const int percent = static_cast<int>(received * 100 / total);
        if (percent != transfer.LastPercent) {
            transfer.LastPercent = percent;
            try {
                transfer.Progress(percent);
            } catch (...) {
                // A throwing progress callback ends the transfer and comes out as Failed unless
                // aborting is set; the exception is not passed on.
                return 1;
            }
        }
    }
    return 0;
}

void InitializeCurlOnce() {
    static std::once_flag once;
    // Global initialisation runs once, before the first handle is created.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TCurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}  // namespace

TIEWebResult IEWebDownload(const TIEWebRequest& request, std::vector<uint8_t>& body,
                           const std::function<void(int percent)>& progress, const bool& aborting) {
    InitializeCurlOnce();
    const std::unique_ptr<CURL, TCurlCleanup> curl(curl_easy_init());
    if (!curl) return TIEWebResult::Failed;
    // The limit is read once here; a change to the limits during the transfer has no effect on it.
    TTransfer transfer{body, progress, aborting, CurrentPictureLimits().maxBytes};
    const std::string url = request.Address.Url();
    const std::string credentials = request.ProxyUser + ":" + request.ProxyPassword;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Both the first request and every redirect are held to plain http.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Mozilla/4.*");
    // An HTTP error status fails the transfer instead of storing the error page as the body.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    // Timeouts then work without signals, which matters when transfers run on several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.ConnectTimeoutSeconds));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(request.TransferTimeoutSeconds));
    // An announced length over the limit is refused before any body arrives, giving
    // CURLE_FILESIZE_EXCEEDED.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.Limit));
    // The environment's proxy settings are not used: only ProxyAddress chooses a proxy.
    curl_easy_setopt(handle, CURLOPT_PROXY, request.ProxyAddress.c_str());
    if (!request.ProxyAddress.empty() && !request.ProxyUser.empty()) {
        curl_easy_setopt(handle, CURLOPT_PROXYUSERPWD, credentials.c_str());
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, ReceiveData);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Without this, curl never calls ReportProgress.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(handle);
    // TooLarge is checked first because hitting the limit also stopped the transfer through a
    // callback.
    if (transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED) return TIEWebResult::TooLarge;
    // Checked before the code, since an abort through a callback also leaves an error code.
    if (aborting) return TIEWebResult::Aborted;
    return code == CURLE_OK ? TIEWebResult::Done : TIEWebResult::Failed;
}

}  // namespace vantrel
