#pragma once
#include <cstdint>
#include <string>

namespace vantrel {

// An "http://" address split as the loader connects: host, port and the object requested.
struct TIEWebAddress {
    std::string Host;
    int32_t Port = 80;
    std::string Object;  // from the first "/" after the host on

    // The address rebuilt for the transfer library.
    std::string Url() const;
};

enum class TIEWebAddressKind {
    NotHttp,  // does not start with "http://" (any case)
    NoPath,   // no "/" after the host: nothing to load
    Valid,
};

// Splits the address: the host is the text up to the first "/" after "http://", cut at a ":"
// that gives the port (80 when the rest is not a number in 1..65535).
TIEWebAddressKind IESplitWebAddress(const std::string& url, TIEWebAddress& address);

}  // namespace vantrel
