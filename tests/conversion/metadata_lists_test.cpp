/*
 * Tests three metadata containers: TIEMarkerList, which holds coded marker blocks;
 * TIEIPTCInfoList, which parses records from a byte block; and TIETagsHandler, which reads a
 * directory of 12-byte entries from its stream. Most cases feed short or damaged bytes and check
 * that parsing keeps only what lies wholly within the buffer. A seeded random run checks the same
 * bound on many inputs.
 */
#include "conversion/metadata_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel::conversion {
namespace {

using Bytes = std::vector<uint8_t>;

// AddMarker copies the bytes, so changing exif afterwards leaves stored data alone, while
// SetMarker copies the changed bytes. IndexOf gives the first match or -1, and an index past the
// end throws.
TEST(MarkerList, KeepsCopiesAndFindsTheFirstOfACode) {
    TIEMarkerList list;
    Bytes exif = {1, 2, 3};
    list.AddMarker(kMarkerApp0 + 1, exif.data(), 3);
    list.AddMarker(kMarkerCom, exif.data(), 2);
    list.AddMarker(kMarkerApp0 + 1, exif.data(), 1);
    exif[0] = 9;
    EXPECT_EQ(list.IndexOf(kMarkerApp0 + 1), 0);
    EXPECT_EQ(list.IndexOf(kMarkerApp0), -1);
    EXPECT_EQ(list.GetMarkerData(0)[0], 1);
    EXPECT_EQ(list.GetMarkerLength(2), 1);
    list.SetMarker(1, kMarkerApp0 + 13, exif.data(), 3);
    EXPECT_EQ(list.GetMarkerType(1), kMarkerApp0 + 13);
    EXPECT_EQ(list.GetMarkerData(1)[0], 9);
    EXPECT_THROW(list.GetMarkerData(3), std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

// 65541 bytes are stored with a length of 5, the size modulo 65536.
TEST(MarkerList, LengthIsTakenModulo65536) {
    TIEMarkerList list;
    Bytes data(65536 + 5, 7);
    list.AddMarker(kMarkerCom, data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(list.GetMarkerLength(0), 5);
}

struct IptcCase {
    const char* name;
    Bytes block;
    std::vector<Bytes> expectedData;  // one per record kept
};

class IptcParse : public ::testing::TestWithParam<IptcCase> {};

// Every record's data must match, and loading must not mark the list as changed.
TEST_P(IptcParse, KeepsTheRecordsThatFit) {
    TIEIPTCInfoList list;
    const auto& block = GetParam().block;
    list.LoadFromBuffer(block.data(), static_cast<int>(block.size()));
    const auto& expected = GetParam().expectedData;
    ASSERT_EQ(list.GetCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list.GetItem(static_cast<int>(i)).Data, expected[i]) << i;
    EXPECT_FALSE(list.Changed());
}

// A record is 0x1C, record number, dataset number and a two-byte big-endian length. For example,
// 0,2 takes "hi". Bytes before the first 0x1C are skipped, and a length past the end stops the
// parse. Length bytes 0x80,4 mean four more bytes hold the length, so 0,0,0,3 takes three bytes.
INSTANTIATE_TEST_SUITE_P(
    Blocks, IptcParse,
    ::testing::Values(
        IptcCase{"LeadingBytesSkipped", {'P', 'S', 0x1C, 2, 5, 0, 2, 'h', 'i', 0x1C, 2, 25, 0, 1, 'k'}, {{'h', 'i'}, {'k'}}},
        IptcCase{"TruncatedRecordEndsTheParse", {0x1C, 2, 5, 0, 1, 'a', 0x1C, 2, 6, 0, 9, 'b'}, {{'a'}}},
        IptcCase{"ExtendedLength", {0x1C, 2, 120, 0x80, 4, 0, 0, 0, 3, 'x', 'y', 'z'}, {{'x', 'y', 'z'}}},
        IptcCase{"NegativeExtendedLengthCountsByItsSize", {0x1C, 2, 120, 0x80, 4, 0xFF, 0xFF, 0xFF, 0xFF, 'q'}, {{'q'}}},
        IptcCase{"HugeExtendedLengthBeyondTheBuffer", {0x1C, 2, 120, 0x80, 4, 0x7F, 0xFF, 0xFF, 0xFF, 'q'}, {}},
        IptcCase{"ExtendedHeaderCutShort", {0x1C, 2, 120, 0x80, 4, 0, 0}, {}},
        IptcCase{"HeaderCutShort", {0x1C, 2, 5, 0}, {}},
        IptcCase{"NoTagByte", {1, 2, 3}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Record number 2 and dataset 80 come from the header. AddItem returns the new index and marks the
// list changed.
TEST(IptcInfoList, RecordsItsNumbersAndTheChangedFlag) {
    TIEIPTCInfoList list;
    const Bytes block = {0x1C, 2, 80, 0, 1, 'z'};
    list.LoadFromBuffer(block.data(), static_cast<int>(block.size()));
    EXPECT_EQ(list.GetItem(0).RecordNo, 2);
    EXPECT_EQ(list.GetItem(0).DataSetNo, 80);
    EXPECT_EQ(list.AddItem(1, 90, block.data(), 2), 1);
    EXPECT_TRUE(list.Changed());
}

// The little-endian count claims three entries, but only one whole entry follows: tag 0x010F, type
// 2, count 4, value 0x20. The partial entry is dropped. Reading an emptied stream gives no
// entries, so ReadTags does not keep earlier results.
TEST(TagsHandler, LoadsOnlyTheEntriesTheStreamHolds) {
    TIETagsHandler tags;
    const Bytes directory = {3, 0,                                       // count says three
                             0x0F, 0x01, 2, 0, 4, 0, 0, 0, 0x20, 0, 0, 0,  // one whole entry
                             0x10, 0x01, 2, 0};                            // and part of another
    tags.Stream().WriteBuffer(directory.data(), static_cast<int64_t>(directory.size()));
    tags.ReadTags();
    ASSERT_EQ(tags.GetEntryCount(), 1);
    EXPECT_EQ(tags.GetEntry(0).Tag, 0x010F);
    EXPECT_EQ(tags.GetEntry(0).Type, 2);
    EXPECT_EQ(tags.GetEntry(0).Count, 4u);
    EXPECT_EQ(tags.GetEntry(0).ValueOrOffset, 0x20u);
    tags.Stream().Clear();
    tags.ReadTags();
    EXPECT_EQ(tags.GetEntryCount(), 0);
}

TEST(MetadataLists, RandomBytesStayWithinTheirBuffers) {
    // The fixed seed makes every run repeat. About a third of the bytes are forced to 0x1C so that
    // IPTC headers appear often, and sizes range from 0 to 39.
    uint32_t seed = 7;
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes(static_cast<size_t>(round % 40));
        for (auto& b : bytes) {
            seed = seed * 1103515245u + 12345u;
            b = (seed >> 24) % 3 == 0 ? 0x1C : static_cast<uint8_t>(seed >> 16);
        }
        TIEIPTCInfoList iptc;
        iptc.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
        for (int i = 0; i < iptc.GetCount(); ++i) EXPECT_LE(iptc.GetItem(i).Data.size(), bytes.size());
        TIETagsHandler tags;
        tags.Stream().WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        tags.ReadTags();
        // Every entry needs 12 bytes, so the entries found can never cover more than the buffer.
        EXPECT_LE(tags.GetEntryCount() * 12, static_cast<int>(bytes.size()));
    }
}

}  // namespace
}  // namespace vantrel::conversion
