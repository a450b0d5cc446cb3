/*
 * Edits one income line at one tax rate: an income code chosen from the dictionary, its amount, a
 * deduction with its code and sum, the month, the withheld tax, and for a real-estate sale the
 * cadastral value, number and contract price. The constructor builds, lays out and connects the
 * controls. After that, showLine fills them from a stored line, while chooseIncomeCode and
 * chooseDeductCode apply the dictionary's rules as the user picks. The F-prefixed deduction fields
 * hold the chosen deduction's rule, and the text-change handlers use it to keep the sum within
 * that rule. The filling_ flag mutes those handlers while the code itself writes the fields.
 * confirm runs checkLine and closes with Confirmed or moves focus to the faulty field; the Get
 * accessors then read the line back from the controls.
 */
#include "pages/income/Input13Income.h"

#include <algorithm>
#include <initializer_list>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "computation/PropertySaleIncome.h"
#include "controls/CheckRun.h"
#include "controls/DeclModified.h"
#include "controls/DisplayFormat.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "export/FieldLimits.h"
#include "model/Sourse.h"
#include "pages/income/InputDeductCode.h"
#include "pages/income/InputIncomeCode.h"
#include "pages/income/PayerLineRules.h"

namespace {

// The income name, the deduction note and the group box take their minimum widths from this, less
// 40 and 16 for the margins around them.
constexpr int ClientWidth = 435;
// The month is typed as at most two digits, and the field is sized for two more characters than
// that.
constexpr int MonthDigits = 2;
// The tax withheld holds whole roubles, as the exchange file does.
constexpr int WithheldTaxDigits = FieldFacetOf("ДоходИстРФ", "НалУдерж").totalDigits;
// Zero margins keep the three panels' grids flush with the group box's own margins, so their
// columns start at the same x.
constexpr QMargins PanelMargins(0, 0, 0, 0);

const QString ChooserHint = QStringLiteral("Выбрать код из справочника");

// A code chosen from a directory, shown on a sunken panel as wide as a money field.
QLabel* createCodePanel(QWidget* parent, const char* name, int width)
{
    // The panel's text is the code itself: chosenIncome, the getters and the checks all read the
    // chosen code back from it, and an empty text means nothing is chosen.
    QLabel* panel = createLabel(parent, name, QString());
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(4);
    panel->setFixedWidth(width);
    return panel;
}

QWidget* createPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

bool isEmpty(const TMaskedEdit* edit)
{
    return edit->text().trimmed().isEmpty();
}

} // namespace

TfmInput13Income::TfmInput13Income(QWidget* owner, const QString& rate, bool resident, bool investmentPartnership,
                                   const IncomeDict& dictionary)
    : TConfirmDialog(owner, QStringLiteral("TfmInput13Income"), QStringLiteral("Сведения о доходе")),
      dictionary_(dictionary), FRate(rate), FResident(resident), FIsIT(investmentPartnership)
{
    createControls();
    layOutControls();
    connectHandlers();
    bnIncomeCod->setFocus();
}

void TfmInput13Income::createControls()
{
    GroupBox1 = createGroupBox(this, "GroupBox1", QStringLiteral("Сведения о полученном доходе"));

    Panel1 = createPanel(GroupBox1, "Panel1");
    lbIncomeCod = createLabel(Panel1, "lbIncomeCod", QStringLiteral("Код дохода"));
    bnIncomeCod = createChooserButton(Panel1, "bnIncomeCod", ChooserHint);
    lbIncomeSum = createLabel(Panel1, "lbIncomeSum", QStringLiteral("Сумма дохода"));
    meIncomeSum = createMoneyEdit(Panel1, "meIncomeSum");
    // The code panel, 2 pixels of row spacing and the chooser button add up to the money field's
    // width, so the button's right edge lines up with the sums below.
    const int codeWidth = meIncomeSum->width() - bnIncomeCod->width() - 2;
    pnlIncomeCod = createCodePanel(Panel1, "pnlIncomeCod", codeWidth);
    lbIncomeName = createLabel(Panel1, "lbIncomeName", QString());
    lbIncomeName->setWordWrap(true);
    // Dictionary names and messages are shown as plain text, never as rich text.
    lbIncomeName->setTextFormat(Qt::PlainText);

    Panel2 = createPanel(GroupBox1, "Panel2");
    cbNeenPrilA = createCheckBox(Panel2, "cbNeenPrilA", QStringLiteral("Имущество было приобретено после 01.01.2016"));
    lbKSum = createLabel(Panel2, "lbKSum", QStringLiteral("Кадастровая стоимость"));
    meKSum = createMoneyEdit(Panel2, "meKSum");
    lbKNum = createLabel(Panel2, "lbKNum", QStringLiteral("Кадастровый номер"));
    meKNum = createEdit(Panel2, "meKNum", edtNone, FieldLimits::CadastralNumber);
    lbPrice = createLabel(Panel2, "lbPrice", QStringLiteral("Цена объекта по договору продажи"));
    lbPrice->setWordWrap(true);
    mePrice = createMoneyEdit(Panel2, "mePrice");

    Panel3 = createPanel(GroupBox1, "Panel3");
    lbSubtractCod = createLabel(Panel3, "lbSubtractCod", QStringLiteral("Код вычета (расхода)"));
    bnSubtractCod = createChooserButton(Panel3, "bnSubtractCod", ChooserHint);
    pnlSubtractCod = createCodePanel(Panel3, "pnlSubtractCod", codeWidth);
    lbDeductNote = createLabel(Panel3, "lbDeductNote", QString());
    lbDeductNote->setWordWrap(true);
    lbDeductNote->setTextFormat(Qt::PlainText);
    // The note stays hidden until showDeductNote gives it a text.
    lbDeductNote->hide();
    lbSubtractSum = createLabel(Panel3, "lbSubtractSum", QStringLiteral("Сумма вычета (расхода)"));
    meSubtractSum = createMoneyEdit(Panel3, "meSubtractSum");
    // A deduction without a sum of its own hides the field; the fields below stay in place.
    QSizePolicy keepsPlace = meSubtractSum->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    meSubtractSum->setSizePolicy(keepsPlace);
    lbPropSale = createLabel(Panel3, "lbPropSale", QStringLiteral("Месяц получения дохода "));
    mePropSale = createEdit(Panel3, "mePropSale", edtDigital, MonthDigits);
    // The field is sized for two characters more than the digits it takes.
    mePropSale->setFixedWidth(fieldWidth(mePropSale, MonthDigits + 2));
    lbHoldSum = createLabel(Panel3, "lbHoldSum", QStringLiteral("Сумма удержанного налога"));
    meHoldSum = createEdit(Panel3, "meHoldSum", edtWholeRoubles, WithheldTaxDigits);
    // The withheld tax is matched in width to the other money fields, although its edit type
    // differs.
    meHoldSum->setFixedWidth(meIncomeSum->width());

    // Every field starts disabled except the income code's chooser; a chosen code
    // (chooseIncomeCode) or a loaded line (showLine) enables them.
    for (QWidget* control : std::initializer_list<QWidget*>{
             meIncomeSum, cbNeenPrilA, lbKSum, meKSum, lbKNum, meKNum, lbPrice, mePrice, lbSubtractCod,
             bnSubtractCod, lbSubtractSum, meSubtractSum, lbPropSale, mePropSale, lbHoldSum, meHoldSum})
        control->setEnabled(false);
    // The sale details appear only through showSaleDetails, once a real-estate sale code is set.
    Panel2->hide();
    // Other rates have no month; only a resident's lines at them carry their own withheld tax.
    lbPropSale->setHidden(!asksMonthField());
    mePropSale->setHidden(!asksMonthField());
    // The withheld tax exists only at rate "100"; checkLine skips its test while the field is
    // hidden.
    lbHoldSum->setHidden(FRate != QStringLiteral("100"));
    meHoldSum->setHidden(FRate != QStringLiteral("100"));
}

void TfmInput13Income::layOutControls()
{
    QHBoxLayout* buttons = createButtons();
    bnOk->setObjectName(QStringLiteral("bnYes"));

    // The stretch keeps the code panel and its chooser packed to the left rather than spread
    // across the column.
    const auto codeRow = [](QLabel* panel, QPushButton* chooser) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(panel);
        row->addWidget(chooser);
        row->addStretch();
        return row;
    };
    // Column 1 takes all extra width, so column 0 stays exactly as wide as the captions need.
    const auto grid = [](QWidget* panel) {
        auto* layout = new QGridLayout(panel);
        layout->setContentsMargins(PanelMargins);
        layout->setHorizontalSpacing(10);
        layout->setVerticalSpacing(6);
        layout->setColumnStretch(1, 1);
        return layout;
    };
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;

    QGridLayout* income = grid(Panel1);
    income->addWidget(lbIncomeCod, 0, 0);
    income->addLayout(codeRow(pnlIncomeCod, bnIncomeCod), 0, 1);
    income->addWidget(lbIncomeName, 1, 0, 1, 2);
    income->addWidget(lbIncomeSum, 2, 0);
    income->addWidget(meIncomeSum, 2, 1, Left);

    QGridLayout* sale = grid(Panel2);
    sale->addWidget(cbNeenPrilA, 0, 0, 1, 2);
    sale->addWidget(lbKSum, 1, 0);
    sale->addWidget(meKSum, 1, 1, Left);
    sale->addWidget(lbKNum, 2, 0);
    sale->addWidget(meKNum, 2, 1);
    sale->addWidget(lbPrice, 3, 0);
    sale->addWidget(mePrice, 3, 1, Left);

    QGridLayout* deduction = grid(Panel3);
    deduction->addWidget(lbSubtractCod, 0, 0);
    deduction->addLayout(codeRow(pnlSubtractCod, bnSubtractCod), 0, 1);
    deduction->addWidget(lbDeductNote, 1, 0, 1, 2);
    deduction->addWidget(lbSubtractSum, 2, 0);
    deduction->addWidget(meSubtractSum, 2, 1, Left);
    deduction->addWidget(lbPropSale, 3, 0);
    deduction->addWidget(mePropSale, 3, 1, Left);
    deduction->addWidget(lbHoldSum, 4, 0);
    deduction->addWidget(meHoldSum, 4, 1, Left);

    // The three panels share the column of their captions, so that the fields line up.
    int captionWidth = 0;
    for (const QLabel* label : {lbIncomeCod, lbIncomeSum, lbKSum, lbKNum, lbSubtractCod, lbSubtractSum, lbPropSale,
                                lbHoldSum})
        captionWidth = std::max(captionWidth, label->sizeHint().width());
    // The widest caption is measured over all three panels, hidden rows included, so hiding the
    // sale panel or the month leaves the fields where they were.
    for (QGridLayout* panel : {income, sale, deduction})
        panel->setColumnMinimumWidth(0, captionWidth);
    // The price's caption is the longest; it wraps within the column rather than widen it.
    lbPrice->setFixedWidth(captionWidth);
    // These labels wrap within the client width instead of widening the dialog to fit a long
    // income name or note.
    lbIncomeName->setMinimumWidth(ClientWidth - 40);
    lbDeductNote->setMinimumWidth(ClientWidth - 40);

    auto* group = new QVBoxLayout(GroupBox1);
    group->setContentsMargins(10, 8, 10, 10);
    group->setSpacing(10);
    group->addWidget(Panel1);
    group->addWidget(Panel2);
    group->addWidget(Panel3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    // The dialog grows and shrinks with the sale details.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    GroupBox1->setMinimumWidth(ClientWidth - 16);
}

void TfmInput13Income::connectHandlers()
{
    // Each text and check handler returns at once while filling_ is set, so the code can write
    // fields without setting off recalculation.
    connect(bnIncomeCod, &QPushButton::clicked, this, &TfmInput13Income::bnIncomeCodClick);
    connect(bnSubtractCod, &QPushButton::clicked, this, &TfmInput13Income::bnSubtractCodClick);
    connect(meIncomeSum, &TMaskedEdit::textChanged, this, &TfmInput13Income::meIncomeSumChange);
    connect(meSubtractSum, &TMaskedEdit::textChanged, this, &TfmInput13Income::meSubtractSumChange);
    connect(mePropSale, &TMaskedEdit::textChanged, this, &TfmInput13Income::mePropSaleChange);
    connect(cbNeenPrilA, &QCheckBox::toggled, this, &TfmInput13Income::cbNeenPrilAClick);
    connect(meKSum, &TMaskedEdit::textChanged, this, &TfmInput13Income::saleFigureChange);
    connect(mePrice, &TMaskedEdit::textChanged, this, &TfmInput13Income::saleFigureChange);
}

// Only rates "13" and "15" show the month field; asksMonth also requires a resident, so a
// non-resident sees the field but it stays disabled.
bool TfmInput13Income::asksMonthField() const
{
    return FRate == QStringLiteral("13") || FRate == QStringLiteral("15");
}

bool TfmInput13Income::asksMonth() const
{
    return FResident && asksMonthField();
}

// Bundles the current deduction's percent, equivalence flag and cap for ruleDeduction,
// deductionForIncome and cappedDeduction; after resetDeduction these are all zero or false.
DeductionRule TfmInput13Income::deductionRule() const
{
    return {FDeductPercent, FDeductEquivalent, FDeductMaxSum};
}

// Gives the check dialog's section title: rate "100" gets its own name, any other rate its number,
// e.g. "13" gives "...по ставке 13%".
QString TfmInput13Income::checkSection() const
{
    if (FRate == QStringLiteral("100"))
        return QStringLiteral("Доходы, облагаемые по иным ставкам");
    return QStringLiteral("Доходы, облагаемые по ставке ") + FRate + u'%';
}

// Gives null both when no code is set and when the set code is absent from this dictionary.
const DictionaryIncome* TfmInput13Income::chosenIncome() const
{
    return pnlIncomeCod->text().isEmpty() ? nullptr : dictionary_.income(pnlIncomeCod->text());
}

// Picks the picker's mode: a resident in an investment partnership, any other resident, a
// non-resident at rate "30", or a non-resident at another rate. Nothing changes unless the picker
// returns Chosen.
void TfmInput13Income::bnIncomeCodClick()
{
    std::uint16_t mode = TfmInputIncomeCode::RussianSource;
    if (FResident && FIsIT)
        mode = TfmInputIncomeCode::InvestmentPartnership;
    else if (!FResident)
        mode = FRate == u"30" ? TfmInputIncomeCode::NonResident : TfmInputIncomeCode::NonResidentAtRate;
    TfmInputIncomeCode picker(this, dictionary_, FRate, pnlIncomeCod->text(), mode);
    if (picker.exec() != TfmInputIncomeCode::Chosen)
        return;
    chooseIncomeCode(picker.GetCode());
}

void TfmInput13Income::chooseIncomeCode(const QString& code)
{
    // Picking the current code again changes nothing, so the deduction and any note stay as they
    // are.
    if (code.isEmpty() || code == pnlIncomeCod->text())
        return;
    const DictionaryIncome* income = dictionary_.income(code);
    // filling_ stays true until the method returns, so none of the field writes below reach the
    // change handlers.
    const QScopedValueRollback<bool> filling(filling_, true);
    // A code is mostly changed to correct it: what was typed for the line stays, the amount, the
    // month, the details of a sale, and the deduction as far as the new income allows it. The
    // fixed deduction of 2799 came with its code and goes with it.
    const QString previousDeduction =
        pnlIncomeCod->text().toInt() == FixedDeductionIncome ? QString() : pnlSubtractCod->text();
    // The typed deduction sum is saved here because resetDeduction and the steps after it may hide
    // or clear the field.
    const QString previousSum = meSubtractSum->text();
    // The old income's deduction rule and flags are dropped first; the new income sets its own
    // below.
    resetDeduction();
    showDeductNote(QString());
    pnlIncomeCod->setText(code);
    lbIncomeName->setText(income ? income->name.trimmed() : unknownIncomeCodeMessage(code));
    meIncomeSum->setEnabled(true);
    lbHoldSum->setEnabled(true);
    meHoldSum->setEnabled(true);
    mePropSale->setEnabled(asksMonth());
    lbPropSale->setEnabled(asksMonth());

    const std::int32_t number = code.toInt();
    // The fixed-deduction income gets its fixed code and a sum equal to the income. FHasDeductions
    // stays false, so no other deduction can be chosen.
    if (number == FixedDeductionIncome) {
        showFixedDeduction();
        meSubtractSum->setText(moneyText(meIncomeSum->currencyValue()));
    } else {
        // A non-resident gets deductions only for codes that nonResidentMayDeduct allows. An
        // income missing from the dictionary gets none.
        FHasDeductions = income && !income->deductions.empty() && (FResident || nonResidentMayDeduct(number));
        setDeductionControlsEnabled(FHasDeductions);
    }
    // The old deduction survives only if the new income lists the same code. FHasDeductions being
    // true implies income is non-null here.
    if (!previousDeduction.isEmpty() && FHasDeductions && income->deduction(previousDeduction)) {
        keepDeduction(previousDeduction, previousSum, income);
    } else {
        // The fixed income's sum was just set to the income amount, so only other codes clear it.
        if (number != FixedDeductionIncome)
            meSubtractSum->clear();
        // "No deduction" takes nothing away.
        if (!previousDeduction.isEmpty() && previousDeduction != u"0")
            showDeductNote(QStringLiteral("Вычет %1 не предоставляется по коду дохода %2: он удален.")
                               .arg(previousDeduction, code));
    }
    // The sale panel shows for real-estate sale codes only; showSaleDetails also locks the amount
    // while the acquisition box is ticked.
    showSaleDetails(IsRealEstateSale(number));
}

// The caller has checked that income lists this code. The typed sum is put back, then corrected to
// the new rule through deductionForIncome.
void TfmInput13Income::keepDeduction(const QString& code, const QString& typedSum, const DictionaryIncome* income)
{
    takeDeduction(*income->deduction(code));
    meSubtractSum->setText(typedSum);
    // The new income's rule of the deduction, its share or its cap, holds from now on.
    setDeductionText(deductionForIncome(deductionRule(), meIncomeSum->currencyValue(), meSubtractSum->currencyValue()));
}

// An empty note also hides the label, so it takes no room.
void TfmInput13Income::showDeductNote(const QString& note)
{
    lbDeductNote->setText(note);
    lbDeductNote->setVisible(!note.isEmpty());
}

void TfmInput13Income::bnSubtractCodClick()
{
    const DictionaryIncome* income = chosenIncome();
    if (!income)
        return;
    TfmInputDeductCode picker(this, *income, pnlSubtractCod->text(), FResident);
    if (picker.exec() != TfmInputDeductCode::Chosen)
        return;
    chooseDeductCode(picker.FCode());
}

void TfmInput13Income::chooseDeductCode(const QString& code)
{
    const DictionaryIncome* income = chosenIncome();
    const DictionaryDeduction* deduction = income ? income->deduction(code) : nullptr;
    // An unknown code, or the same code again, leaves the deduction and its typed sum alone.
    if (!deduction || code == pnlSubtractCod->text())
        return;
    const QScopedValueRollback<bool> filling(filling_, true);
    showDeductNote(QString());
    // The old sum is cleared before the new rule is taken. If ruleDeduction gives a sum for the
    // income, it fills the field; otherwise the field stays empty to be typed.
    meSubtractSum->setText(QString());
    takeDeduction(*deduction);
    if (const std::optional<Currency> sum = ruleDeduction(deductionRule(), meIncomeSum->currencyValue()))
        meSubtractSum->setText(moneyText(*sum));
}

// Copies the dictionary deduction's rule into the F-prefixed fields the handlers read. visible
// hides the sum field, whose space is kept; enabled decides whether the sum may be typed.
void TfmInput13Income::takeDeduction(const DictionaryDeduction& deduction)
{
    pnlSubtractCod->setText(deduction.code);
    FDeductEnabled = deduction.enabled;
    FDeductEquivalent = deduction.equivalent;
    FDeductMaxSum = deduction.maxSum;
    FDeductPercent = deduction.percent;
    lbSubtractSum->setEnabled(deduction.visible);
    meSubtractSum->setVisible(deduction.visible);
    meSubtractSum->setEnabled(deduction.enabled);
}

// The sum field is shown again because the previous deduction may have hidden it; its text is left
// for the caller to clear or keep.
void TfmInput13Income::resetDeduction()
{
    FHasDeductions = false;
    FDeductEnabled = false;
    FDeductEquivalent = false;
    FDeductMaxSum = Currency();
    FDeductPercent = 0;
    pnlSubtractCod->clear();
    meSubtractSum->setVisible(true);
}

// The code's caption and chooser follow enabled, and the sum field is always locked here.
void TfmInput13Income::setDeductionControlsEnabled(bool enabled)
{
    lbSubtractCod->setEnabled(enabled);
    bnSubtractCod->setEnabled(enabled);
    lbSubtractSum->setEnabled(enabled);
    // The sum waits for a deduction to be chosen.
    meSubtractSum->setEnabled(false);
}

// The code is shown but cannot be changed, and the sum is locked because it follows the income.
void TfmInput13Income::showFixedDeduction()
{
    FHasDeductions = false;
    pnlSubtractCod->setText(QString::number(FixedDeductionCode));
    lbSubtractCod->setEnabled(true);
    lbSubtractSum->setEnabled(true);
    bnSubtractCod->setEnabled(false);
    meSubtractSum->setEnabled(false);
}

// While the box is ticked the amount is computed from the sale figures, so the field is locked;
// without a sale it is enabled.
void TfmInput13Income::showSaleDetails(bool shown)
{
    Panel2->setVisible(shown);
    cbNeenPrilA->setEnabled(shown);
    meIncomeSum->setEnabled(!(shown && cbNeenPrilA->isChecked()));
}

// Writes only when the value read differs, so a sum typed in another form stays untouched. An
// empty field is left empty while the sum is zero.
void TfmInput13Income::setDeductionText(Currency sum)
{
    // A sum that reads the same is left as typed.
    if (isEmpty(meSubtractSum) ? sum != Currency() : meSubtractSum->currencyValue() != sum)
        meSubtractSum->setText(moneyText(sum));
}

// For the fixed-deduction income the deduction mirrors every change of the amount. For other
// incomes it is recomputed by the current rule only when the income allows deductions.
void TfmInput13Income::meIncomeSumChange()
{
    if (filling_)
        return;
    const Currency income = meIncomeSum->currencyValue();
    if (pnlIncomeCod->text().toInt() == FixedDeductionIncome) {
        setDeductionText(income);
        return;
    }
    if (!FHasDeductions)
        return;
    const Currency deduction = deductionForIncome(deductionRule(), income, meSubtractSum->currencyValue());
    setDeductionText(deduction);
}

// Only a deduction open to typing is checked against its cap. If the rewritten text brings the
// handler back, the capped value already matches and nothing more is written.
void TfmInput13Income::meSubtractSumChange()
{
    if (filling_ || !FDeductEnabled)
        return;
    setDeductionText(cappedDeduction(deductionRule(), meSubtractSum->currencyValue()));
}

void TfmInput13Income::mePropSaleChange()
{
    // An empty field is allowed, so the user can clear it and type anew.
    if (filling_ || isEmpty(mePropSale))
        return;
    const int month = mePropSale->text().toInt();
    if (month >= 1 && month <= 12)
        return;
    // An out-of-range month is pulled to the nearest end: "0" becomes "1" and "13" becomes "12".
    mePropSale->setText(month > 12 ? QStringLiteral("12") : QStringLiteral("1"));
    // Selected, the corrected month gives way to the next digit: "0" then "5" is May, not "15".
    mePropSale->selectAll();
}

// This runs on every toggle, including showLine's setChecked, where filling_ stops the amount
// being recomputed.
void TfmInput13Income::cbNeenPrilAClick(bool checked)
{
    for (QWidget* control : std::initializer_list<QWidget*>{lbPrice, mePrice, lbKSum, meKSum, lbKNum, meKNum})
        control->setEnabled(checked);
    meIncomeSum->setEnabled(!checked);
    // The figures stay while the dialog is open: a box unticked by mistake loses nothing, and the
    // accessors give them only while it is ticked. Ticked again, the income follows them again;
    // unticked, it stays as it stands, to be typed.
    if (checked && !filling_ && (meKSum->currencyValue() != Currency() || mePrice->currencyValue() != Currency()))
        saleFigureChange();
}

// The amount is computed by propertySaleIncome from the cadastral value and the contract price,
// and only while the acquisition box is ticked.
void TfmInput13Income::saleFigureChange()
{
    if (filling_ || !cbNeenPrilA->isChecked())
        return;
    meIncomeSum->setText(currencyDisplayText(propertySaleIncome(meKSum->currencyValue(), mePrice->currencyValue())));
}

// Both scopes stay active for the whole load. An IncomeCode of 0 leaves the dialog as it was
// built, with only the income code's chooser enabled.
void TfmInput13Income::showLine(const mTIncome& line)
{
    const PageLoadingScope filling;
    const QScopedValueRollback<bool> fillingFields(filling_, true);
    resetDeduction();
    if (line.IncomeCode == 0)
        return;

    const QString code = QString::number(line.IncomeCode);
    const DictionaryIncome* income = dictionary_.income(code);
    pnlIncomeCod->setText(code);
    lbIncomeName->setText(income ? income->name.trimmed() : unknownIncomeCodeMessage(code));
    meIncomeSum->setEnabled(true);
    meIncomeSum->setText(moneyText(line.Amount));
    lbHoldSum->setEnabled(true);
    meHoldSum->setEnabled(true);
    meHoldSum->setText(moneyText(line.WithheldTax));
    if (asksMonth()) {
        lbPropSale->setEnabled(true);
        mePropSale->setEnabled(true);
        // A stored month of 0 shows as an empty field, which GetMonth reads back as 1.
        mePropSale->setText(line.Month == 0 ? QString() : QString::number(line.Month));
    }
    showStoredDeduction(line, income);

    // The sale figures are loaded only when the line's property flag is set; otherwise those
    // fields stay empty.
    const bool sale = IsRealEstateSale(line.IncomeCode);
    if (sale) {
        cbNeenPrilA->setEnabled(true);
        cbNeenPrilA->setChecked(line.PropertyFlag != 0);
        if (line.PropertyFlag != 0) {
            mePrice->setText(moneyText(line.ContractPrice));
            meKSum->setText(moneyText(line.CadastralValue));
            meKNum->setText(QString::fromStdString(line.CadastralNumber));
        }
    }
    showSaleDetails(sale);
    // The values just shown are recorded, so deductionChanged can tell the user's edits from the
    // loaded line.
    shown_.take({meIncomeSum, meSubtractSum, meKSum, meKNum, mePrice, mePropSale, meHoldSum});
    shownDeductCode_ = pnlSubtractCod->text();
    meIncomeSum->setFocus();
}

// True when the deduction code differs from the one loaded, or the sum field was edited since
// showLine.
bool TfmInput13Income::deductionChanged() const
{
    return pnlSubtractCod->text() != shownDeductCode_ || shown_.changed(meSubtractSum);
}

// Restores the deduction in one of four ways: the fixed income's locked sum, an unknown income's
// stored values, no deduction, or the dictionary deduction with its rule.
void TfmInput13Income::showStoredDeduction(const mTIncome& line, const DictionaryIncome* income)
{
    const QString code = QString::number(line.DeductionCode);
    if (line.IncomeCode == FixedDeductionIncome) {
        // The field is locked: it shows what the line will carry, the whole income.
        showFixedDeduction();
        meSubtractSum->setText(moneyText(line.Amount));
        return;
    }
    if (!income) {
        // A code of an earlier year's dictionary: the line keeps its deduction as it was stored.
        FDeductPercent = std::uint16_t(line.DeductionPercent);
        setDeductionControlsEnabled(false);
        if (line.DeductionCode != 0)
            pnlSubtractCod->setText(code);
        meSubtractSum->setText(moneyText(line.Deduction));
        return;
    }
    // Uses the same test chooseIncomeCode uses, so a loaded line and a freshly chosen one allow
    // the same deductions.
    FHasDeductions = !income->deductions.empty() && (FResident || nonResidentMayDeduct(line.IncomeCode));
    setDeductionControlsEnabled(FHasDeductions);
    if (!FHasDeductions)
        return;
    const DictionaryDeduction* deduction = income->deduction(code);
    if (!deduction)
        return; // the check asks for a deduction of this year's dictionary
    takeDeduction(*deduction);
    // A rule that fixes the sum overrides the stored deduction; otherwise the stored sum is shown.
    const Currency sum = ruleDeduction(deductionRule(), line.Amount).value_or(line.Deduction);
    meSubtractSum->setText(moneyText(sum));
}

// checkLine gives 0 for a line that may be saved, or else the element to go to. A missing income
// or deduction code also reopens its picker.
void TfmInput13Income::confirm()
{
    switch (checkLine()) {
    case 0:
        done(Confirmed);
        break;
    case IncomeCodeElement:
        bnIncomeCod->setFocus();
        bnIncomeCod->click();
        break;
    case IncomeSumElement:
        meIncomeSum->setFocus();
        break;
    case DeductCodeElement:
        bnSubtractCod->setFocus();
        bnSubtractCod->click();
        break;
    case DeductSumElement:
        meSubtractSum->setFocus();
        break;
    case WithheldTaxElement:
        meHoldSum->setFocus();
        break;
    case MonthElement:
        mePropSale->setFocus();
        break;
    default:
        break;
    }
}

std::uint16_t TfmInput13Income::checkLine()
{
    CheckRun run(this, checkSection());
    TfmCheckError& dialog = run.dialog();
    dialog.Button3->setEnabled(false);
    // Faults that "Пропустить" may not pass: closing the check means fixing them.
    const auto report = [&](bool skippable, const QString& message, std::uint16_t code) {
        dialog.Button2->setEnabled(skippable);
        run.report(message, code);
    };

    // Each failing test reports on its own, and a later report may point at a different element
    // than an earlier one.
    const bool hasCode = !pnlIncomeCod->text().isEmpty();
    const bool hasIncome = !isEmpty(meIncomeSum);
    const Currency income = meIncomeSum->currencyValue();
    if (!hasCode)
        report(true, QStringLiteral("Не выбран доход"), IncomeCodeElement);
    // A line opened from a file may hold a code or a month the fields take none like; it goes back
    // only as the fields take it. (A deduction the income does not allow is not shown: it is to be
    // chosen anew.)
    else if (!dictionary_.income(pnlIncomeCod->text()))
        report(false, unknownIncomeCodeMessage(pnlIncomeCod->text()), IncomeCodeElement);
    // The month is tested only where it is asked for and something was typed; a non-empty text
    // from lineMonthFailure is the refusal.
    if (asksMonth() && !isEmpty(mePropSale))
        if (const QString refused = lineMonthFailure(std::uint16_t(mePropSale->text().toInt())); !refused.isEmpty())
            report(false, refused, MonthElement);
    // Without a code as well, a missing amount sends the user to the income code first.
    if (!hasIncome)
        report(false, QStringLiteral("Не указана сумма дохода"), hasCode ? IncomeSumElement : IncomeCodeElement);
    if (FHasDeductions && pnlSubtractCod->text().isEmpty())
        report(true, QStringLiteral("Не выбран вычет"), DeductCodeElement);
    // Only a shown and filled withheld tax is compared, and only with an amount that was typed.
    if (!meHoldSum->isHidden() && !isEmpty(meHoldSum) && hasIncome && meHoldSum->currencyValue() > income)
        report(false, QStringLiteral("Удержанный налог превышает доход"), WithheldTaxElement);
    // A deduction above the income passes when deductionMayExceedIncome allows it for this pair of
    // income and deduction codes.
    if (FDeductEnabled && !isEmpty(meSubtractSum) && hasIncome && meSubtractSum->currencyValue() > income
        && !deductionMayExceedIncome(GetIncomeCode(), GetDeductCode()))
        report(false, QStringLiteral("Сумма вычета превышает сумму дохода"), DeductSumElement);
    return run.result();
}

// An empty code panel reads as 0.
std::int32_t TfmInput13Income::GetIncomeCode() const
{
    return pnlIncomeCod->text().toInt();
}

Currency TfmInput13Income::GetIncomeSum() const
{
    return meIncomeSum->currencyValue();
}

std::int32_t TfmInput13Income::GetDeductCode() const
{
    return pnlSubtractCod->text().toInt();
}

Currency TfmInput13Income::GetDeductSum() const
{
    return meSubtractSum->currencyValue();
}

// An empty field gives 1; other values are clamped, e.g. "00" gives 1.
std::uint16_t TfmInput13Income::GetMonth() const
{
    if (isEmpty(mePropSale))
        return 1;
    return std::uint16_t(std::clamp(mePropSale->text().toInt(), 1, 12));
}

Currency TfmInput13Income::GetWithheldTax() const
{
    return meHoldSum->currencyValue();
}

// isHidden looks only at the panel's own hide flag, so it holds before the dialog is shown.
// Figures kept in fields while the box is unticked are not returned.
bool TfmInput13Income::saleDetailsCount() const
{
    return !Panel2->isHidden() && cbNeenPrilA->isChecked();
}

bool TfmInput13Income::GetAcquiredAfter2016() const
{
    return saleDetailsCount();
}

QString TfmInput13Income::GetCadastralNumber() const
{
    return saleDetailsCount() ? meKNum->text() : QString();
}

Currency TfmInput13Income::GetCadastralValue() const
{
    return saleDetailsCount() ? meKSum->currencyValue() : Currency();
}

Currency TfmInput13Income::GetPrice() const
{
    return saleDetailsCount() ? mePrice->currencyValue() : Currency();
}
