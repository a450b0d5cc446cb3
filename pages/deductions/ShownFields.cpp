/*
 * Holds, for each widget, a text snapshot of what it showed, the box that claims it, and whether a
 * button was clicked since. changed() compares against these, and store and pick use that answer
 * to write back only edited values. remember takes the snapshot after the page is filled, and
 * rememberAgain retakes it after a save.
 */
#include "pages/deductions/ShownFields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "controls/DtpPanel.h"
#include "controls/MaskedEdit.h"

void ShownFields::remember(std::initializer_list<QWidget*> fields, const QWidget* grantedBy)
{
    for (QWidget* field : fields) {
        // Remembering a field again replaces its snapshot.
        shown_.insert(field, shownState(field));
        if (grantedBy)
            grantedBy_.insert(field, grantedBy);
        if (auto* button = qobject_cast<QAbstractButton*>(field))
            connect(button, &QAbstractButton::clicked, this, [this, button] { clicked_.insert(button); });
    }
}

void ShownFields::rememberAgain()
{
    // Only fields already remembered are refreshed. The grantedBy links stay as they were.
    for (auto shown = shown_.begin(); shown != shown_.end(); ++shown)
        shown.value() = shownState(shown.key());
    clicked_.clear();
}

bool ShownFields::changed(const QWidget* field) const
{
    const QWidget* grantedBy = grantedBy_.value(field);
    return (grantedBy && changedItself(grantedBy)) || changedItself(field);
}

bool ShownFields::changedItself(const QWidget* field) const
{
    const auto shown = shown_.constFind(field);
    // A field never remembered counts as changed. So does a clicked button, even when it ends as
    // it began.
    return shown == shown_.constEnd() || clicked_.contains(field) || *shown != shownState(field);
}

bool ShownFields::anyChanged(std::initializer_list<const QWidget*> fields) const
{
    for (const QWidget* field : fields)
        if (changed(field))
            return true;
    return false;
}

void ShownFields::store(const QAbstractButton* box, std::uint8_t& flag) const
{
    // When the box is unchanged, the flag byte is left alone, so a stored value other than 0 or 1
    // survives.
    if (changed(box))
        flag = box->isChecked() ? 1 : 0;
}

void ShownFields::store(const TMaskedEdit* edit, Currency& amount) const
{
    if (changed(edit))
        amount = edit->currencyValue();
}

QString ShownFields::shownState(const QWidget* field)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(field))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return edit->text();
    if (const auto* list = qobject_cast<const QComboBox*>(field))
        return QString::number(list->currentIndex());
    // Seventeen significant digits keep any difference between two stored date doubles visible in
    // the compared text.
    if (const auto* date = qobject_cast<const TDtpPanel*>(field))
        return QString::number(date->dateTime(), 'g', 17);
    // Any other widget snapshots as empty, so once remembered it counts as changed only through
    // its claiming box.
    return {};
}
