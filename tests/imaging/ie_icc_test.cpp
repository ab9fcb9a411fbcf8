#include "imaging/model/ie_icc.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_xmp.h"

namespace vantrel {
namespace {

std::vector<uint8_t> SavedProfile(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    // The first call, with a null buffer, only reports the size; the second writes the bytes.
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    // The profile is closed here, so callers hand over ownership of it.
    cmsCloseProfile(profile);
    return bytes;
}

std::vector<uint8_t> SRGBProfileBytes() { return SavedProfile(cmsCreate_sRGBProfile()); }

void PutBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    // Writes the most significant byte first.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A 128-byte header, then one tag record: signature, offset, size; then the tag's bytes.
std::vector<uint8_t> ProfileWithTag(const char* signature, uint32_t declaredSize, const std::string& tagBytes) {
    std::vector<uint8_t> bytes(144 + tagBytes.size(), 0);
    // The tag count goes at 128 and the record at 132: signature, then offset 144 at 136, then the
    // declared size at 140. The tag's bytes start at 144.
    PutBigEndian32(bytes, 128, 1);
    std::copy(signature, signature + 4, bytes.begin() + 132);
    PutBigEndian32(bytes, 136, 144);
    PutBigEndian32(bytes, 140, declaredSize);
    std::copy(tagBytes.begin(), tagBytes.end(), bytes.begin() + 144);
    return bytes;
}

TEST(TIEICCTest, ReadsTextsOfAProfileMadeByLittleCms) {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(profile, 2.1);  // plain ASCII "text" and "desc" tags
    cmsMLU* copyright = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(copyright, "en", "US", "No copyright, use freely");
    cmsWriteTag(profile, cmsSigCopyrightTag, copyright);
    cmsMLUfree(copyright);
    const std::vector<uint8_t> bytes = SavedProfile(profile);

    TIEICC icc;
    // The loaded bytes are kept, and ProfileData returns them unchanged.
    icc.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_TRUE(icc.IsValid());
    EXPECT_EQ(icc.ProfileData(), bytes);
    EXPECT_EQ(icc.CprtText(), "No copyright, use freely");
    EXPECT_EQ(icc.DescText(), "sRGB built-in");
    icc.Clear();
    EXPECT_FALSE(icc.IsValid());
    EXPECT_TRUE(icc.CprtText().empty());
}

TEST(TIEICCTest, TextScansStayInsideTheProfile) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string cprt, desc;
    } cases[] = {
        {"cprt", ProfileWithTag("cprt", 20, std::string("text\0\0\0\0Mine\0", 13)), "Mine", ""},
        {"desc", ProfileWithTag("desc", 20, std::string("desc\0\0\0\0\0\0\0\5sRGB\0", 17)), "", "sRGB"},
        {"desc of 1000 bytes", ProfileWithTag("desc", 1000, std::string("desc\0\0\0\0\0\0\0\5sRGB\0", 17)), "", ""},
        {"text without terminator", ProfileWithTag("cprt", 20, std::string("text\0\0\0\0Mine", 12)), "", ""},
        {"offset past the end", ProfileWithTag("cprt", 20, ""), "", ""},
        {"header only", std::vector<uint8_t>(128, 0), "", ""},
    };
    // A text must be read, or left empty, as each case gives, and no case counts as valid. The
    // third declares 1000 bytes in a 161-byte profile, the fourth lacks its closing 0, and the
    // fifth points its tag at 144, which is the very end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIEICC icc;
        icc.LoadFromBuffer(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(icc.CprtText(), c.cprt);
        EXPECT_EQ(icc.DescText(), c.desc);
        EXPECT_FALSE(icc.IsValid());
    }
}

TEST(TIEICCTest, SRGBToSRGBKeepsColoursWithinOne) {
    const std::vector<uint8_t> bytes = SRGBProfileBytes();
    TIEICC source;
    source.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
    TIEICC target;
    target.LoadSystemSRGB();
    std::vector<uint8_t> pixels;
    // v runs 0, 5, ... 255, which makes 52 pixels.
    for (int v = 0; v < 256; v += 5) pixels.insert(pixels.end(), {uint8_t(v), uint8_t(255 - v), uint8_t(v / 2)});
    const int count = static_cast<int>(pixels.size() / 3);
    std::vector<uint8_t> out(pixels.size());
    // The input is read as BGR or RGB, but the output is always BGR, so output red sits at i + 2.
    // Input red sits at i + 2 for BGR and at i for RGB.
    for (uint8_t format : {iecfBGR, iecfRGB}) {
        SCOPED_TRACE(int(format));
        ASSERT_TRUE(source.Transform(target, format, iecfBGR, 0, 0, pixels.data(), out.data(), count));
        for (size_t i = 0; i < pixels.size(); i += 3) {
            const size_t red = format == iecfBGR ? i + 2 : i;
            EXPECT_LE(std::abs(out[i + 2] - pixels[red]), 1);
            EXPECT_LE(std::abs(out[i + 1] - pixels[i + 1]), 1);
            EXPECT_LE(std::abs(out[i] - pixels[format == iecfBGR ? i : i + 2]), 1);
        }
    }
    // A successful transform marks the source as applied; the next test shows failed ones do not.
    EXPECT_TRUE(source.Applied());
}

TEST(TIEICCTest, TransformAnswersFalseWhenNothingIsWritten) {
    TIEICC srgb, other, empty;
    srgb.LoadSystemSRGB();
    other.LoadSystemSRGB();
    uint8_t in[3] = {1, 2, 3}, out[3] = {7, 7, 7};
    EXPECT_FALSE(srgb.Transform(other, iecfRGB, iecfRGB, 0, 0, in, out, 1));  // only BGR is written
    // The empty target holds no profile.
    EXPECT_FALSE(srgb.Transform(empty, iecfRGB, iecfBGR, 0, 0, in, out, 1));
    EXPECT_FALSE(srgb.Transform(other, iecfCMYK, iecfBGR, 0, 0, in, out, 1));  // sRGB takes no CMYK
    // When Transform answers false, the output bytes keep their old values.
    EXPECT_EQ(out[0], 7);
    EXPECT_FALSE(srgb.Applied());
}

TEST(TIEICCTest, AssignCopiesDataOnly) {
    const std::vector<uint8_t> bytes = SRGBProfileBytes();
    TIEICC loaded, system, copy;
    loaded.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
    copy.Assign(loaded);
    EXPECT_TRUE(copy.IsValid());
    system.LoadSystemSRGB();
    // Assigning from the system sRGB replaces the loaded data, so the copy ends invalid with empty
    // profile data.
    copy.Assign(system);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_TRUE(copy.ProfileData().empty());
}

TEST(IEXMPTest, FindsPacketsOnlyAfterTheIdentifier) {
    TIOParamsVals params;
    params.XMPPacket = "<x:xmpmeta/>";
    const std::vector<uint8_t> payload = IESaveXMPToAPP1(params);
    // An identifier of 29 bytes comes before the packet, and its last byte (index 28) is 0.
    ASSERT_EQ(payload.size(), 29u + params.XMPPacket.size());
    EXPECT_EQ(payload[28], 0);

    TIOParamsVals loaded;
    EXPECT_TRUE(IELoadXMPFromAPP1(payload.data(), static_cast<int>(payload.size()), loaded));
    EXPECT_EQ(loaded.XMPPacket, "<x:xmpmeta/>");

    loaded.XMPPacket = "kept";
    EXPECT_FALSE(IELoadXMPFromAPP1(payload.data(), 29, loaded));  // the identifier alone
    std::vector<uint8_t> exif = payload;
    exif[0] = 'E';
    EXPECT_FALSE(IELoadXMPFromAPP1(exif.data(), static_cast<int>(exif.size()), loaded));
    // Neither refused load touches the packet already held.
    EXPECT_EQ(loaded.XMPPacket, "kept");
}

}  // namespace
}  // namespace vantrel
