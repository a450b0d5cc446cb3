#pragma once

#include <cstdint>
#include <vector>

#include "controls/ThinkingFrame.h"
#include "model/CBDeduct.h"
#include "model/Currency.h"
#include "model/InvDeduct.h"
#include "pages/deductions/InvestmentAccountRules.h"

class ShownFields;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTreeWidget;
class TFlashButton;
class TMaskedEdit;
struct InvestmentAmount;

// The investment deductions (article 219.1 of the tax code) with the individual investment
// accounts, and the losses of earlier years on securities, derivatives and investment
// partnerships. Accounts are entered in a dialog and written into the declaration at once;
// amounts and boxes by SaveData.
//
// The deduction of subparagraph 3 (income of an account) excludes that of subparagraph 2
// (contributions to an account): while it is on, neither the contribution amounts nor an account
// can be entered, and while an account or an amount to return is entered it cannot be ticked. A
// file that holds both is shown as it is: the tick can be taken off, the amount and the accounts
// deleted, and the checks name the conflict.
class TfrCB : public TThinkingFrame {
    Q_OBJECT

public:
    // Elements of CheckData and FocusError; the amounts' elements follow (InvestmentAmountRules.h)
    // and focus their fields.
    enum Element : std::uint16_t {
        AccountsOverLimit = AccountsOverLimitElement,
    };

    TfrCB(QWidget* owner, DeclarationSlot& declaration);

    void SaveData() override;
    std::uint16_t CheckData() override;
    void FocusError(std::uint16_t code) override;

    QGroupBox* GroupBox2;
    QCheckBox* chbGrantingInvDeduct;
    QLabel* lbInvCB;
    TMaskedEdit* meInvCB;
    QLabel* lbInvCBTov;
    TMaskedEdit* meInvCBTov;
    QCheckBox* chbIsP3;
    QLabel* lbInvP2;
    TMaskedEdit* meInvP2;
    QLabel* lbP2Vozvr;
    TMaskedEdit* meP2Vozvr;
    QGroupBox* GroupBox3;
    QTreeWidget* lvObjInfo;
    TFlashButton* fbAddObj;
    TFlashButton* fbDeleteObj;
    TFlashButton* fbEditObj;
    QGroupBox* gbCbLastYears;
    QCheckBox* chbGrantingDeductCB;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* lbCB;
    TMaskedEdit* meCB;
    TMaskedEdit* meCBIIS;
    QLabel* lbFiss;
    TMaskedEdit* meFiss;
    TMaskedEdit* meFissIIS;
    QLabel* lbInvTov;
    TMaskedEdit* meInvTov;
    TMaskedEdit* meInvTovIIS;

private:
    struct DeductionField {
        TMaskedEdit* edit;
        Currency mTInvDeduct::*field;
    };
    struct LossField {
        TMaskedEdit* edit;
        Currency mTCBDeduct::*field;
    };

    mTInvDeduct& investment() const;
    mTCBDeduct& losses() const;
    void createControls();
    // Takes the fields of the amounts the checks judge from their table, and the one they do not.
    void gatherAmountFields();
    // The field that shows `amount`.
    TMaskedEdit* amountField(const InvestmentAmount& amount) const;
    void layOutControls();
    void connectHandlers();
    void showDeductions();
    // What a change of a box deletes, for the question before it: unticking the investment
    // deductions, unticking the losses, ticking subparagraph 3.
    QStringList recordsLostWithoutInvestment() const;
    QStringList recordsLostWithoutLosses() const;
    QStringList recordsLostWithP3() const;

    void SetInvDeductEnabled(bool value);
    void SetLossesEnabled(bool value);
    void SetP3Mode(bool value);
    void meP2VozvrChange();
    void fbAddObjClick();
    void EditIISInfo();
    void fbDeleteObjClick();
    // Leaves subparagraph 3 to be chosen only while no account and no amount to return exclude it.
    void allowP3IfNothingExcludesIt();

    // The fields of the investment deductions and of the losses, each shown while its box is ticked.
    std::vector<DeductionField> deductionFields_;
    std::vector<LossField> lossFields_;
    // What the page showed once filled: SaveData writes back only what the user changed.
    ShownFields* shown_ = nullptr;
};
