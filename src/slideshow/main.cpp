// vantrel-slideshow: plays the slide show appended to its own program file. With
// "--dump FOLDER" it needs no display: it prints the settings and writes the slides as BMP files.
#include <QApplication>
#include <QMessageBox>
#include <cstring>
#include <iostream>

#include "export/slide_show_dump.h"
#include "export/slide_show_payload.h"
#include "platform/stream.h"
#include "slideshow/slide_show_window.h"

namespace {

constexpr const char* kOwnProgram = "/proc/self/exe";

int DumpToFolder(const char* folder) {
    try {
        vantrel::TFileStream program(kOwnProgram, vantrel::FileMode::OpenRead);
        const vantrel::TSlideShowPayload payload(program, vantrel::ElfImageEnd(program));
        vantrel::DumpSlideShow(payload, folder, std::cout);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "vantrel-slideshow: " << error.what() << "\n";
        return 1;
    }
}

int Play(int argc, char* argv[]) {
    QApplication application(argc, argv);
    try {
        vantrel::TFileStream program(kOwnProgram, vantrel::FileMode::OpenRead);
        const vantrel::TSlideShowPayload payload(program, vantrel::ElfImageEnd(program));
        vantrel::TSlideShowWindow window(payload);
        window.showFullScreen();
        return application.exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Slide show", QString::fromStdString(error.what()));
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) return DumpToFolder(argv[2]);
    return Play(argc, argv);
}
