#pragma once
#include <QDialog>
#include <functional>
#include <string>

class QLabel;

namespace vantrel {

// "About": the product name and the program's line. Holding Ctrl and Alt while typing the
// hidden word opens the credits.
class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The characters typed with Ctrl and Alt held, kept for the whole run.
    static std::string& TypedKeys();
    // Shows the credits; tests put their own in place.
    std::function<void()> ShowCredits;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void FormKeyDown(int key);
    bool ctrlHeld_ = false;
    bool altHeld_ = false;
};

}  // namespace vantrel
