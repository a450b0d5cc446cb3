/*
 * Builds the controls and layouts of pages and dialogs in one call each, naming every control with
 * its `name` argument through setObjectName. The edits come from createEdit, which sets a
 * TMaskedEdit's kind and whole length. The money and whole-rouble edits add their fraction limits
 * and fixed widths worked out by fieldWidth. The layouts are made without a parent and belong to
 * whatever layout they are added to.
 */
#include "controls/PageWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/FlashButton.h"

namespace {

// Fixed widths in pixels of the "..." button and of a dialog's buttons.
constexpr int ChooserButtonWidth = 30;
constexpr int DialogButtonWidth = 90;

// Serves any control whose constructor takes the caption and then the parent; the name is read as
// Latin-1 text.
template <typename Control>
Control* createNamed(QWidget* parent, const char* name, const QString& caption)
{
    auto* control = new Control(caption, parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

QLabel* createLabel(QWidget* parent, const char* name, const QString& caption)
{
    return createNamed<QLabel>(parent, name, caption);
}

int fieldWidth(const QWidget* field, int characters)
{
    // Zeros measure the digits in the field's own font; the 12 added pixels are the edit's frame
    // and margins.
    return field->fontMetrics().horizontalAdvance(QString(characters, u'0')) + 12;
}

void enableAll(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

TMaskedEdit* createEdit(QWidget* parent, const char* name, TEditTypeControlEnum type, int wholeLength)
{
    auto* edit = new TMaskedEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Only the kind and the whole length are set: the fractional length stays 0, with no limit,
    // and no amount rule is given.
    edit->setEditType(type);
    edit->setWholeLength(wholeLength);
    return edit;
}

TMaskedEdit* createMoneyEdit(QWidget* parent, const char* name, int width)
{
    TMaskedEdit* edit = createEdit(parent, name, edtCurrency, MoneyWholeDigits);
    // Kopecks are limited here; whole-rouble edits leave the limit at 0, since their kind allows
    // only zeros after the comma.
    edit->setFractionalLength(MoneyFractionDigits);
    // The digits, the comma and room for the caret.
    edit->setFixedWidth(width != 0 ? width : fieldWidth(edit, MoneyWholeDigits + MoneyFractionDigits + 2));
    return edit;
}

TMaskedEdit* createWholeRoublesEdit(QWidget* parent, const char* name, int digits)
{
    TMaskedEdit* edit = createEdit(parent, name, edtWholeRoubles, digits);
    // The three extra places hold ",00" as a user may type it: 10 digits make the field as wide as
    // 13 zeros plus the frame.
    edit->setFixedWidth(fieldWidth(edit, digits + 3));
    return edit;
}

QRadioButton* createRadio(QWidget* parent, const char* name, const QString& caption)
{
    return createNamed<QRadioButton>(parent, name, caption);
}

QCheckBox* createCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    return createNamed<QCheckBox>(parent, name, caption);
}

QGroupBox* createGroupBox(QWidget* parent, const char* name, const QString& caption)
{
    return createNamed<QGroupBox>(parent, name, caption);
}

QPushButton* createChooserButton(QWidget* parent, const char* name, const QString& hint)
{
    auto* button = createNamed<QPushButton>(parent, name, QStringLiteral("..."));
    button->setToolTip(hint);
    button->setFixedWidth(ChooserButtonWidth);
    // Without auto-default, focus on the button never makes it the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

QVBoxLayout* buttonColumn(std::initializer_list<TFlashButton*> buttons)
{
    auto* column = new QVBoxLayout;
    for (TFlashButton* button : buttons)
        column->addWidget(button);
    // The stretch below the buttons keeps them at the column's top.
    column->addStretch();
    return column;
}

void letListNarrow(QTreeWidget* list, int minimumWidth)
{
    list->setMinimumWidth(minimumWidth);
    // A stretched last section keeps its first width as its least.
    list->header()->setStretchLastSection(false);
    // Column 0 then takes the header's whole width, however narrow.
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
}

QPushButton* createDialogButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = createNamed<QPushButton>(parent, name, caption);
    button->setFixedWidth(DialogButtonWidth);
    return button;
}

QHBoxLayout* dialogButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch before the buttons pushes them to the row's right end.
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}
