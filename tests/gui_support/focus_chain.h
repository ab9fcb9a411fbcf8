#pragma once
// Walks a shown window's focus chain with real Tab and Shift+Tab key presses, as a keyboard user
// does, and names the widgets it stops at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <map>

namespace vantrel::testing {

// The widget a focus stop stands for: a spin box or an editable combo box rather than the line
// edit inside it that takes the focus for it.
inline QWidget* FocusStop(QWidget* widget) {
    while (widget != nullptr && widget->parentWidget() != nullptr && widget->parentWidget()->focusProxy() == widget) {
        widget = widget->parentWidget();
    }
    return widget;
}

// The stop's objectName, or its class name in angle brackets when it has none.
inline QString FocusStopName(QWidget* widget) {
    QWidget* stop = FocusStop(widget);
    if (stop == nullptr) return "<none>";
    if (!stop->objectName().isEmpty()) return stop->objectName();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(stop->metaObject()->className()));
}

// Activates the window so that keys reach it; false when the platform refuses.
inline bool ActivateForKeys(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Presses the key (Tab or Backtab) from the focused widget until the focus comes back to it; the
// stops in order, beginning with the focused one. A widget that keeps the focus shows up again
// and again, up to a bound past the window's widget count.
inline QStringList TabCycle(QWidget& window, Qt::Key key = Qt::Key_Tab) {
    QStringList stops;
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr) return stops;
    const qsizetype bound = window.findChildren<QWidget*>().size() + 2;
    QWidget* current = first;
    do {
        stops.append(FocusStopName(current));
        QTest::keyClick(current, key);
        current = QApplication::focusWidget();
    } while (current != nullptr && current != first && stops.size() < bound);
    return stops;
}

// The buttons Tab treats as one stop with the button: its exclusive group, or its auto-exclusive
// siblings (radio buttons, a grid of position buttons).
inline QList<QAbstractButton*> ExclusiveGroupOf(QAbstractButton& button) {
    QList<QAbstractButton*> siblings;
    if (button.group() != nullptr) return button.group()->exclusive() ? button.group()->buttons() : siblings;
    if (!button.isCheckable() || !button.autoExclusive()) return siblings;
    for (auto* sibling : button.parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->isCheckable() && sibling->autoExclusive() && sibling->group() == nullptr) siblings.append(sibling);
    }
    return siblings;
}

// Whether Tab passes the button by: it stops once in an exclusive group, at the group's first
// usable button, and the arrow keys move within the group.
inline bool SkippedGroupButton(QWidget* widget) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr) return false;
    for (QAbstractButton* member : ExclusiveGroupOf(*button)) {
        if (member == button) return false;
        if (member->isVisibleTo(button->window()) && member->isEnabled()) return true;
    }
    return false;
}

// The visible, enabled widgets of the window that Tab may focus, by stop name and sorted.
inline QStringList TabFocusableStops(QWidget& window) {
    QStringList names;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() != nullptr) continue;
        if (!widget->isVisibleTo(&window) || !widget->isEnabled() || SkippedGroupButton(widget)) continue;
        const QString name = FocusStopName(widget);
        if (!names.contains(name)) names.append(name);
    }
    names.sort();
    return names;
}

// Checks that Tab visits exactly the expected stops in order from the first focus, that every
// focusable widget is among them, and that Shift+Tab walks the same cycle backwards.
inline void ExpectTabOrder(QWidget& window, const QStringList& expected) {
    ASSERT_TRUE(ActivateForKeys(window)) << window.objectName().toStdString();
    const QStringList forward = TabCycle(window);
    EXPECT_EQ(forward.join(' ').toStdString(), expected.join(' ').toStdString());
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    EXPECT_EQ(TabFocusableStops(window).join(' ').toStdString(), sortedExpected.join(' ').toStdString());
    QStringList backward = forward.mid(1);
    std::reverse(backward.begin(), backward.end());
    backward.prepend(forward.value(0));
    EXPECT_EQ(TabCycle(window, Qt::Key_Backtab).join(' ').toStdString(), backward.join(' ').toStdString());
}

// The mnemonic letter of a caption ("&Open" gives 'O'), or a null character when it has none.
inline QChar MnemonicOf(const QString& caption) {
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != '&') continue;
        if (caption[at + 1] != '&') return caption[at + 1].toUpper();
        ++at;
    }
    return {};
}

// The captions of the window's visible, enabled buttons, labels and group boxes that share a mnemonic
// letter with another one, so that Alt and the letter is ambiguous; empty when none do.
inline QStringList ClashingMnemonics(QWidget& window) {
    std::map<QChar, QStringList> captionsByLetter;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !widget->isEnabled()) continue;
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy() != nullptr) {
            caption = label->text();
        }
        if (auto* group = qobject_cast<QGroupBox*>(widget); group != nullptr && group->isCheckable()) {
            caption = group->title();
        }
        if (const QChar letter = MnemonicOf(caption); !letter.isNull()) captionsByLetter[letter].append(caption);
    }
    QStringList clashes;
    for (const auto& [letter, captions] : captionsByLetter) {
        if (captions.size() > 1) clashes.append(captions);
    }
    return clashes;
}

}  // namespace vantrel::testing
