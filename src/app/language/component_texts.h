#pragma once
#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace vantrel {

// The Tag of components the language engine leaves in English.
inline constexpr int kUntranslatedTag = 255;

// A component's Tag, kept as the dynamic property "Tag" (0 when unset).
int ComponentTag(const QObject& component);
void SetComponentTag(QObject& component, int tag);

// A component's hint "short|long", kept as the dynamic property "Hint": the short part becomes
// the tool tip, the long part the status-bar text (each the whole hint when it has no "|").
QString ComponentHint(const QObject& component);
void SetComponentHint(QWidget& widget, const QString& hint);
void SetComponentHint(QAction& action, const QString& hint);

// The two parts of a hint.
QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);

}  // namespace vantrel
