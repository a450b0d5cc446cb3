#pragma once

#include <cstdint>
#include <initializer_list>

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include "model/Currency.h"

class QAbstractButton;
class QWidget;
class TMaskedEdit;

// What the fields of a page showed once the page was filled from the declaration, so that saving
// writes back only what the user changed: a value the page cannot show as it is (a flag byte
// other than 0 and 1, an amount or a count its field refuses, a code no button stands for) stays
// as stored until the user changes that very field. A box clicked counts as changed even where
// it ends as it began, so that ticking it off and on again writes 1 over another flag byte.
class ShownFields : public QObject {
public:
    explicit ShownFields(QObject* parent) : QObject(parent) {}

    // Remembers what each field (a line edit, a button, a list or a date field) shows now. Where `grantedBy`, the box
    // that claims the fields' deduction, changes, they all count as changed: the user took up
    // or gave up what the page shows as a whole.
    void remember(std::initializer_list<QWidget*> fields, const QWidget* grantedBy = nullptr);

    // Whether the field shows other than it did, or the user clicked it; a field never
    // remembered counts as changed.
    bool changed(const QWidget* field) const;
    bool anyChanged(std::initializer_list<const QWidget*> fields) const;
    // Whether any field was remembered.
    bool remembersAny() const { return !shown_.isEmpty(); }

    // After a save: what every field shows now is what the declaration holds, or what the user
    // left as it was.
    void rememberAgain();

    // The flag or the amount the field shows, where it changed; else it stays as stored.
    void store(const QAbstractButton* box, std::uint8_t& flag) const;
    void store(const TMaskedEdit* edit, Currency& amount) const;
    // What the field shows where it changed, else `held`, the value it was filled from.
    template <typename Value>
    Value pick(const QWidget* field, const Value& shown, const Value& held) const
    {
        return changed(field) ? shown : held;
    }

private:
    static QString shownState(const QWidget* field);
    bool changedItself(const QWidget* field) const;

    QHash<const QWidget*, QString> shown_;
    QHash<const QWidget*, const QWidget*> grantedBy_;
    QSet<const QWidget*> clicked_;
};
