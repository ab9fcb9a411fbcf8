#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <string>

namespace vantrel {

class TfrmProcess;

// What the script editor hands the parameter dialog for one command.
struct TProcessRequest {
    QString caption;          // the command's display caption
    std::string commandName;  // lower case, e.g. "rgb"
    std::string commandLine;  // the line being edited; empty for a new command
    int commandRow = -1;
    std::string editorFileName;
    QImage image;  // the image the command will work on
    QSize workingSize;  // the size the command works on when not the image's (invalid: the image's)
    QImage after;  // edit mode: the image after the command; null to show the before-picture
};

// Prepares the dialog for the request: caption, command, mode and row; the before-picture is
// the image fitted into the 220-pixel preview box with the fast linear filter, with the scales
// from the image to it. The dialog's controls are set when it is shown (or by FormShow).
void PrepareProcessDialog(TfrmProcess& form, const TProcessRequest& request);

}  // namespace vantrel
