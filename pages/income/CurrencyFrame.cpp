/*
 * Edits the declaration's incomes from foreign sources: a list of the incomes, and a detail panel
 * that shows one open income at a time (FOpenIndex, -1 for none). A change of selection goes
 * through selectionChanged, which stores the open income's fields back with storeIncome and then
 * fills the panel from the newly selected one with showIncome, or empties it. Exchange rates come
 * from the reference directory's currency rates only while both dates have one and the user wants
 * automatic rates. The flags FFilling and FWritingRates silence the edits' handlers while the page
 * writes fields itself, so only the user's own changes mark rates or rouble values as typed.
 * CheckData runs the income rules and remembers which one the user chose to fix; FocusError then
 * opens that income and focuses the field behind it.
 */
#include "pages/income/CurrencyFrame.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTreeWidget>

#include "computation/TaxYearFigures.h"
#include "controls/CheckRun.h"
#include "controls/CheckedFigure.h"
#include "controls/ChildSignals.h"
#include "controls/DateFieldCheck.h"
#include "controls/DeclModified.h"
#include "controls/DeletionQuestion.h"
#include "controls/DisplayFormat.h"
#include "controls/DtpPanel.h"
#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/MaskedDocEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/MessageBox.h"
#include "controls/PageWidgets.h"
#include "controls/ProgramContext.h"
#include "model/CurrencyIncome.h"
#include "model/DayDate.h"
#include "pages/income/IncomeDict.h"
#include "pages/income/InputCurrencyCode.h"
#include "pages/income/InputCurrencySourseIncome.h"
#include "pages/income/InputDeductCode.h"
#include "pages/income/InputIncomeCode.h"

namespace {

// The currency and rate row that fbAddSourseIncomeClick writes into a new fixed-profit income:
// both dates get FixedProfitUnits units at a rate of FixedProfitUnits whole roubles.
const QString FixedProfitCurrency = QStringLiteral("643");
constexpr std::int32_t FixedProfitUnits = 1000;

// A zero shows as an empty field, and toInt turns the empty text back into 0 when storing, so a
// held 0 survives the round trip.
QString numberText(std::int32_t number)
{
    return number == 0 ? QString() : QString::number(number);
}

// With auto-exclusivity on, Qt ignores setChecked(false) on the checked button of an exclusive
// group. Turning it off first lets both buttons end up unchecked.
void uncheck(std::initializer_list<QRadioButton*> radios)
{
    for (QRadioButton* radio : radios) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

void clearTexts(std::initializer_list<TMaskedEdit*> edits)
{
    for (TMaskedEdit* edit : edits)
        edit->setText(QString());
}

// Shows an amount's value in roubles and returns it as counted: nothing while the row of rates
// lacks its units or rate and no value is held, the refusal beyond the range.
std::optional<Currency> showRoubles(QLabel* panel, const std::optional<Currency>& roubles, bool rateIsGiven)
{
    // The comparison with Currency() is true only for an optional that holds zero. A nullopt,
    // which is the refusal beyond the range, compares unequal, so the refusal is shown even when
    // no rate is given.
    if (!rateIsGiven && roubles == Currency()) {
        clearFigure(panel);
        return std::nullopt;
    }
    showFigure(panel, roubles);
    return roubles;
}

// The same for an amount as its field holds it, at the row of rates as its fields hold it.
std::optional<Currency> showTypedRoubles(QLabel* panel, const TMaskedEdit* amount, const TMaskedEdit* units,
                                         const TMaskedEdit* rate)
{
    // Empty or non-numeric units text gives 0 here. The computation runs inside checkedFigure, and
    // showRoubles shows its empty result as the refusal.
    const std::int32_t unitCount = units->text().toInt();
    const Currency rateValue = rate->currencyValue();
    return showRoubles(panel,
                       checkedFigure([&] { return roublesAtRate(amount->currencyValue(), unitCount, rateValue); }),
                       rateGiven(unitCount, rateValue));
}

} // namespace

// Controls are created, laid out and connected before the list is filled. LoadingScope makes
// selectionChanged ignore any selection made while the rows are added.
TfrCurrency::TfrCurrency(QWidget* owner, DeclarationSlot& declaration) : TThinkingFrame(owner, declaration)
{
    setObjectName(QStringLiteral("TfrCurrency"));
    createControls();
    layOutControls();
    connectHandlers();

    const LoadingScope loading(*this);
    for (int i = 0; i < incomeCount(); ++i)
        new QTreeWidgetItem(lvSourseIncomeInfo, {QString::fromStdString(income(i).SourceName)});
    // No income is open until the user picks one.
    clearDetail();
    // clearDetail set both dates to today. FFilling keeps the date handlers from marking the
    // declaration modified or taking rates while they move to 1 January of the tax year.
    const QScopedValueRollback<bool> filling(FFilling, true);
    dtIncomeGetDate->setDateTime(*encodeDate(TaxYear, 1, 1));
    dtSubtractDate->setDateTime(*encodeDate(TaxYear, 1, 1));
}

TfrCurrency::~TfrCurrency()
{
    disconnectChildSignals(*this);
}

// There is no range check: callers keep index within 0 to incomeCount() - 1.
mTCurrencyIncome& TfrCurrency::income(int index) const
{
    return *Declaration->GetCurrencyIncome(std::size_t(index));
}

int TfrCurrency::incomeCount() const
{
    return int(Declaration->CurrencyIncomeCount());
}

// KIKItemNumber is 1-based with 0 for none, so index -1, for nothing open, never matches.
bool TfrCurrency::isFixedProfit(int index) const
{
    return index >= 0 && Declaration->KIKItemNumber() == index + 1;
}

void TfrCurrency::connectHandlers()
{
    connect(lvSourseIncomeInfo, &QTreeWidget::itemSelectionChanged, this, &TfrCurrency::selectionChanged);
    onItemOpened(lvSourseIncomeInfo, [this] { EditSource(); });
    bindListCommands(lvSourseIncomeInfo, {fbAddSourseIncome, fbDeleteSourseIncome, fbEditSourseIncome, fbCopy});
    connect(fbAddSourseIncome, &TFlashButton::clicked, this, &TfrCurrency::fbAddSourseIncomeClick);
    connect(fbDeleteSourseIncome, &TFlashButton::clicked, this, &TfrCurrency::fbDeleteSourseIncomeClick);
    connect(fbEditSourseIncome, &TFlashButton::clicked, this, &TfrCurrency::EditSource);
    connect(fbCopy, &TFlashButton::clicked, this, &TfrCurrency::fbCopyClick);
    connect(bnCurrencyCode, &QPushButton::clicked, this, &TfrCurrency::bnCurrencyCodeClick);
    connect(bnIncomeCod, &QPushButton::clicked, this, &TfrCurrency::bnIncomeCodClick);
    connect(bnSubtractCod, &QPushButton::clicked, this, &TfrCurrency::bnSubtractCodClick);
    connect(chbAutoExchange, &QCheckBox::clicked, this, &TfrCurrency::chbAutoExchangeClick);
    // The whole of a name longer than its field, in its tip.
    connect(meCurrencyName, &QLineEdit::textChanged, meCurrencyName, &QWidget::setToolTip);
    // Only a code the user types or picks clears the rates; showIncome sets the text under
    // FFilling, so stored rates stay.
    connect(meCurrencyCode, &QLineEdit::textChanged, this, [this] {
        if (!FFilling)
            meCurrencyCodeChange();
    });
    // A changed date retakes the directory rate only for its own row: the income date's row or the
    // tax date's row.
    const auto dateChanged = [this](bool incomeDate) {
        if (FFilling)
            return;
        declarationModified();
        takeDirectoryRates(incomeDate, !incomeDate);
    };
    connect(dtIncomeGetDate, &TDtpPanel::changed, this, [dateChanged] { dateChanged(true); });
    connect(dtSubtractDate, &TDtpPanel::changed, this, [dateChanged] { dateChanged(false); });
    // Each row's edits clear that row's own from-directory flag, passed by reference, so typing on
    // one row leaves the other row's flag alone.
    for (TMaskedEdit* edit : {meCurrencyUnits, meCurrencyExchange})
        connect(edit, &QLineEdit::textChanged, this, [this] { rateChange(FIncomeRowFromDirectory); });
    for (TMaskedEdit* edit : {meCurrencyUnits2, meCurrencyExchange2})
        connect(edit, &QLineEdit::textChanged, this, [this] { rateChange(FTaxRowFromDirectory); });
    // The rouble value follows any change of the amount, the units or the rate of its row.
    for (TMaskedEdit* edit : {meIncomeCurrencySum, meCurrencyUnits, meCurrencyExchange})
        connect(edit, &QLineEdit::textChanged, this, &TfrCurrency::incomeRoublesChange);
    for (TMaskedEdit* edit : {meTaxCurrencySum, meCurrencyUnits2, meCurrencyExchange2})
        connect(edit, &QLineEdit::textChanged, this, &TfrCurrency::taxRoublesChange);
    // Clicking either radio drops any other profit method held from a file; storeIncome then
    // stores 1 or 2.
    for (QRadioButton* radio : {rb1, rb2}) {
        connect(radio, &QRadioButton::clicked, this, [this] {
            FOtherProfitMethod = 0;
            declarationModified();
        });
    }
}

void TfrCurrency::SaveData()
{
    storeIncome();
}

// The fix target from an earlier run is cleared, so FocusError never acts on a stale rule.
std::uint16_t TfrCurrency::CheckData()
{
    FFixRule.reset();
    // A date typed wrongly in the open income is refused before any rule is run, with that
    // income's 1-based number.
    if (const std::uint16_t date = refuseWrongTypedDates())
        return date;
    std::optional<CheckRun> run;
    const std::int32_t fixedProfitItem = Declaration->KIKItemNumber();
    for (int i = 0; i < incomeCount(); ++i) {
        for (const CurrencyIncomeRule rule : failedRules(income(i), fixedProfitItem)) {
            // The check run opens lazily, on the first failure, so an income list that passes
            // shows nothing.
            if (!run)
                run.emplace(this, QStringLiteral("Доходы в валюте"));
            const auto number = std::uint16_t(i + 1);
            run->report(ruleMessage(rule), number);
            // Once the user ends the run, a nonzero result asks for a fix. The income number and
            // rule are kept so FocusError can go to that field.
            if (run->isOver()) {
                if (run->result() != 0)
                    FFixRule.emplace(number, rule);
                return run->result();
            }
        }
    }
    // If the user lets the run pass every reported failure, the page passes with 0.
    return 0;
}

std::uint16_t TfrCurrency::refuseWrongTypedDates()
{
    // The wrong field is kept for FocusError. The code returned is the open income's 1-based
    // number, or 0 when the dates are fine.
    FFixDate = wrongTypedDate();
    return FFixDate ? std::uint16_t(FOpenIndex + 1) : 0;
}

TDtpPanel* TfrCurrency::wrongTypedDate()
{
    if (FOpenIndex < 0)
        return nullptr;
    // Local codes that tell the two date fields apart in checkTypedDates' result; any other result
    // means no date is wrong.
    enum : std::uint16_t { IncomeDate = 1, TaxDate };
    switch (checkTypedDates(this, QStringLiteral("Доходы в валюте"),
                            {{IncomeDate, dtIncomeGetDate, lbIncomeGetDate->text()},
                             {TaxDate, dtSubtractDate, lbSubtractDate->text()}})) {
    case IncomeDate:
        return dtIncomeGetDate;
    case TaxDate:
        return dtSubtractDate;
    default:
        return nullptr;
    }
}

// Returns true when the open income holds a wrongly typed date, after putting the selection back
// on it and focusing the field. Callers then drop their action.
bool TfrCurrency::keepsOpenIncome()
{
    TDtpPanel* wrong = wrongTypedDate();
    if (!wrong)
        return false;
    if (selectedRow(lvSourseIncomeInfo) != FOpenIndex) {
        // FSelecting keeps selectionChanged from storing or reopening while the old row is
        // selected again.
        const QScopedValueRollback<bool> selecting(FSelecting, true);
        selectRow(lvSourseIncomeInfo, FOpenIndex);
    }
    wrong->setFocus();
    return true;
}

void TfrCurrency::focusFirst()
{
    focusList(lvSourseIncomeInfo);
}

void TfrCurrency::FocusError(std::uint16_t code)
{
    // code is a 1-based income number; anything outside the list is ignored.
    if (code < 1 || code > incomeCount())
        return;
    // std::exchange clears the remembered date field in any case. It is focused only when the same
    // income is still open.
    if (TDtpPanel* date = std::exchange(FFixDate, nullptr); date && code == FOpenIndex + 1) {
        date->setFocus();
        return;
    }
    lvSourseIncomeInfo->setFocus();
    // Selecting the row opens that income through selectionChanged before a field is focused.
    selectRow(lvSourseIncomeInfo, code - 1);
    // The rule the page's check asked to fix, else the first one the income breaks.
    std::optional<CurrencyIncomeRule> rule;
    if (FFixRule && FFixRule->first == code)
        rule = FFixRule->second;
    FFixRule.reset();
    if (!rule) {
        const auto failed = failedRules(income(code - 1), Declaration->KIKItemNumber());
        if (failed.empty())
            return;
        rule = failed.front();
    }
    // Candidates are tried in order, skipping disabled or hidden ones. For example, rate edits are
    // disabled while rates are automatic, so the box takes the focus. With none left, focus stays
    // on the list.
    const auto firstEnabled = [](std::initializer_list<QWidget*> candidates) -> QWidget* {
        for (QWidget* candidate : candidates) {
            if (candidate->isEnabled() && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    };
    QWidget* target = nullptr;
    switch (*rule) {
    case CurrencyIncomeRule::CurrencyCode:
    case CurrencyIncomeRule::CurrencyCodeRefused:
        target = firstEnabled({meCurrencyCode});
        break;
    case CurrencyIncomeRule::CurrencyNameRefused:
        target = firstEnabled({meCurrencyName, meCurrencyCode});
        break;
    case CurrencyIncomeRule::SourceNameMissing:
    case CurrencyIncomeRule::SourceNameRefused:
    case CurrencyIncomeRule::SourceCountryMissing:
    case CurrencyIncomeRule::SourceCountryNone:
    case CurrencyIncomeRule::CreditCountryMissing:
        // The source is edited in its dialog, which Enter on the income's row, focused, opens.
        break;
    case CurrencyIncomeRule::IncomeDateRefused:
        target = firstEnabled({dtIncomeGetDate});
        break;
    case CurrencyIncomeRule::TaxDateRefused:
        target = firstEnabled({dtSubtractDate});
        break;
    case CurrencyIncomeRule::IncomeCodeUnknown:
        target = firstEnabled({bnIncomeCod});
        break;
    case CurrencyIncomeRule::DeductionCodeUnknown:
        target = firstEnabled({bnSubtractCod, bnIncomeCod});
        break;
    case CurrencyIncomeRule::Rate:
        // A row stored with zero units points to the units field; otherwise the rate is the likely
        // fault.
        target = income(code - 1).IncomeDateUnits == 0 ? firstEnabled({meCurrencyUnits, chbAutoExchange})
                                                       : firstEnabled({meCurrencyExchange, chbAutoExchange});
        break;
    case CurrencyIncomeRule::TaxRate:
        target = income(code - 1).TaxDateUnits == 0 ? firstEnabled({meCurrencyUnits2, chbAutoExchange})
                                                    : firstEnabled({meCurrencyExchange2, chbAutoExchange});
        break;
    case CurrencyIncomeRule::IncomeUnitsRefused:
        target = firstEnabled({meCurrencyUnits, chbAutoExchange});
        break;
    case CurrencyIncomeRule::IncomeRateRefused:
        target = firstEnabled({meCurrencyExchange, chbAutoExchange});
        break;
    case CurrencyIncomeRule::TaxUnitsRefused:
        target = firstEnabled({meCurrencyUnits2, chbAutoExchange});
        break;
    case CurrencyIncomeRule::TaxRateRefused:
        target = firstEnabled({meCurrencyExchange2, chbAutoExchange});
        break;
    case CurrencyIncomeRule::IncomeAmountRefused:
        target = firstEnabled({meIncomeCurrencySum, bnIncomeCod});
        break;
    case CurrencyIncomeRule::DeductionSumRefused:
        target = firstEnabled({meSubtractSum, bnSubtractCod});
        break;
    case CurrencyIncomeRule::TaxAmountRefused:
        target = firstEnabled({meTaxCurrencySum});
        break;
    case CurrencyIncomeRule::IncomeRoublesDiffer:
        target = firstEnabled({meIncomeCurrencySum, meCurrencyExchange});
        break;
    case CurrencyIncomeRule::TaxRoublesDiffer:
        target = firstEnabled({meTaxCurrencySum, meCurrencyExchange2});
        break;
    case CurrencyIncomeRule::CompanyFieldsNotAsked:
        target = firstEnabled({bnIncomeCod});
        break;
    case CurrencyIncomeRule::CompanyTaxNotWhole:
        target = firstEnabled({me150});
        break;
    case CurrencyIncomeRule::IncomeRoubles:
        target = firstEnabled({meIncomeCurrencySum, meCurrencyExchange});
        break;
    case CurrencyIncomeRule::TaxRoubles:
        target = firstEnabled({meTaxCurrencySum, meCurrencyExchange2});
        break;
    case CurrencyIncomeRule::IncomeCode:
        target = firstEnabled({bnIncomeCod});
        break;
    case CurrencyIncomeRule::FixedProfitNumber:
    case CurrencyIncomeRule::CompanyNumberMissing:
    case CurrencyIncomeRule::CompanyNumberMalformed:
        target = firstEnabled({meKIKNum});
        break;
    case CurrencyIncomeRule::ProfitOrder:
        target = firstEnabled({rb1});
        break;
    case CurrencyIncomeRule::DeductionSum:
        target = firstEnabled({meSubtractSum, bnSubtractCod});
        break;
    case CurrencyIncomeRule::DividendsWithFixedProfit:
    case CurrencyIncomeRule::ProfitWithFixedProfit:
        // Two incomes conflict: the list is where to choose which goes.
        break;
    }
    if (target)
        target->setFocus();
}

// With no income open there is nothing to store.
void TfrCurrency::storeIncome()
{
    if (FOpenIndex < 0)
        return;
    mTCurrencyIncome& stored = income(FOpenIndex);
    stored.IncomeDate = dtIncomeGetDate->dateTime();
    stored.TaxPaymentDate = dtSubtractDate->dateTime();
    stored.CurrencyCode = meCurrencyCode->text().toStdString();
    stored.CurrencyName = meCurrencyName->text().toStdString();
    // Whether the rates are the directory's: as held until the user changes any of them, the
    // currency or a date, then as the box shows it.
    if (FRatesChanged)
        stored.AutoRate = chbAutoExchange->isChecked() ? 1 : 0;
    stored.CompanyNumber = meKIKNum->text().toStdString();
    // With neither radio checked, the value from FOtherProfitMethod is kept. A profit method of 3
    // loaded from a file stays 3 until a radio is clicked.
    stored.ProfitMethod = rb1->isChecked() ? 1 : rb2->isChecked() ? 2 : FOtherProfitMethod;
    stored.IncomeDateUnits = meCurrencyUnits->text().toInt();
    stored.TaxDateUnits = meCurrencyUnits2->text().toInt();
    // The code labels hold numbers as text; an empty label stores 0.
    stored.IncomeCode = pnlIncomeCod->text().toInt();
    stored.DeductionCode = pnlSubtractCod->text().toInt();
    stored.IncomeDateRate = meCurrencyExchange->currencyValue();
    stored.TaxDateRate = meCurrencyExchange2->currencyValue();
    stored.DeductionSum = meSubtractSum->currencyValue();
    stored.Line150Sum = me150->currencyValue();
    stored.IncomeAmount = meIncomeCurrencySum->currencyValue();
    stored.TaxAmount = meTaxCurrencySum->currencyValue();
    // A rouble value is derived anew only from what the user changed: one held in the file stays.
    if (FIncomeRoublesTyped)
        takeIncomeRoubles(stored);
    if (FTaxRoublesTyped)
        takeTaxRoubles(stored);
    // The code's name and the deduction percent come from the page's members, set when a code is
    // shown or picked, not from fields.
    stored.IncomeCodeName = FIncomeName.toStdString();
    stored.DeductionPercent = FDeductionPercent;
}

void TfrCurrency::showIncome(int index)
{
    // Both scopes silence the handlers while the fields are filled, so opening an income neither
    // marks the declaration modified nor retakes rates.
    const PageLoadingScope loading;
    const QScopedValueRollback<bool> filling(FFilling, true);
    // FOpenIndex is set first, since storeIncome and the date checks go by it.
    FOpenIndex = index;
    SetDetailEnabled(true);
    const mTCurrencyIncome& shown = income(index);
    dtIncomeGetDate->setDateTime(shown.IncomeDate);
    dtSubtractDate->setDateTime(shown.TaxPaymentDate);

    const QString currencyCode = QString::fromStdString(shown.CurrencyCode);
    meCurrencyCode->setText(currencyCode);
    // The currency is looked up before the name is shown, because a currency the directory knows
    // has its name locked.
    FindCurrency(currencyCode);
    // The name as stored; the directory names a currency the user chooses.
    showCurrencyName(QString::fromStdString(shown.CurrencyName));
    meCurrencyName->setEnabled(!FCurrency);

    // The stored rates stand as they are; the box only tells whether the directory could give them.
    // A row held without its rate, or with a value its field refuses, is the user's to type, or to
    // take afresh by ticking the box.
    const bool directoryRates = FindRateForDate(shown.IncomeDate) && FindRateForDate(shown.TaxPaymentDate);
    const bool incomeRate = rateGiven(shown.IncomeDateUnits, shown.IncomeDateRate);
    const bool taxRate = rateGiven(shown.TaxDateUnits, shown.TaxDateRate);
    const bool ratesFit = RateRowFits(shown.IncomeDateUnits, shown.IncomeDateRate)
                          && RateRowFits(shown.TaxDateUnits, shown.TaxDateRate);
    enableAll({chbAutoExchange}, directoryRates);
    FWantsAutoRate = shown.AutoRate != 0;
    FRatesChanged = false;
    // All five conditions must hold for the box to be ticked. An income with AutoRate 1 but a
    // tax-date row held with 0 units opens unticked, with its rate edits open.
    chbAutoExchange->setChecked(directoryRates && FWantsAutoRate && incomeRate && taxRate && ratesFit);
    setRateEditsEnabled(!chbAutoExchange->isChecked());
    // Both rows count as the directory's only when the box is shown ticked.
    FIncomeRowFromDirectory = FTaxRowFromDirectory = chbAutoExchange->isChecked();
    meCurrencyUnits->setText(numberText(shown.IncomeDateUnits));
    meCurrencyExchange->setText(moneyText(shown.IncomeDateRate));
    meCurrencyUnits2->setText(numberText(shown.TaxDateUnits));
    meCurrencyExchange2->setText(moneyText(shown.TaxDateRate));
    meTaxCurrencySum->setText(moneyText(shown.TaxAmount));

    showIncomeCode(shown);
    // The rouble values as the income holds them: what the declaration counts.
    FIncomeRoublesTyped = false;
    FTaxRoublesTyped = false;
    // Only the income's rouble value is kept, because the deduction is derived from it. The tax
    // value is just shown.
    FIncomeRoubles = showRoubles(pnlIncomeRublSum, heldIncomeRoubles(shown), incomeRate);
    showRoubles(pnlTaxRoubleSum, heldTaxRoubles(shown), taxRate);
    // The lock comes last, because the calls above enable fields it must shut.
    lockForFixedProfit(shown.IncomeCode == FixedProfitIncomeCode);
    updateListButtons();
}

void TfrCurrency::showIncomeCode(const mTCurrencyIncome& shown)
{
    // A company's data that the code asks for none of is shown as held, greyed: the page's check
    // names it, and choosing the code again drops it.
    SetKIKControls(companyFieldsFor(shown.IncomeCode));
    meKIKNum->setText(QString::fromStdString(shown.CompanyNumber));
    me150->setText(moneyText(shown.Line150Sum));
    rb1->setChecked(shown.ProfitMethod == 1);
    rb2->setChecked(shown.ProfitMethod == 2);
    FOtherProfitMethod = shown.ProfitMethod == 1 || shown.ProfitMethod == 2 ? 0 : shown.ProfitMethod;

    FIncomeName = QString::fromStdString(shown.IncomeCodeName);
    FDeductionPercent = shown.DeductionPercent;
    FPercent = shown.DeductionPercent;
    // The derived deduction state is reset before the dictionary lookup. An unknown income code
    // leaves the stored percent, no cap and no deductions.
    FMaxSum = Currency();
    FHasDeductions = false;
    FEquivalent = false;
    pnlIncomeCod->setText(numberText(shown.IncomeCode));
    meIncomeCurrencySum->setText(moneyText(shown.IncomeAmount));
    meIncomeCurrencySum->setEnabled(shown.IncomeCode != 0);
    // The deduction as stored: opening an income never changes it. Without a dictionary entry to
    // judge it by it stays, locked.
    pnlSubtractCod->setText(numberText(shown.DeductionCode));
    meSubtractSum->setText(moneyText(shown.DeductionSum));
    // This is the default: the deduction code button is off and the sum is shown but locked.
    setDeductionControls(false, true, false);
    if (shown.IncomeCode == 0)
        return;
    const DictionaryIncome* entry = IncomeDict::builtIn().income(QString::number(shown.IncomeCode));
    if (!entry || entry->deductions.empty())
        return;
    FHasDeductions = true;
    const DictionaryDeduction* deduction = entry->deduction(QString::number(shown.DeductionCode));
    // A deduction code the entry does not list turns the code button on, so another can be chosen,
    // and keeps the sum locked.
    if (!deduction) {
        setDeductionControls(true, true, false);
        return;
    }
    // A listed deduction shows and unlocks the sum as the dictionary says, and its percent, cap
    // and equivalence rule the sum from now on.
    setDeductionControls(true, deduction->visible, deduction->enabled);
    FPercent = deduction->percent;
    FMaxSum = deduction->maxSum;
    FEquivalent = deduction->equivalent;
}

void TfrCurrency::clearDetail()
{
    const PageLoadingScope loading;
    const QScopedValueRollback<bool> filling(FFilling, true);
    // FOpenIndex becomes -1 first, so no later store writes the emptied fields into an income.
    FOpenIndex = -1;
    FCurrency = nullptr;
    FIncomeName.clear();
    FDeductionPercent = 0;
    FPercent = 0;
    FMaxSum = Currency();
    FHasDeductions = false;
    FEquivalent = false;
    SetDetailEnabled(false);
    updateListButtons();
}

void TfrCurrency::SetDetailEnabled(bool enabled)
{
    enableAll({dtIncomeGetDate, dtSubtractDate, lbIncomeGetDate, lbSubtractDate, lbCurrencyCode, meCurrencyCode,
                meCurrencyName, chbAutoExchange, bnIncomeCod, lbIncomeCod, lbIncomeCurrencySum,
                meIncomeCurrencySum, lbIncomeRublSum, lbTaxCurrencySum, meTaxCurrencySum, lbTaxRoubleSum},
               enabled);
    // The currency picker needs the directory's rates, so it stays off without them.
    bnCurrencyCode->setEnabled(enabled && ratesRoot());
    setDeductionControls(false, true, false);
    setRateEditsEnabled(enabled && !chbAutoExchange->isChecked());
    // The company fields always start shut; showIncomeCode and bnIncomeCodClick open them as the
    // income code asks.
    SetKIKControls({});
    // Enabling leaves the fields as they are, because showIncome fills them right after. Only
    // disabling empties them.
    if (enabled)
        return;
    const double now = today();
    dtIncomeGetDate->setDateTime(now);
    dtSubtractDate->setDateTime(now);
    clearTexts({meCurrencyCode, meCurrencyName, meCurrencyUnits, meCurrencyExchange, meCurrencyUnits2,
                meCurrencyExchange2, meIncomeCurrencySum, meTaxCurrencySum, meSubtractSum});
    for (QLabel* code : {pnlIncomeCod, pnlSubtractCod})
        code->clear();
    for (QLabel* figure : {pnlIncomeRublSum, pnlTaxRoubleSum})
        clearFigure(figure);
}

void TfrCurrency::SetKIKControls(CompanyFields fields)
{
    enableAll({lbKIKNum, meKIKNum}, fields.number);
    if (!fields.number)
        meKIKNum->setText(QString());
    enableAll({lbProfitOrder, rb1, rb2, lb150, me150}, fields.full);
    if (!fields.full) {
        uncheck({rb1, rb2});
        FOtherProfitMethod = 0;
        me150->setText(QString());
    }
}

// Compares the company fields before and after shutting those the code does not ask for. The
// declaration is marked modified only when something was dropped, such as a held company number
// under a code that asks for none.
void TfrCurrency::dropCompanyFieldsNotAsked()
{
    const auto company = [this] {
        return std::tuple(meKIKNum->text(), rb1->isChecked(), rb2->isChecked(), me150->text(), FOtherProfitMethod);
    };
    const auto before = company();
    SetKIKControls(companyFieldsFor(pnlIncomeCod->text().toInt()));
    if (company() != before)
        declarationModified();
}

void TfrCurrency::setRateEditsEnabled(bool enabled)
{
    enableAll({lbCurrency, lbUnitsFor, meCurrencyUnits, lbUnitsName, meCurrencyExchange, lbRoubles, lbUnitsFor2,
                meCurrencyUnits2, lbUnitsName2, meCurrencyExchange2, lbRoubles2},
               enabled);
}

// The sum is editable only while the code button is on and the deduction allows typing; its labels
// follow its visibility.
void TfrCurrency::setDeductionControls(bool codeOn, bool sumVisible, bool sumOn)
{
    enableAll({lbSubtractCod, bnSubtractCod}, codeOn);
    // A hidden sum keeps its place, and its unit goes with it: the group keeps its width.
    meSubtractSum->setVisible(sumVisible);
    lbSubtractRoubles->setVisible(sumVisible);
    enableAll({lbSubtractSum, lbSubtractRoubles}, codeOn && sumVisible);
    meSubtractSum->setEnabled(codeOn && sumOn);
}

void TfrCurrency::lockForFixedProfit(bool locked)
{
    // Only locks. Unlocking comes from SetDetailEnabled and showIncomeCode the next time an income
    // is opened.
    if (!locked)
        return;
    // Everything of the fixed profit is set by the law; only the company's number is the user's.
    enableAll({meIncomeCurrencySum, meSubtractSum, bnSubtractCod, meTaxCurrencySum, meCurrencyCode, meCurrencyName,
                bnIncomeCod, bnCurrencyCode, dtIncomeGetDate, dtSubtractDate, chbAutoExchange},
               false);
    setRateEditsEnabled(false);
}

void TfrCurrency::updateListButtons()
{
    for (TFlashButton* button : {fbDeleteSourseIncome, fbEditSourseIncome, fbCopy})
        button->setEnabled(FOpenIndex >= 0);
}

const ReferenceElement* TfrCurrency::ratesRoot() const
{
    // Returns nullptr without a program context, or when its directories hold no currency rates.
    const ProgramContext* context = programContext();
    if (!context)
        return nullptr;
    const std::optional<ReferenceElement>& rates = context->referenceDirectories().currencyRates;
    return rates ? &*rates : nullptr;
}

void TfrCurrency::FindCurrency(const QString& code)
{
    FCurrency = findCurrency(ratesRoot(), code);
}

std::optional<CurrencyRate> TfrCurrency::FindRateForDate(double dayCount) const
{
    // Without a currency found in the directory there is no rate. The day-count date is split into
    // calendar fields for the lookup.
    if (!FCurrency)
        return std::nullopt;
    const CalendarDate date = decodeDate(dayCount);
    return findRateForDate(*FCurrency, QDate(date.year, date.month, date.day));
}

void TfrCurrency::takeDirectoryRates(bool incomeDate, bool taxDate)
{
    // Any call marks the rates as changed, so storeIncome stores the box's state from now on.
    FRatesChanged = true;
    const std::optional<CurrencyRate> incomeRate = FindRateForDate(dtIncomeGetDate->dateTime());
    const std::optional<CurrencyRate> taxRate = FindRateForDate(dtSubtractDate->dateTime());
    // Automatic only while the directory gives both rates; else both are typed.
    const bool directoryRates = incomeRate && taxRate;
    const bool wasAutomatic = chbAutoExchange->isChecked();
    enableAll({chbAutoExchange}, directoryRates);
    // The box is ticked only while both rates are found and the user wants automatic rates.
    // Otherwise both rows are typed.
    chbAutoExchange->setChecked(directoryRates && FWantsAutoRate);
    const bool automatic = chbAutoExchange->isChecked();
    setRateEditsEnabled(!automatic);
    // The box ticked anew takes both rates from the directory, whichever date brought it back.
    if (automatic && !wasAutomatic)
        incomeDate = taxDate = true;
    // The directory's rate of a date goes with the date, and with the box; a rate the user typed
    // stays until the user changes it.
    const QScopedValueRollback<bool> writing(FWritingRates, true);
    // A row the user typed stays while rates are manual. A row the directory filled is emptied
    // when the box goes off, or refilled while it is on.
    const auto take = [automatic](TMaskedEdit* units, TMaskedEdit* rate, const std::optional<CurrencyRate>& found,
                                  bool& fromDirectory) {
        if (!automatic && !fromDirectory)
            return;
        // For example, with the box on and a found rate of 100 units at 12.3456, the row reads
        // "100" and the rate's money text. fromDirectory is then true only for a row that was
        // filled.
        units->setText(automatic && found ? QString::number(found->quantity) : QString());
        rate->setText(automatic && found ? moneyText(found->rate) : QString());
        fromDirectory = automatic && found;
    };
    if (incomeDate)
        take(meCurrencyUnits, meCurrencyExchange, incomeRate, FIncomeRowFromDirectory);
    if (taxDate)
        take(meCurrencyUnits2, meCurrencyExchange2, taxRate, FTaxRowFromDirectory);
}

DeductionRule TfrCurrency::deductionRule() const
{
    return {FPercent, FEquivalent, FMaxSum};
}

bool TfrCurrency::holdsWrongTypedDate() const
{
    // Only enabled date fields count, so the locked dates of a fixed profit never hold an income
    // open. Unlike wrongTypedDate, this shows no message.
    if (FOpenIndex < 0)
        return false;
    for (const TDtpPanel* field : {dtIncomeGetDate, dtSubtractDate}) {
        if (field->isEnabled() && !field->hasValidDate())
            return true;
    }
    return false;
}

void TfrCurrency::selectionChanged()
{
    // Selections the page makes itself, while loading or under FSelecting, do not store or open
    // incomes.
    if (isLoading() || FSelecting)
        return;
    if (holdsWrongTypedDate()) {
        // The list may select more than once for one key or click: the open income is kept,
        // with the message, once the list is done.
        if (!FKeepingPending) {
            // FKeepingPending folds several selection signals into one deferred keepsOpenIncome
            // call. It runs after the list has finished its own selecting.
            FKeepingPending = true;
            QTimer::singleShot(0, this, [this] {
                FKeepingPending = false;
                // If the date was fixed in the meantime, the new selection is handled as usual.
                if (!keepsOpenIncome())
                    selectionChanged();
            });
        }
        return;
    }
    // The open income is stored before the next one is shown, so no edit is lost.
    storeIncome();
    const int row = selectedRow(lvSourseIncomeInfo);
    if (row >= 0)
        showIncome(row);
    else
        clearDetail();
}

void TfrCurrency::fbAddSourseIncomeClick()
{
    // While the open income holds a wrong date, nothing is added.
    if (keepsOpenIncome())
        return;
    TfmInputCurrencySourseIncome dialog(this);
    dialog.chbKIK->setVisible(true);
    // Only one fixed profit is allowed, so the choice is offered only while none exists.
    dialog.chbKIK->setEnabled(Declaration->KIKItemNumber() == 0);
    // A cancelled dialog or a blank source name adds nothing.
    if (dialog.exec() != TfmInputCurrencySourseIncome::Confirmed || dialog.SourceName().trimmed().isEmpty())
        return;
    declarationModified();
    // The list row is appended along with the income, so the returned index is also the row.
    const std::size_t index = Declaration->AddCurrencyIncome();
    mTCurrencyIncome& added = income(int(index));
    added.SourceName = dialog.SourceName().toStdString();
    added.SourceCountry = dialog.SourceCountry().toStdString();
    added.CreditCountry = dialog.CreditCountry().toStdString();
    // Rates the directory knows need no typing: they are taken once a currency is chosen.
    added.AutoRate = 1;
    if (dialog.FixedProfit()) {
        // The stored number is 1-based. Both dates are the last day of the tax year.
        Declaration->SetKIKItemNumber(std::int32_t(index) + 1);
        const double yearEnd = *encodeDate(TaxYear, 12, 31);
        added.RatePercent = FixedProfitRatePercent;
        added.IncomeCode = FixedProfitIncomeCode;
        if (const DictionaryIncome* entry = IncomeDict::builtIn().income(QString::number(FixedProfitIncomeCode)))
            added.IncomeCodeName = entry->name.toStdString();
        added.IncomeDate = yearEnd;
        added.TaxPaymentDate = yearEnd;
        added.CurrencyCode = FixedProfitCurrency.toStdString();
        if (const ReferenceElement* rouble = findCurrency(ratesRoot(), FixedProfitCurrency))
            added.CurrencyName = rouble->attribute(u"Name").toStdString();
        added.AutoRate = 1;
        added.IncomeDateRate = Currency::fromWholeRoubles(FixedProfitUnits);
        added.IncomeDateUnits = FixedProfitUnits;
        added.TaxDateRate = Currency::fromWholeRoubles(FixedProfitUnits);
        added.TaxDateUnits = FixedProfitUnits;
        added.SetIncomeAmount(FixedProfit);
        added.SetTaxAmount(Currency());
    }
    new QTreeWidgetItem(lvSourseIncomeInfo, {dialog.SourceName()});
    // Selecting stores the income that was open and opens the new one.
    selectRow(lvSourseIncomeInfo, int(index));
}

void TfrCurrency::EditSource()
{
    const int row = selectedRow(lvSourseIncomeInfo);
    // Only the open income, selected in the list, can be edited.
    if (FOpenIndex < 0 || row != FOpenIndex)
        return;
    mTCurrencyIncome& edited = income(row);
    TfmInputCurrencySourseIncome dialog(this);
    // The fixed-profit box is hidden while editing, but a fixed profit still shows as one.
    dialog.chbKIK->setVisible(false);
    dialog.chbKIK->setEnabled(Declaration->KIKItemNumber() == 0);
    if (isFixedProfit(row))
        dialog.SetFixedProfit(true);
    dialog.SetSourceName(QString::fromStdString(edited.SourceName));
    dialog.SetSourceCountry(QString::fromStdString(edited.SourceCountry));
    dialog.SetCreditCountry(QString::fromStdString(edited.CreditCountry));
    if (dialog.exec() != TfmInputCurrencySourseIncome::Confirmed || dialog.SourceName().trimmed().isEmpty())
        return;
    const std::string name = dialog.SourceName().toStdString();
    const std::string sourceCountry = dialog.SourceCountry().toStdString();
    const std::string creditCountry = dialog.CreditCountry().toStdString();
    // The dialog's edits report what the user typed or picked, but not a source filled in as a
    // whole: the page tells of any change itself.
    if (name != edited.SourceName || sourceCountry != edited.SourceCountry || creditCountry != edited.CreditCountry)
        declarationModified();
    edited.SourceName = name;
    edited.SourceCountry = sourceCountry;
    edited.CreditCountry = creditCountry;
    // The list row shows the new name right away.
    lvSourseIncomeInfo->topLevelItem(row)->setText(0, dialog.SourceName());
    if (dialog.FixedProfit())
        Declaration->SetKIKItemNumber(row + 1);
}

void TfrCurrency::fbDeleteSourseIncomeClick()
{
    const int row = selectedRow(lvSourseIncomeInfo);
    // Only the open income, selected in the list, can be deleted.
    if (FOpenIndex < 0 || row != FOpenIndex)
        return;
    if (!rowDeletionConfirmed(lvSourseIncomeInfo,
                              namedRecord(QStringLiteral("доход из иностранного источника"),
                                          QString::fromStdString(income(row).SourceName))))
        return;
    declarationModified();
    // The fixed profit's number follows its income.
    const std::int32_t fixedProfit = Declaration->KIKItemNumber();
    if (fixedProfit == row + 1)
        Declaration->SetKIKItemNumber(0);
    else if (fixedProfit > row + 1)
        Declaration->SetKIKItemNumber(fixedProfit - 1);
    // The income goes now: nothing of the fields is stored into it, nor into the one after it.
    FOpenIndex = -1;
    {
        // FSelecting mutes selectionChanged, so the income is shown below once the list and the
        // declaration agree.
        const QScopedValueRollback<bool> selecting(FSelecting, true);
        Declaration->DeleteCurrencyIncome(std::size_t(row));
        delete lvSourseIncomeInfo->takeTopLevelItem(row);
        // The row before the deleted one is selected, or the first row, or nothing when the list
        // is empty.
        selectRow(lvSourseIncomeInfo, incomeCount() > 0 ? std::max(row - 1, 0) : -1);
    }
    if (incomeCount() == 0)
        clearDetail();
    else
        showIncome(selectedRow(lvSourseIncomeInfo));
}

void TfrCurrency::fbCopyClick()
{
    if (FOpenIndex < 0 || keepsOpenIncome())
        return;
    // A fixed profit cannot be copied, since only one may exist.
    if (isFixedProfit(FOpenIndex)) {
        MessageBox::show(this, QMessageBox::Information, QStringLiteral("Форвета"),
                         QStringLiteral("Доход не может быть скопирован, т.к. допускается только один доход такого вида"));
        return;
    }
    declarationModified();
    // The open income is stored first, so the copy takes what the fields hold now.
    storeIncome();
    const mTCurrencyIncome& original = income(FOpenIndex);
    // The copy takes the source, the codes, the currency and the company data. Its dates, rates
    // and amounts are not copied.
    const std::size_t index = Declaration->AddCurrencyIncome();
    mTCurrencyIncome& copy = income(int(index));
    copy.SourceName = original.SourceName;
    copy.SourceCountry = original.SourceCountry;
    copy.CreditCountry = original.CreditCountry;
    copy.IncomeCode = original.IncomeCode;
    copy.IncomeCodeName = original.IncomeCodeName;
    copy.CurrencyCode = original.CurrencyCode;
    copy.CurrencyName = original.CurrencyName;
    copy.ProfitMethod = original.ProfitMethod;
    copy.CompanyNumber = original.CompanyNumber;
    new QTreeWidgetItem(lvSourseIncomeInfo, {QString::fromStdString(copy.SourceName)});
    selectRow(lvSourseIncomeInfo, int(index));
}

void TfrCurrency::bnCurrencyCodeClick()
{
    const ReferenceElement* root = ratesRoot();
    // Without the directory's rates there is nothing to pick from.
    if (!root)
        return;
    TfmInputCurrencyCode picker(this, meCurrencyCode->text(), *root);
    // Picking the current code again changes nothing.
    if (picker.exec() != TfmInputCurrencyCode::Chosen || picker.FCode() == meCurrencyCode->text())
        return;
    // The edit reports the change itself, and its handler looks the currency up.
    meCurrencyCode->setText(picker.FCode());
}

void TfrCurrency::meCurrencyCodeChange()
{
    FindCurrency(meCurrencyCode->text());
    // A currency the directory knows gets its name and a locked name field. An unknown code
    // empties the name and opens it for typing.
    showCurrencyName(FCurrency ? FCurrency->attribute(u"Name") : QString());
    meCurrencyName->setEnabled(!FCurrency);
    // Another currency starts its rates afresh, as a new income in it: from the directory where it
    // has them for both dates, else typed.
    {
        // FWritingRates keeps the cleared rows from counting as typed rates.
        const QScopedValueRollback<bool> writing(FWritingRates, true);
        clearTexts({meCurrencyUnits, meCurrencyExchange, meCurrencyUnits2, meCurrencyExchange2});
    }
    FIncomeRowFromDirectory = FTaxRowFromDirectory = false;
    chbAutoExchange->setChecked(false);
    // With the box forced off, takeDirectoryRates sees it newly ticked whenever both dates have
    // rates, and fills both rows.
    FWantsAutoRate = true;
    takeDirectoryRates(true, true);
}

void TfrCurrency::showCurrencyName(const QString& name)
{
    meCurrencyName->setText(name);
    // A name longer than the field shows from its start.
    meCurrencyName->setCursorPosition(0);
}

void TfrCurrency::chbAutoExchangeClick()
{
    // The user's choice becomes the wish that later date or currency changes follow. Unticking
    // empties only the rows the directory filled.
    declarationModified();
    FWantsAutoRate = chbAutoExchange->isChecked();
    takeDirectoryRates(true, true);
}

void TfrCurrency::rateChange(bool& rowFromDirectory)
{
    // Writes made by the page itself never count as the user's rates.
    if (FFilling || FWritingRates)
        return;
    FRatesChanged = true;
    rowFromDirectory = false;
    // Rates the user types are the user's, whatever the income held: a date changed later leaves
    // them typed, and the box off.
    if (!chbAutoExchange->isChecked())
        FWantsAutoRate = false;
}

void TfrCurrency::incomeRoublesChange()
{
    if (FFilling)
        return;
    // From now on storeIncome derives the income's rouble value anew.
    FIncomeRoublesTyped = true;
    FIncomeRoubles = showTypedRoubles(pnlIncomeRublSum, meIncomeCurrencySum, meCurrencyUnits, meCurrencyExchange);
    // Without a rouble value there is no deduction to derive: the typed one stays.
    if (!FHasDeductions || !FIncomeRoubles)
        return;
    // A typed deduction stays as the user typed it, within its cap.
    const Currency typed = meSubtractSum->currencyValue();
    const Currency deduction = deductionForIncome(deductionRule(), *FIncomeRoubles, typed);
    if (deduction != typed)
        meSubtractSum->setText(currencyDisplayText(deduction));
}

void TfrCurrency::taxRoublesChange()
{
    if (FFilling)
        return;
    FTaxRoublesTyped = true;
    showTypedRoubles(pnlTaxRoubleSum, meTaxCurrencySum, meCurrencyUnits2, meCurrencyExchange2);
}

// Opens the code picker on the current income code, for incomes from foreign sources.
void TfrCurrency::bnIncomeCodClick()
{
    const QString current = pnlIncomeCod->text();
    TfmInputIncomeCode picker(this, IncomeDict::builtIn(), QString(), current, TfmInputIncomeCode::ForeignSource);
    if (picker.exec() != TfmInputIncomeCode::Chosen || picker.GetCode().isEmpty())
        return;
    // Choosing the same code again keeps the deduction, and only shuts company fields the code
    // does not ask for.
    if (picker.GetCode() == current) {
        dropCompanyFieldsNotAsked();
        return;
    }
    declarationModified();
    // A new code starts the deduction afresh: no deduction code, an empty sum, and a cap and
    // percent that only a picked deduction sets. The company fields follow the new code.
    FDeductionPercent = 0;
    FPercent = 0;
    FHasDeductions = picker.HasDeductions();
    FMaxSum = Currency();
    FEquivalent = false;
    pnlIncomeCod->setText(picker.GetCode());
    FIncomeName = picker.GetName();
    meIncomeCurrencySum->setEnabled(true);
    pnlSubtractCod->clear();
    meSubtractSum->setText(QString());
    SetKIKControls(companyFieldsFor(picker.GetCode().toInt()));
    setDeductionControls(FHasDeductions, true, false);
}

void TfrCurrency::bnSubtractCodClick()
{
    // Deductions are chosen from the income code's dictionary entry, so an income code without one
    // offers none.
    const DictionaryIncome* entry = IncomeDict::builtIn().income(pnlIncomeCod->text());
    if (!entry)
        return;
    const QString current = pnlSubtractCod->text();
    TfmInputDeductCode picker(this, *entry, current, true);
    if (picker.exec() != TfmInputDeductCode::Chosen || picker.FCode() == current)
        return;
    declarationModified();
    pnlSubtractCod->setText(picker.FCode());
    FMaxSum = picker.FMaxSum();
    FPercent = picker.FPercent();
    // FDeductionPercent is what storeIncome stores; FPercent rules the sum through deductionRule.
    FDeductionPercent = FPercent;
    FEquivalent = picker.FEquivalent();
    setDeductionControls(true, picker.FVisible(), picker.FEnabled());
    // The sum is derived from the rouble income when there is one. Otherwise it is left empty.
    const std::optional<Currency> deduction =
        FIncomeRoubles ? ruleDeduction(deductionRule(), *FIncomeRoubles) : std::nullopt;
    meSubtractSum->setText(deduction ? currencyDisplayText(*deduction) : QString());
}
