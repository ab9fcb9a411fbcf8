#pragma once
#include <QSplitter>

namespace vantrel {

// A splitter of two sides that gives them the room it has in a fixed ratio when it is first
// shown; afterwards it keeps the ratio the user leaves as it grows or shrinks, as every
// splitter does.
class TShareSplitter : public QSplitter {
public:
    TShareSplitter(int firstShare, int secondShare, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int firstShare_;
    int secondShare_;
    bool shared_ = false;
};

}  // namespace vantrel
