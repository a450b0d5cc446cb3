/*
 * Builds the investment-deductions page: the amounts of investment deductions, the list of
 * individual investment accounts and the losses of past years, with check boxes that switch whole
 * groups on and off. The amount edits are gathered from InvestmentAmounts into deductionFields_
 * and lossFields_, which showDeductions fills from the model, SaveData writes back through
 * ShownFields, and the confirmation questions count before a box clears them. The account list
 * mirrors IISList row for row, so list row i is account i. Whether the subparagraph-3 box may be
 * ticked is recomputed by allowP3IfNothingExcludesIt after loading, when the amount to return
 * changes, when an account is added or deleted and when the tick changes.
 */
#include "pages/deductions/FrameCB.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "computation/TaxYearFigures.h"
#include "controls/CheckRun.h"
#include "controls/FlashButton.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "controls/ItemList.h"
#include "controls/DeletionQuestion.h"
#include "pages/deductions/InfoIISDialog.h"
#include "pages/deductions/InvestmentAmountRules.h"
#include "pages/deductions/InvestmentDeductionRules.h"
#include "pages/deductions/ShownFields.h"
#include "pages/deductions/SubparagraphThreeRules.h"

namespace {

constexpr int AmountEditWidth = 130;
constexpr int AccountColumnWidth = 540;
constexpr int AccountListMinimumWidth = 300;
constexpr QMargins GroupMargins(8, 4, 8, 6);
constexpr int RowSpacing = 3;

// A group's title stays on its frame while the group is wide enough for it; in a narrower group
// (a small main window) it wraps as the group's first line, so that the title does not widen
// the page.
class TitleWrapping : public QObject {
public:
    // Parented to the group, so it goes when the group does; the wrapped label sits hidden at the
    // top of the group's layout.
    TitleWrapping(QGroupBox* group, QBoxLayout* layout)
        : QObject(group), group_(group), title_(group->title()),
          wrapped_(new QLabel(group->title().trimmed(), group))
    {
        wrapped_->setObjectName(group->objectName() + QStringLiteral("Title"));
        wrapped_->setWordWrap(true);
        wrapped_->hide();
        layout->insertWidget(0, wrapped_);
        // Without the title on the frame the group narrows to its contents.
        group->setTitle(QString());
        // The minimum is taken while the title is blank, so only the contents set it and the title
        // cannot widen the page.
        group->setMinimumWidth(group->minimumSizeHint().width());
        group->setTitle(title_);
        group->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == group_ && event->type() == QEvent::Resize) {
            // On each resize the title goes on the frame only while the group is at least as wide
            // as the title needs.
            const bool onFrame = group_->width() >= titledWidth();
            group_->setTitle(onFrame ? title_ : QString());
            wrapped_->setVisible(!onFrame);
        }
        // Returning false lets the group handle its resize as usual.
        return false;
    }

private:
    // Asks the style how wide a group box must be to hold the title's text plus one space, i.e.
    // the width at which the title fits on the frame.
    int titledWidth() const
    {
        QStyleOptionGroupBox option;
        option.initFrom(group_);
        option.text = title_;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QFontMetrics& metrics = group_->fontMetrics();
        const QSize text(metrics.horizontalAdvance(title_ + u' '), metrics.height());
        return group_->style()->sizeFromContents(QStyle::CT_GroupBox, &option, text, group_).width();
    }

    QGroupBox* group_;
    QString title_;
    QLabel* wrapped_;
};

} // namespace

TfrCB::TfrCB(QWidget* owner, DeclarationSlot& declaration) : TThinkingFrame(owner, declaration)
{
    setObjectName(QStringLiteral("TfrCB"));
    // Controls must exist before layout and connections, since both use them by pointer and
    // gatherAmountFields finds edits by object name.
    createControls();
    layOutControls();
    connectHandlers();

    {
        // showDeductions runs inside a LoadingScope; ShownFields is made only afterwards, so the
        // boxes are already filled when it remembers them.
        const LoadingScope loading(*this);
        showDeductions();
    }
    shown_ = new ShownFields(this);
    // Loss amounts are remembered under chbGrantingDeductCB, deduction amounts and chbIsP3 under
    // chbGrantingInvDeduct.
    shown_->remember({chbGrantingDeductCB, chbGrantingInvDeduct});
    for (const LossField& amount : lossFields_)
        shown_->remember({amount.edit}, chbGrantingDeductCB);
    for (const DeductionField& amount : deductionFields_)
        shown_->remember({amount.edit}, chbGrantingInvDeduct);
    shown_->remember({chbIsP3}, chbGrantingInvDeduct);
}

mTInvDeduct& TfrCB::investment() const
{
    return Declaration->InvDeduct;
}

mTCBDeduct& TfrCB::losses() const
{
    return Declaration->CBDeduct;
}

void TfrCB::createControls()
{
    GroupBox2 = createGroupBox(this, "GroupBox2", QStringLiteral("Инвестиционные вычеты"));
    chbGrantingInvDeduct = createCheckBox(GroupBox2, "chbGrantingInvDeduct",
                                          QStringLiteral("Предоставить инвестиционные вычеты"));
    lbInvCB = createLabel(GroupBox2, "lbInvCB",
                          QStringLiteral("Сумма вычета, предусмотренного пп. 1 п. 1 ст. 219.1 НК РФ (Приложение 8)"));
    meInvCB = createMoneyEdit(GroupBox2, "meInvCB", AmountEditWidth);
    lbInvCBTov = createLabel(
        GroupBox2, "lbInvCBTov",
        QStringLiteral("   - тот же вычет для операций, совершенных в рамках инвестиционного товарищества"));
    meInvCBTov = createMoneyEdit(GroupBox2, "meInvCBTov", AmountEditWidth);
    chbIsP3 = createCheckBox(GroupBox2, "chbIsP3", QStringLiteral("Применить вычет из пп. 3 п. 1 ст. 219.1 НК РФ"));
    lbInvP2 = createLabel(GroupBox2, "lbInvP2",
                          QStringLiteral("Сумма вычета, предусмотренного пп. 2 п. 1 ст. 219.1 НК РФ (Приложение 5)"));
    meInvP2 = createMoneyEdit(GroupBox2, "meInvP2", AmountEditWidth);
    // The contributions deduction is taken from the accounts; its amount is kept, not shown.
    lbInvP2->hide();
    meInvP2->hide();
    lbP2Vozvr = createLabel(
        GroupBox2, "lbP2Vozvr",
        QStringLiteral("Сумма вычета (пп. 2 п. 1 ст. 219.1 НК РФ) предшествующих периодов, подлежащая возврату"));
    meP2Vozvr = createMoneyEdit(GroupBox2, "meP2Vozvr", AmountEditWidth);

    const QString accountsHeading = QStringLiteral("Профессиональные участники рынка ЦБ");
    GroupBox3 = createGroupBox(
        this, "GroupBox3",
        QStringLiteral("Сведения об индивидуальных инвестиционных счетах, действующих в %1 году").arg(TaxYear));
    lvObjInfo = createItemList(GroupBox3, QStringLiteral("lvObjInfo"), accountsHeading, AccountColumnWidth);
    lvObjInfo->setToolTip(accountsHeading);
    fbAddObj = createItemButton(GroupBox3, QStringLiteral("fbAddObj"), ItemAction::Add,
                                QStringLiteral("Добавить объект"));
    fbDeleteObj = createItemButton(GroupBox3, QStringLiteral("fbDeleteObj"), ItemAction::Delete,
                                   QStringLiteral("Удалить объект"));
    fbEditObj = createItemButton(GroupBox3, QStringLiteral("fbEditObj"), ItemAction::Edit,
                                 QStringLiteral("Редактировать объект"));

    // The group has no title; its check box chbGrantingDeductCB heads it instead.
    gbCbLastYears = createGroupBox(this, "gbCbLastYears", QString());
    chbGrantingDeductCB = createCheckBox(gbCbLastYears, "chbGrantingDeductCB",
                                         QStringLiteral("Учет убытков прошлых лет"));
    GroupBox1 = createGroupBox(gbCbLastYears, "GroupBox1", QStringLiteral("Убытки предыдущих налоговых периодов"));
    Label1 = createLabel(GroupBox1, "Label1", QStringLiteral("Вне ИИС"));
    Label2 = createLabel(GroupBox1, "Label2", QStringLiteral("В рамках ИИС"));
    lbCB = createLabel(GroupBox1, "lbCB", QStringLiteral("Убытки по операциям с ЦБ"));
    meCB = createMoneyEdit(GroupBox1, "meCB", AmountEditWidth);
    meCBIIS = createMoneyEdit(GroupBox1, "meCBIIS", AmountEditWidth);
    lbFiss = createLabel(GroupBox1, "lbFiss", QStringLiteral("Убытки по операциям с ПФИ"));
    meFiss = createMoneyEdit(GroupBox1, "meFiss", AmountEditWidth);
    meFissIIS = createMoneyEdit(GroupBox1, "meFissIIS", AmountEditWidth);
    lbInvTov = createLabel(GroupBox1, "lbInvTov",
                           QStringLiteral("Убытки по операциям в рамках инвестиционного товарищества"));
    meInvTov = createMoneyEdit(GroupBox1, "meInvTov", AmountEditWidth);
    meInvTovIIS = createMoneyEdit(GroupBox1, "meInvTovIIS", AmountEditWidth);
    // Must follow the creation of every amount edit, since fields are found by object name.
    gatherAmountFields();
}

void TfrCB::gatherAmountFields()
{
    // An entry with a deduction member goes to deductionFields_, any other to lossFields_ with its
    // loss member.
    for (const InvestmentAmount& amount : InvestmentAmounts) {
        if (amount.deduction)
            deductionFields_.push_back({amountField(amount), amount.deduction});
        else
            lossFields_.push_back({amountField(amount), amount.loss});
    }
    // Nothing counts the contributions deduction, and no check judges it: it is kept as it stands.
    deductionFields_.push_back({meInvP2, &mTInvDeduct::IISContributionDeduction});
}

TMaskedEdit* TfrCB::amountField(const InvestmentAmount& amount) const
{
    // findChild gives nullptr when no child edit has the entry's field name.
    return findChild<TMaskedEdit*>(QLatin1String(amount.field));
}

void TfrCB::layOutControls()
{
    // Long captions wrap in a narrow window rather than widen the page.
    for (QLabel* caption : {lbInvCB, lbInvCBTov, lbInvP2, lbP2Vozvr, lbCB, lbFiss, lbInvTov})
        caption->setWordWrap(true);
    auto* amounts = new QGridLayout(GroupBox2);
    // Column 0 takes the spare width, so the fixed-width edits line up at the right.
    amounts->setColumnStretch(0, 1);
    amounts->setContentsMargins(GroupMargins);
    amounts->setVerticalSpacing(RowSpacing);
    amounts->addWidget(chbGrantingInvDeduct, 0, 0, 1, 2);
    amounts->addWidget(lbInvCB, 1, 0);
    amounts->addWidget(meInvCB, 1, 1);
    amounts->addWidget(lbInvCBTov, 2, 0);
    amounts->addWidget(meInvCBTov, 2, 1);
    amounts->addWidget(chbIsP3, 3, 0, 1, 2);
    amounts->addWidget(lbInvP2, 4, 0);
    amounts->addWidget(meInvP2, 4, 1);
    amounts->addWidget(lbP2Vozvr, 5, 0);
    amounts->addWidget(meP2Vozvr, 5, 1);

    letListNarrow(lvObjInfo, AccountListMinimumWidth);
    auto* accountsGroup = new QVBoxLayout(GroupBox3);
    accountsGroup->setContentsMargins(GroupMargins);
    auto* accounts = new QHBoxLayout;
    accounts->addWidget(lvObjInfo, 1);
    accounts->addLayout(buttonColumn({fbAddObj, fbDeleteObj, fbEditObj}));
    accountsGroup->addLayout(accounts, 1);
    new TitleWrapping(GroupBox3, accountsGroup);

    auto* lossGrid = new QGridLayout(GroupBox1);
    lossGrid->setColumnStretch(0, 1);
    lossGrid->setContentsMargins(GroupMargins);
    lossGrid->setVerticalSpacing(RowSpacing);
    lossGrid->addWidget(Label1, 0, 1, Qt::AlignHCenter);
    lossGrid->addWidget(Label2, 0, 2, Qt::AlignHCenter);
    // Columns: caption, amount outside an account (under Label1), amount within one (under
    // Label2).
    QWidget* const lossRows[][3] = {
        {lbCB, meCB, meCBIIS},
        {lbFiss, meFiss, meFissIIS},
        {lbInvTov, meInvTov, meInvTovIIS},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            lossGrid->addWidget(lossRows[row][column], row + 1, column);
    }
    auto* lastYears = new QVBoxLayout(gbCbLastYears);
    lastYears->setContentsMargins(GroupMargins);
    lastYears->setSpacing(RowSpacing);
    lastYears->addWidget(chbGrantingDeductCB);
    lastYears->addWidget(GroupBox1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 2, 4, 2);
    page->setSpacing(2);
    page->addWidget(GroupBox2);
    // Only the accounts group takes extra height.
    page->addWidget(GroupBox3, 1);
    page->addWidget(gbCbLastYears);
}

void TfrCB::connectHandlers()
{
    connect(chbGrantingInvDeduct, &QCheckBox::toggled, this, [this](bool checked) {
        // Unticking asks first, counting what would be cleared; on refusal nothing below runs.
        // Ticking never asks.
        if (!checked && !isLoading() && !boxChangeConfirmed(chbGrantingInvDeduct, recordsLostWithoutInvestment()))
            return;
        declarationModified();
        SetInvDeductEnabled(checked);
    });
    connect(chbGrantingDeductCB, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked && !isLoading() && !boxChangeConfirmed(chbGrantingDeductCB, recordsLostWithoutLosses()))
            return;
        declarationModified();
        SetLossesEnabled(checked);
    });
    connect(chbIsP3, &QCheckBox::toggled, this, [this](bool checked) {
        // For chbIsP3 the question comes on ticking, since that empties the subparagraph-2
        // amounts.
        if (checked && !isLoading() && !boxChangeConfirmed(chbIsP3, recordsLostWithP3()))
            return;
        declarationModified();
        SetP3Mode(checked);
    });
    connect(meP2Vozvr, &QLineEdit::textChanged, this, &TfrCB::meP2VozvrChange);
    connect(fbAddObj, &TFlashButton::clicked, this, &TfrCB::fbAddObjClick);
    connect(fbDeleteObj, &TFlashButton::clicked, this, &TfrCB::fbDeleteObjClick);
    connect(fbEditObj, &TFlashButton::clicked, this, &TfrCB::EditIISInfo);
    // An account held beside subparagraph 3 stays open to deletion, for the user to choose.
    enableWithSelectedRow(lvObjInfo, {fbDeleteObj, fbEditObj});
    onItemOpened(lvObjInfo, [this] { EditIISInfo(); });
    bindListCommands(lvObjInfo, {fbAddObj, fbDeleteObj, fbEditObj});
}

namespace {

bool holdsAmount(const TMaskedEdit* edit)
{
    // An edit holds an amount when its value differs from a default-constructed Currency.
    return edit->currencyValue() != Currency();
}

template <typename Amounts>
std::size_t filledCount(const Amounts& amounts)
{
    // Serves both field vectors, since each element has an edit.
    return std::size_t(
        std::count_if(amounts.begin(), amounts.end(), [](const auto& amount) { return holdsAmount(amount.edit); }));
}

} // namespace

QStringList TfrCB::recordsLostWithoutInvestment() const
{
    // Two entries: the filled deduction amounts and the listed accounts.
    return {countedRecords(QStringLiteral("суммы инвестиционных вычетов"), QStringLiteral("сумм"),
                           filledCount(deductionFields_)),
            countedRecords(QStringLiteral("индивидуальные инвестиционные счета"), QStringLiteral("счетов"),
                           investment().InfoIISCount())};
}

QStringList TfrCB::recordsLostWithoutLosses() const
{
    return {countedRecords(QStringLiteral("убытки прошлых лет"), QStringLiteral("сумм"), filledCount(lossFields_))};
}

QStringList TfrCB::recordsLostWithP3() const
{
    // Each edit adds 0 or 1, so filled is 0, 1 or 2.
    const std::size_t filled = std::size_t(holdsAmount(meInvP2)) + std::size_t(holdsAmount(meP2Vozvr));
    return {countedRecords(QStringLiteral("суммы вычета по пп. 2 п. 1 ст. 219.1 НК РФ"), QStringLiteral("сумм"), filled)};
}

void TfrCB::showDeductions()
{
    const mTInvDeduct& invest = investment();
    // Programmatic changes of the boxes run their handlers, as a click would.
    chbGrantingInvDeduct->setChecked(invest.Granted != 0);
    // Called as well, since setChecked emits nothing when the box already matches the model and
    // the enabled state would otherwise stay as built.
    SetInvDeductEnabled(chbGrantingInvDeduct->isChecked());
    if (chbGrantingInvDeduct->isChecked()) {
        for (const DeductionField& amount : deductionFields_)
            amount.edit->setCurrencyValue(invest.*amount.field);
        // Its handler runs SetP3Mode, which while loading keeps the amounts just filled.
        chbIsP3->setChecked(invest.ApplyIncomeDeduction != 0);
    }

    const mTCBDeduct& loss = losses();
    chbGrantingDeductCB->setChecked(loss.Granted != 0);
    SetLossesEnabled(chbGrantingDeductCB->isChecked());
    if (chbGrantingDeductCB->isChecked()) {
        for (const LossField& amount : lossFields_)
            amount.edit->setCurrencyValue(loss.*amount.field);
    }

    // Rows are added in model order, so list row i is account i.
    for (const auto& account : invest.IISList)
        new QTreeWidgetItem(lvObjInfo, {QString::fromStdString(account->ParticipantName)});
    // Listed accounts exclude subparagraph 3 as an account added here does.
    allowP3IfNothingExcludesIt();
}

void TfrCB::SaveData()
{
    mTCBDeduct& loss = losses();
    shown_->store(chbGrantingDeductCB, loss.Granted);
    for (const LossField& amount : lossFields_)
        shown_->store(amount.edit, loss.*amount.field);
    mTInvDeduct& invest = investment();
    // Losses first, then investment; the tick of chbIsP3 is stored last, after the amounts.
    shown_->store(chbGrantingInvDeduct, invest.Granted);
    for (const DeductionField& amount : deductionFields_)
        shown_->store(amount.edit, invest.*amount.field);
    shown_->store(chbIsP3, invest.ApplyIncomeDeduction);
    // Once stored, the current values become the ones later changes are judged against.
    shown_->rememberAgain();
}

std::uint16_t TfrCB::CheckData()
{
    return reportFailures(this, QStringLiteral("Инвестиционный налоговый вычет"),
                          investmentDeductionFailures(*Declaration));
}

void TfrCB::FocusError(std::uint16_t code)
{
    // The two special codes are tried first: focusFailedRow takes any code from FirstAccountRow up
    // as a row, and the amount elements are tried only after it.
    if (code == AccountsOverLimit) {
        lvObjInfo->setFocus();
        return;
    }
    if (code == SubparagraphThreeElement) {
        chbIsP3->setFocus();
        return;
    }
    if (focusFailedRow(code, DeductionFieldElement::FirstAccountRow, lvObjInfo))
        return;
    for (const InvestmentAmount& amount : InvestmentAmounts) {
        if (amount.element == code)
            amountField(amount)->setFocus();
    }
}

void TfrCB::SetInvDeductEnabled(bool value)
{
    // Leaves out chbGrantingInvDeduct itself and the delete and edit buttons, which follow the
    // list selection.
    const std::initializer_list<QWidget*> controls{meInvCB,  meInvCBTov, meInvP2,  meP2Vozvr, chbIsP3,
                                                   lbInvCB,  lbInvCBTov, lbInvP2,  lbP2Vozvr, lvObjInfo,
                                                   fbAddObj};
    if (value) {
        enableAll(controls, true);
        // An empty QPalette gives the group back its normal colours.
        GroupBox3->setPalette(QPalette());
        return;
    }

    // Unticking first runs SetP3Mode(false), whose enabling the enableAll below then overrides.
    chbIsP3->setChecked(false);
    enableAll(controls, false);
    for (const DeductionField& amount : deductionFields_)
        amount.edit->setText(QString());
    // A declaration is shown as it was saved: its accounts go only when the user gives up the
    // deduction.
    if (!isLoading()) {
        mTInvDeduct& invest = investment();
        // Deleted from the last index down, so each index stays valid as the count shrinks.
        for (std::size_t i = invest.InfoIISCount(); i > 0; --i)
            invest.DeleteInfoIIS(i - 1);
        lvObjInfo->clear();
    }
    QPalette greyed = GroupBox3->palette();
    // The title is greyed by drawing WindowText in the palette's Dark colour.
    greyed.setColor(QPalette::WindowText, greyed.color(QPalette::Dark));
    GroupBox3->setPalette(greyed);
}

void TfrCB::SetLossesEnabled(bool value)
{
    enableAll({lbCB, lbFiss, lbInvTov}, value);
    for (const LossField& amount : lossFields_) {
        amount.edit->setEnabled(value);
        // Disabled loss edits are also emptied.
        if (!value)
            amount.edit->setText(QString());
    }
}

void TfrCB::SetP3Mode(bool value)
{
    // Ticked by the user, it takes the place of the amounts; a file's tick beside an amount
    // leaves both shown, and the amount to return open to deletion.
    if (value && !isLoading()) {
        meInvP2->setText(QString());
        meP2Vozvr->setText(QString());
    }
    // Amounts stay enabled when the box is unticked, or when the amount to return still holds
    // text; a file with the tick and an amount to return leaves both open.
    enableAll({meInvP2, meP2Vozvr, lbInvP2, lbP2Vozvr}, !value || !meP2Vozvr->text().isEmpty());
    // No new accounts can be added under subparagraph 3.
    fbAddObj->setEnabled(!value);
    allowP3IfNothingExcludesIt();
}

void TfrCB::meP2VozvrChange()
{
    allowP3IfNothingExcludesIt();
}

void TfrCB::allowP3IfNothingExcludesIt()
{
    // Ticked, the box can always be unticked.
    const bool excluded = !meP2Vozvr->text().isEmpty() || lvObjInfo->topLevelItemCount() > 0;
    // Enabled only while investment deductions are granted and the box is either ticked already or
    // nothing excludes it: with one account listed and no tick, it is disabled.
    chbIsP3->setEnabled(chbGrantingInvDeduct->isChecked() && (chbIsP3->isChecked() || !excluded));
}

void TfrCB::fbAddObjClick()
{
    TfmInputInfoIIS dialog(this);
    // A cancelled dialog or a blank participant name changes nothing.
    if (dialog.exec() != TfmInputInfoIIS::Confirmed || dialog.meSourseName->text().trimmed().isEmpty())
        return;
    declarationModified();
    mTInvDeduct& invest = investment();
    // The new account's index is the list row it gets, since rows and accounts are appended
    // together.
    const std::size_t index = invest.AddInfoIIS();
    bmTInfoIIS& account = *invest.GetInfoIIS(index);
    dialog.storeAccount(account);
    new QTreeWidgetItem(lvObjInfo, {QString::fromStdString(account.ParticipantName)});
    selectRow(lvObjInfo, int(index));
    allowP3IfNothingExcludesIt();
}

void TfrCB::EditIISInfo()
{
    const int row = selectedRow(lvObjInfo);
    // selectedRow is negative when no row is selected.
    if (row < 0)
        return;
    bmTInfoIIS& account = *investment().GetInfoIIS(std::size_t(row));
    TfmInputInfoIIS dialog(this);
    dialog.setAccount(account);
    // A cancelled dialog leaves the account and its row untouched.
    if (dialog.exec() != TfmInputInfoIIS::Confirmed)
        return;
    declarationModified();
    dialog.storeAccount(account);
    lvObjInfo->topLevelItem(row)->setText(0, QString::fromStdString(account.ParticipantName));
    selectRow(lvObjInfo, row);
}

void TfrCB::fbDeleteObjClick()
{
    const int row = selectedRow(lvObjInfo);
    if (row < 0)
        return;
    const bmTInfoIIS& going = *investment().GetInfoIIS(std::size_t(row));
    if (!rowDeletionConfirmed(lvObjInfo, namedRecord(QStringLiteral("индивидуальный инвестиционный счет"),
                                                     QString::fromStdString(going.ParticipantName))))
        return;
    declarationModified();
    // Model and list lose the same row, keeping them aligned.
    investment().DeleteInfoIIS(std::size_t(row));
    delete lvObjInfo->takeTopLevelItem(row);
    // -1 leaves no row selected.
    selectRow(lvObjInfo, -1);
    allowP3IfNothingExcludesIt();
}
