/*
 * Keeps a component's Tag and hint as dynamic properties, and splits a hint at its first bar into
 * a tool tip and a status-bar text.
 */
#include "app/language/component_texts.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace vantrel {

namespace {

constexpr char kTagProperty[] = "Tag";
constexpr char kHintProperty[] = "Hint";

}  // namespace

int ComponentTag(const QObject& component) { return component.property(kTagProperty).toInt(); }

void SetComponentTag(QObject& component, int tag) { component.setProperty(kTagProperty, tag); }

QString ComponentHint(const QObject& component) { return component.property(kHintProperty).toString(); }

// Everything before the first bar: "Open|Open a file" gives "Open", and a hint without a bar comes
// back whole.
QString ShortHint(const QString& hint) { return hint.section('|', 0, 0); }

// Everything after the first bar: "a|b|c" gives "b|c", and "path|" gives an empty text.
QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf('|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetComponentHint(QWidget& widget, const QString& hint) {
    widget.setProperty(kHintProperty, hint);
    widget.setToolTip(ShortHint(hint));
    widget.setStatusTip(LongHint(hint));
}

void SetComponentHint(QAction& action, const QString& hint) {
    action.setProperty(kHintProperty, hint);
    action.setToolTip(ShortHint(hint));
    action.setStatusTip(LongHint(hint));
}

}  // namespace vantrel
