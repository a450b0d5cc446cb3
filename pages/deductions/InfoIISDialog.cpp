/*
 * Edits one investment account in a dialog. setAccount fills the fields from a stored account and
 * remembers what they showed. storeAccount writes each field back through that memory and falls
 * back to the held account for the rest. checkItem runs three checks in turn: the typed dates, the
 * participant's requisites, then the sum, contract number and date bounds. It returns the first
 * nonzero code, which FocusError turns into a focused control, and meSumChange holds a typed sum
 * to InvestmentAccountLimit.
 */
#include "pages/deductions/InfoIISDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "computation/DeductionFieldRules.h"
#include "pages/deductions/ShownFields.h"
#include "computation/TaxYearFigures.h"
#include "controls/CheckRun.h"
#include "controls/DateFieldCheck.h"
#include "controls/DisplayFormat.h"
#include "controls/DeclModified.h"
#include "controls/DtpPanel.h"
#include "controls/MaskedEdit.h"
#include "controls/PaymentSourceCheck.h"
#include "model/DayDate.h"
#include "model/InvDeduct.h"
#include "controls/PageWidgets.h"

namespace {

constexpr QSize ClientSize(688, 275);
constexpr int ShortEditWidth = 150;

// Passed as the section to every check run in this dialog; it repeats the dialog's title.
const QString CheckSection = QStringLiteral("Сведения об индивидуальных инвестиционных счетах");

// Each date field accepts the first day of FirstDateYear up to the last day of the tax year and
// starts on the tax year's first day; encodeDate's results are dereferenced unchecked, so these
// bounds must be valid dates.
TDtpPanel* createDateField(QWidget* parent, const char* name)
{
    auto* field = new TDtpPanel(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinDate(*encodeDate(FirstDateYear, 1, 1));
    field->setMaxDate(*encodeDate(TaxYear, 12, 31));
    field->setDateTime(*encodeDate(TaxYear, 1, 1));
    field->setFixedWidth(ShortEditWidth);
    return field;
}

} // namespace

TfmInputInfoIIS::TfmInputInfoIIS(QWidget* owner)
    : TItemDialog(owner, QStringLiteral("TfmInputInfoIIS"),
                  QStringLiteral("Сведения об индивидуальных инвестиционных счетах"), ClientSize),
      lbSourseName(createLabel(this, "lbSourseName", QStringLiteral("Наименование участника рынка ценных бумаг"))),
      meSourseName(createEdit(this, "meSourseName", edtNone, 1000)),
      lbINN(createLabel(this, "lbINN", QStringLiteral("ИНН"))),
      meINN(createEdit(this, "meINN", edtDigital, 10)),
      lbKPP(createLabel(this, "lbKPP", QStringLiteral("КПП"))),
      meKPP(createEdit(this, "meKPP", edtDigital, 9)),
      lbNumDog(createLabel(this, "lbNumDog", QStringLiteral("Номер договора"))),
      meNomDog(createEdit(this, "meNomDog", edtNone, 20)),
      lbDataDog(createLabel(this, "lbDataDog", QStringLiteral("Дата договора"))),
      dtpDataDog(createDateField(this, "dtpDataDog")),
      lbSum(createLabel(this, "lbSum", QStringLiteral("Внесенные средства"))),
      meSum(createMoneyEdit(this, "meSum", ShortEditWidth)),
      lbDataOpen(createLabel(this, "lbDataOpen", QStringLiteral("Дата открытия ИИС"))),
      dtpDataOpen(createDateField(this, "dtpDataOpen")),
      cbPriznakUpr(
          createCheckBox(this, "cbPriznakUpr", QStringLiteral("Признак предоставления вычета в упрощенном порядке")))
{
    QHBoxLayout* buttons = createButtons();
    // Together with the money edit and the date fields, which are made at ShortEditWidth, these
    // give the fields in columns 1 and 4 one width.
    for (TMaskedEdit* edit : {meINN, meKPP, meNomDog})
        edit->setFixedWidth(ShortEditWidth);

    auto* fields = new QGridLayout;
    // Column 2 is the only stretching one, an empty gap that pushes the KPP, contract-date and
    // opening-date pairs to the right edge.
    fields->setColumnStretch(2, 1);
    fields->setHorizontalSpacing(12);
    fields->addWidget(lbSourseName, 0, 0, 1, 5);
    fields->addWidget(meSourseName, 1, 0, 1, 5);
    fields->addWidget(lbINN, 2, 0);
    fields->addWidget(meINN, 2, 1);
    fields->addWidget(lbKPP, 2, 3);
    fields->addWidget(meKPP, 2, 4);
    fields->addWidget(lbNumDog, 3, 0);
    fields->addWidget(meNomDog, 3, 1);
    fields->addWidget(lbDataDog, 3, 3);
    fields->addWidget(dtpDataDog, 3, 4);
    fields->addWidget(lbSum, 4, 0);
    fields->addWidget(meSum, 4, 1);
    fields->addWidget(lbDataOpen, 4, 3);
    fields->addWidget(dtpDataOpen, 4, 4);
    fields->addWidget(cbPriznakUpr, 5, 0, 1, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    // Only what the user types is held to the limit: a stored sum beyond it is shown as it is, and
    // the page's check names it.
    connect(meSum, &QLineEdit::textEdited, this, &TfmInputInfoIIS::meSumChange);
    meSourseName->setFocus();
}

void TfmInputInfoIIS::setAccount(const bmTInfoIIS& account)
{
    // Showing the stored account is no edit of the declaration.
    const PageLoadingScope filling;
    meSourseName->setText(QString::fromStdString(account.ParticipantName));
    meINN->setText(QString::fromStdString(account.ParticipantINN));
    meKPP->setText(QString::fromStdString(account.ParticipantKPP));
    meNomDog->setText(QString::fromStdString(account.ContractNumber));
    dtpDataDog->setDateTime(account.ContractDate);
    dtpDataOpen->setDateTime(account.OpenDate);
    meSum->setCurrencyValue(account.PaidIn);
    cbPriznakUpr->setChecked(account.SimplifiedSign != 0);
    // held_ is set after the fields are filled, and remember runs last, so it records the values
    // as the controls hold them after setting.
    held_ = account;
    shown_->remember({meSourseName, meINN, meKPP, meNomDog, dtpDataDog, dtpDataOpen, meSum, cbPriznakUpr});
}

void TfmInputInfoIIS::storeAccount(bmTInfoIIS& account)
{
    // A new account takes every field; a stored one what the user changed, the rest as held.
    const bmTInfoIIS held = held_.value_or(account);
    account.ParticipantName = shown_->pick(meSourseName, meSourseName->text().toStdString(), held.ParticipantName);
    account.ParticipantINN = shown_->pick(meINN, meINN->text().toStdString(), held.ParticipantINN);
    account.ParticipantKPP = shown_->pick(meKPP, meKPP->text().toStdString(), held.ParticipantKPP);
    account.ContractNumber = shown_->pick(meNomDog, meNomDog->text().toStdString(), held.ContractNumber);
    account.ContractDate = shown_->pick(dtpDataDog, dtpDataDog->dateTime(), held.ContractDate);
    account.OpenDate = shown_->pick(dtpDataOpen, dtpDataOpen->dateTime(), held.OpenDate);
    account.PaidIn = shown_->pick(meSum, meSum->currencyValue(), held.PaidIn);
    account.SimplifiedSign =
        shown_->pick(cbPriznakUpr, std::uint8_t(cbPriznakUpr->isChecked() ? 1 : 0), held.SimplifiedSign);
}

std::uint16_t TfmInputInfoIIS::checkItem()
{
    // Dates as typed are checked first and end the check with their code, so no later check runs
    // on a date that failed.
    const std::uint16_t date = checkTypedDates(this, CheckSection,
                                               {{ContractDateElement, dtpDataDog, lbDataDog->text()},
                                                {OpenDateElement, dtpDataOpen, lbDataOpen->text()}});
    if (date != 0)
        return date;
    const std::uint16_t code = CheckPaymentSourceShort(this, CheckSection, meSourseName->text(), meINN->text(),
                                                       meKPP->text(), QString(), false);
    // Example: if the dates pass and the requisites fail with code c, c is returned and
    // CheckIISData does not run; if the requisites pass, CheckIISData's result is returned.
    return code != 0 ? code : CheckIISData();
}

std::uint16_t TfmInputInfoIIS::CheckIISData()
{
    CheckRun run(this, CheckSection);
    forbidSkipping(run);
    // An empty sum is shown as the 0 it stands for.
    meSum->setCurrencyValue(meSum->currencyValue());
    // The contract number is asked for only when a sum is given: with both empty, only the missing
    // sum is reported.
    if (meSum->currencyValue() == Currency())
        run.report(QStringLiteral("Не указана сумма внесенных денежных средств"), SumElement);
    else if (meNomDog->text().trimmed().isEmpty())
        run.report(QStringLiteral("Не указан номер договора"), NumberElement);
    // Date bounds are reported in the same run, after the sum or the number.
    reportDatesOutsideBounds(run, {{ContractDateElement, dtpDataDog, lbDataDog->text()},
                                   {OpenDateElement, dtpDataOpen, lbDataOpen->text()}});
    return run.result();
}

void TfmInputInfoIIS::FocusError(std::uint16_t code)
{
    // Only these seven codes move the focus; the simplified-order checkbox has no element.
    focusElement(code, {{NameElement, meSourseName},
                        {InnElement, meINN},
                        {KppElement, meKPP},
                        {NumberElement, meNomDog},
                        {SumElement, meSum},
                        {ContractDateElement, dtpDataDog},
                        {OpenDateElement, dtpDataOpen}});
}

void TfmInputInfoIIS::meSumChange()
{
    const QString limitText = moneyText(InvestmentAccountLimit);
    // The comparison with limitText keeps setText from running again once the limit is shown. Any
    // other text worth at least the limit, e.g. the limit typed without its formatting, is
    // replaced by moneyText(InvestmentAccountLimit). An empty edit is left empty.
    if (!meSum->text().isEmpty() && meSum->text() != limitText && meSum->currencyValue() >= InvestmentAccountLimit)
        meSum->setText(limitText);
}
