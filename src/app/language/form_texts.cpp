/*
 * Visits every named descendant of a form once, tests it against one Qt class after another, and
 * hands the texts that class carries to the rule, writing back what the rule answers. Widgets and
 * actions are handled separately. Group bars also take the form's font family and point size on
 * their group and caption fonts. The order of the class tests matters wherever one class derives
 * from another, and edit fields stop after their hint, so their content is left as it is.
 */
#include "app/language/form_texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include "app/language/component_texts.h"
#include "controls/editors/color_picker.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"

namespace vantrel {

namespace {

// Qt names its internal children with a "qt_" prefix, and unnamed objects are not components; both
// are passed over.
bool IsComponent(const QObject& object) {
    const QString name = object.objectName();
    return !name.isEmpty() && !name.startsWith("qt_");
}

// A caption that names nothing to translate: empty, or a separator.
bool IsBlankCaption(const QString& text) { return text.isEmpty() || text == "-"; }

// The rule is not called for an empty text, so an empty caption stays empty whatever the rule
// would answer.
QString Apply(const TTextRule& rule, const QString& text) { return text.isEmpty() ? text : rule(text); }

template <typename Component>
void TranslateHint(Component& component, const TTextRule& rule) {
    const QString hint = ComponentHint(component);
    if (!hint.isEmpty()) SetComponentHint(component, rule(hint));
}

// Only the family and a positive point size are taken; a pixel-sized form font, whose point size
// is -1, leaves the control's size as it was.
TControlFont WithFormFont(TControlFont font, const QFont& formFont) {
    font.Font.setFamily(formFont.family());
    if (formFont.pointSize() > 0) font.Font.setPointSize(formFont.pointSize());
    return font;
}

void WalkGroupBar(TDGPBar& bar, const QFont& formFont, const TTextRule& rule) {
    for (int g = 0; g < bar.GetGroupCount(); ++g) {
        TDGP& group = bar.GetGroup(g);
        group.SetCaption(Apply(rule, group.Caption()));
        group.SetCaptionFont(WithFormFont(group.CaptionFont(), formFont));
        TDGPItems& items = group.Items();
        if (items.Count() == 0) continue;
        for (int i = 0; i < items.Count(); ++i) {
            TDGPItem& item = items[i];
            // Items are tested with IsBlankCaption, so a "-" separator item keeps its caption.
            // Group captions go through Apply and are handed to the rule even when they are "-".
            if (!IsBlankCaption(item.Caption())) item.SetCaption(rule(item.Caption()));
            if (!item.Hint.isEmpty()) item.Hint = rule(item.Hint);
        }
        group.SetGroupFont(WithFormFont(group.GroupFont(), formFont));
    }
}

void WalkColumns(QAbstractItemView& view, const TTextRule& rule) {
    QAbstractItemModel* model = view.model();
    if (model == nullptr) return;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        if (!caption.isEmpty()) model->setHeaderData(column, Qt::Horizontal, rule(caption));
    }
}

void WalkComboBox(QComboBox& combo, const TTextRule& rule) {
    const int current = combo.currentIndex();
    for (int i = 0; i < combo.count(); ++i) combo.setItemText(i, Apply(rule, combo.itemText(i)));
    combo.setCurrentIndex(current);
}

void WalkListWidget(QListWidget& list, const TTextRule& rule) {
    for (int i = 0; i < list.count(); ++i) list.item(i)->setText(Apply(rule, list.item(i)->text()));
}

void WalkTabs(QTabWidget& tabs, const TTextRule& rule) {
    for (int i = 0; i < tabs.count(); ++i) tabs.setTabText(i, Apply(rule, tabs.tabText(i)));
}

bool IsEditField(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QTextEdit*>(&widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(&widget) != nullptr;
}

void WalkWidget(QWidget& widget, const QFont& formFont, const TTextRule& rule) {
    // A tool bar returns before its hint is read, so the only thing it gets is the form's font.
    if (auto* toolBar = qobject_cast<QToolBar*>(&widget)) {
        toolBar->setFont(formFont);
        return;
    }
    TranslateHint(widget, rule);
    // An edit field has its hint translated but never its text, so typed content is not rewritten.
    if (IsEditField(widget)) return;
    if (auto* bar = qobject_cast<TDGPBar*>(&widget)) return WalkGroupBar(*bar, formFont, rule);
    if (auto* colorButton = qobject_cast<TColorBtn*>(&widget)) {
        // The colour button's two captions are fields read and written directly; an empty one
        // stays empty through Apply.
        colorButton->OtherBtnCaption = Apply(rule, colorButton->OtherBtnCaption);
        colorButton->AutoBtnCaption = Apply(rule, colorButton->AutoBtnCaption);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) return WalkComboBox(*combo, rule);
    // QListWidget derives from QAbstractItemView, so it must be tested first. Tested after the
    // item view, its items would be skipped and only its column headers translated.
    if (auto* list = qobject_cast<QListWidget*>(&widget)) return WalkListWidget(*list, rule);
    if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) return WalkColumns(*view, rule);
    if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) return WalkTabs(*tabs, rule);
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->setText(Apply(rule, button->text()));
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->setText(Apply(rule, label->text()));
    if (auto* box = qobject_cast<QGroupBox*>(&widget)) return box->setTitle(Apply(rule, box->title()));
    if (auto* menu = qobject_cast<QMenu*>(&widget)) return menu->setTitle(Apply(rule, menu->title()));
    if (auto* dialog = qobject_cast<QFileDialog*>(&widget))
        return dialog->setWindowTitle(Apply(rule, dialog->windowTitle()));
}

void WalkAction(QAction& action, const TTextRule& rule) {
    // Separator actions are left whole. An action whose text is empty or "-" keeps that text but
    // still has its hint translated.
    if (action.isSeparator()) return;
    if (!IsBlankCaption(action.text())) action.setText(rule(action.text()));
    TranslateHint(action, rule);
}

}  // namespace

void WalkFormTexts(QWidget& form, int skipTag, const TTextRule& rule) {
    const QFont formFont = form.font();
    // findChildren searches recursively, so nested components are reached without the walk
    // descending itself. The Tag test applies to each object alone, so the children of a skipped
    // component are still visited.
    for (QObject* component : form.findChildren<QObject*>()) {
        if (!IsComponent(*component) || ComponentTag(*component) == skipTag) continue;
        if (auto* widget = qobject_cast<QWidget*>(component)) {
            WalkWidget(*widget, formFont, rule);
        } else if (auto* action = qobject_cast<QAction*>(component)) {
            WalkAction(*action, rule);
        }
    }
}

}  // namespace vantrel
