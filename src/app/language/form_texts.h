#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace vantrel {

// What the walk does with one text of a component: answers the text to put in its place.
using TTextRule = std::function<QString(const QString& text)>;

// Hands every translatable text of the form's components to the rule and puts the answers in
// place: hints, group-bar captions and items, list-view columns, colour-button captions, page
// captions, list and combo items (a combo keeps its current index), button, label and group-box
// texts, file-dialog titles, menu titles and actions. Components are the descendants with an
// object name (Qt's own parts have none); those whose Tag is skipTag are passed over, and so
// are empty texts, separators and the texts of edit fields. Tool bars take the form's font.
void WalkFormTexts(QWidget& form, int skipTag, const TTextRule& rule);

}  // namespace vantrel
