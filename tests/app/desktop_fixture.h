#pragma once
// What the desktop program's widget tests share: a per-user folder of their own, the progress
// window installed as the engines' window, recorded message boxes, and the main window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QTest>
#include <memory>
#include <string>

#include "app/main/batch_list_model.h"
#include "app/main/batch_list_view.h"
#include "app/main/browser_items.h"
#include "app/main/main_window.h"
#include "app/progress/pro_win.h"
#include "app/script/script_page.h"
#include "controls/shell/shell_list.h"
#include "conversion/message_table.h"
#include "gui_support/event_wait.h"
#include "gui_support/scoped_message_boxes.h"
#include "platform/message_box.h"
#include "platform/progress_window.h"
#include "support/temp_folder.h"

namespace vantrel::testing {

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VANTREL_HOME", (home_ / "home").c_str(), 1);
        auto window = std::make_unique<TProWin>();
        proWin_ = window.get();
        previousWindow_ = InstallProgressWindow(std::move(window));
    }
    void TearDown() override {
        main_.reset();
        InstallProgressWindow(std::move(previousWindow_));
        unsetenv("VANTREL_HOME");
    }

    // The main window, made on first use; the picture it opens in the editor at start has come.
    TMain& Main() {
        if (!main_) {
            main_ = std::make_unique<TMain>(*proWin_);
            EXPECT_TRUE(EditorLoaded());
        }
        return *main_;
    }
    // Waits until the picture the editor loads has come.
    bool EditorLoaded() {
        return QTest::qWaitFor([this] { return !Main().ScriptPage().Loading(); }, kEventWaitMs);
    }
    // Opens the picture in the editor and waits for it; whether it became the editor picture.
    bool OpenInEditor(const std::string& fileName) {
        Main().ScriptPage().OpenEditorImage(fileName);
        return EditorLoaded() && Main().ScriptPage().ImageFileName() == fileName;
    }
    TProWin& ProWin() const { return *proWin_; }
    // Waits until the batch the main window runs has ended and its window calls have arrived.
    bool BatchEnded() {
        return QTest::qWaitFor([this] { return !Main().BatchRunning(); }, kEventWaitMs);
    }
    const std::filesystem::path& Folder() const { return home_.Path(); }

    // A picture of the size in the test's folder (the format by the extension); its path.
    std::string WritePicture(const std::string& name, int width = 8, int height = 6) const {
        const std::filesystem::path path = home_ / name;
        std::filesystem::create_directories(path.parent_path());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const std::string extension = path.extension().string().substr(1);
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), extension == "jpg" ? "JPG" : nullptr)) << path;
        return path.string();
    }

    // The batch list's rows as their captions.
    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (const TBatchListRow& row : Rows()) captions.push_back(row.Caption);
        return captions;
    }
    // Lists the folder in the batch page's browser.
    TQsShellList& BrowseTo(const std::filesystem::path& folder) {
        auto& browser = *Main().findChild<TQsShellList*>("filelist");
        SetBrowserFolder(browser, folder.string());
        return browser;
    }
    const TBatchList& Rows() { return Main().findChild<TBatchListView*>("BatchList")->Model().Rows(); }

    ScopedMessageBoxes boxes_;

private:
    TempFolder home_;
    // The English messages for each test, whatever language the main window loads.
    const TLanguageMessagesScope messages_;
    TProWin* proWin_ = nullptr;
    std::unique_ptr<ProgressWindow> previousWindow_;
    std::unique_ptr<TMain> main_;
};

}  // namespace vantrel::testing
