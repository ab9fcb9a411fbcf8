/*
 * Tests IEPrepareJPEGSaveMarkers, which rewrites a JPEG marker list from the parameters' metadata
 * before saving. The first test seeds old Exif, comment and IPTC markers. It expects the comment
 * to stay first and the IPTC marker to hold the current IPTC list's buffer, followed by the Exif
 * and XMP data in that order. The other tests check that an emptied IPTC list drops its marker and
 * that SaveJPEGToStream runs the same preparation.
 */
#include "imaging/io/ie_jpeg_save_markers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_exif_block.h"
#include "imaging/model/ie_xmp.h"

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies a marker's payload into a vector so tests can compare bytes with ==. The length comes
// from GetMarkerLength, not from a terminator.
Bytes MarkerData(const TIEMarkerList& markers, int index) {
    const uint8_t* data = markers.GetMarkerData(index);
    return Bytes(data, data + markers.GetMarkerLength(index));
}

// The length is narrowed to uint16_t, so the texts given here must stay below 65536 bytes.
void AddText(TIEMarkerList& markers, uint8_t type, const std::string& text) {
    markers.AddMarker(type, reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint16_t>(text.size()));
}

TEST(JpegSaveMarkersTest, MetadataReplacesItsMarkersAndLeavesTheOthers) {
    TIOParamsVals params;
    TIEMarkerList& markers = params.JPEGMarkerList;
    // The explicit length of 9 keeps the two NUL bytes after "Exif"; the constructor taking only a
    // C string would stop at the first NUL.
    AddText(markers, kJpegMarkerApp1, std::string("Exif\0\0old", 9));
    AddText(markers, kJpegMarkerCom, "comment");
    AddText(markers, kJpegMarkerApp13, "old iptc");
    params.IPTCInfoList.AddItem(2, 25, reinterpret_cast<const uint8_t*>("seed"), 4);
    params.EXIFHasData = true;
    params.EXIFMake = "Vantrel";
    params.XMPPacket = "<x:xmpmeta/>";

    IEPrepareJPEGSaveMarkers(params);

    // Four markers remain: comment, IPTC, Exif and XMP. The old Exif APP1 is replaced, not kept
    // beside the new one.
    ASSERT_EQ(markers.GetCount(), 4);
    EXPECT_EQ(markers.GetMarkerType(0), kJpegMarkerCom);
    EXPECT_EQ(markers.GetMarkerType(1), kJpegMarkerApp13);
    EXPECT_EQ(MarkerData(markers, 1), params.IPTCInfoList.SaveToBuffer(true));
    EXPECT_EQ(MarkerData(markers, 2), IESaveExifToBuffer(params));
    EXPECT_EQ(MarkerData(markers, 3), IESaveXMPToAPP1(params));
}

TEST(JpegSaveMarkersTest, AnEmptiedIPTCListDeletesItsMarker) {
    TIOParamsVals params;
    AddText(params.JPEGMarkerList, kJpegMarkerApp13, "old iptc");
    params.IPTCInfoList.AddItem(2, 25, reinterpret_cast<const uint8_t*>("x"), 1);
    params.IPTCInfoList.Clear();
    // Changed is set by hand after Clear, so the empty list counts as edited and its stale APP13
    // marker is removed rather than kept.
    params.IPTCInfoList.Changed = true;
    IEPrepareJPEGSaveMarkers(params);
    EXPECT_EQ(params.JPEGMarkerList.GetCount(), 0);
}

TEST(JpegSaveMarkersTest, JpegSavesBringTheMarkersUpToDate) {
    // With the JPEG codec faked, the save still runs the marker preparation. With only an XMP
    // packet set, exactly one APP1 marker results.
    testing::ScopedFakeCodec jpeg(ioftJPEG);
    TZozozUdIO io;
    io.IEBitmap()->Allocate(2, 2, ie24RGB);
    io.Params().XMPPacket = "<x:xmpmeta/>";
    TMemoryStream stream;
    io.SaveJPEGToStream(stream);
    ASSERT_EQ(io.Params().JPEGMarkerList.GetCount(), 1);
    EXPECT_EQ(io.Params().JPEGMarkerList.GetMarkerType(0), kJpegMarkerApp1);
}

}  // namespace
}  // namespace vantrel
