#pragma once

#include <QString>

#include "controls/RuledLineEdit.h"

// The layout of an identity document's series and number. "Letters" are upper-case Cyrillic
// А-Я (Ё is not one); groups are separated by a space, except the hyphen behind the Roman
// numeral of a birth certificate.
enum TDocumentMaskEnum {
    edtR_BB,  // Roman numeral (at most 9, canonical), "-", up to 2 letters, " ", up to 6 digits
    edt99,    // up to 2 digits, " ", up to 7 digits
    edt99_,   // up to 2 digits, " ", up to 2 digits, " ", up to 6 digits
    edtBB,    // up to 2 letters, " ", up to 6 digits
    edtBB0,   // up to 2 letters, " ", up to 7 digits
    edtNone1, // any text of at most 20 characters
    edtNone2, // any text of at most 14 characters
    edtBB5,   // up to 2 letters, " ", up to 5 digits
};

// What the layout asks for, in the words said under the field, when `text` does not follow it as
// it stands (no letter case is mended); empty when it does. Free text breaks it by its length or
// by a character the declaration cannot hold, which the words then name.
QString documentLayoutBreach(TDocumentMaskEnum type, const QString& text);

// Roman numerals of C, L, X, V and I only; hundreds are repeated C's (400 is "CCCC").
QString IntToRoman(int number);
// Any other character counts 0; blanks around the text are ignored.
int RomanToInt(const QString& text);

// The edit of an identity document's series and number. Typing builds the layout: the edit puts
// the separating space in itself when a group is full, upper-cases letters and, in a Roman
// numeral, turns '1' and the Cyrillic look-alikes Л, С, У, Х into I, L, C, V, X; pasted text is
// shown the same way. Every edit of the user's must leave a text of the layout (see
// RuledLineEdit). A space typed where the edit would put it, behind a full group, is taken; one
// typed anywhere else is refused with words that say what the layout is. Any other key the layout
// does not take is refused without a word, as is a paste; while the field holds a text against its
// layout, it says what the layout is. Free text refused for a character the declaration cannot
// hold says so under the field.
class TMaskedDocEdit : public RuledLineEdit {
    Q_OBJECT

public:
    explicit TMaskedDocEdit(QWidget* parent = nullptr);

    TDocumentMaskEnum editType() const { return editType_; }
    // The text is kept; the new layout judges the user's next edit.
    void setEditType(TDocumentMaskEnum type) { editType_ = type; }

    // Whether the text follows this edit's layout: documentLayoutBreach finds nothing in it.
    bool isAllowedText(const QString& text) const override;

protected:
    Taken takenText(QString text, int cursor) const override;
    QString refusalReason(const QString& text) const override;
    QString brokenRules(const QString& text) const override;
    // The edit puts the spaces of a layout in itself: a space refused there loses nothing typed.
    bool typedChangesNothingMeant(const QString& typed) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Types one character as the layout wants it; a character the layout refuses is dropped.
    void typeCharacter(QChar typed);
    // Refuses a typed space, with words that say what the layout is.
    void refuseSpace();

    TDocumentMaskEnum editType_ = edtNone1;
};
