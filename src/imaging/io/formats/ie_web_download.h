#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/io/formats/ie_web_address.h"

namespace vantrel {

// One GET over HTTP/1.1.
struct TIEWebRequest {
    TIEWebAddress Address;
    std::string ProxyAddress;  // empty: a direct connection
    std::string ProxyUser;
    std::string ProxyPassword;
    int32_t ConnectTimeoutSeconds = 30;
    int32_t TransferTimeoutSeconds = 300;
};

enum class TIEWebResult {
    Done,
    Failed,    // no connection, an error status or a broken transfer
    TooLarge,  // the reply is beyond the picture limits
    Aborted,   // aborting was set while the transfer ran
};

// Downloads the object into body, to the end of the reply whether or not its length is given.
// Only http is spoken, also on redirects. progress receives the percentage received when the
// length is known; the transfer stops as soon as aborting is set.
TIEWebResult IEWebDownload(const TIEWebRequest& request, std::vector<uint8_t>& body,
                           const std::function<void(int percent)>& progress, const bool& aborting);

}  // namespace vantrel
