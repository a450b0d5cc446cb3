/*
 * A modal dialog that takes the payer of a foreign income: the source's name, the code of the
 * source's country and the code of the country where the payment was credited, with a box for a
 * controlled foreign company's fixed profit that stays hidden unless the caller shows it. The two
 * country edits are disabled and filled only through the country chooser of the program context,
 * and the picker buttons stay disabled when there is no context or no chooser. Ticking the box
 * puts its own caption in the name and 643 in both countries and locks the name and buttons;
 * unticking empties all three. "Да" runs CheckSource, and confirm then either closes the dialog,
 * moves the focus to the name, or reopens the picker of the country to fix.
 */
#include "pages/income/InputCurrencySourseIncome.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CheckRun.h"
#include "controls/CountryChooser.h"
#include "controls/DeclModified.h"
#include "controls/LimitWords.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "controls/ProgramContext.h"
#include "export/FieldLimits.h"
#include "pages/income/CurrencyRules.h"

namespace {

constexpr QSize ClientSize(520, 230);

// Fixed at compile time by the export facet of the source's country code, so the edit can never
// take more characters than the file can hold.
constexpr int CountryCodeLength = FieldFacetOf("РасчДохНалИно", "ОКСМИст").maxLength;

const QString FixedProfitSource = QStringLiteral("Фиксированная прибыль КИК");
const QString RussiaCode = QStringLiteral("643");

TMaskedEdit* createCountryEdit(QWidget* parent, const char* name)
{
    TMaskedEdit* edit = createEdit(parent, name, edtDigital, CountryCodeLength);
    // Fixed to the width of four digits plus 12 pixels of frame, whatever the length limit is.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    // Only the picker fills it.
    edit->setEnabled(false);
    return edit;
}

// The country chooser of the program context, or nullptr when there is no context; both
// lockForFixedProfit and chooseCountry fall back to doing nothing with the picker then.
TfmGrazhd* countryPicker()
{
    ProgramContext* context = programContext();
    return context ? context->countryChooser() : nullptr;
}

} // namespace

TfmInputCurrencySourseIncome::TfmInputCurrencySourseIncome(QWidget* owner)
    : TConfirmDialog(owner, QStringLiteral("TfmInputCurrencySourseIncome"), QStringLiteral("Доход")),
      lbSourseName(createLabel(this, "lbSourseName", QStringLiteral("Наименование источника выплаты"))),
      meSourseName(createEdit(this, "meSourseName", edtNone, FieldLimits::ForeignSourceName)),
      chbKIK(createCheckBox(this, "chbKIK", FixedProfitSource)),
      lbGos(createLabel(this, "lbGos", QStringLiteral("Код страны источника выплаты"))),
      meGos(createCountryEdit(this, "meGos")),
      Button1(createChooserButton(this, "Button1", QStringLiteral("Справочник стран"))),
      lbGos2(createLabel(this, "lbGos2", QStringLiteral("Код страны зачисления выплаты"))),
      meGos2(createCountryEdit(this, "meGos2")),
      Button2(createChooserButton(this, "Button2", QStringLiteral("Справочник стран")))
{
    QHBoxLayout* buttons = createButtons();
    // Shown only where the caller offers a controlled foreign company's fixed profit.
    chbKIK->setVisible(false);
    // Starts unlocked: the name can be edited, and the buttons are enabled only if a picker
    // exists.
    lockForFixedProfit(false);

    auto* countries = new QGridLayout;
    countries->setHorizontalSpacing(8);
    // Column 3 holds no widget and takes all the spare width, so the label, edit and button of
    // each row stay packed to the left.
    countries->setColumnStretch(3, 1);
    const struct {
        QLabel* label;
        TMaskedEdit* edit;
        QPushButton* button;
    } rows[] = {{lbGos, meGos, Button1}, {lbGos2, meGos2, Button2}};
    for (int row = 0; row < 2; ++row) {
        countries->addWidget(rows[row].label, row, 0);
        countries->addWidget(rows[row].edit, row, 1);
        countries->addWidget(rows[row].button, row, 2);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    layout->addWidget(lbSourseName);
    layout->addWidget(meSourseName);
    layout->addWidget(chbKIK);
    layout->addSpacing(4);
    layout->addLayout(countries);
    layout->addStretch();
    layout->addLayout(buttons);
    // The design's size, unless the fonts of this system need more.
    setFixedSize(ClientSize.expandedTo(layout->totalMinimumSize()));

    connect(chbKIK, &QCheckBox::clicked, this, &TfmInputCurrencySourseIncome::fixedProfitClicked);
    connect(Button1, &QPushButton::clicked, this, [this] { chooseCountry(meGos, TfmGrazhd::NotUsed); });
    // Each button fills only its own edit; the picker gets NotUsed for the source's country and
    // CashOrInKindPayment for the credit country.
    connect(Button2, &QPushButton::clicked, this, [this] { chooseCountry(meGos2, TfmGrazhd::CashOrInKindPayment); });

    meSourseName->setFocus();
}

QString TfmInputCurrencySourseIncome::SourceName() const
{
    return meSourseName->text();
}

void TfmInputCurrencySourseIncome::SetSourceName(const QString& value)
{
    // The caller's preset is no edit of the user's.
    const PageLoadingScope presetting;
    meSourseName->setText(value);
}

QString TfmInputCurrencySourseIncome::SourceCountry() const
{
    return meGos->text();
}

void TfmInputCurrencySourseIncome::SetSourceCountry(const QString& value)
{
    const PageLoadingScope presetting;
    meGos->setText(value);
}

QString TfmInputCurrencySourseIncome::CreditCountry() const
{
    return meGos2->text();
}

void TfmInputCurrencySourseIncome::SetCreditCountry(const QString& value)
{
    const PageLoadingScope presetting;
    meGos2->setText(value);
}

bool TfmInputCurrencySourseIncome::FixedProfit() const
{
    return chbKIK->isChecked();
}

void TfmInputCurrencySourseIncome::SetFixedProfit(bool value)
{
    // Only the user's click fills in or clears the source: a preset must not wipe the name and
    // countries the caller has set or is about to set.
    chbKIK->setChecked(value);
    // The lock follows the preset, so a preset fixed profit leaves the name and buttons disabled
    // over whatever texts the caller sets.
    lockForFixedProfit(value);
}

// Connected to clicked, which setChecked does not emit, so SetFixedProfit never reaches here and
// only a click by the user overwrites or empties the fields.
void TfmInputCurrencySourseIncome::fixedProfitClicked(bool checked)
{
    if (checked) {
        meSourseName->setText(FixedProfitSource);
        meGos->setText(RussiaCode);
        meGos2->setText(RussiaCode);
    } else {
        // Unticking empties all three fields and does not bring back what stood before the tick.
        meSourseName->setText(QString());
        meGos->setText(QString());
        meGos2->setText(QString());
    }
    lockForFixedProfit(checked);
}

void TfmInputCurrencySourseIncome::lockForFixedProfit(bool locked)
{
    // The buttons need both an unlocked dialog and a picker; the country edits stay disabled in
    // every case.
    const bool canPick = !locked && countryPicker() != nullptr;
    meSourseName->setEnabled(!locked);
    Button1->setEnabled(canPick);
    Button2->setEnabled(canPick);
}

// The picker opens with the edit's current code already selected and with the mode given; only a
// Chosen result writes back, trimmed, and only when the code differs from the one shown, so
// choosing the same country again changes nothing.
void TfmInputCurrencySourseIncome::chooseCountry(TMaskedEdit* edit, std::uint16_t mode)
{
    TfmGrazhd* picker = countryPicker();
    if (!picker)
        return;
    picker->SelectByCode(edit->text());
    picker->SetMode(mode);
    if (picker->exec() != TfmGrazhd::Chosen)
        return;
    const QString code = picker->FCode().trimmed();
    // The edit tells the declaration's window of the change itself.
    if (code != edit->text())
        edit->setText(code);
}

// The rules run on the name as typed and on the trimmed country codes, and each failure is
// reported in the order the rules return it. A run result other than SourceValid is passed on as
// the element to fix. Otherwise failures that were reported but not sent back for fixing give
// SourceSkipped, and no failure at all gives SourceValid.
TfmInputCurrencySourseIncome::SourceCheckResult TfmInputCurrencySourseIncome::CheckSource()
{
    CheckRun run(this, QStringLiteral("Источник дохода"));
    run.dialog().Button3->setEnabled(false);
    bool failed = false;
    const auto rule = [&](const QString& message, SourceCheckResult toFix) {
        // Once the run is over, later failures are neither reported nor counted in failed.
        if (run.isOver())
            return;
        failed = true;
        run.report(message, toFix);
    };
    // A name or a code the dialog shows as a file holds it is judged as one the user enters.
    for (const CurrencyIncomeRule failed : failedSourceRules(meSourseName->text(), meGos->text().trimmed().toStdString(),
                                                             meGos2->text().trimmed().toStdString())) {
        switch (failed) {
        case CurrencyIncomeRule::SourceNameMissing:
            rule(QStringLiteral("Не указан источник выплаты дохода"), FixSourceName);
            break;
        case CurrencyIncomeRule::SourceNameRefused:
            rule(QStringLiteral("Наименование источника выплаты указывается одной строкой, ")
                     + atMostCharacters(FieldLimits::ForeignSourceName),
                 FixSourceName);
            break;
        case CurrencyIncomeRule::SourceCountryMissing:
            rule(QStringLiteral("Не выбран код страны источника выплаты"), FixSourceCountry);
            break;
        case CurrencyIncomeRule::SourceCountryNone:
            rule(QStringLiteral("Код 999 допускается только для страны зачисления, укажите другой код"),
                 FixSourceCountry);
            break;
        case CurrencyIncomeRule::CreditCountryMissing:
            rule(QStringLiteral("Не выбран код страны зачисления выплаты"), FixCreditCountry);
            break;
        // Any other rule produces no message here.
        default:
            break;
        }
    }
    if (run.result() != SourceValid)
        return SourceCheckResult(run.result());
    return failed ? SourceSkipped : SourceValid;
}

void TfmInputCurrencySourseIncome::confirm()
{
    // A country to fix gets the focus on its picker button, and the picker opens at once; a name
    // to fix only takes the focus. SourceSkipped leaves the dialog open with nothing moved.
    switch (CheckSource()) {
    case SourceValid:
        done(Confirmed);
        break;
    case FixSourceCountry:
        Button1->setFocus();
        Button1->click();
        break;
    case FixSourceName:
        meSourseName->setFocus();
        break;
    case FixCreditCountry:
        Button2->setFocus();
        Button2->click();
        break;
    case SourceSkipped:
        break;
    }
}
