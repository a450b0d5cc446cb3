/*
 * Dialog for one pension or insurance contract. The constructor builds the kind buttons and the
 * requisite fields. setContract fills them from a stored contract and remembers what they showed,
 * and storeContract writes back only what the user changed, keeping the rest as held. checkItem
 * judges the typed date, then the kind, then, for kinds 1 to 3, the requisites and the number;
 * FocusError maps its element codes to controls.
 */
#include "pages/deductions/SoursePensDialog.h"

#include <initializer_list>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "computation/DeductionFieldRules.h"
#include "pages/deductions/ShownFields.h"
#include "computation/TaxYearFigures.h"
#include "controls/CheckRun.h"
#include "controls/DateFieldCheck.h"
#include "controls/DeclModified.h"
#include "controls/DtpPanel.h"
#include "controls/MaskedEdit.h"
#include "controls/PaymentSourceCheck.h"
#include "model/DayDate.h"
#include "model/SocialDeduct.h"
#include "controls/PageWidgets.h"

namespace {

constexpr QSize ClientSize(542, 383);
constexpr int ShortEditWidth = 150;
constexpr int FundedPensionKind = 4;

// The heading under which every check of this dialog reports.
const QString CheckSection = QStringLiteral("Пенсионные договоры");
// Contracts need no OKTMO; a text that always passes keeps the requisites check from asking.
const QString AnyOktmo = QStringLiteral("12345678901");

} // namespace

// Members are built in their declaration order, so gbVid exists before the radio buttons that are
// parented to it.
TfmInputSoursePens::TfmInputSoursePens(QWidget* owner)
    : TItemDialog(owner, QStringLiteral("TfmInputSoursePens"), QStringLiteral("Вид и данные договора"), ClientSize),
      gbVid(createGroupBox(this, "gbVid", QStringLiteral("Вид договора"))),
      rbSelf1(createRadio(gbVid, "rbSelf1", QStringLiteral("Договор негосударственного пенсионного обеспечения"))),
      rbSelf2(createRadio(gbVid, "rbSelf2", QStringLiteral("Договор добровольного пенсионного страхования"))),
      rbSelf3(createRadio(gbVid, "rbSelf3", QStringLiteral("Договор добровольного страхования жизни"))),
      rbSelf4(createRadio(gbVid, "rbSelf4",
                          QStringLiteral("Дополнительные страховые взносы на накопительную пенсию"))),
      lbSourseName(createLabel(this, "lbSourseName", QStringLiteral("Наименование организации или фонда"))),
      meSourseName(createEdit(this, "meSourseName", edtNone, 1000)),
      lbINN(createLabel(this, "lbINN", QStringLiteral("ИНН"))),
      meINN(createEdit(this, "meINN", edtDigital, 10)),
      lbKPP(createLabel(this, "lbKPP", QStringLiteral("КПП"))),
      meKPP(createEdit(this, "meKPP", edtDigital, 9)),
      lbNomDog(createLabel(this, "lbNomDog", QStringLiteral("Номер договора"))),
      meNomDog(createEdit(this, "meNomDog", edtNone, 40)),
      lbDatDog(createLabel(this, "lbDatDog", QStringLiteral("Дата договора"))),
      dtpDatDog(new TDtpPanel(this)),
      lbSumVZ(createLabel(this, "lbSumVZ", QStringLiteral("Сумма взноса"))),
      meVZSum(createMoneyEdit(this, "meVZSum", ShortEditWidth))
{
    QHBoxLayout* buttons = createButtons();

    // A new contract starts as kind 1. The toggled handlers are connected later, so this fires
    // none, and the contract fields start enabled as created.
    rbSelf1->setChecked(true);
    auto* kinds = new QVBoxLayout(gbVid);
    for (QRadioButton* button : {rbSelf1, rbSelf2, rbSelf3, rbSelf4})
        kinds->addWidget(button);

    dtpDatDog->setObjectName(QStringLiteral("dtpDatDog"));
    // Contract dates run from 1 January of FirstContractDateYear to 31 December of TaxYear. A new
    // contract shows 1 January of TaxYear.
    dtpDatDog->setMinDate(*encodeDate(FirstContractDateYear, 1, 1));
    dtpDatDog->setMaxDate(*encodeDate(TaxYear, 12, 31));
    dtpDatDog->setDateTime(*encodeDate(TaxYear, 1, 1));
    dtpDatDog->setFixedWidth(ShortEditWidth);
    for (TMaskedEdit* edit : {meINN, meKPP})
        edit->setFixedWidth(ShortEditWidth);

    auto* fields = new QGridLayout;
    // Column 3 stretches, so the fixed-width edits in column 1 keep their width while the name and
    // the number, which span to column 3, take the rest.
    fields->setColumnStretch(3, 1);
    fields->addWidget(lbSourseName, 0, 0, 1, 4);
    fields->addWidget(meSourseName, 1, 0, 1, 4);
    fields->addWidget(lbINN, 2, 0);
    fields->addWidget(meINN, 2, 1);
    fields->addWidget(lbKPP, 3, 0);
    fields->addWidget(meKPP, 3, 1);
    fields->addWidget(lbNomDog, 4, 0);
    fields->addWidget(meNomDog, 4, 1, 1, 3);
    fields->addWidget(lbDatDog, 5, 0);
    fields->addWidget(dtpDatDog, 5, 1);
    fields->addWidget(lbSumVZ, 6, 0);
    fields->addWidget(meVZSum, 6, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbVid);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    // toggled fires both for the button losing the check and for the one gaining it. Only the
    // gaining one acts: moving from kind 4 to kind 2 ignores rbSelf4's off and enables the fields
    // on rbSelf2's on.
    for (QRadioButton* button : {rbSelf1, rbSelf2, rbSelf3})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetContractFieldsEnabled(true);
        });
    connect(rbSelf4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetContractFieldsEnabled(false);
    });
    meSourseName->setFocus();
}

int TfmInputSoursePens::kind() const
{
    const QRadioButton* buttons[] = {rbSelf1, rbSelf2, rbSelf3, rbSelf4};
    // Returns the first checked button's position. It gives 0 only when setKind has cleared them
    // all.
    for (int i = 0; i < 4; ++i) {
        if (buttons[i]->isChecked())
            return i + 1;
    }
    return 0;
}

void TfmInputSoursePens::setKind(int kind)
{
    QRadioButton* buttons[] = {rbSelf1, rbSelf2, rbSelf3, rbSelf4};
    // Kind 3, for example, checks buttons[2], which is rbSelf3.
    if (kind >= 1 && kind <= 4) {
        buttons[kind - 1]->setChecked(true);
        return;
    }
    // A kind no button stands for shows none chosen, for the user to choose one.
    for (QRadioButton* button : buttons) {
        // An auto-exclusive radio button cannot be unchecked while it is exclusive, so exclusivity
        // is lifted around clearing it. The toggled(false) this emits is ignored, so the contract
        // fields keep their state.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TfmInputSoursePens::setContract(const mTPens& contract)
{
    // Showing the stored contract is no edit of the declaration.
    const PageLoadingScope filling;
    meSourseName->setText(QString::fromStdString(contract.OrgName));
    meINN->setText(QString::fromStdString(contract.OrgINN));
    meKPP->setText(QString::fromStdString(contract.OrgKPP));
    meNomDog->setText(QString::fromStdString(contract.ContractNumber));
    dtpDatDog->setDateTime(contract.ContractDate);
    // The kind is set after the requisites. For kind 4 the fields are then switched off with their
    // texts still shown.
    setKind(contract.ContractKind);
    meVZSum->setCurrencyValue(contract.Sum);
    held_ = contract;
    // The snapshot is taken after filling, so it holds the stored values. All four buttons are
    // remembered, so a click on any of them marks the kind as changed.
    shown_->remember({meSourseName, meINN, meKPP, meNomDog, dtpDatDog, rbSelf1, rbSelf2, rbSelf3, rbSelf4, meVZSum});
}

void TfmInputSoursePens::storeContract(mTPens& contract)
{
    // A new contract takes every field; a stored one what the user changed, the rest as held:
    // a kind no button stands for stays until the user chooses one.
    const mTPens held = held_.value_or(contract);
    contract.OrgName = shown_->pick(meSourseName, meSourseName->text().toStdString(), held.OrgName);
    contract.OrgINN = shown_->pick(meINN, meINN->text().toStdString(), held.OrgINN);
    contract.OrgKPP = shown_->pick(meKPP, meKPP->text().toStdString(), held.OrgKPP);
    contract.ContractNumber = shown_->pick(meNomDog, meNomDog->text().toStdString(), held.ContractNumber);
    // The kind is judged from the four buttons together. A stored kind no button stands for, such
    // as 9, shows none checked and is kept unless one of them is clicked.
    contract.ContractKind = shown_->anyChanged({rbSelf1, rbSelf2, rbSelf3, rbSelf4}) ? kind() : held.ContractKind;
    contract.ContractDate = shown_->pick(dtpDatDog, dtpDatDog->dateTime(), held.ContractDate);
    contract.Sum = shown_->pick(meVZSum, meVZSum->currencyValue(), held.Sum);
}

std::uint16_t TfmInputSoursePens::checkItem()
{
    const std::uint16_t date =
        checkTypedDates(this, CheckSection, {{ContractDateElement, dtpDatDog, lbDatDog->text()}});
    // A failed date check ends the check before the kind is looked at.
    if (date != 0)
        return date;
    if (kind() == 0) {
        CheckRun run(this, CheckSection);
        forbidSkipping(run);
        run.report(QStringLiteral("Не выбран вид договора"), KindElement);
        return run.result();
    }
    // Kind 4 passes here, with no requisites or number asked for.
    if (kind() == FundedPensionKind)
        return 0;
    const std::uint16_t code = CheckPaymentSourceShort(this, CheckSection, meSourseName->text(), meINN->text(),
                                                       meKPP->text(), AnyOktmo, true);
    // A requisite failure is returned first. The number is required only after the requisites
    // pass, and a number of blanks alone counts as empty because of trimmed().
    if (code != 0 || !meNomDog->text().trimmed().isEmpty())
        return code;
    CheckRun run(this, CheckSection);
    forbidSkipping(run);
    run.report(QStringLiteral("Введите номер договора"), NumberElement);
    return run.result();
}

void TfmInputSoursePens::FocusError(std::uint16_t code)
{
    // KindElement focuses rbSelf1, the first of the kind buttons.
    focusElement(code, {{NameElement, meSourseName},
                        {InnElement, meINN},
                        {KppElement, meKPP},
                        {NumberElement, meNomDog},
                        {SumElement, meVZSum},
                        {ContractDateElement, dtpDatDog},
                        {KindElement, rbSelf1}});
}

void TfmInputSoursePens::SetContractFieldsEnabled(bool enabled)
{
    // The labels follow their fields. The kind buttons and the sum stay enabled, since every kind
    // has a sum.
    for (QWidget* field : std::initializer_list<QWidget*>{lbSourseName, meSourseName, lbINN, meINN, lbKPP, meKPP,
                                                          lbNomDog, meNomDog, lbDatDog, dtpDatDog})
        field->setEnabled(enabled);
}
