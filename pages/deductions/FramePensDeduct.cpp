/*
 * Shows and edits the declaration's social deductions: a granting box, eight sums of the year, a
 * list of sums paid for children's education and a list of insurance and pension contracts. The
 * constructor builds, lays out and connects the controls, then fills them from the model inside a
 * loading scope, and only after that lets ShownFields remember what is shown, so SaveData later
 * writes back just the fields the user changed. The table yearSums_ ties each caption and edit to
 * its model field, and showing, saving, focusing and counting all walk it. The child sums and
 * contracts bypass SaveData: their dialog handlers write the model at once and keep list row i
 * equal to model index i.
 */
#include "pages/deductions/FramePensDeduct.h"

#include <algorithm>
#include <initializer_list>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/CheckRun.h"
#include "controls/DisplayFormat.h"
#include "controls/FlashButton.h"
#include "controls/MaskedEdit.h"
#include "controls/ItemList.h"
#include "controls/PageWidgets.h"
#include "controls/SideBySideLayout.h"
#include "pages/deductions/ChildEduSumDialog.h"
#include "controls/DeletionQuestion.h"
#include "pages/deductions/ShownFields.h"
#include "pages/deductions/SocialDeductionRules.h"
#include "pages/deductions/SoursePensDialog.h"

namespace {

// The contract kind that is captioned with fixed text instead of its organisation name, and the
// only kind the add and edit handlers accept with a blank name field.
constexpr int FundedPensionKind = 4;
constexpr int SumEditWidth = 130;
constexpr int SumListColumnWidth = 230;
constexpr int ContractColumnWidth = 540;
constexpr int ContractListMinimumWidth = 300;
constexpr QMargins GroupMargins(8, 4, 8, 6);
constexpr int RowSpacing = 3;

const QString FundedPensionCaption = QStringLiteral("Дополнительные страховые взносы на накопительную пенсию");
const QString ContractsHeading = QStringLiteral(
    "Договоры добровольного страх. жизни, пенс. страх., негос. пенс. обеспеч. и доп. страх. взносы на накопит. пенсию");

// The text of a contract's list row and of its deletion question; a contract of FundedPensionKind
// shows FundedPensionCaption whatever OrgName holds.
QString contractCaption(const mTPens& contract)
{
    return contract.ContractKind == FundedPensionKind ? FundedPensionCaption
                                                      : QString::fromStdString(contract.OrgName);
}

} // namespace

TfrFramePensDeduct::TfrFramePensDeduct(QWidget* owner, DeclarationSlot& declaration)
    : TThinkingFrame(owner, declaration)
{
    setObjectName(QStringLiteral("TfrFramePensDeduct"));
    createControls();
    layOutControls();
    connectHandlers();

    {
        // While this scope lives, isLoading() is true, so the toggled handler fired by setChecked
        // in showDeduction asks no question; for a declaration that is not granted that handler is
        // also what disables the sums and lists.
        const LoadingScope loading(*this);
        showDeduction();
    }
    // Created only after the filling, so the baseline it remembers is the model's values and not
    // the defaults set in createControls.
    shown_ = new ShownFields(this);
    shown_->remember({chbGrantingSocDeduct});
    for (const YearSum& sum : yearSums_)
        shown_->remember({sum.edit}, chbGrantingSocDeduct);
}

// Every handler reaches the model through this, so the lists and the sums always act on the same
// object.
mTSocialDeduct& TfrFramePensDeduct::social() const
{
    return Declaration->SocialDeduct;
}

void TfrFramePensDeduct::createControls()
{
    gbSocialDeduct = createGroupBox(this, "gbSocialDeduct", QStringLiteral("  Социальные налоговые вычеты"));
    chbGrantingSocDeduct = createCheckBox(gbSocialDeduct, "chbGrantingSocDeduct",
                                          QStringLiteral("Предоставить социальные налоговые вычеты"));
    chbGrantingSocDeduct->setChecked(true);

    gbSimplSocialDeduct =
        createGroupBox(gbSocialDeduct, "gbSimplSocialDeduct", QStringLiteral("  Суммы, затраченные на"));
    QWidget* sums = gbSimplSocialDeduct;
    lbCharitySum = createLabel(sums, "lbCharitySum", QStringLiteral("благотворительность"));
    meCharitySum = createMoneyEdit(sums, "meCharitySum", SumEditWidth);
    lbCharitySum30 = createLabel(sums, "lbCharitySum30", QStringLiteral("благотворительность до 30%"));
    meCharitySum30 = createMoneyEdit(sums, "meCharitySum30", SumEditWidth);
    lbSelfEducationSum = createLabel(sums, "lbSelfEducationSum", QStringLiteral("свое обучение"));
    meSelfEducationSum = createMoneyEdit(sums, "meSelfEducationSum", SumEditWidth);
    lbMedicalSum = createLabel(sums, "lbMedicalSum", QStringLiteral("лечение"));
    meMedicalSum = createMoneyEdit(sums, "meMedicalSum", SumEditWidth);
    lbMedicament = createLabel(sums, "lbMedicament", QStringLiteral("лекарственные препараты"));
    meMedicament = createMoneyEdit(sums, "meMedicament", SumEditWidth);
    lbExpensiveMedicalSum = createLabel(sums, "lbExpensiveMedicalSum", QStringLiteral("дорогостоящее лечение"));
    meExpensiveMedicalSum = createMoneyEdit(sums, "meExpensiveMedicalSum", SumEditWidth);
    lbStrahovka = createLabel(sums, "lbStrahovka", QStringLiteral("добровольное страхование"));
    meStrahovka = createMoneyEdit(sums, "meStrahovka", SumEditWidth);
    lbKval = createLabel(sums, "lbKval", QStringLiteral("оценка квалификации"));
    meKval = createMoneyEdit(sums, "meKval", SumEditWidth);
    // The order here is the grid's row order and also the offset FocusError adds to FirstYearSum:
    // meMedicalSum is index 3, so code FirstYearSum + 3 focuses it.
    yearSums_ = {{
        {lbCharitySum, meCharitySum, &mTSocialDeduct::CharitySum},
        {lbCharitySum30, meCharitySum30, &mTSocialDeduct::CharitySum30},
        {lbSelfEducationSum, meSelfEducationSum, &mTSocialDeduct::SelfEducationSum},
        {lbMedicalSum, meMedicalSum, &mTSocialDeduct::MedicalSum},
        {lbMedicament, meMedicament, &mTSocialDeduct::MedicamentSum},
        {lbExpensiveMedicalSum, meExpensiveMedicalSum, &mTSocialDeduct::ExpensiveMedicalSum},
        {lbStrahovka, meStrahovka, &mTSocialDeduct::InsuranceSum},
        {lbKval, meKval, &mTSocialDeduct::QualificationSum},
    }};

    gbChildrensEduDeduct = createGroupBox(gbSocialDeduct, "gbChildrensEduDeduct",
                                          QStringLiteral("Суммы, уплаченные за обучение детей"));
    lvSumList = createItemList(gbChildrensEduDeduct, QStringLiteral("lvSumList"), QStringLiteral("Суммы"),
                               SumListColumnWidth);
    lvSumList->setToolTip(QStringLiteral("Список сумм, уплаченных за всех детей"));
    fbAddSum = createItemButton(gbChildrensEduDeduct, QStringLiteral("fbAddSum"), ItemAction::Add,
                                QStringLiteral("Добавить очередную сумму, уплаченную за обучение детей"));
    fbDeleteSum = createItemButton(gbChildrensEduDeduct, QStringLiteral("fbDeleteSum"), ItemAction::Delete,
                                   QStringLiteral("Удалить сумму, уплаченную за обучение детей"));
    fbEditSum = createItemButton(gbChildrensEduDeduct, QStringLiteral("fbEditSum"), ItemAction::Edit,
                                 QStringLiteral("Редактировать сумму, уплаченную за обучение детей"));

    lvPensInfo = createItemList(gbSocialDeduct, QStringLiteral("lvPensInfo"), ContractsHeading, ContractColumnWidth);
    lvPensInfo->setToolTip(ContractsHeading);
    fbAddPens = createItemButton(gbSocialDeduct, QStringLiteral("fbAddPens"), ItemAction::Add,
                                 QStringLiteral("Добавить договор"));
    fbDeletePens = createItemButton(gbSocialDeduct, QStringLiteral("fbDeletePens"), ItemAction::Delete,
                                    QStringLiteral("Удалить договор"));
    fbEditPens = createItemButton(gbSocialDeduct, QStringLiteral("fbEditPens"), ItemAction::Edit,
                                  QStringLiteral("Редактировать договор"));
}

void TfrFramePensDeduct::layOutControls()
{
    auto* sumsGrid = new QGridLayout(gbSimplSocialDeduct);
    sumsGrid->setColumnStretch(0, 1);
    sumsGrid->setHorizontalSpacing(16);
    sumsGrid->setVerticalSpacing(RowSpacing);
    sumsGrid->setContentsMargins(GroupMargins);
    // The row in the grid is the sum's index in yearSums_, so moving an entry in the table moves
    // its row too.
    for (int row = 0; row < int(yearSums_.size()); ++row) {
        sumsGrid->addWidget(yearSums_[row].label, row, 0);
        sumsGrid->addWidget(yearSums_[row].edit, row, 1);
    }

    auto* childEdu = new QHBoxLayout(gbChildrensEduDeduct);
    childEdu->setContentsMargins(GroupMargins);
    childEdu->addWidget(lvSumList, 1);
    childEdu->addLayout(buttonColumn({fbAddSum, fbDeleteSum, fbEditSum}));
    // Side by side the two boxes stand as tall as each other, the list as tall as the sums.
    gbChildrensEduDeduct->setMinimumHeight(gbSimplSocialDeduct->sizeHint().height());

    // Side by side where the window is wide, the sums for children under the year's sums where
    // it is not.
    auto* upper = new SideBySideLayout(6);
    upper->addWidget(gbSimplSocialDeduct);
    upper->addWidget(gbChildrensEduDeduct);

    letListNarrow(lvPensInfo, ContractListMinimumWidth);
    auto* contracts = new QHBoxLayout;
    contracts->addWidget(lvPensInfo, 1);
    contracts->addLayout(buttonColumn({fbAddPens, fbDeletePens, fbEditPens}));

    auto* deduction = new QVBoxLayout(gbSocialDeduct);
    deduction->setContentsMargins(GroupMargins);
    deduction->addWidget(chbGrantingSocDeduct);
    deduction->addLayout(upper);
    // Stretch 1 gives the contract list whatever height the group box has spare.
    deduction->addLayout(contracts, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 2, 4, 2);
    page->addWidget(gbSocialDeduct);
}

void TfrFramePensDeduct::connectHandlers()
{
    // toggled also fires on setChecked from code, which is why the handler checks isLoading before
    // asking anything.
    connect(chbGrantingSocDeduct, &QCheckBox::toggled, this, &TfrFramePensDeduct::chbGrantingSocDeductClick);
    connect(fbAddSum, &TFlashButton::clicked, this, &TfrFramePensDeduct::fbAddSumClick);
    connect(fbDeleteSum, &TFlashButton::clicked, this, &TfrFramePensDeduct::fbDeleteSumClick);
    connect(fbEditSum, &TFlashButton::clicked, this, &TfrFramePensDeduct::EditChildEduSum);
    onItemOpened(lvSumList, [this] { EditChildEduSum(); });
    bindListCommands(lvSumList, {fbAddSum, fbDeleteSum, fbEditSum});
    connect(fbAddPens, &TFlashButton::clicked, this, &TfrFramePensDeduct::fbAddPensClick);
    connect(fbDeletePens, &TFlashButton::clicked, this, &TfrFramePensDeduct::fbDeletePensClick);
    connect(fbEditPens, &TFlashButton::clicked, this, &TfrFramePensDeduct::EditPensInfo);
    // Only delete and edit need a selected row; the add buttons stay usable unless the granting
    // box turns them off.
    enableWithSelectedRow(lvSumList, {fbDeleteSum, fbEditSum});
    enableWithSelectedRow(lvPensInfo, {fbDeletePens, fbEditPens});
    onItemOpened(lvPensInfo, [this] { EditPensInfo(); });
    bindListCommands(lvPensInfo, {fbAddPens, fbDeletePens, fbEditPens});
}

void TfrFramePensDeduct::showDeduction()
{
    mTSocialDeduct& deduction = social();
    // Any nonzero Granted counts as granted; when it is not, the sums and both lists are left
    // empty.
    chbGrantingSocDeduct->setChecked(deduction.Granted != 0);
    if (!chbGrantingSocDeduct->isChecked())
        return;
    for (const YearSum& sum : yearSums_)
        sum.edit->setCurrencyValue(deduction.*sum.field);
    for (int i = 0; i < deduction.ChildEduCount(); ++i)
        new QTreeWidgetItem(lvSumList, {currencyDisplayText(deduction.GetChildEduSum(i))});
    if (lvSumList->topLevelItemCount() > 0)
        selectRow(lvSumList, 0);
    for (const auto& contract : deduction.PensList)
        new QTreeWidgetItem(lvPensInfo, {contractCaption(*contract)});
}

void TfrFramePensDeduct::SaveData()
{
    mTSocialDeduct& deduction = social();
    // store writes a field only if it differs from what was remembered; rememberAgain then makes
    // the values just written the new baseline for the next save.
    shown_->store(chbGrantingSocDeduct, deduction.Granted);
    for (const YearSum& sum : yearSums_)
        shown_->store(sum.edit, deduction.*sum.field);
    shown_->rememberAgain();
}

std::uint16_t TfrFramePensDeduct::CheckData()
{
    // Judges the declaration itself, so a sum typed into an edit counts here only once SaveData
    // has written it.
    return reportFailures(this, QStringLiteral("Социальные вычеты"), socialDeductionFailures(*Declaration));
}

void TfrFramePensDeduct::FocusError(std::uint16_t code)
{
    using namespace DeductionFieldElement;
    // Each call returns true when the code falls in its row range and it has focused that row,
    // which ends the search.
    if (focusFailedRow(code, FirstContractRow, lvPensInfo) || focusFailedRow(code, FirstChildEduRow, lvSumList))
        return;
    // The eight year-sum codes run from FirstYearSum; for example FirstYearSum + 7 focuses meKval.
    if (code >= FirstYearSum && code < FirstYearSum + yearSums_.size()) {
        yearSums_[code - FirstYearSum].edit->setFocus();
        return;
    }
    // Any code left over is one of the named elements: the lack of social data focuses the charity
    // sum, a child-sum failure the list.
    focusElement(code, {{NoSocialData, meCharitySum}, {ChildEduSums, lvSumList}});
}

QStringList TfrFramePensDeduct::recordsLostWithoutDeduction() const
{
    // Counts the edits holding a nonzero value; with charity and treatment filled the question
    // reports 2 sums.
    const auto filledSums = std::count_if(yearSums_.begin(), yearSums_.end(), [](const YearSum& sum) {
        return sum.edit->currencyValue() != Currency();
    });
    const mTSocialDeduct& deduction = social();
    return {countedRecords(QStringLiteral("суммы социальных расходов"), QStringLiteral("сумм"),
                           std::size_t(filledSums)),
            countedRecords(QStringLiteral("суммы, уплаченные за обучение детей"), QStringLiteral("сумм"),
                           std::size_t(deduction.ChildEduCount())),
            countedRecords(QStringLiteral("договоры страхования и пенсионного обеспечения"),
                           QStringLiteral("договоров"), deduction.PensCount())};
}

void TfrFramePensDeduct::chbGrantingSocDeductClick(bool checked)
{
    // The question is asked only when the user unticks the box; if it is declined, the handler
    // returns before anything is disabled or deleted.
    if (!checked && !isLoading() && !boxChangeConfirmed(chbGrantingSocDeduct, recordsLostWithoutDeduction()))
        return;
    // Reached both when the box is ticked and when unticking is confirmed.
    declarationModified();
    for (const YearSum& sum : yearSums_) {
        sum.label->setEnabled(checked);
        sum.edit->setEnabled(checked);
    }
    // The buttons of a selected row follow their list.
    for (QWidget* control : std::initializer_list<QWidget*>{fbAddSum, fbAddPens, lvSumList, lvPensInfo})
        control->setEnabled(checked);
    if (checked)
        return;

    // Without the deduction nothing of it stays in the declaration, listed or not.
    for (const YearSum& sum : yearSums_)
        sum.edit->setText(QString());
    mTSocialDeduct& deduction = social();
    // Deleting from the last index down keeps each remaining index valid while the loop runs.
    for (int i = deduction.ChildEduCount() - 1; i >= 0; --i)
        deduction.DeleteChildEduSum(i);
    lvSumList->clear();
    // Counting from PensCount down to 1 and deleting i - 1 keeps an unsigned index from wrapping;
    // with no contracts the loop does not run.
    for (std::size_t i = deduction.PensCount(); i > 0; --i)
        deduction.DeletePens(i - 1);
    lvPensInfo->clear();
}

void TfrFramePensDeduct::fbAddSumClick()
{
    TfmChildEduSum dialog(this);
    // A cancelled dialog or a zero sum adds nothing to the model or the list.
    if (dialog.exec() != TfmChildEduSum::Confirmed || dialog.sum() == Currency())
        return;
    declarationModified();
    // The row selected is the index the model returned for the new sum.
    const int index = social().AddChildEduSum(dialog.sum());
    new QTreeWidgetItem(lvSumList, {currencyDisplayText(dialog.sum())});
    selectRow(lvSumList, index);
}

void TfrFramePensDeduct::EditChildEduSum()
{
    const int row = selectedRow(lvSumList);
    if (row < 0)
        return;
    TfmChildEduSum dialog(this);
    dialog.setSum(social().GetChildEduSum(row));
    // On edit, a zero sum leaves the stored sum unchanged rather than deleting it.
    if (dialog.exec() != TfmChildEduSum::Confirmed || dialog.sum() == Currency())
        return;
    declarationModified();
    social().SetChildEduSum(row, dialog.sum());
    lvSumList->topLevelItem(row)->setText(0, currencyDisplayText(dialog.sum()));
    selectRow(lvSumList, row);
}

void TfrFramePensDeduct::fbDeleteSumClick()
{
    const int row = selectedRow(lvSumList);
    if (row < 0)
        return;
    if (!rowDeletionConfirmed(lvSumList, QStringLiteral("сумму %1, уплаченную за обучение ребенка")
                                             .arg(currencyDisplayText(social().GetChildEduSum(row)))))
        return;
    declarationModified();
    social().DeleteChildEduSum(row);
    // takeTopLevelItem only detaches the row from the list, so it is deleted here.
    delete lvSumList->takeTopLevelItem(row);
    // The row above the deleted one is selected, or row 0 when the first row went: deleting row 2
    // of 4 selects row 1, deleting row 0 selects the new row 0, and deleting the only row selects
    // none.
    selectRow(lvSumList, lvSumList->topLevelItemCount() > 0 ? std::max(row - 1, 0) : -1);
}

void TfrFramePensDeduct::fbAddPensClick()
{
    TfmInputSoursePens dialog(this);
    if (dialog.exec() != TfmInputSoursePens::Confirmed)
        return;
    // A blank or whitespace-only name is accepted only for FundedPensionKind; otherwise the
    // confirmed dialog is dropped and the model gains nothing.
    if (dialog.meSourseName->text().trimmed().isEmpty() && dialog.kind() != FundedPensionKind)
        return;
    declarationModified();
    mTSocialDeduct& deduction = social();
    // The slot is created only after the checks, so a cancelled or rejected dialog never leaves an
    // empty contract behind.
    const std::size_t index = deduction.AddPens();
    mTPens& contract = *deduction.GetPens(index);
    dialog.storeContract(contract);
    new QTreeWidgetItem(lvPensInfo, {contractCaption(contract)});
    selectRow(lvPensInfo, int(index));
}

void TfrFramePensDeduct::EditPensInfo()
{
    const int row = selectedRow(lvPensInfo);
    if (row < 0)
        return;
    // The dialog starts from this contract and, once confirmed, writes straight back into it
    // through the same reference.
    mTPens& contract = *social().GetPens(std::size_t(row));
    TfmInputSoursePens dialog(this);
    dialog.setContract(contract);
    if (dialog.exec() != TfmInputSoursePens::Confirmed)
        return;
    // A blank name on edit leaves the contract exactly as it was.
    if (dialog.meSourseName->text().trimmed().isEmpty() && dialog.kind() != FundedPensionKind)
        return;
    declarationModified();
    dialog.storeContract(contract);
    lvPensInfo->topLevelItem(row)->setText(0, contractCaption(contract));
    selectRow(lvPensInfo, row);
}

void TfrFramePensDeduct::fbDeletePensClick()
{
    const int row = selectedRow(lvPensInfo);
    if (row < 0)
        return;
    // The caption is read from the model before the contract is deleted.
    if (!rowDeletionConfirmed(lvPensInfo, namedRecord(QStringLiteral("договор"),
                                                      contractCaption(*social().GetPens(std::size_t(row))))))
        return;
    declarationModified();
    social().DeletePens(std::size_t(row));
    delete lvPensInfo->takeTopLevelItem(row);
    // No row stays selected, so delete and edit are disabled until the user picks a row.
    selectRow(lvPensInfo, -1);
}
