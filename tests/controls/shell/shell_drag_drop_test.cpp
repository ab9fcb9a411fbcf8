/*
 * Tests the drag-and-drop pieces: a data object that offers a folder's items as a shell id-list
 * array and as a list of file URIs, its format enumerator, the drop source that decides from
 * buttons and keys whether a drag goes on, and a folder drop target that copies, moves or links
 * what is dropped. The fixture makes three files in the work folder and binds a shell folder to
 * it. Items are named relative to that folder. The data object turns them into mime data, which
 * the drop target reads back. ScopedAnswers queues answers for message boxes and records each box
 * shown.
 */
#include <gtest/gtest.h>

#include <QUrl>

#include "controls/shell/drop_source.h"
#include "controls/shell/folder_drop_target.h"
#include "controls/shell/scoped_answers.h"
#include "controls/shell/shell_data_object.h"
#include "controls/shell/shell_file_transfer.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_test_home.h"
#include "controls/shell/shell_tree_data.h"
#include "platform/shell/id_list_array_block.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::Item;
using testing::MakeFile;
using testing::ReadFileBytes;
using testing::ScopedAnswers;
using testing::ShellTestHome;

// Builds a request with content aspect, no target device and the global-memory medium, the
// combination the data object answers with data in these tests.
TFormatEtc FormatOf(uint16_t format) { return TFormatEtc{format, {}, kAspectContent, -1, kMediumGlobalMemory}; }

// Copies raw bytes into a QByteArray so they can be compared with mime data.
QByteArray QBytesOf(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

class ShellDragDrop : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.jpg", "b.png", "c d.gif"}) MakeFile(home_.Work() / name, name);
        folder_ = ShellGetFolderFromIdList(ShellGetIdListFromPath(home_.Work().string()));
        ASSERT_TRUE(folder_);
    }
    std::vector<TIdList> ThreeFiles() const { return {Item("a.jpg"), Item("b.png"), Item("c d.gif")}; }

    ShellTestHome home_;
    std::unique_ptr<TShellFolder> folder_;
};

// Exactly two formats are offered, the id-list array first and HDrop second. Asking for 10 returns
// false because only 2 could be fetched.
TEST_F(ShellDragDrop, ThreeFilesOfferTwoFormatsInOrder) {
    const TDataObject_shlv data(*folder_, ThreeFiles());
    std::unique_ptr<TQsFormatEtcList_IEnumFormatEtc> formats;
    ASSERT_EQ(data.EnumFormatEtc(kDataDirGet, formats), kResultOk);
    std::vector<TFormatEtc> offered;
    int fetched = 0;
    EXPECT_EQ(formats->Next(10, offered, &fetched), kResultFalse);
    ASSERT_EQ(fetched, 2);
    EXPECT_EQ(offered[0].cfFormat, kCfShellIdListArray);
    EXPECT_EQ(offered[1].cfFormat, kCfHDrop);
    // Enumerating in direction 2 is not implemented and also resets the out pointer to null.
    EXPECT_EQ(data.EnumFormatEtc(2, formats), kResultNotImplemented);
    EXPECT_EQ(formats, nullptr);

    const std::unique_ptr<QMimeData> mime = data.ToMimeData();
    EXPECT_EQ(mime->formats(), (QStringList{kShellIdListMimeType, kDroppedFilesMimeType}));
    const std::vector<uint8_t> expected = BuildIdListArrayBlock(folder_->AbsoluteIdList(), ThreeFiles());
    EXPECT_EQ(mime->data(kShellIdListMimeType), QBytesOf(expected));
    const QByteArray head = mime->data(kShellIdListMimeType).left(8);
    // 0x14 is 20 bytes: the count word plus one offset each for the parent and the three children.
    EXPECT_EQ(head, QByteArray("\x03\x00\x00\x00\x14\x00\x00\x00", 8)) << "count 3, parent list after 5 words";
    EXPECT_EQ(DroppedPaths(*mime), (std::vector{home_.Work() / "a.jpg", home_.Work() / "b.png", home_.Work() / "c d.gif"}));
    const QByteArray folderUrl = QUrl::fromLocalFile(QString::fromStdString(home_.Work().string())).toEncoded();
    // Each line is the encoded folder URL with the name appended, so the space becomes %20. Every
    // line ends in CRLF, including the last.
    const QByteArray uriList = folderUrl + "/a.jpg\r\n" + folderUrl + "/b.png\r\n" + folderUrl + "/c%20d.gif\r\n";
    EXPECT_EQ(mime->data(kDroppedFilesMimeType), uriList);
    TStgMedium droppedFiles;
    ASSERT_EQ(data.GetData(FormatOf(kCfHDrop), droppedFiles), kResultOk);
    EXPECT_EQ(QBytesOf(droppedFiles.data), uriList);
}

// GetData hands back a fresh copy on each call. A wrong format, aspect or medium gets an error
// code, and an object with no items offers no formats at all.
TEST_F(ShellDragDrop, GetDataAnswersCopiesOrTheFormatCodes) {
    const TDataObject_shlv data(*folder_, ThreeFiles());
    TStgMedium first, second;
    ASSERT_EQ(data.GetData(FormatOf(kCfShellIdListArray), first), kResultOk);
    ASSERT_EQ(data.GetData(FormatOf(kCfShellIdListArray), second), kResultOk);
    EXPECT_EQ(first.data, second.data);
    // The two buffers hold the same bytes at different addresses, so each GetData made its own
    // copy.
    EXPECT_NE(first.data.data(), second.data.data());
    EXPECT_EQ(first.tymed, kMediumGlobalMemory);
    TStgMedium medium;
    EXPECT_EQ(data.GetData(FormatOf(1), medium), kResultInvalidFormat);
    EXPECT_EQ(static_cast<uint32_t>(kResultInvalidFormat), 0x80040064u);
    TFormatEtc otherAspect = FormatOf(kCfHDrop);
    otherAspect.dwAspect = 4;
    EXPECT_EQ(data.QueryGetData(otherAspect), kResultInvalidFormat);
    TFormatEtc stream = FormatOf(kCfHDrop);
    stream.tymed = 4;
    EXPECT_EQ(data.GetData(stream, medium), kResultInvalidMedium);
    // GetDataHere is not implemented and advise connections are refused.
    EXPECT_EQ(data.GetDataHere(stream, medium), kResultNotImplemented);
    EXPECT_EQ(data.DAdvise(), kResultAdviseNotSupported);
    TFormatEtc canonical = stream;
    canonical.targetDevice = {1, 2};
    // Even though it reports not implemented, GetCanonicalFormatEtc clears the target device of
    // the out format.
    EXPECT_EQ(data.GetCanonicalFormatEtc(stream, canonical), kResultNotImplemented);
    EXPECT_TRUE(canonical.targetDevice.empty());

    const TDataObject_shlv nothing(*folder_, {});
    EXPECT_EQ(nothing.Formats().Count(), 0);
    EXPECT_EQ(nothing.GetData(FormatOf(kCfShellIdListArray), medium), kResultInvalidFormat);
}

// Next(3) fetches the two formats and returns false. After that, Next fetches nothing until Reset.
TEST_F(ShellDragDrop, EnumeratorFetchesSkipsAndClones) {
    const TDataObject_shlv data(*folder_, ThreeFiles());
    std::unique_ptr<TQsFormatEtcList_IEnumFormatEtc> formats;
    data.EnumFormatEtc(kDataDirGet, formats);
    std::vector<TFormatEtc> items;
    int fetched = -1;
    EXPECT_EQ(formats->Next(3, items, &fetched), kResultFalse);
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(formats->Next(1, items, &fetched), kResultFalse);
    EXPECT_EQ(fetched, 0);
    formats->Reset();
    EXPECT_EQ(formats->Next(1, items, nullptr), kResultOk);
    const std::unique_ptr<TQsFormatEtcList_IEnumFormatEtc> clone = formats->Clone();
    items.clear();
    // The clone is made after one item has been read, so it starts at the second format, HDrop.
    EXPECT_EQ(clone->Next(1, items, nullptr), kResultOk);
    EXPECT_EQ(items[0].cfFormat, kCfHDrop);
    formats->Reset();
    // Skipping 5 of 2 items fails and leaves the enumerator at its end, so the following Next
    // fetches nothing.
    EXPECT_EQ(formats->Skip(5), kResultFalse);
    EXPECT_EQ(formats->Next(1, items, &fetched), kResultFalse);
    formats->Reset();
    EXPECT_EQ(formats->Skip(2), kResultOk);
}

// Each row gives the drag's button number, escape, the keys held and the expected answer. A drag
// continues while its own button is held, with Control allowed, and drops once no button is held.
// It cancels on escape or when another button is pressed. Button 7 has no key of its own, so a
// held left button cancels it.
TEST_F(ShellDragDrop, ButtonsDecideTheDrag) {
    const struct {
        int button;
        bool escape;
        uint32_t keys;
        int32_t answer;
    } cases[] = {
        {0, false, kKeyLeftButton, kDragContinue},
        {0, false, 0, kDragDrop},
        {0, true, kKeyLeftButton, kDragCancel},
        {0, false, kKeyLeftButton | kKeyRightButton, kDragCancel},
        {0, false, kKeyLeftButton | kKeyControl, kDragContinue},
        {1, false, kKeyRightButton, kDragContinue},
        {1, false, kKeyRightButton | kKeyMiddleButton, kDragCancel},
        {2, false, kKeyMiddleButton, kDragContinue},
        {2, false, 0, kDragDrop},
        {7, false, kKeyLeftButton, kDragCancel},
        {7, false, 0, kDragDrop},
    };
    for (const auto& drag : cases) {
        EXPECT_EQ(TDropSource_shlvtv(drag.button).QueryContinueDrag(drag.escape, drag.keys), drag.answer)
            << drag.button << " " << drag.keys;
    }
    // GiveFeedback asks for the default cursors.
    EXPECT_EQ(TDropSource_shlvtv(0).GiveFeedback(1), kDragUseDefaultCursors);
}

// With no keys, the third argument picks move when true and copy when false. Control picks copy,
// Shift picks move, and Shift with Control or Alt alone picks link. A chosen effect that is not
// allowed falls back to an allowed one, and with none allowed the result is none.
TEST_F(ShellDragDrop, KeysChooseAmongTheAllowedEffects) {
    const uint32_t all = kDropEffectCopy | kDropEffectMove | kDropEffectLink;
    EXPECT_EQ(ChooseDropEffect(0, all, true), kDropEffectMove);
    EXPECT_EQ(ChooseDropEffect(0, all, false), kDropEffectCopy);
    EXPECT_EQ(ChooseDropEffect(kKeyControl, all, true), kDropEffectCopy);
    EXPECT_EQ(ChooseDropEffect(kKeyShift, all, false), kDropEffectMove);
    EXPECT_EQ(ChooseDropEffect(kKeyShift | kKeyControl, all, true), kDropEffectLink);
    EXPECT_EQ(ChooseDropEffect(kKeyAlt, all, true), kDropEffectLink);
    EXPECT_EQ(ChooseDropEffect(kKeyShift, kDropEffectCopy, true), kDropEffectCopy);
    EXPECT_EQ(ChooseDropEffect(0, kDropEffectNone, true), kDropEffectNone);
}

TEST_F(ShellDragDrop, AFolderTargetCopiesMovesOrLinks) {
    const ScopedAnswers answers;
    fs::create_directory(home_.Work() / "target");
    const std::unique_ptr<TFolderDropTarget> target = GetFolderDropTarget(ShellGetIdListFromPath((home_.Work() / "target").string()));
    ASSERT_TRUE(target);
    const auto dropOf = [&](const char* name) { return TDataObject_shlv(*folder_, {Item(name)}).ToMimeData(); };
    uint32_t effect = kDropEffectCopy | kDropEffectMove | kDropEffectLink;
    // With only the left button held and all three effects allowed, entering picks move.
    EXPECT_EQ(target->DragEnter(*dropOf("a.jpg"), kKeyLeftButton, QPoint(), effect), kResultOk);
    EXPECT_EQ(effect, kDropEffectMove);
    target->DragLeave();

    effect = kDropEffectCopy | kDropEffectMove;
    // Control copies, so the source file stays where it was.
    target->Drop(*dropOf("a.jpg"), kKeyControl, QPoint(), effect);
    EXPECT_EQ(effect, kDropEffectCopy);
    EXPECT_EQ(ReadFileBytes(home_.Work() / "target" / "a.jpg"), "a.jpg");
    EXPECT_TRUE(fs::exists(home_.Work() / "a.jpg"));

    effect = kDropEffectCopy | kDropEffectMove;
    target->Drop(*dropOf("b.png"), 0, QPoint(), effect);
    EXPECT_EQ(effect, kDropEffectMove);
    // With no keys the drop moves the file, so the source is gone afterwards.
    EXPECT_FALSE(fs::exists(home_.Work() / "b.png"));

    effect = kDropEffectLink;
    target->Drop(*dropOf("c d.gif"), kKeyAlt, QPoint(), effect);
    EXPECT_TRUE(fs::is_symlink(home_.Work() / "target" / "c d.gif"));
    // None of the three drops asked a question.
    EXPECT_TRUE(answers.Boxes().empty());

    // A tree node made from the folder's id list gives a drop target aimed at the same folder.
    TQsShellTreeData node;
    node.InitItem(nullptr, ShellGetIdListFromPath((home_.Work() / "target").string()));
    ASSERT_TRUE(node.GetDropTarget());
    EXPECT_EQ(node.GetDropTarget()->Folder(), home_.Work() / "target");
}

TEST_F(ShellDragDrop, DropsNeverReplaceSilentlyNorPutAFolderIntoItself) {
    fs::create_directories(home_.Work() / "folder" / "inner");
    MakeFile(home_.Work() / "folder" / "a.jpg", "older");
    const std::unique_ptr<TFolderDropTarget> intoFolder = std::make_unique<TFolderDropTarget>(home_.Work() / "folder");
    {
        // The queue holds one No, the answer to the question about replacing the existing a.jpg.
        const ScopedAnswers answers({TModalResult::mrNo});
        uint32_t effect = kDropEffectMove;
        intoFolder->Drop(*TDataObject_shlv(*folder_, {Item("a.jpg")}).ToMimeData(), 0, QPoint(), effect);
        EXPECT_EQ(answers.Boxes().size(), 1u);
        // The refused move reports no effect, and neither file is touched.
        EXPECT_EQ(effect, kDropEffectNone);
        EXPECT_EQ(ReadFileBytes(home_.Work() / "folder" / "a.jpg"), "older");
        EXPECT_TRUE(fs::exists(home_.Work() / "a.jpg")) << "the source stays when its move was refused";
    }
    {
        const ScopedAnswers answers;
        // Moving a folder into its own inner folder shows one box and leaves the folders as they
        // were.
        TransferItems({home_.Work() / "folder"}, home_.Work() / "folder" / "inner", TTransferKind::Move);
        EXPECT_EQ(answers.Boxes().size(), 1u);
        EXPECT_TRUE(fs::exists(home_.Work() / "folder" / "inner"));
    }
}

TEST_F(ShellDragDrop, HostileBlocksAreRefused) {
    QMimeData hostile;
    // The id-list block is refused while DroppedPaths still takes its path from the URI list.
    hostile.setData(kShellIdListMimeType, QByteArray("\xff\xff\xff\x7f\x0c\x00\x00\x00", 8));
    hostile.setData(kDroppedFilesMimeType, "file:///nowhere/x\r\n");
    EXPECT_EQ(GetIdListDropEffects(hostile), 0u);
    EXPECT_EQ(DroppedPaths(hostile), (std::vector<fs::path>{"/nowhere/x"}));
    QMimeData escaping;
    const TIdList parent = ShellGetIdListFromPath(home_.Work().string());
    std::vector<uint8_t> block = BuildIdListArrayBlock(parent, std::vector{Item("ab")});
    // An item named "ab" ends with 'a', 'b' and the two-byte terminator. These two writes turn the
    // name into "..", which would climb out of the parent folder, so both readers refuse the
    // block.
    block[block.size() - 4] = '.';
    block[block.size() - 3] = '.';
    escaping.setData(kShellIdListMimeType, QBytesOf(block));
    EXPECT_EQ(GetIdListDropEffects(escaping), 0u);
    EXPECT_TRUE(DroppedPaths(escaping).empty());
    QMimeData plain;
    plain.setData(kDroppedFilesMimeType, "file:///x\r\n");
    // A drop carrying only a URI list, with no id-list block, is not refused.
    EXPECT_EQ(GetIdListDropEffects(plain), 7u);
}

}  // namespace
}  // namespace vantrel
