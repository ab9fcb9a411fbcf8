/*
 * Tests the batch conversion, script and rename runs against the MainRoadTest fixture, which
 * records the progress window's lines, notes, title, position and close count, answers replace
 * questions from a queue and counts them. Sources are written under src and targets go to out. A
 * target written beforehand holds "old", so a test can tell whether a run replaced it. SetUp sets
 * the policy for existing targets to ask, so every test that keeps that policy must queue one
 * answer with UseAnswers for each existing target the run reaches. Tests also read the dated
 * history file and check that per-run state such as picture limits and message boxes is cleared
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "conversion/batch_engines.h"
#include "conversion/history_log.h"
#include "conversion/iparams.h"
#include "conversion/output_format_writers.h"
#include "conversion/run_context.h"
#include "conversion/script/script_engine.h"
#include "engine/fast_dib.h"
#include "mainroad_fixture.h"
#include "platform/date_time_format.h"
#include "platform/string_list.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

// Short names for the replace-question answers queued with UseAnswers.
constexpr TModalResult kYes = TModalResult::mrYes;
constexpr TModalResult kNo = TModalResult::mrNo;
constexpr TModalResult kCancel = TModalResult::mrCancel;
constexpr TModalResult kYesToAll = TModalResult::mrYesToAll;
constexpr TModalResult kNoToAll = TModalResult::mrNoToAll;

class BatchEnginesTest : public MainRoadTest {
protected:
    // The base fixture must set up its folder before the out folder under it can be created and
    // named as the output path.
    void SetUp() override {
        MainRoadTest::SetUp();
        params.OutputPath = (Folder() / "out").string();
        params.Existing = kExistingAsk;
        fs::create_directories(Folder() / "out");
    }
    std::string Out(const std::string& name) const { return (Folder() / "out" / name).string(); }
    // Sources src/<name>.ppm; those listed in existing already have a target out/<name>.bmp.
    TStringList Sources(const std::vector<std::string>& names, const std::vector<std::string>& existing = {}) {
        // Each source is a 3 x 2 PPM picture. Each name listed in existing also gets an
        // out/<name>.bmp target holding "old", so the run meets an existing target for that file.
        TStringList list;
        for (const std::string& name : names) list.Add(WritePpm("src/" + name + ".ppm", 3, 2));
        for (const std::string& name : existing) WriteBytes("out/" + name + ".bmp", "old");
        return list;
    }
    bool Replaced(const std::string& name) const { return ReadBytes(Out(name + ".bmp")) != "old"; }
    // The report lines of the files: those that start with a report word.
    std::vector<std::string> FileLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : window().lines) {
            if (line.starts_with("OK : ") || line.starts_with("Skip : ") || line.starts_with("Error : ")) lines.push_back(line);
        }
        return lines;
    }
    // Window() is not const, so the const helpers reach it through this cast.
    const RecordingProgressWindow& window() const { return const_cast<BatchEnginesTest*>(this)->Window(); }
    // The history file is named by the current date, so a run and this read must fall on the same
    // day.
    std::string HistoryText() const { return ReadBytes((HistoryFolder() / (DateToStr() + ".txt")).string()); }

    TIParams params;
};

// After the insert the list is good, corrupt, exists, and the single No answer is for "exists",
// which has a target already. Each category gets one file, so the totals are 1, 1 and 1 and the
// report lines follow the list order.
TEST_F(BatchEnginesTest, ReportsEachFileAndTheTotalsAndKeepsAHistory) {
    TStringList list = Sources({"good", "exists"}, {"exists"});
    list.Insert(1, WriteBytes("src/corrupt.png", "\x89PNG broken"));
    UseAnswers({kNo});
    const TBatchTotals totals = BatchConvert(0, list, params);
    EXPECT_EQ(totals.Converted, 1);
    EXPECT_EQ(totals.Skipped, 1);
    EXPECT_EQ(totals.Failed, 1);
    const std::vector<std::string> expected = {"OK : " + list[0] + " -> good.bmp", "Error : " + list[1] + " -> corrupt.bmp",
                                               "Skip : " + list[2] + " -> exists.bmp"};
    EXPECT_EQ(FileLines(), expected);
    const auto& lines = Window().lines;
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Vantrel - Batch Convert");
    EXPECT_EQ(lines[3], "Output Path: " + params.OutputPath);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"", std::string(51, '_'), "1 Files Converted, 1 Files Skip, 1 Files Error.",
                                        "Complete!"}));
    // The notes hold one entry per file: empty for the converted and the skipped file, and the
    // reason for the file that failed to load.
    const std::string reason = "\"" + list[1] + "\" is not a valid file. (PNG file corrupted by ASCII conversion)";
    EXPECT_EQ(Window().notes, (std::vector<std::string>{"", reason, ""}));
    EXPECT_FALSE(fs::exists(Out("corrupt.bmp")));
    EXPECT_EQ(ReadBytes(Out("exists.bmp")), "old");
    EXPECT_FALSE(CurrentRun().Batch);
    EXPECT_TRUE(Window().copyEnabled && Window().outputFolderEnabled);
    // The progress position ends at the number of files, 3.
    EXPECT_EQ(Window().position, 3);

    const std::string first = HistoryText();
    EXPECT_NE(first.find("1 Files Converted, 1 Files Skip, 1 Files Error."), std::string::npos);
    EXPECT_NE(first.find("*/-/-/-/-/-/-/-/-/-   END   -/-/-/-/-/-/-/-/-/-/-/-/*"), std::string::npos);
    // Two No answers are queued because this run asks about "exists" again.
    UseAnswers({kNo, kNo});
    BatchConvert(0, list, params);
    const std::string both = HistoryText();
    EXPECT_TRUE(both.starts_with(first)) << both;
    // The second run appends its own report after the first, so the history starts with the first
    // text and grows by more than half of its size.
    EXPECT_GT(both.size(), first.size() * 3 / 2);
}

// The settings' picture limit holds for every file of the run, and nothing of the run stays in
// force after it.
TEST_F(BatchEnginesTest, TheSettingsPictureLimitHoldsForTheRunOnly) {
    TStringList list;
    // A P4 header of 1200 x 1000 is 1.2 million pixels. At 1200 / 8 = 150 bytes per row over 1000
    // rows, the data is complete, so only the limit decides the result: refused at 1 megapixel,
    // converted at 2.
    list.Add(WriteBytes("src/big.pbm", std::string("P4\n1200 1000\n").append(150 * 1000, '\0')));
    params.MaxPictureMegapixels = 1;
    EXPECT_EQ(BatchConvert(0, list, params).Failed, 1);
    EXPECT_FALSE(fs::exists(Out("big.bmp")));
    params.MaxPictureMegapixels = 2;
    EXPECT_EQ(BatchConvert(0, list, params).Converted, 1);
    EXPECT_TRUE(Boxes().Boxes().empty());
    EXPECT_FALSE(CurrentRun().Batch);
    // After either run no message boxes remain, the run flag is off and the picture limit is back
    // at its default.
    EXPECT_EQ(CurrentPictureLimits().maxPixels, PictureLimits::kDefaultMaxPixels);
}

// A run on a thread of its own works under its settings' limits there (the picture of 1.2
// million pixels is refused, as the limit is 1 million), and each file's warnings come back
// with its result in the report.
TEST_F(BatchEnginesTest, ARunOnAnotherThreadKeepsItsLimitsAndItsWarnings) {
    TStringList list;
    // The PGM header claims 1.2 million pixels but carries only 100 bytes. The note shows it is
    // refused for its size. The 4 x 4 PPM needs 48 bytes and has 10, so it converts with a note
    // about the filled-in part.
    list.Add(WriteBytes("src/big.pgm", std::string("P5\n1200 1000\n255\n").append(100, '\0')));
    list.Add(WriteBytes("src/short.ppm", std::string("P6\n4 4\n255\n").append(10, '\x7F')));
    params.MaxPictureMegapixels = 1;
    TBatchTotals totals;
    // The thread is joined before any check, so the totals and the window records are complete
    // when read.
    std::thread([&] { totals = BatchConvert(0, list, params); }).join();
    EXPECT_EQ(totals.Failed, 1);
    EXPECT_EQ(totals.Converted, 1);
    ASSERT_EQ(Window().notes.size(), 2u);
    EXPECT_NE(Window().notes[0].find("Picture too large: 1200 x 1000"), std::string::npos) << Window().notes[0];
    EXPECT_EQ(Window().notes[1], "\"" + list[1] + "\" is cut short: the missing part of the picture is filled in.");
    EXPECT_TRUE(Boxes().Boxes().empty());
}

// One answer covers all three existing targets, so only one question is asked. "new" has no target
// and is always written.
TEST_F(BatchEnginesTest, AnswersToAllHoldForTheRestOfTheRun) {
    struct Case {
        TModalResult answer;
        bool replaced;
    };
    for (const Case& c : {Case{kYesToAll, true}, Case{kNoToAll, false}}) {
        const TStringList list = Sources({"a", "b", "new", "c"}, {"a", "b", "c"});
        UseAnswers({c.answer});
        const TBatchTotals totals = BatchConvert(0, list, params);
        EXPECT_EQ(Questions(), 1);
        EXPECT_EQ(Replaced("a"), c.replaced);
        EXPECT_EQ(Replaced("c"), c.replaced);
        EXPECT_TRUE(Replaced("new"));
        EXPECT_EQ(totals.Skipped, c.replaced ? 0 : 3);
        // new.bmp is removed so that in the next case it is again a file without a target and is
        // not asked about.
        fs::remove(Out("new.bmp"));
    }
}

// "a" and "b" are replaced. Cancel at "c" stops the run, leaving c, d and e not converted (3) and
// no report line for "c". A stopped run is not auto-closed, and the progress bar is still filled
// to its maximum.
TEST_F(BatchEnginesTest, CancelEndsTheRunWithoutALineForTheFile) {
    const TStringList list = Sources({"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"});
    Window().autoClose = true;
    UseAnswers({kYes, kYes, kCancel});
    const TBatchTotals totals = BatchConvert(0, list, params);
    EXPECT_TRUE(totals.Stopped);
    EXPECT_EQ(totals.NotConverted, 3);
    EXPECT_EQ(FileLines().size(), 2u);
    EXPECT_EQ(Window().lines.back(), "Stopped: 3 Files Not Converted.");
    EXPECT_EQ(Window().lines[Window().lines.size() - 2], "Convert terminated by user");
    EXPECT_EQ(Window().lines[Window().lines.size() - 3], "2 Files Converted, 0 Files Skip, 0 Files Error.");
    EXPECT_EQ(Window().closed, 0);
    EXPECT_EQ(Window().position, Window().max);
    EXPECT_FALSE(Replaced("c"));
}

TEST_F(BatchEnginesTest, AStopWaitingForTheWindowHoldsOverTheNextQuestion) {
    // The click waits in the window's input while "a" converts; "b"'s target exists, and a
    // question's modal box would drop the click.
    const TStringList list = Sources({"a", "b", "c"}, {"b", "c"});
    Window().stopAfterPumps = 2;
    UseAnswers({kNo, kNo});
    const TBatchTotals totals = BatchConvert(0, list, params);
    // No question was asked at all: the stop took effect before "b", so b's target keeps "old" and
    // only "a" was converted.
    EXPECT_EQ(Questions(), 0);
    EXPECT_TRUE(totals.Stopped);
    EXPECT_EQ(totals.Converted, 1);
    EXPECT_EQ(totals.NotConverted, 2);
    EXPECT_FALSE(Replaced("b"));
}

TEST_F(BatchEnginesTest, SkipAndReplacePoliciesNeverAsk) {
    const TStringList list = Sources({"a", "new"}, {"a"});
    params.Existing = kExistingSkip;
    EXPECT_EQ(BatchConvert(0, list, params).Skipped, 1);
    EXPECT_FALSE(Replaced("a"));
    params.Existing = kExistingReplace;
    EXPECT_EQ(BatchConvert(0, list, params).Converted, 2);
    EXPECT_TRUE(Replaced("a"));
    params.Existing = kExistingRename;
    // The rename policy keeps the existing a.bmp and writes the new output as a_2.bmp.
    EXPECT_EQ(BatchConvert(0, list, params).Converted, 2);
    EXPECT_TRUE(fs::exists(Out("a_2.bmp")));
    EXPECT_EQ(Questions(), 0);
}

TEST_F(BatchEnginesTest, AnOutputOfTheRunIsNeverReplacedByALaterFileOfTheRun) {
    // a.ppm and a.pnm both map to a.bmp and differ in colour, so the two outputs can be told
    // apart.
    const TStringList list = [&] {
        TStringList sources;
        sources.Add(WritePpm("src/a.ppm", 3, 2, {10, 20, 30}));
        sources.Add(WritePpm("src/a.pnm", 3, 2, {200, 210, 220}));
        return sources;
    }();
    const std::string note = "\"a.bmp\" was written earlier in this run; this output went to \"a_2.bmp\".";
    // Under each policy the second file goes to a_2.bmp with a note, even under replace and skip.
    // Both outputs are removed first so that every case starts with no targets.
    for (const int32_t policy : {kExistingAsk, kExistingSkip, kExistingReplace}) {
        fs::remove(Out("a.bmp"));
        fs::remove(Out("a_2.bmp"));
        params.Existing = policy;
        EXPECT_EQ(BatchConvert(0, list, params).Converted, 2) << policy;
        EXPECT_EQ(FileLines(), (std::vector<std::string>{"OK : " + list[0] + " -> a.bmp", "OK : " + list[1] + " -> a_2.bmp"}))
            << policy;
        EXPECT_EQ(Window().notes, (std::vector<std::string>{"", "\"" + list[1] + "\": " + note})) << policy;
        EXPECT_NE(ReadBytes(Out("a.bmp")), ReadBytes(Out("a_2.bmp"))) << policy;
    }
    EXPECT_EQ(Questions(), 0);
    // The next run replaces what the earlier one wrote, as any file from before it.
    params.Existing = kExistingReplace;
    BatchConvert(0, list, params);
    EXPECT_EQ(FileLines()[0], "OK : " + list[0] + " -> a.bmp");
    // The a_3 name shows the numbered name also passes over the a_2.bmp left on disk by the loop.
    EXPECT_EQ(FileLines()[1], "OK : " + list[1] + " -> a_3.bmp");
}

TEST_F(BatchEnginesTest, StopButtonAndAutoClose) {
    const TStringList list = Sources({"a", "b", "c"});
    params.Existing = kExistingReplace;
    // The stop takes effect after the first file. Setting stopAfterPumps to -1 below lets the next
    // run finish, and only that complete run is auto-closed.
    Window().stopAfterPumps = 1;
    Window().autoClose = true;
    TBatchTotals totals = BatchConvert(0, list, params);
    EXPECT_TRUE(totals.Stopped);
    EXPECT_EQ(totals.Converted, 1);
    EXPECT_EQ(Window().closed, 0);
    Window().stopAfterPumps = -1;
    totals = BatchConvert(0, list, params);
    EXPECT_EQ(totals.Converted, 3);
    EXPECT_EQ(Window().closed, 1);
}

// Stop pressed while the last file converts leaves no file out: report, title, totals (and so
// the exit status) and auto-close all treat the run as complete.
TEST_F(BatchEnginesTest, AStopDuringTheLastFileEndsACompleteRun) {
    const TStringList list = Sources({"a", "b", "c"});
    params.Existing = kExistingReplace;
    // Three pumps put the stop during the third and last file, so no file is left unconverted and
    // the run counts as complete.
    Window().stopAfterPumps = 3;
    Window().autoClose = true;
    const TBatchTotals totals = BatchConvert(0, list, params);
    EXPECT_FALSE(totals.Stopped);
    EXPECT_EQ(totals.Converted, 3);
    EXPECT_EQ(totals.NotConverted, 0);
    EXPECT_EQ(Window().lines.back(), "Complete!");
    EXPECT_EQ(Window().title, "Complete!");
    EXPECT_EQ(Window().closed, 1);
}

// Auto-close leaves a failure's report on screen; a skipped file is no failure.
TEST_F(BatchEnginesTest, AutoCloseOnlyWhenNoFileFailed) {
    params.Existing = kExistingSkip;
    Window().autoClose = true;
    TStringList list = Sources({"a", "b"}, {"b"});
    EXPECT_EQ(BatchConvert(0, list, params).Skipped, 1);
    EXPECT_EQ(Window().closed, 1);
    // A PPM with only its magic line fails to load. The close count stays at the 1 left by the
    // previous run.
    list.Add(WriteBytes("src/broken.ppm", "P6\n"));
    const TBatchTotals totals = BatchConvert(0, list, params);
    EXPECT_EQ(totals.Failed, 1);
    EXPECT_EQ(Window().closed, 1) << "the failed run stays on screen";
    EXPECT_EQ(Window().lines.back(), "Complete!");
}

TEST_F(BatchEnginesTest, NothingHappensForAnEmptyListAndNoHistoryWhenNotWanted) {
    // An empty list never shows the window.
    EXPECT_EQ(BatchConvert(0, TStringList(), params).Converted, 0);
    EXPECT_EQ(Window().shown, 0);
    params.AutoSaveInfo = false;
    params.Existing = kExistingReplace;
    // Output index 1 converts the file. With AutoSaveInfo off, no history folder is created. Index
    // 11 makes the file fail.
    EXPECT_EQ(BatchConvert(1, Sources({"a"}), params).Converted, 1);
    EXPECT_FALSE(fs::exists(HistoryFolder()));
    EXPECT_EQ(BatchConvert(11, Sources({"a"}), params).Failed, 1);
}

TEST_F(BatchEnginesTest, NoMetadataTravelsFromOneFileToAnother) {
    TIParams marker;
    const std::string comment = "comment-of-the-first-file";
    // The JPEG source carries a COM marker holding the comment text.
    marker.Markers.AddMarker(conversion::kMarkerCom, reinterpret_cast<const uint8_t*>(comment.data()),
                             static_cast<int>(comment.size()));
    fs::create_directories(Folder() / "src");
    ASSERT_TRUE(WriteJpegFile(*SolidBitmap(8, 8), (Folder() / "src/marked.jpg").string(), marker));
    WriteBytes("out/marked.jpg", "old");
    TStringList list;
    list.Add((Folder() / "src/marked.jpg").string());
    list.Add(WritePpm("src/plain.ppm", 4, 4));
    UseAnswers({kNo});
    // The source with the comment is skipped because of the No answer. The next file's output must
    // still not contain that comment.
    EXPECT_EQ(BatchConvert(1, list, params).Skipped, 1);
    EXPECT_EQ(ReadBytes(Out("plain.jpg")).find(comment), std::string::npos);
    UseAnswers({kYes});
    BatchConvert(1, list, params);
    // When the marked file itself is converted, its own comment is kept in its output.
    EXPECT_NE(ReadBytes(Out("marked.jpg")).find(comment), std::string::npos);
}

TEST_F(BatchEnginesTest, BatchScriptWritesTheScriptsOutputType) {
    params.Existing = kExistingReplace;
    TStringList list;
    list.Add(WritePpm("src/a.png.ppm", 3, 3));
    ASSERT_TRUE(WriteJpegFile(*SolidBitmap(4, 4), (Folder() / "src/photo.JPEG").string(), params));
    list.Add((Folder() / "src/photo.JPEG").string());
    const std::string png = WriteBytes("png.qxs", "[Output]\r\nType=4\r\n");
    EXPECT_EQ(BatchScriptConvert(png, list, params).Converted, 2);
    // A PNG signature has "PNG" after its first byte.
    EXPECT_EQ(ReadBytes(Out("photo.png")).substr(1, 3), "PNG");
    EXPECT_EQ(Window().lines[4], "Script File: " + png);

    // This script's output type keeps each source's format where it can be written. PPM and JPEG
    // sources fall back to BMP, GIF keeps its upper-case extension, and the truncated GIF fails.
    const std::string same = WriteBytes("same.qxs", "[Output]\r\nType=0\r\n");
    list.Add(WriteBytes("src/broken.gif", "GIF89a"));
    ASSERT_TRUE(WriteGifFile(*SolidBitmap(4, 4), (Folder() / "src/UP.GIF").string(), params));
    list.Add((Folder() / "src/UP.GIF").string());
    const TBatchTotals totals = BatchScriptConvert(same, list, params);
    EXPECT_EQ(totals.Converted, 3);
    EXPECT_EQ(totals.Failed, 1);
    EXPECT_EQ(ReadBytes(Out("a.png.bmp")).substr(0, 2), "BM");  // .ppm is not written: BMP
    EXPECT_EQ(ReadBytes(Out("photo.bmp")).substr(0, 2), "BM");  // nor is .jpeg
    EXPECT_EQ(ReadBytes(Out("UP.GIF")).substr(0, 3), "GIF");    // the extension as written
    EXPECT_FALSE(fs::exists(Out("UP.gif")));
    EXPECT_FALSE(fs::exists(Out("broken.gif")));

    const std::string unknown = WriteBytes("unknown.qxs", "[Output]\r\nType=12\r\n");
    // An unknown output type fails every file of the list, 4 in all, and the first note names the
    // type.
    EXPECT_EQ(BatchScriptConvert(unknown, list, params).Failed, 4);
    EXPECT_EQ(Window().notes.front(), "\"" + list[0] + "\": Unknown output type 12");
}

// Every file's script run draws from a sequence of its own: neither a noise preview nor the
// files before it in the list change a file's noise.
TEST_F(BatchEnginesTest, RandomCommandsWriteTheSameBytesWhateverRanBefore) {
    params.Existing = kExistingReplace;
    // The script adds colour noise before writing BMP, so a plain conversion of the same file
    // gives different bytes.
    const std::string noise = WriteBytes("noise.qxs", "$qx_addcolornoise$==60||\r\n[Output]\r\nType=0\r\n");
    TStringList list;
    list.Add(WritePpm("src/a.ppm", 4, 3));
    ASSERT_EQ(BatchScriptConvert(noise, list, params).Converted, 1);
    const std::string alone = ReadBytes(Out("a.bmp"));
    EXPECT_EQ(BatchConvert(0, list, params).Converted, 1);
    EXPECT_NE(ReadBytes(Out("a.bmp")), alone);

    TQxDIB preview;
    preview.SetSize(16, 16, 24);
    // A noise command run on a separate preview bitmap, plus another file placed before "a", must
    // not change a's output from the bytes it had when run alone.
    PTFuntype record = StartScriptRun("");
    ExecuteScriptLine(preview, "$qx_addcolornoise$==60||", record);
    list.Insert(0, WritePpm("src/b.ppm", 5, 5));
    ASSERT_EQ(BatchScriptConvert(noise, list, params).Converted, 2);
    EXPECT_EQ(ReadBytes(Out("a.bmp")), alone);
}

TEST_F(BatchEnginesTest, BatchRenameByPattern) {
    TBatchList rows;
    // The missing file is not added, so only two rows exist. A one-byte file shows as "1 KB".
    AddFileToBatchList(WriteBytes("r/a.jpg", "a"), rows);
    AddFileToBatchList(WriteBytes("r/b.png", "b"), rows);
    AddFileToBatchList((Folder() / "r/missing.png").string(), rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].SizeText, "1 KB");
    // Renaming to "*" keeps each name, so the files end as numbered names and the rows' captions
    // follow.
    BatchRename(rows, "*", 1);
    EXPECT_TRUE(fs::exists(Folder() / "r/a_2.jpg"));
    EXPECT_TRUE(fs::exists(Folder() / "r/b_2.png"));
    EXPECT_EQ(rows[0].Caption, "a_2.jpg");

    // Each "#" is a digit of a counter starting at 7 and zero-padded to three places, taken in row
    // order: 007 then 008.
    const TBatchTotals totals = BatchRename(rows, "File###", 7);
    EXPECT_EQ(totals.Converted, 2);
    EXPECT_EQ(ReadBytes((Folder() / "r/File007.jpg").string()), "a");
    EXPECT_EQ(ReadBytes((Folder() / "r/File008.png").string()), "b");
    EXPECT_EQ(Window().lines[0], "Vantrel - Batch Rename");
    EXPECT_EQ(Window().lines[3], "Template: File###");
    EXPECT_EQ(Window().lines[Window().lines.size() - 2], "2 Files Renamed, 0 Files Skip, 0 Files Error.");
    TStringList paths;
    // The rows hold the new paths after a rename.
    BatchListToStrings(rows, paths);
    EXPECT_EQ(paths[1], (Folder() / "r/File008.png").string());

    EXPECT_EQ(BatchRename(rows, "../*", 1).Failed, 2);  // never out of the file's folder
    EXPECT_EQ(BatchRename(rows, "", 1).Failed, 0);      // the list was emptied by the failed run
    EXPECT_TRUE(fs::exists(Folder() / "r/File007.jpg"));
    // Renames leave no history folder here.
    EXPECT_FALSE(fs::exists(HistoryFolder()));
}

// Only files matching the mask are deleted; keep.log stays.
TEST_F(BatchEnginesTest, HistoryFilesAreDeletedByMask) {
    fs::create_directories(HistoryFolder());
    WriteBytes("History/2026-01-01.txt", "x");
    WriteBytes("History/keep.log", "x");
    DeleteHistoryFiles((HistoryFolder() / "*.txt").string());
    EXPECT_FALSE(fs::exists(HistoryFolder() / "2026-01-01.txt"));
    EXPECT_TRUE(fs::exists(HistoryFolder() / "keep.log"));
}

}  // namespace
}  // namespace vantrel::testing
