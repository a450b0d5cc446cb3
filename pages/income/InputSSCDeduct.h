#pragma once

#include <cstdint>

#include "controls/ConfirmDialog.h"
#include "model/Currency.h"

class QLabel;
class QPushButton;
class TMaskedEdit;

// One standard, social or property deduction that a payment source granted as tax agent: its
// code, chosen among the deductions of the total income "0000", and its sum. The sum stands as
// typed, or as stored; "Да" and Enter take it only within the most the law allows for the code,
// and otherwise say why and leave the dialog open with the sum to correct. Below the sum field
// there is room for the words the field says of a refused key, clear of the buttons.
class TfmInputSSCDeduct : public TConfirmDialog {
    Q_OBJECT

public:
    // No deduction chosen yet.
    explicit TfmInputSSCDeduct(QWidget* owner);
    // Shows a deduction granted before. A code the dictionary does not know is shown as none.
    TfmInputSSCDeduct(QWidget* owner, Currency sum, std::int32_t code);

    // The chosen code; 0 when none is.
    std::int32_t GetCode() const;
    // The sum shown; 0 when the field is empty.
    Currency GetSum() const;

    // What choosing in the picker does: the code is shown and its bound applies; the sum of
    // another deduction is no sum of this one, so a new code empties it. A code the dictionary
    // does not offer is ignored.
    void chooseCode(std::int32_t code);

    QLabel* lbSubtractCod;
    QLabel* pnlSubtractCod;
    QPushButton* bnSubtractCod;
    QLabel* lbSubtractSum;
    TMaskedEdit* meSubtractSum;

protected:
    void confirm() override;

private:
    void showCode(std::int32_t code);
    void clearCode();
    void bnSubtractCodClick();
};
