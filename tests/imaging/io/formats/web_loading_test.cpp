/*
 * Tests how http addresses are split into host, port and path, and loads a TIFF over HTTP from a
 * loopback server run on the temporary folder. SetUp draws a 40 by 30 gradient, writes it as TIFF
 * into the folder the server serves, and records the file size for the limit test. The loading
 * tests check success by width and the far corner pixel, and check failure, refusal and cancelling
 * through the Aborting flag of TZozozUdIO, including with a proxy that checks credentials.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "imaging/io/formats/ie_web_address.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_writer.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "loopback_http_server.h"
#include "platform/picture_limits.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

TEST(WebAddress, SplitsHostPortAndObject) {
    struct Case {
        const char* url;
        TIEWebAddressKind kind;
        const char* host;
        int32_t port;
        const char* object;
    };
    // The scheme matches without regard to case while the host keeps its case; an empty or
    // out-of-range port such as 99999 falls back to 80, and a failed split leaves host and path
    // empty.
    const Case cases[] = {
        {"http://host:8080/a/b.tif?x=1", TIEWebAddressKind::Valid, "host", 8080, "/a/b.tif?x=1"},
        {"HTTP://Example.org/p.png", TIEWebAddressKind::Valid, "Example.org", 80, "/p.png"},
        {"http://host:/p", TIEWebAddressKind::Valid, "host", 80, "/p"},
        {"http://host:99999/p", TIEWebAddressKind::Valid, "host", 80, "/p"},
        {"http://host:8080", TIEWebAddressKind::NoPath, "", 80, ""},
        {"ftp://host/p.tif", TIEWebAddressKind::NotHttp, "", 80, ""},
        {"https://host/p.tif", TIEWebAddressKind::NotHttp, "", 80, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        TIEWebAddress address;
        ASSERT_EQ(IESplitWebAddress(c.url, address), c.kind);
        EXPECT_EQ(address.Host, c.host);
        EXPECT_EQ(address.Port, c.port);
        EXPECT_EQ(address.Object, c.object);
    }
}

class WebLoading : public ::testing::Test {
protected:
    void SetUp() override {
        picture_.Allocate(40, 30, ie24RGB);
        for (int y = 0; y < 30; ++y) {
            // Red is x*6, green y*8 and blue 77, so every pixel differs and the corner check
            // catches a shifted or truncated decode.
            for (int x = 0; x < 40; ++x) picture_.SetPixel24(x, y, uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | 77);
        }
        TIOParamsVals params;
        bool aborting = false;
        // The writer's Aborting flag is pointed at a local, which is not checked here.
        TIECodecProgress progress{.Callback = {}, .Sender = nullptr, .PerRow = 0, .Aborting = &aborting};
        TMemoryStream tiff;
        IEWriteTIFFStream(tiff, false, &picture_, progress, params);
        tiff.SaveToFile(folder_ / "picture.tif");
        tiffSize_ = tiff.Size();
    }

    void ExpectLoaded(TZozozUdIO& io) {
        ASSERT_FALSE(io.Aborting);
        ASSERT_EQ(io.IEBitmap()->GetWidth(), 40);
        // The last pixel is compared because it is the last one decoded.
        EXPECT_EQ(io.IEBitmap()->GetPixel24(39, 29), picture_.GetPixel24(39, 29));
    }

    testing::TempFolder folder_;
    TIEBitmap picture_;
    int64_t tiffSize_ = 0;
};

TEST_F(WebLoading, LoadsWithAndWithoutLengthAndReportsProgress) {
    testing::LoopbackHttpServer server(folder_.Path());
    ASSERT_NE(server.Port(), 0);
    // The three server paths serve the same file with a length, without one and chunked; each must
    // still end with progress at 100.
    for (const char* kind : {"/plain/", "/nolength/", "/chunked/"}) {
        SCOPED_TRACE(kind);
        TZozozUdIO io;
        int lastPercent = -1;
        io.OnProgress = [&](TZozozUdIO&, int percent) { lastPercent = percent; };
        io.LoadFromFile(server.Address(std::string(kind) + "picture.tif"));
        ExpectLoaded(io);
        EXPECT_EQ(lastPercent, 100);
    }
}

TEST_F(WebLoading, FailuresSetAborting) {
    testing::LoopbackHttpServer server(folder_.Path());
    ASSERT_NE(server.Port(), 0);
    TZozozUdIO io;
    // A missing file, the /to-ftp reply and an ftp address must each fail; the same io object is
    // reused, so each call must set Aborting again.
    for (const std::string& url : {server.Address("/plain/missing.tif"), server.Address("/to-ftp"),
                                  std::string("ftp://127.0.0.1/picture.tif")}) {
        SCOPED_TRACE(url);
        io.LoadFromURL(url);
        EXPECT_TRUE(io.Aborting);
    }
    // An address without a path does nothing and is no error.
    io.LoadFromURL("http://127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_FALSE(io.Aborting);

    // A reply beyond the picture limits, with and without its length announced.
    {
        // Caps replies at half the TIFF size until the scope ends; both with and without an
        // announced length the load must be refused.
        const TPictureLimitsScope small(PictureLimits{.maxBytes = tiffSize_ / 2});
        for (const char* kind : {"/plain/", "/nolength/"}) {
            io.LoadFromURL(server.Address(std::string(kind) + "picture.tif"));
            EXPECT_TRUE(io.Aborting) << kind;
        }
    }

    // Cancelling from the progress handler stops the transfer.
    io.OnProgress = [](TZozozUdIO& sender, int) { sender.Aborting = true; };
    // The handler sets Aborting at its first report, and the load must stop with it still set.
    io.LoadFromURL(server.Address("/plain/picture.tif"));
    EXPECT_TRUE(io.Aborting);
}

TEST_F(WebLoading, ProxyGetsTheCredentials) {
    testing::LoopbackHttpServer proxy(folder_.Path());
    ASSERT_NE(proxy.Port(), 0);
    TZozozUdIO io;
    // The host pictures.invalid cannot resolve, so the load only works if the request goes through
    // the loopback proxy.
    io.ProxyAddress = "127.0.0.1:" + std::to_string(proxy.Port());
    io.ProxyUser = "scanner";
    io.ProxyPassword = "wrong";
    io.LoadFromURL("http://pictures.invalid:8080/plain/picture.tif");
    // With the wrong password the proxy refuses and the load aborts; the right one lets the same
    // request succeed.
    EXPECT_TRUE(io.Aborting);
    io.ProxyPassword = "s3cret";
    io.LoadFromURL("http://pictures.invalid:8080/plain/picture.tif");
    ExpectLoaded(io);
}

}  // namespace
}  // namespace vantrel
