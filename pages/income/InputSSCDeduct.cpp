#include "pages/income/InputSSCDeduct.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CheckRun.h"
#include "controls/DeclModified.h"
#include "controls/FieldRefusal.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "pages/income/EmployerDeductionRules.h"
#include "pages/income/IncomeDict.h"
#include "pages/income/InputDeductCode.h"

namespace {

constexpr int SumWidth = 130;
// Wide enough for the title bar to show the whole title.
constexpr int MinimumWidth = 480;

// Whether an employer may have granted a deduction under `code`.
bool isEmployerDeduction(std::int32_t code)
{
    return code != 0 && IncomeDict::builtIn().employerDeductions().deduction(QString::number(code));
}

} // namespace

TfmInputSSCDeduct::TfmInputSSCDeduct(QWidget* owner)
    : TConfirmDialog(owner, QStringLiteral("TfmInputSSCDeduct"),
                     QStringLiteral("Вычеты, указанные в разделе 3 справки 2-НДФЛ")),
      lbSubtractCod(createLabel(this, "lbSubtractCod", QStringLiteral("Код вычета"))),
      pnlSubtractCod(createLabel(this, "pnlSubtractCod", QString())),
      bnSubtractCod(createChooserButton(this, "bnSubtractCod", QStringLiteral("Выбрать код из справочника"))),
      lbSubtractSum(createLabel(this, "lbSubtractSum", QStringLiteral("Сумма вычета"))),
      meSubtractSum(createMoneyEdit(this, "meSubtractSum", SumWidth))
{
    QHBoxLayout* buttons = createButtons();
    bnOk->setObjectName(QStringLiteral("bnYes"));

    pnlSubtractCod->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlSubtractCod->setFixedWidth(SumWidth - bnSubtractCod->width() - 2);
    pnlSubtractCod->setMinimumHeight(meSubtractSum->sizeHint().height());
    pnlSubtractCod->setIndent(4);

    auto* code = new QHBoxLayout;
    code->setSpacing(2);
    code->addWidget(pnlSubtractCod);
    code->addWidget(bnSubtractCod);
    code->addStretch();

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setColumnStretch(1, 1);
    fields->addWidget(lbSubtractCod, 0, 0);
    fields->addLayout(code, 0, 1);
    fields->addWidget(lbSubtractSum, 1, 0);
    fields->addWidget(meSubtractSum, 1, 1, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addLayout(fields);
    // Room below the sum for the two lines its field says of a refused key (why, and that not all
    // typed was taken), clear of the buttons.
    layout->addSpacing(FieldRefusal::messageHeight(2));
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumSize(QSize(MinimumWidth, 0).expandedTo(layout->totalMinimumSize()));
    resize(minimumSize());

    clearCode();
    connect(bnSubtractCod, &QPushButton::clicked, this, &TfmInputSSCDeduct::bnSubtractCodClick);
    bnSubtractCod->setFocus();
}

TfmInputSSCDeduct::TfmInputSSCDeduct(QWidget* owner, Currency sum, std::int32_t code) : TfmInputSSCDeduct(owner)
{
    if (!isEmployerDeduction(code))
        return;
    // Showing what is stored is no edit of the user's.
    const PageLoadingScope showing;
    showCode(code);
    // The stored sum as it is, one beyond the bound too: "Да" then names the bound.
    meSubtractSum->setCurrencyValue(sum);
    meSubtractSum->setFocus();
}

std::int32_t TfmInputSSCDeduct::GetCode() const
{
    return pnlSubtractCod->text().toInt();
}

Currency TfmInputSSCDeduct::GetSum() const
{
    return meSubtractSum->currencyValue();
}

void TfmInputSSCDeduct::showCode(std::int32_t code)
{
    pnlSubtractCod->setText(QString::number(code));
    meSubtractSum->setEnabled(true);
}

void TfmInputSSCDeduct::clearCode()
{
    pnlSubtractCod->clear();
    meSubtractSum->setText(QString());
    meSubtractSum->setEnabled(false);
}

void TfmInputSSCDeduct::chooseCode(std::int32_t code)
{
    if (!isEmployerDeduction(code))
        return;
    if (code != GetCode())
        meSubtractSum->setText(QString());
    showCode(code);
    meSubtractSum->setFocus();
}

void TfmInputSSCDeduct::confirm()
{
    if (const QString refusal = employerDeductionSumRefusal(GetCode(), GetSum()); !refusal.isEmpty()) {
        CheckRun run(this, QStringLiteral("Доходы в РФ"));
        // Only "Исправить": the sum is not taken as it stands.
        run.dialog().Button2->setEnabled(false);
        run.dialog().Button3->setEnabled(false);
        run.report(refusal, 1);
        meSubtractSum->setFocus();
        meSubtractSum->selectAll();
        return;
    }
    done(Confirmed);
}

void TfmInputSSCDeduct::bnSubtractCodClick()
{
    TfmInputDeductCode picker(this, IncomeDict::builtIn().employerDeductions(), pnlSubtractCod->text(), true);
    if (picker.exec() == TfmInputDeductCode::Chosen)
        chooseCode(picker.FCode().toInt());
}
