#pragma once

#include <cstdint>

#include "controls/ThinkingFrame.h"
#include "model/ConstructionDeduct.h"

class ShownFields;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTreeWidget;
class TFlashButton;
class TMaskedEdit;
class TfmInputConstruction;

// The property deduction on buying or building housing: the list of property objects, each
// entered in the object dialog and written into the declaration at once, the deduction received
// in earlier years and through an employer, and the two totals within the statutory limits.
// The four sums reach the declaration by SaveData.
class TfrMultyConstructionDeduct : public TThinkingFrame {
    Q_OBJECT

public:
    TfrMultyConstructionDeduct(QWidget* owner, DeclarationSlot& declaration);

    void SaveData() override;
    // The object dialog checks each object it writes; this check judges what a file holds.
    std::uint16_t CheckData() override;
    void FocusError(std::uint16_t code) override;

    QCheckBox* chbGrantingDeduct;
    QGroupBox* gbObjectDAta;
    QTreeWidget* lvObjInfo;
    TFlashButton* fbAddObj;
    TFlashButton* fbDeleteObj;
    TFlashButton* fbEditObj;
    QGroupBox* gbSum;
    QGroupBox* gbChargeSum;
    QLabel* lbVychUpr;
    TMaskedEdit* meVychUpr;
    QLabel* lbPostYears;
    TMaskedEdit* mePostYears;
    QLabel* lbObsch;
    QLabel* pnlObsch;
    QGroupBox* gbCreditSum;
    QLabel* lbVychIpUpr;
    TMaskedEdit* meVychIpUpr;
    QLabel* lbPostYearsIp;
    TMaskedEdit* mePostYearsIp;
    QLabel* lbobschip;
    QLabel* pnlObschip;

private:
    mTConstructionDeduct& deduction() const;
    void createControls();
    void layOutControls();
    void connectHandlers();
    void showDeduction();

    void SetSumsEnabled(bool value);
    void SetPrevYearsEnabled();
    void UpdateTotals();
    // After every change of the list: the totals, the add button and the earlier years.
    void listChanged();

    // What the page showed once filled: SaveData writes back only what the user changed.
    ShownFields* shown_ = nullptr;
    // SaveData's writing of what the user changed.
    void storeShown();

    void chbGrantingDeductClick(bool checked);
    void fbAddObjClick();
    void EditObjInfo();
    void fbDeleteObjClick();
    // Copies a confirmed dialog into the object and sets the pensioner sign of every object.
    // `pensionerShown`: the pensioner box as the dialog was given it.
    void storeObject(TfmInputConstruction& dialog, mTConstructionDeductObj& object, bool pensionerShown);
};
