#include "imaging/io/formats/ie_web_address.h"

#include <charconv>

#include "platform/text_utils.h"

namespace vantrel {

namespace {

constexpr std::string_view kScheme = "http://";

int32_t PortOrDefault(std::string_view text) {
    int32_t port = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be the number: "8080x" and "" both give 80.
    const bool whole = result.ec == std::errc() && result.ptr == text.data() + text.size();
    return whole && port >= 1 && port <= 65535 ? port : 80;
}

}  // namespace

std::string TIEWebAddress::Url() const { return std::string(kScheme) + Host + ":" + std::to_string(Port) + Object; }

TIEWebAddressKind IESplitWebAddress(const std::string& url, TIEWebAddress& address) {
    // A URL shorter than the scheme yields a shorter prefix, which cannot match.
    if (LowerCase(url.substr(0, kScheme.size())) != kScheme) return TIEWebAddressKind::NotHttp;
    const std::string rest = url.substr(kScheme.size());
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) return TIEWebAddressKind::NoPath;
    address.Host = rest.substr(0, slash);
    address.Object = rest.substr(slash);
    address.Port = 80;
    // Host "h:8080" gives port 8080 and host "h". On NotHttp or NoPath the address is left
    // untouched.
    const size_t colon = address.Host.find(':');
    if (colon != std::string::npos) {
        address.Port = PortOrDefault(std::string_view(address.Host).substr(colon + 1));
        address.Host.resize(colon);
    }
    return TIEWebAddressKind::Valid;
}

}  // namespace vantrel
