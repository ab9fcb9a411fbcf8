/*
 * These tests check the block a vector view writes with SaveObjectsToStream. They read the header
 * fields of an empty view, decode a view holding every object kind with a separate Python reader,
 * and check the undo list that mouse presses fill. Files are written under the build tree's
 * artifacts/view directory so the reader can open them. If the reader fails, DecodeWithPython
 * returns an empty string, so the string comparison fails instead of the test crashing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "support/build_tree.h"
#include "support/oracles/command_line_tools.h"
#include "vect_test_support.h"

namespace vantrel {
namespace {

// Runs the independent Python reader over a block file and answers what it printed ("" on failure).
std::string DecodeWithPython(const std::filesystem::path& file) {
    // The decoder script comes from the source tree; the block path is wrapped in single quotes so
    // the shell passes it as one argument.
    const std::string decoder = (vantrel::testing::SourceTree() / "tests/imaging_view/decode_iev.py").string();
    const std::string command = "python3 " + decoder + " '" + file.string() + "'";
    return testing::ToolOutput(command).value_or("");
}

// The view is serialised to memory first, then saved; create_directories lets the first test run
// on a clean build tree, and the returned path is what the decoder is given.
std::filesystem::path WriteBlock(TZozozUdVect& view, const std::string& name) {
    TMemoryStream stream;
    view.SaveObjectsToStream(stream);
    const auto directory = (vantrel::testing::BuildTree() / "artifacts") / "view";
    std::filesystem::create_directories(directory);
    const auto file = directory / name;
    stream.SaveToFile(file);
    return file;
}

TEST(IevBlock, AnEmptyViewWritesTheHeaderTheTemplateEntryAndNoObjects) {
    TZozozUdVect view;
    TMemoryStream stream;
    view.SaveObjectsToStream(stream);
    const uint8_t* data = stream.Memory();
    // More than 24 bytes are required so that reading four bytes at offsets 4, 16 and 20 stays
    // inside the buffer; memcpy copies them out without assuming alignment.
    ASSERT_GT(stream.Size(), 24);
    EXPECT_EQ(std::memcmp(data, "IEV", 3), 0);
    EXPECT_EQ(data[3], 75);
    int32_t length = 0, entries = 0, count = -1;
    std::memcpy(&length, data + 4, 4);
    std::memcpy(&entries, data + 16, 4);
    std::memcpy(&count, data + 20, 4);
    // The field at offset 4 must equal the whole stream size, the one at 16 counts the single
    // template entry, and the one at 20 counts zero objects.
    EXPECT_EQ(length, stream.Size());
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(DecodeWithPython(WriteBlock(view, "empty.iev")), "pictures 0\nkinds\n");
}

TEST(IevBlock, EveryKindAndSharedPicturesDecodeWithAnIndependentReader) {
    TZozozUdVect view;
    TIEBitmap picture(6, 6, ie24RGB);
    picture.Fill(0x3366CC);
    // Each kind from ievkLine to ievkLabelledLine is added once, shifted 10 pixels further right
    // per kind, and only the bitmap, text, memo and polyline kinds get extra data.
    for (int kind = ievkLine; kind <= ievkLabelledLine; ++kind) {
        const int hobj = test::AddObject(view, static_cast<TIEVKind>(kind), QRect(kind * 10, 5, 30, 20));
        if (kind == ievkBitmap) view.SetObjectBitmap(hobj, &picture);
        if (kind == ievkText || kind == ievkMemo) view.SetObjectText(hobj, "text");
        if (kind == ievkMemo) {
            // Per-character formats: a marker, four indexes and two 280-byte records.
            view.GetObjectRecord(hobj)->CharFormatIndex = {0, 1, 1, 0};
            view.GetObjectRecord(hobj)->CharFormats.resize(2);
        }
        if (kind == ievkPolyline) view.SetObjectPolyline(hobj, {{1, 1}, {20, 5}, {9, 30}});
    }
    // A second bitmap object reuses the same picture, so the decoded pictures line checks a shared
    // picture and the kinds line ends with this extra object.
    const int second = test::AddObject(view, ievkBitmap, QRect(0, 50, 6, 6));
    view.SetObjectBitmap(second, &picture);
    EXPECT_EQ(DecodeWithPython(WriteBlock(view, "vector-view.iev")), "pictures 0 2\nkinds 1 2 3 4 5 6 7 8 9 10 11 5\n");
}

TEST(IevBlock, UndoListKeepsTheNewestSnapshotsOfChangingPresses) {
    test::VectWindow window(200, 200);
    TZozozUdVect& view = window.View();
    test::SetPicture(view, 150, 150, 0xFFFFFF);
    // With a limit of 3 and auto-undo on, each of the four box-creating clicks saves a snapshot,
    // and only the newest three are kept.
    view.ObjUndoLimit = 3;
    view.ObjAutoUndo = true;
    view.SetMouseInteractVect(mivCreateBox);
    QWidget* client = view.viewport();
    for (int i = 0; i < 4; ++i) QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(10 + i * 20, 10));
    ASSERT_EQ(view.UndoList().size(), 3u);
    // The oldest snapshot kept was taken before the second box: it holds one object.
    const TMemoryStream& oldest = *view.UndoList().front();
    const std::vector<uint8_t> newest = view.UndoList().back()->Data();
    EXPECT_LT(oldest.Data().size(), newest.size());
    // A selection-mode click on an empty spot changes no object, so the list keeps 3 entries and
    // its newest snapshot is byte-for-byte unchanged.
    view.SetMouseInteractVect(mivSelectObjects);
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(190, 190));
    ASSERT_EQ(view.UndoList().size(), 3u);
    EXPECT_EQ(view.UndoList().back()->Data(), newest);
}

}  // namespace
}  // namespace vantrel
