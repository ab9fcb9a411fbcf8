/*
 * Downloads the picture at an HTTP address into memory and loads it by its content through
 * LoadFromStream. A non-HTTP address or a failed download calls Fail; an address with no path only
 * finishes.
 */
#include "imaging/io/formats/ie_web_download.h"
#include "imaging/io/zozozud_io.h"

namespace vantrel {

void TZozozUdIO::LoadFromURL(const std::string& url) {
    if (StartedInIOThread([this, url] { LoadFromURL(url); })) return;
    Aborting = false;
    TIEWebRequest request;
    switch (IESplitWebAddress(url, request.Address)) {
        case TIEWebAddressKind::NotHttp: Fail(); return;
        case TIEWebAddressKind::NoPath: DoFinishWork(); return;
        case TIEWebAddressKind::Valid: break;
    }
    request.ProxyAddress = ProxyAddress;
    request.ProxyUser = ProxyUser;
    request.ProxyPassword = ProxyPassword;
    std::vector<uint8_t> body;
    // Progress is reported in percent, and Aborting is handed over so the download can be stopped.
    const TIEWebResult result = IEWebDownload(request, body, [this](int percent) { DoProgress(percent); }, Aborting);
    if (result != TIEWebResult::Done) {
        Fail();
        return;
    }
    TReadOnlyMemoryStream stream(body.data(), static_cast<int64_t>(body.size()));
    LoadFromStream(stream);
}

}  // namespace vantrel
