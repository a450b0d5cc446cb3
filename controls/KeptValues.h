#pragma once

#include <cstdint>
#include <initializer_list>

#include <QHash>
#include <QLineEdit>
#include <QString>

// A page writes back only what its user changed: a stored value that loading showed and no edit
// changed stays as stored, byte for byte, even where its field cannot show it as it is.

// The byte a box stands for: the stored one while the box says what it says (any byte but 0 reads
// as ticked), else 1 or 0 as the user ticked it.
constexpr std::uint8_t keptFlag(std::uint8_t stored, bool ticked)
{
    return (stored != 0) == ticked ? stored : std::uint8_t(ticked ? 1 : 0);
}

// The texts of a page's fields as loading showed them, to tell which the user changed since.
class ShownTexts {
public:
    void take(std::initializer_list<const QLineEdit*> edits)
    {
        for (const QLineEdit* edit : edits)
            texts_.insert(edit, edit->text());
    }
    bool changed(const QLineEdit* edit) const { return edit->text() != texts_.value(edit); }

private:
    QHash<const QLineEdit*, QString> texts_;
};
