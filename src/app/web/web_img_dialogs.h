#pragma once
#include <string>

class QWidget;

namespace vantrel {

struct TWebImgDialogs;

// The desktop's file and colour dialogs for the Save For Web window, parented to it.
TWebImgDialogs DesktopWebImgDialogs(QWidget& parent);

// Opens the Save For Web window on the picture, modal to the parent; tells the user of a file
// that cannot be loaded.
void ShowSaveForWeb(QWidget& parent, const std::string& fileName);

}  // namespace vantrel
