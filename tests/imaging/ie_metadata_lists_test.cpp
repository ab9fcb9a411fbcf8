/*
 * Tests the metadata containers. TIEMarkerList stores typed byte payloads. TIEIPTCInfoList writes
 * IPTC data sets either bare or inside a Photoshop resource wrapper and reads them back.
 * TIETagsHandler parses tag entries from its own byte stream. Saved output is compared byte for
 * byte, and loading is driven with leading junk, truncated sets, oversized lengths and null input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/model/ie_iptc_info_list.h"
#include "imaging/model/ie_list_index_error.h"
#include "imaging/model/ie_marker_list.h"
#include "imaging/model/ie_tags_handler.h"

namespace vantrel {
namespace {

// Copies the characters into bytes without a terminator.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> MarkerTypes(const TIEMarkerList& list) {
    std::vector<uint8_t> types;
    for (int i = 0; i < list.GetCount(); ++i) types.push_back(list.GetMarkerType(i));
    return types;
}

TEST(TIEMarkerListTest, KeepsCopiesSortsAndChecksIndexes) {
    TIEMarkerList list;
    const std::vector<uint8_t> payload = Bytes("abc");
    // Markers keep insertion order, so IndexOf(0xFE) is 2, and a type that is absent gives −1.
    for (uint8_t type : {0xE1, 0xE0, 0xFE, 0xE2}) list.AddMarker(type, payload.data(), 3);
    EXPECT_EQ(list.IndexOf(0xFE), 2);
    EXPECT_EQ(list.IndexOf(0xED), -1);
    // Sorting orders the types ascending, and each payload moves with its type.
    list.SortByType();
    EXPECT_EQ(MarkerTypes(list), (std::vector<uint8_t>{0xE0, 0xE1, 0xE2, 0xFE}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.GetMarkerData(3)), 3), "abc");

    // Replaces both the type and the data at index 0 with a 1-byte payload.
    list.SetMarker(0, 0xED, payload.data(), 1);
    EXPECT_EQ(list.GetMarkerType(0), 0xED);
    EXPECT_EQ(list.GetMarkerLength(0), 1);
    list.DeleteMarker(0);
    EXPECT_EQ(list.GetCount(), 3);
    // After the deletion, indexes 0..2 remain; both 3 and −1 throw EIEListIndexError.
    EXPECT_THROW(list.GetMarkerType(3), EIEListIndexError);
    EXPECT_THROW(list.DeleteMarker(-1), EIEListIndexError);

    TIEMarkerList copy;
    copy.Assign(&list);
    // Assigning from null must leave the earlier copy unchanged.
    copy.Assign(nullptr);
    EXPECT_EQ(MarkerTypes(copy), MarkerTypes(list));
}

TEST(TIEIPTCInfoListTest, SavesHeaderAndPadsWithoutWrapper) {
    TIEIPTCInfoList list;
    list.AddItem(2, 0, Bytes("xx").data(), 2);  // record version: written once, by the header
    // Without the wrapper, the record-version set 1C 02 00 00 02 00 02 (7 bytes) comes out alone,
    // and a pad byte brings the total to an even 8. The added 2:0 item is not written again.
    EXPECT_EQ(list.SaveToBuffer(false), (std::vector<uint8_t>{0x1C, 2, 0, 0, 2, 0, 2, 0}));
    // An empty list saves nothing, even when the wrapper is asked for.
    EXPECT_TRUE(TIEIPTCInfoList().SaveToBuffer(true).empty());
}

TEST(TIEIPTCInfoListTest, PhotoshopWrapperHoldsSizeWithoutPad) {
    TIEIPTCInfoList list;
    // A data set takes 5 header bytes plus its data: 5 + 7 = 12.
    list.AddItem(2, 120, Bytes("caption").data(), 7);  // 12 bytes: even
    list.AddItem(2, 25, Bytes("k").data(), 1);         // 6 bytes: total 18
    list.AddItem(2, 26, nullptr, 0);                   // empty: skipped
    const std::vector<uint8_t> buffer = list.SaveToBuffer(true);
    // A 26-byte wrapper precedes the 18 bytes of the two sets. Bytes 18 and 19 hold the resource
    // id, and byte 25, the last byte of the size field, holds 18.
    ASSERT_EQ(buffer.size(), 26u + 18u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 13), "Photoshop 3.0");
    EXPECT_EQ(std::string(buffer.begin() + 14, buffer.begin() + 18), "8BIM");
    EXPECT_EQ(buffer[18], 4);
    EXPECT_EQ(buffer[19], 4);
    EXPECT_EQ(buffer[25], 18);

    list.AddItem(2, 5, Bytes("z").data(), 1);  // 6 more bytes, then a pad byte
    // A third 6-byte set raises the data to 24 bytes. The size field reads 24 and the buffer is
    // exactly 26 + 24 long.
    const std::vector<uint8_t> odd = list.SaveToBuffer(true);
    EXPECT_EQ(odd.size(), 26u + 24u);
    EXPECT_EQ(odd[25], 24);
}

TEST(TIEIPTCInfoListTest, LongDataSetsUseTheExtendedForm) {
    // 32767 fits the ordinary two-byte length field, while 32768 needs the extended form.
    for (int length : {32767, 32768}) {
        SCOPED_TRACE(length);
        TIEIPTCInfoList list;
        const std::vector<uint8_t> data(static_cast<size_t>(length), 'a');
        list.AddItem(2, 202, data.data(), length);
        const std::vector<uint8_t> buffer = list.SaveToBuffer(false);
        // Skips the 7-byte record-version set. set[3] and set[4] are the length field of the next
        // set.
        const uint8_t* set = buffer.data() + 7;
        if (length == 32767) {
            EXPECT_EQ(set[3] << 8 | set[4], 32767);
        } else {
            // Extended form: 0x80 marks it, and 4 is the count of length bytes that follow. Their
            // low two bytes, at set[7] and set[8], give 32768.
            EXPECT_EQ(set[3], 0x80);
            EXPECT_EQ(set[4], 0x04);
            EXPECT_EQ(set[7] << 8 | set[8], 32768);
        }
        TIEIPTCInfoList back;
        back.LoadFromBuffer(buffer.data(), static_cast<int>(buffer.size()));
        // Loading returns the record-version set as entry 0 (data set 0), with the written set
        // after it.
        ASSERT_EQ(back.GetCount(), 2);  // the record version comes back as an entry
        EXPECT_EQ(back.GetRecordNumber(0), 2);
        EXPECT_EQ(back.GetDataSetNumber(0), 0);
        EXPECT_EQ(back.GetDataSetNumber(1), 202);
        EXPECT_EQ(back.GetItemData(1), data);
        // A fresh load leaves Changed false.
        EXPECT_FALSE(back.Changed);
    }
}

TEST(TIEIPTCInfoListTest, LoadSkipsLeadingBytesAndStopsAtTruncatedSets) {
    // Loading skips bytes until a set can start; the set here begins at the second 0x1C. The next
    // set declares 9 bytes but only 2 remain, so loading stops after the first set.
    const std::vector<uint8_t> buffer = {'j', 'u', 'n', 'k', 0x1C, 0x1C, 2, 5, 0, 2, 'h', 'i',
                                         0x1C, 2, 25, 0, 9, 'x', 'y'};  // second set runs past the end
    TIEIPTCInfoList list;
    list.LoadFromBuffer(buffer.data(), static_cast<int>(buffer.size()));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetDataSetNumber(0), 5);
    EXPECT_EQ(list.GetItemData(0), Bytes("hi"));

    // The four extended length bytes give a length far beyond the single byte that follows, so
    // nothing is loaded and the earlier entries are gone.
    const std::vector<uint8_t> hugeExtended = {0x1C, 2, 5, 0x80, 4, 0x80, 0, 0, 0, 'a'};
    list.LoadFromBuffer(hugeExtended.data(), static_cast<int>(hugeExtended.size()));
    EXPECT_EQ(list.GetCount(), 0);

    // A null buffer of size 0 empties the list and marks it Changed.
    list.LoadFromBuffer(nullptr, 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.Changed);
}

// An empty data set at the very end is a data set too (it was once dropped).
TEST(TIEIPTCInfoListTest, LoadKeepsAnEmptyLastDataSet) {
    // The set 2:120 has length 0 and ends exactly at the end of the buffer, yet it still becomes
    // an entry with empty data.
    const std::vector<uint8_t> buffer = {0x1C, 2, 5, 0, 2, 'h', 'i', 0x1C, 2, 120, 0, 0};
    TIEIPTCInfoList list;
    list.LoadFromBuffer(buffer.data(), static_cast<int>(buffer.size()));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetDataSetNumber(1), 120);
    EXPECT_TRUE(list.GetItemData(1).empty());
}

TEST(TIETagsHandlerTest, ReadsOnlyTheEntriesTheStreamHolds) {
    TIETagsHandler handler;
    // Reading an empty stream finds no entries.
    handler.ReadTags();
    EXPECT_EQ(handler.GetTagCount(), 0);
    // Count 3, but one entry and a half follow.
    const std::vector<uint8_t> bytes = {3, 0, 0x01, 0x02, 3, 0, 1, 0, 0, 0, 7, 0, 0, 0, 9, 9, 9};
    handler.Data().Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    handler.ReadTags();
    ASSERT_EQ(handler.GetTagCount(), 1);
    EXPECT_EQ(handler.Tags()[0].Tag, 0x0201);
    EXPECT_EQ(handler.Tags()[0].DataType, 3);
    EXPECT_EQ(handler.Tags()[0].Count, 1);
    EXPECT_EQ(handler.Tags()[0].Value, 7u);

    TIETagsHandler copy;
    // Assign copies the raw stream bytes along with the parsed entries.
    copy.Assign(handler);
    EXPECT_EQ(copy.Data().Data(), bytes);
    EXPECT_EQ(copy.GetTagCount(), 1);
}

}  // namespace
}  // namespace vantrel
