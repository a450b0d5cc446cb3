/*
 * Page for business income: a list of activities, quarterly income and expense fields for the
 * activity that is open, and fields that hold for the whole declaration. FOpenIndex names the
 * activity whose figures the quarter fields hold. storeActivity writes them back before another
 * activity is opened, when one is deleted, or in SaveData, and showActivity fills them from the
 * record. FFilling stops the change handlers from deriving figures while fields are filled by
 * code, and FDeleting stops selection changes from storing during a deletion. Under the expense
 * norm each quarter's expense and the total expense follow from income; with documented expenses
 * the total is the sum of the quarters. CheckData reports failures through CheckRun, and
 * FocusError takes the element it returned to the field to put right.
 */
#include "pages/income/BusinessNew.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "computation/BusinessIncome.h"
#include "computation/KindTaxation.h"
#include "computation/Residency.h"
#include "computation/TaxYearFigures.h"
#include "controls/CheckRun.h"
#include "controls/CheckedFigure.h"
#include "controls/ChildSignals.h"
#include "controls/DeclModified.h"
#include "controls/DeletionQuestion.h"
#include "controls/DisplayFormat.h"
#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "controls/SideBySideLayout.h"
#include "controls/VisualTabOrder.h"
#include "export/FieldLimits.h"
#include "model/DayDate.h"
#include "pages/income/InputBusinessIncome.h"

namespace {

// Narrow enough for the page to fit a small window; the column fills a wider list.
constexpr int ListColumnWidth = 300;
// This count sets the list's fixed height in layOutControls; more activities than this scroll.
constexpr int ListRowsShown = 4;
// Tax paid goes into the declaration in whole roubles, each field with the digits it has there.
constexpr int AdvanceDigits = BusinessAmounts[0].digits;
constexpr int CorrectedTaxDigits = BusinessAmounts[2].digits;
constexpr int PatentDigits = BusinessAmounts[3].digits;
constexpr int TradeFeeDigits = BusinessAmounts[4].digits;
// The OKTMO field takes as many digits as the exchange file's facet allows.
constexpr int OktmoDigits = FieldFacetOf("ДоходИстРФ", "ОКТМО").maxLength;
constexpr int YearDigits = 4;
// The farm years the arrows step through, and the year they start from in an empty field; a year
// outside them may still be typed.
constexpr int FirstSteppedFarmYear = 1997;
// The up arrow never steps past the tax year itself.
constexpr int LastSteppedFarmYear = TaxYear;
constexpr int DefaultFarmYear = 2018;
// The foundation date stored when no year is typed.
constexpr int FarmYearWhenEmpty = 2000;
constexpr int UpDownWidth = 16;

// The first OktmoQuarters names also label the OKTMO fields.
const char* const QuarterNames[4] = {"I", "II", "III", "IV"};
const QString SectionTitle = QStringLiteral("Доходы от предпринимательской деятельности");

// A year or a code: digits only.
TMaskedEdit* createDigits(QWidget* parent, const char* name, int digits)
{
    // The edit is made one character wider than its digits, for example five for a four-digit
    // year.
    TMaskedEdit* edit = createEdit(parent, name, edtDigital, digits);
    edit->setFixedWidth(fieldWidth(edit, digits + 1));
    return edit;
}

// Plain addition of the edits' values. SumIncome and SumExpenses pass it to checkedFigure instead
// of showing the result directly.
Currency sumOf(std::initializer_list<const TMaskedEdit*> edits)
{
    Currency sum;
    for (const TMaskedEdit* edit : edits)
        sum += edit->currencyValue();
    return sum;
}

} // namespace

// The controls are created, laid out and connected before anything is loaded, and everything is
// loaded with FFilling set, so filling the fields derives no figures.
TfrBusinessNew::TfrBusinessNew(QWidget* owner, DeclarationSlot& declaration) : TThinkingFrame(owner, declaration)
{
    setObjectName(QStringLiteral("TfrBusinessNew"));
    createControls();
    layOutControls();
    connectHandlers();

    const LoadingScope loading(*this);
    const PageLoadingScope pageLoading;
    const QScopedValueRollback<bool> filling(FFilling, true);
    // One row per activity in declaration order, so a list row and an activity share one index
    // everywhere on the page.
    for (int i = 0; i < activityCount(); ++i)
        new QTreeWidgetItem(lvSourseIncomeInfo, {activityCaption(activity(i).ActivityKind)});
    showDeclarationFields();
    // The declaration-wide fields open only when at least one activity exists.
    SetDetailEnabled(activityCount() > 0);
    // The values shown now are recorded, so SaveData writes back only the fields whose text the
    // user changed.
    FShown.take({meActualPrepayment, meCorIncome, meCorExpense, meTradeTax, mePatentPayment, meOKTMO[0], meOKTMO[1],
                 meOKTMO[2], meBeginninFH});
    // No row is selected yet and FOpenIndex marks none open, so delete and edit start disabled.
    updateListButtons();
}

TfrBusinessNew::~TfrBusinessNew()
{
    disconnectChildSignals(*this);
}

mTBusinessNew& TfrBusinessNew::activity(int index) const
{
    return *Declaration->GetBusiness(std::size_t(index));
}

int TfrBusinessNew::activityCount() const
{
    return int(Declaration->BusinessCount());
}

void TfrBusinessNew::createControls()
{
    // The width is a starting width; the column fills a wider list.
    lvSourseIncomeInfo = createItemList(this, QStringLiteral("lvSourseIncomeInfo"),
                                        QStringLiteral("Виды деятельности"), ListColumnWidth);
    lvSourseIncomeInfo->setToolTip(QStringLiteral("Список видов деятельности"));
    fbAddSourseIncome = createItemButton(this, QStringLiteral("fbAddSourseIncome"), ItemAction::Add,
                                         QStringLiteral("Добавить вид деятельности"));
    fbDeleteSourseIncome = createItemButton(this, QStringLiteral("fbDeleteSourseIncome"), ItemAction::Delete,
                                            QStringLiteral("Удалить вид деятельности"));
    fbEditSourseIncome = createItemButton(this, QStringLiteral("fbEditSourseIncome"), ItemAction::Edit,
                                          QStringLiteral("Редактировать вид деятельности"));

    gbQuarters = createGroupBox(this, "gbQuarters", QStringLiteral("Доходы и расходы по кварталам"));
    for (int q = 0; q < 4; ++q) {
        const QString quarter = QString::fromLatin1(QuarterNames[q]);
        const QByteArray number = QByteArray::number(q + 1);
        lbDohKv[q] = createLabel(gbQuarters, ("lbDohKv" + number).constData(),
                                 QStringLiteral("Доходы за ") + quarter + QStringLiteral(" квартал"));
        meDohKv[q] = createMoneyEdit(gbQuarters, ("meDohKv" + number).constData());
        lbRashKv[q] = createLabel(gbQuarters, ("lbRashKv" + number).constData(),
                                  QStringLiteral("Расходы за ") + quarter + QStringLiteral(" квартал"));
        // The third expense field is named "meRashkv3" with a lowercase k, and the other three
        // "meRashKvN". Fields are found by object name, for example when FocusError moves focus to
        // a refused amount, so these names must match as they stand.
        meRashKv[q] = createMoneyEdit(gbQuarters, (q == 2 ? QByteArray("meRashkv3") : "meRashKv" + number).constData());
    }
    lbSumDoh = createLabel(gbQuarters, "lbSumDoh", QStringLiteral("Итого доходов"));
    meSumDoh = createMoneyEdit(gbQuarters, "meSumDoh");
    lbSumRash = createLabel(gbQuarters, "lbSumRash", QStringLiteral("Итого расходов"));
    meSumRash = createMoneyEdit(gbQuarters, "meSumRash");
    lbExpensesNote = createLabel(gbQuarters, "lbExpensesNote",
                                 QStringLiteral("Нерезидент платит налог со всего дохода: расходы налог не уменьшают."));
    lbExpensesNote->setWordWrap(true);
    lbExpensesNote->setTextFormat(Qt::PlainText);
    // The note shows only when the business income kind takes no deductions for the declaration's
    // residency.
    lbExpensesNote->setVisible(!KindTakesDeductions(BusinessIncomeKind, IsResidentDeclaration(*Declaration)));

    chbIsConfirmedExpensies = createCheckBox(gbQuarters, "chbIsConfirmedExpensies",
                                             QStringLiteral("Имеются документально подтв. расходы"));
    lbMat = createLabel(gbQuarters, "lbMat", QStringLiteral("Мат. расходы"));
    meMat = createMoneyEdit(gbQuarters, "meMat");
    lbAm = createLabel(gbQuarters, "lbAm", QStringLiteral("Амортизац. начисл."));
    meAm = createMoneyEdit(gbQuarters, "meAm");
    lbTrud = createLabel(gbQuarters, "lbTrud", QStringLiteral("Оплата труда"));
    meTrud = createMoneyEdit(gbQuarters, "meTrud");
    lbProch = createLabel(gbQuarters, "lbProch", QStringLiteral("Прочие расходы"));
    meProch = createMoneyEdit(gbQuarters, "meProch");

    gbDeclaration = createGroupBox(this, "gbDeclaration", QStringLiteral("Сведения по декларации в целом"));
    lbActualPrepayment =
        createLabel(gbDeclaration, "lbActualPrepayment", QStringLiteral("Фактические авансовые платежи"));
    meActualPrepayment = createWholeRoublesEdit(gbDeclaration, "meActualPrepayment", AdvanceDigits);
    lbCorIncome = createLabel(gbDeclaration, "lbCorIncome", QStringLiteral("Скорректированная база"));
    meCorIncome = createMoneyEdit(gbDeclaration, "meCorIncome");
    lbCorExpense = createLabel(gbDeclaration, "lbCorExpense", QStringLiteral("Скорректированный налог"));
    meCorExpense = createWholeRoublesEdit(gbDeclaration, "meCorExpense", CorrectedTaxDigits);
    lbPatentPayment = createLabel(gbDeclaration, "lbPatentPayment", QStringLiteral("Платежи по патенту"));
    mePatentPayment = createWholeRoublesEdit(gbDeclaration, "mePatentPayment", PatentDigits);
    lbTradeTax = createLabel(gbDeclaration, "lbTradeTax", QStringLiteral("Торговый сбор"));
    meTradeTax = createWholeRoublesEdit(gbDeclaration, "meTradeTax", TradeFeeDigits);

    cbIsFH = createCheckBox(gbDeclaration, "cbIsFH", QStringLiteral("Крестьянское (фермерское) хозяйство"));
    lbYear = createLabel(gbDeclaration, "lbYear", QStringLiteral("Год образования"));
    meBeginninFH = createDigits(gbDeclaration, "meBeginninFH", YearDigits);
    updYearUp = new QToolButton(gbDeclaration);
    updYearUp->setObjectName(QStringLiteral("updBeginningUsePrivilegeDateUp"));
    updYearUp->setArrowType(Qt::UpArrow);
    updYearDown = new QToolButton(gbDeclaration);
    updYearDown->setObjectName(QStringLiteral("updBeginningUsePrivilegeDateDown"));
    updYearDown->setArrowType(Qt::DownArrow);
    // Auto-repeat lets a held arrow keep stepping; NoFocus keeps the cursor in the year field.
    for (QToolButton* button : {updYearUp, updYearDown}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // Each arrow is half the edit's height, so the two stack beside it to its full height.
        button->setFixedSize(UpDownWidth, meBeginninFH->sizeHint().height() / 2);
    }

    cbOktmo = createCheckBox(gbDeclaration, "cbOktmo", QStringLiteral("ОКТМО менялся"));
    // Only OktmoQuarters codes exist, each labelled with its quarter's numeral.
    for (int q = 0; q < OktmoQuarters; ++q) {
        const QByteArray number = QByteArray::number(q + 1);
        lbOKTMO[q] = createLabel(gbDeclaration, ("lbOKTMO" + number).constData(),
                                 QString::fromLatin1(QuarterNames[q]) + QStringLiteral(" кв."));
        meOKTMO[q] = createDigits(gbDeclaration, ("meOKTMO" + number).constData(), OktmoDigits);
    }
}

namespace {

constexpr int ColumnGap = 16;

// Fields one under the other, each after its label.
QGridLayout* labelledFields(const std::vector<std::pair<QLabel*, QWidget*>>& fields)
{
    // Labels go in column 0 and fields in column 1, left-aligned; column 1 takes the spare width.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(8);
    for (int row = 0; row < int(fields.size()); ++row) {
        grid->addWidget(fields[std::size_t(row)].first, row, 0);
        grid->addWidget(fields[std::size_t(row)].second, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

void TfrBusinessNew::layOutControls()
{
    auto* list = new QHBoxLayout;
    list->addLayout(buttonColumn({fbAddSourseIncome, fbDeleteSourseIncome, fbEditSourseIncome}));
    list->addWidget(lvSourseIncomeInfo, 1);
    // When rows have a height, the list shows ListRowsShown rows plus one for the header, with 8
    // pixels to spare: rows of 20 pixels give 20 × 5 + 8 = 108. With no rows the hint is not
    // positive, so the font height is used for ListRowsShown + 2 lines plus 12.
    lvSourseIncomeInfo->setFixedHeight(lvSourseIncomeInfo->sizeHintForRow(0) > 0
                                           ? lvSourseIncomeInfo->sizeHintForRow(0) * (ListRowsShown + 1) + 8
                                           : fontMetrics().height() * (ListRowsShown + 2) + 12);

    // Incomes beside expenses, one quarter a line, and the breakdown of documented expenses in
    // two columns below them; in a narrow window each column stands under the other.
    auto* quarterColumns = new SideBySideLayout(ColumnGap);
    std::vector<std::pair<QLabel*, QWidget*>> incomes;
    std::vector<std::pair<QLabel*, QWidget*>> expenses;
    for (int q = 0; q < 4; ++q) {
        incomes.emplace_back(lbDohKv[q], meDohKv[q]);
        expenses.emplace_back(lbRashKv[q], meRashKv[q]);
    }
    incomes.emplace_back(lbSumDoh, meSumDoh);
    expenses.emplace_back(lbSumRash, meSumRash);
    quarterColumns->addLayout(labelledFields(incomes));
    quarterColumns->addLayout(labelledFields(expenses));
    auto* breakdownColumns = new SideBySideLayout(ColumnGap);
    breakdownColumns->addLayout(labelledFields({{lbMat, meMat}, {lbTrud, meTrud}}));
    breakdownColumns->addLayout(labelledFields({{lbAm, meAm}, {lbProch, meProch}}));
    auto* quarters = new QVBoxLayout(gbQuarters);
    quarters->setSpacing(4);
    quarters->addLayout(quarterColumns);
    quarters->addWidget(lbExpensesNote);
    quarters->addWidget(chbIsConfirmedExpensies);
    quarters->addLayout(breakdownColumns);

    auto* upDown = new QVBoxLayout;
    upDown->setSpacing(0);
    upDown->addWidget(updYearUp);
    upDown->addWidget(updYearDown);
    auto* year = new QHBoxLayout;
    year->setSpacing(4);
    year->addWidget(cbIsFH);
    year->addSpacing(8);
    year->addWidget(lbYear);
    year->addWidget(meBeginninFH);
    year->addLayout(upDown);
    year->addStretch();
    auto* oktmoCodes = new SideBySideLayout(ColumnGap);
    for (int q = 0; q < OktmoQuarters; ++q) {
        auto* code = new QHBoxLayout;
        code->setSpacing(4);
        code->addWidget(lbOKTMO[q]);
        code->addWidget(meOKTMO[q]);
        code->addStretch();
        oktmoCodes->addLayout(code);
    }

    auto* wholeColumns = new SideBySideLayout(ColumnGap);
    wholeColumns->addLayout(labelledFields(
        {{lbActualPrepayment, meActualPrepayment}, {lbCorIncome, meCorIncome}, {lbCorExpense, meCorExpense}}));
    wholeColumns->addLayout(labelledFields({{lbPatentPayment, mePatentPayment}, {lbTradeTax, meTradeTax}}));
    auto* whole = new QVBoxLayout(gbDeclaration);
    whole->setSpacing(4);
    whole->addLayout(wholeColumns);
    whole->addLayout(year);
    whole->addWidget(cbOktmo);
    whole->addLayout(oktmoCodes);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 2, 4, 2);
    page->setSpacing(4);
    page->addLayout(list);
    page->addWidget(gbQuarters);
    page->addWidget(gbDeclaration);
    page->addStretch(1);
    // The columns stand side by side in a wide window and one under the other in a narrow one:
    // Tab goes as the fields stand, not as they were made.
    keepTabInVisualOrder(gbQuarters);
    keepTabInVisualOrder(gbDeclaration);
}

void TfrBusinessNew::connectHandlers()
{
    connect(lvSourseIncomeInfo, &QTreeWidget::itemSelectionChanged, this, &TfrBusinessNew::selectionChanged);
    // Opening a row, as by double-click, edits the activity just as the edit button does.
    onItemOpened(lvSourseIncomeInfo, [this] { EditActivity(); });
    bindListCommands(lvSourseIncomeInfo, {fbAddSourseIncome, fbDeleteSourseIncome, fbEditSourseIncome});
    connect(fbAddSourseIncome, &TFlashButton::clicked, this, &TfrBusinessNew::fbAddSourseIncomeClick);
    connect(fbDeleteSourseIncome, &TFlashButton::clicked, this, &TfrBusinessNew::fbDeleteSourseIncomeClick);
    connect(fbEditSourseIncome, &TFlashButton::clicked, this, &TfrBusinessNew::EditActivity);
    connect(chbIsConfirmedExpensies, &QCheckBox::clicked, this, &TfrBusinessNew::chbIsConfirmedExpensiesClick);
    connect(cbIsFH, &QCheckBox::clicked, this, &TfrBusinessNew::cbIsFHClick);
    connect(cbOktmo, &QCheckBox::clicked, this, &TfrBusinessNew::cbOktmoClick);
    // A held arrow repeats these clicks, each one step through stepFarmYear's range.
    connect(updYearUp, &QToolButton::clicked, this, [this] { stepFarmYear(1); });
    connect(updYearDown, &QToolButton::clicked, this, [this] { stepFarmYear(-1); });
    for (int q = 0; q < 4; ++q) {
        // An income change passes its own quarter, since under the norm that quarter's expense
        // follows it. An expense change only re-sums the total, and only when the field is not
        // being filled by code.
        connect(meDohKv[q], &QLineEdit::textChanged, this, [this, q] { quarterIncomeChange(q); });
        connect(meRashKv[q], &QLineEdit::textChanged, this, [this] {
            if (!FFilling)
                SumExpenses();
        });
    }
    // A change to the total income drives the norm total expense in meSumDohChange.
    connect(meSumDoh, &QLineEdit::textChanged, this, &TfrBusinessNew::meSumDohChange);
}

void TfrBusinessNew::showDeclarationFields()
{
    const mTDeclaration& decl = *Declaration;
    meActualPrepayment->setCurrencyValue(decl.ActualAdvancePayments);
    meCorIncome->setCurrencyValue(decl.CorrectedBase);
    meCorExpense->setCurrencyValue(decl.CorrectedTax);
    meTradeTax->setCurrencyValue(decl.TradeLevy);
    mePatentPayment->setCurrencyValue(decl.PatentPayments);
    cbOktmo->setChecked(decl.OKTMOChanged != 0);
    meOKTMO[0]->setText(QString::fromStdString(decl.OKTMO1));
    meOKTMO[1]->setText(QString::fromStdString(decl.OKTMO2));
    meOKTMO[2]->setText(QString::fromStdString(decl.OKTMO3));
    cbIsFH->setChecked(decl.IsPeasantFarm != 0);
    // The stored year as it is, even outside the range the arrows step through.
    const int year = decodeDate(decl.FarmStartDate).year;
    meBeginninFH->setText(year > 0 ? QString::number(year) : QString());
}

void TfrBusinessNew::SetDetailEnabled(bool enabled)
{
    enableAll({lbCorIncome, meCorIncome, lbCorExpense, meCorExpense, lbPatentPayment, mePatentPayment, lbTradeTax,
               meTradeTax, lbActualPrepayment, meActualPrepayment, cbIsFH, cbOktmo},
              enabled);
    // The farm year also needs the farm box checked, and the OKTMO codes their box, however the
    // details are enabled.
    setFarmYearEnabled(enabled && cbIsFH->isChecked());
    setOktmoEnabled(enabled && cbOktmo->isChecked());
    // The quarter fields open only when an activity is open.
    setActivityFieldsEnabled(enabled && FOpenIndex >= 0);
}

void TfrBusinessNew::clearDeclarationFields()
{
    for (TMaskedEdit* edit : {meActualPrepayment, meCorIncome, meCorExpense, mePatentPayment, meTradeTax})
        edit->setText(QString());
    cbIsFH->setChecked(false);
    cbOktmo->setChecked(false);
    for (TMaskedEdit* code : meOKTMO)
        code->setText(QString());
}

void TfrBusinessNew::setActivityFieldsEnabled(bool enabled)
{
    for (int q = 0; q < 4; ++q)
        enableAll({lbDohKv[q], meDohKv[q], lbRashKv[q], meRashKv[q]}, enabled);
    enableAll({lbSumDoh, lbSumRash, chbIsConfirmedExpensies, lbMat, meMat, lbAm, meAm, lbTrud, meTrud, lbProch,
               meProch},
              enabled);
    // The totals follow from the quarters.
    enableAll({meSumDoh, meSumRash}, false);
    // Enabling keeps the values shown. Disabling clears them with FFilling set, so the cleared
    // fields derive nothing.
    if (enabled)
        return;
    const QScopedValueRollback<bool> filling(FFilling, true);
    for (int q = 0; q < 4; ++q) {
        meDohKv[q]->setText(QString());
        meRashKv[q]->setText(QString());
    }
    for (TMaskedEdit* edit : {meMat, meAm, meTrud, meProch})
        edit->setText(QString());
    for (TMaskedEdit* total : {meSumDoh, meSumRash})
        clearFigure(total);
}

void TfrBusinessNew::SetExpensesEnabled(bool documented)
{
    // Under the norm the quarter expenses are derived, so they are editable only when expenses are
    // documented.
    for (TMaskedEdit* expense : meRashKv)
        expense->setEnabled(documented);
    enableAll({lbMat, meMat, lbAm, meAm, lbTrud, meTrud, lbProch, meProch}, documented);
    if (documented)
        return;
    meMat->setText(QString());
    meAm->setText(QString());
    meTrud->setText(QString());
    meProch->setText(QString());
    // Under the norm this rederives each quarter's expense and the total income. Called from
    // showActivity while FFilling is set, quarterIncomeChange returns at once, and showActivity
    // then sets the stored texts itself.
    for (int q = 0; q < 4; ++q)
        quarterIncomeChange(q);
}

void TfrBusinessNew::setFarmYearEnabled(bool enabled)
{
    enableAll({lbYear, meBeginninFH, updYearUp, updYearDown}, enabled);
}

void TfrBusinessNew::setOktmoEnabled(bool enabled)
{
    for (int q = 0; q < OktmoQuarters; ++q)
        enableAll({lbOKTMO[q], meOKTMO[q]}, enabled);
}

void TfrBusinessNew::updateListButtons()
{
    for (TFlashButton* button : {fbDeleteSourseIncome, fbEditSourseIncome})
        button->setEnabled(FOpenIndex >= 0);
}

bool TfrBusinessNew::usesNorm() const
{
    return !chbIsConfirmedExpensies->isChecked();
}

void TfrBusinessNew::storeActivity()
{
    // With no activity open the fields belong to none, and nothing is written.
    if (FOpenIndex < 0)
        return;
    mTBusinessNew& stored = activity(FOpenIndex);
    const Currency formerIncome = stored.IncomeSum;
    // The former income and the former way of expenses decide below whether the norm expense is
    // recomputed.
    const bool formerlyDocumented = DocumentsExpenses(stored);
    for (int q = 0; q < 4; ++q) {
        stored.QuarterIncome[std::size_t(q)] = meDohKv[q]->currencyValue();
        stored.QuarterExpense[std::size_t(q)] = meRashKv[q]->currencyValue();
    }
    stored.IncomeSum = meSumDoh->currencyValue();
    // The byte is updated before DocumentsExpenses is asked again, so the choice below sees the
    // record as it is now stored.
    stored.ExpensesConfirmed = expensesConfirmedByte(stored);
    // By the norm the expense is 20 % of the year's income as a whole, not the sum of the
    // quarters' rounded shares. The computation takes the norm whatever the record holds, so a
    // record from elsewhere keeps its own figure until its income or its way of expenses changes.
    if (DocumentsExpenses(stored))
        stored.ExpenseSum = meSumRash->currencyValue();
    else if (formerlyDocumented || stored.IncomeSum != formerIncome)
        stored.ExpenseSum = ExpenseNorm(stored.IncomeSum);
    stored.MaterialExpenses = meMat->currencyValue();
    stored.Depreciation = meAm->currencyValue();
    stored.LabourExpenses = meTrud->currencyValue();
    stored.OtherExpenses = meProch->currencyValue();
}

std::uint8_t TfrBusinessNew::expensesConfirmedByte(const mTBusinessNew& stored) const
{
    // Only an entrepreneur or a farm head chooses, by the box; any other kind documents its
    // expenses whatever the byte says, and the file keeps a breakdown beside a set byte alone: the
    // byte is set there for a breakdown typed. A set byte other than 1 keeps its value.
    bool set = stored.ExpensesConfirmed != 0;
    // For example: a stored byte of 2 with the box checked returns 2, and with the box unchecked
    // returns 0. A byte of 0 on a kind that may not use the norm, with 500 in meMat, returns 1.
    if (MayUseExpenseNorm(stored.ActivityKind)) {
        set = chbIsConfirmedExpensies->isChecked();
    } else {
        for (const TMaskedEdit* part : {meMat, meAm, meTrud, meProch})
            set = set || part->currencyValue() != Currency();
    }
    if (!set)
        return 0;
    return stored.ExpensesConfirmed != 0 ? stored.ExpensesConfirmed : 1;
}

void TfrBusinessNew::showActivity(int index)
{
    const PageLoadingScope loading;
    const QScopedValueRollback<bool> filling(FFilling, true);
    // FOpenIndex is set before the fields are filled, while FFilling keeps the fills from deriving
    // anything.
    FOpenIndex = index;
    const mTBusinessNew& shown = activity(index);
    const bool mayChoose = MayUseExpenseNorm(shown.ActivityKind);
    chbIsConfirmedExpensies->setChecked(DocumentsExpenses(shown));
    chbIsConfirmedExpensies->setVisible(mayChoose);
    setActivityFieldsEnabled(true);
    // The box is set from the record first, so the expense fields open to match the way the record
    // holds.
    SetExpensesEnabled(chbIsConfirmedExpensies->isChecked());
    // The figures as stored: opening an activity derives nothing, and takes away a refusal shown
    // for another one. By the norm the year's expense is the one the computation takes, whatever
    // a record from elsewhere holds.
    showFigure(meSumDoh, shown.IncomeSum, moneyText);
    showFigure(meSumRash, DocumentsExpenses(shown) ? shown.ExpenseSum : ExpenseNorm(shown.IncomeSum), moneyText);
    for (int q = 0; q < 4; ++q) {
        meDohKv[q]->setText(moneyText(shown.QuarterIncome[std::size_t(q)]));
        meRashKv[q]->setText(moneyText(shown.QuarterExpense[std::size_t(q)]));
    }
    meMat->setText(moneyText(shown.MaterialExpenses));
    meAm->setText(moneyText(shown.Depreciation));
    meTrud->setText(moneyText(shown.LabourExpenses));
    meProch->setText(moneyText(shown.OtherExpenses));
    // Delete and edit open now that FOpenIndex names an activity.
    updateListButtons();
}

void TfrBusinessNew::selectionChanged()
{
    // While loading or deleting, selection changes store nothing and open nothing.
    if (isLoading() || FDeleting)
        return;
    // The open activity is stored first, then none is marked open, so neither showActivity nor
    // disabling stores it a second time.
    storeActivity();
    FOpenIndex = -1;
    const int row = selectedRow(lvSourseIncomeInfo);
    if (row >= 0) {
        showActivity(row);
        return;
    }
    // No activity open: nothing could take what the quarters' fields would hold.
    setActivityFieldsEnabled(false);
    updateListButtons();
}

void TfrBusinessNew::fbAddSourseIncomeClick()
{
    TfmInputBusinessIncome dialog(this);
    // A dialog that is cancelled or gives an empty kind adds nothing and leaves the declaration
    // unmodified.
    if (dialog.exec() != TfmInputBusinessIncome::Confirmed || dialog.kind().isEmpty())
        return;
    declarationModified();
    // The first activity opens the declaration-wide fields before its row appears.
    if (activityCount() == 0)
        SetDetailEnabled(true);
    const std::size_t index = Declaration->AddBusiness();
    mTBusinessNew& added = activity(int(index));
    added.ActivityKind = dialog.kind().toStdString();
    added.ActivityCode = dialog.activityCode().toStdString();
    // A kind that may not use the norm starts with the byte at 1 (documented); one that may starts
    // with 0, using the norm.
    added.ExpensesConfirmed = MayUseExpenseNorm(added.ActivityKind) ? 0 : 1;
    new QTreeWidgetItem(lvSourseIncomeInfo, {activityCaption(added.ActivityKind)});
    // Selecting stores the activity that was open and opens the new one.
    selectRow(lvSourseIncomeInfo, int(index));
}

void TfrBusinessNew::EditActivity()
{
    const int row = selectedRow(lvSourseIncomeInfo);
    // Only the activity that is both open and selected can be edited, so the dialog always acts on
    // the record the fields show.
    if (FOpenIndex < 0 || row != FOpenIndex)
        return;
    mTBusinessNew& edited = activity(row);
    TfmInputBusinessIncome dialog(this);
    dialog.setKind(QString::fromStdString(edited.ActivityKind));
    dialog.setActivityCode(QString::fromStdString(edited.ActivityCode));
    if (dialog.exec() != TfmInputBusinessIncome::Confirmed || dialog.kind().isEmpty())
        return;
    const std::string kind = dialog.kind().toStdString();
    const std::string code = dialog.activityCode().toStdString();
    // An unchanged kind and code leave the declaration unmodified.
    if (kind == edited.ActivityKind && code == edited.ActivityCode)
        return;
    declarationModified();
    edited.ActivityKind = kind;
    edited.ActivityCode = code;
    // A kind that may take the norm keeps the way the box shows; any other documents its expenses,
    // and the norm's figures are no documented expenses: they start from none.
    const bool mayChoose = MayUseExpenseNorm(kind);
    if (!mayChoose && usesNorm()) {
        chbIsConfirmedExpensies->setChecked(true);
        for (TMaskedEdit* expense : meRashKv)
            expense->setText(QString());
    }
    chbIsConfirmedExpensies->setVisible(mayChoose);
    SetExpensesEnabled(chbIsConfirmedExpensies->isChecked());
    if (chbIsConfirmedExpensies->isChecked())
        SumExpenses();
    // Here the byte becomes exactly 1 or 0 from the box, unlike in expensesConfirmedByte.
    edited.ExpensesConfirmed = chbIsConfirmedExpensies->isChecked() ? 1 : 0;
    lvSourseIncomeInfo->topLevelItem(row)->setText(0, activityCaption(kind));
}

void TfrBusinessNew::fbDeleteSourseIncomeClick()
{
    const int row = selectedRow(lvSourseIncomeInfo);
    if (FOpenIndex < 0 || row != FOpenIndex)
        return;
    // The open activity's sums as typed, stored or not.
    std::size_t sums = 0;
    for (int q = 0; q < 4; ++q)
        sums += std::size_t(meDohKv[q]->currencyValue() != Currency()) + std::size_t(meRashKv[q]->currencyValue() != Currency());
    for (const TMaskedEdit* expense : {meMat, meAm, meTrud, meProch})
        sums += std::size_t(expense->currencyValue() != Currency());
    if (!rowDeletionConfirmed(
            lvSourseIncomeInfo, namedRecord(QStringLiteral("вид деятельности"), lvSourseIncomeInfo->topLevelItem(row)->text(0)),
            {countedRecords(QStringLiteral("его доходы и расходы"), QStringLiteral("сумм"), sums)}))
        return;
    declarationModified();
    // The activity goes now: nothing of the fields is stored into it, nor into the one after it.
    FOpenIndex = -1;
    {
        // FDeleting makes the selection changes during removal store nothing and open nothing.
        const QScopedValueRollback<bool> deleting(FDeleting, true);
        Declaration->DeleteBusiness(std::size_t(row));
        delete lvSourseIncomeInfo->takeTopLevelItem(row);
        selectRow(lvSourseIncomeInfo, -1);
    }
    // Once the last activity is gone, the declaration-wide fields are cleared and closed as well.
    if (activityCount() == 0) {
        clearDeclarationFields();
        SetDetailEnabled(false);
        updateListButtons();
        return;
    }
    // Deleting row 2 opens row 1, and deleting row 0 opens the new row 0. Selecting opens it
    // through selectionChanged.
    selectRow(lvSourseIncomeInfo, std::max(row - 1, 0));
}

void TfrBusinessNew::focusFirst()
{
    focusList(lvSourseIncomeInfo);
}

void TfrBusinessNew::chbIsConfirmedExpensiesClick()
{
    declarationModified();
    const bool documented = chbIsConfirmedExpensies->isChecked();
    SetExpensesEnabled(documented);
    // Documented, the total expense is the sum of the quarters the user now edits.
    if (documented)
        SumExpenses();
}

void TfrBusinessNew::cbIsFHClick()
{
    declarationModified();
    setFarmYearEnabled(cbIsFH->isChecked());
}

void TfrBusinessNew::cbOktmoClick()
{
    declarationModified();
    const bool changed = cbOktmo->isChecked();
    setOktmoEnabled(changed);
    // Unchecking clears the codes, so the quarters' codes are not kept while the box says OKTMO
    // did not change.
    if (!changed) {
        for (TMaskedEdit* code : meOKTMO)
            code->setText(QString());
    }
}

void TfrBusinessNew::stepFarmYear(int steps)
{
    const QString shown = meBeginninFH->text();
    // A year typed past the range steps from the nearest bound.
    const int current =
        shown.isEmpty() ? DefaultFarmYear : std::clamp(shown.toInt(), FirstSteppedFarmYear, LastSteppedFarmYear);
    // An empty field steps from 2018, so up gives 2019. A typed 1990 is taken as 1997, so up gives
    // 1998 and down stays at 1997.
    meBeginninFH->setText(QString::number(std::clamp(current + steps, FirstSteppedFarmYear, LastSteppedFarmYear)));
}

void TfrBusinessNew::quarterIncomeChange(int quarter)
{
    // Fields filled by code derive nothing.
    if (FFilling)
        return;
    if (usesNorm()) {
        const TMaskedEdit* income = meDohKv[quarter];
        // An empty income clears the derived expense instead of showing a zero.
        if (income->text().isEmpty())
            clearFigure(meRashKv[quarter]);
        else
            showFigure(meRashKv[quarter], ExpenseNorm(income->currencyValue()));
    }
    // The total income is summed in every case; under the norm its change in turn drives the norm
    // total expense.
    SumIncome();
}

void TfrBusinessNew::SumIncome()
{
    showFigure(meSumDoh, checkedFigure([this] { return sumOf({meDohKv[0], meDohKv[1], meDohKv[2], meDohKv[3]}); }),
               moneyText);
}

void TfrBusinessNew::SumExpenses()
{
    showFigure(meSumRash,
               checkedFigure([this] { return sumOf({meRashKv[0], meRashKv[1], meRashKv[2], meRashKv[3]}); }),
               moneyText);
}

void TfrBusinessNew::meSumDohChange()
{
    // With documented expenses the total expense follows the quarters, not the total income.
    if (FFilling || !usesNorm())
        return;
    if (meSumDoh->text().isEmpty()) {
        clearFigure(meSumRash);
        return;
    }
    // A refused total gives no norm either.
    const std::optional<Currency> income = parseCurrencyDisplayText(meSumDoh->text());
    showFigure(meSumRash, income ? checkedFigure([&] { return ExpenseNorm(*income); }) : std::nullopt);
}

void TfrBusinessNew::SaveData()
{
    // The open activity is written first, then the fields that hold for the whole declaration.
    storeActivity();
    // What the user left as loading showed it stays as stored: a figure, a code, a flag byte
    // other than 1, a farm's start on a day other than 1 January.
    mTDeclaration& decl = *Declaration;
    const std::pair<const TMaskedEdit*, Currency*> amounts[] = {{meActualPrepayment, &decl.ActualAdvancePayments},
                                                                {meCorIncome, &decl.CorrectedBase},
                                                                {meCorExpense, &decl.CorrectedTax},
                                                                {meTradeTax, &decl.TradeLevy},
                                                                {mePatentPayment, &decl.PatentPayments}};
    for (const auto& [edit, stored] : amounts) {
        // Only amounts the user changed since loading overwrite the stored ones.
        if (FShown.changed(edit))
            *stored = edit->currencyValue();
    }
    // keptFlag takes the box's state, given the flag's stored byte.
    decl.OKTMOChanged = keptFlag(decl.OKTMOChanged, cbOktmo->isChecked());
    std::string* const codes[] = {&decl.OKTMO1, &decl.OKTMO2, &decl.OKTMO3};
    for (std::size_t q = 0; q < std::size(codes); ++q) {
        if (FShown.changed(meOKTMO[q]))
            *codes[q] = meOKTMO[q]->text().toStdString();
    }
    decl.IsPeasantFarm = keptFlag(decl.IsPeasantFarm, cbIsFH->isChecked());
    // A typed year that is no date ("0") leaves the stored one; refuseWrongTypedDates refuses it.
    if (FShown.changed(meBeginninFH)) {
        if (const std::optional<double> start = typedFarmStart())
            decl.FarmStartDate = *start;
    }
}

std::optional<double> TfrBusinessNew::typedFarmStart() const
{
    const QString year = meBeginninFH->text();
    // An empty field gives 1 January 2000. A year encodeDate cannot take gives no date, and then
    // nothing is stored.
    return encodeDate(year.isEmpty() ? FarmYearWhenEmpty : year.toInt(), 1, 1);
}

std::uint16_t TfrBusinessNew::refuseWrongTypedDates()
{
    // A disabled year field, or a year that makes a date, refuses nothing and returns 0.
    if (!meBeginninFH->isEnabled() || typedFarmStart())
        return 0;
    CheckRun run(this, SectionTitle);
    // Going on would keep the year stored before and lose what the user typed.
    run.dialog().Button2->setEnabled(false);
    run.dialog().Button3->setEnabled(false);
    // The farm year's own rule words the refusal of the typed year.
    run.report(farmYearFailure(meBeginninFH->text().toInt()), FarmYearElement);
    return FarmYearElement;
}

std::uint16_t TfrBusinessNew::CheckData()
{
    // A rule left from an earlier check must not steer FocusError.
    FFixRule.reset();
    // A year that makes no date stops the check before anything else is judged.
    if (const std::uint16_t year = refuseWrongTypedDates())
        return year;
    CheckRun run(this, SectionTitle);
    // Activity by activity; within one, a part its field refuses before the breakdown it spoils.
    std::vector<BusinessFailure> activities = businessFailures(*Declaration);
    const std::vector<BusinessFailure> amounts = activityAmountFailures(*Declaration);
    activities.insert(activities.end(), amounts.begin(), amounts.end());
    const auto rank = [](const BusinessFailure& failure) {
        return std::pair(failure.activity, failure.rule == BusinessRule::Breakdown);
    };
    // The ranking sorts by activity, with the breakdown rule last within each. Equal ranks keep
    // their found order. For example, (activity 0, breakdown), (1, amount), (0, amount) become (0,
    // amount), (0, breakdown), (1, amount).
    std::stable_sort(activities.begin(), activities.end(),
                     [&](const BusinessFailure& a, const BusinessFailure& b) { return rank(a) < rank(b); });
    for (const BusinessFailure& failure : activities) {
        // An activity's element is its one-based number, which FocusError turns back into a row
        // with code - 1.
        const auto number = std::uint16_t(failure.activity + 1);
        run.report(failure.message, number);
        if (run.isOver()) {
            // The failure is kept only when the check asks for a fix, so FocusError knows which
            // rule to put right.
            if (run.result() != 0)
                FFixRule.emplace(number, failure);
            return run.result();
        }
    }
    // Amounts that hold for the whole declaration are judged only after every activity passes.
    for (const DeclarationAmountFailure& failure : declarationAmountFailures(*Declaration)) {
        run.report(failure.message, failure.element);
        if (run.isOver())
            return run.result();
    }
    if (const QString failure = farmYearFailure(*Declaration); !failure.isEmpty()) {
        run.report(failure, FarmYearElement);
        if (run.isOver())
            return run.result();
    }
    for (const OktmoFailure& failure : oktmoFailures(*Declaration)) {
        // Each OKTMO failure brings its own title into the dialog before it is reported.
        run.dialog().SetTitle(failure.title);
        run.report(failure.message, std::uint16_t(FirstOktmoElement + failure.quarter));
        if (run.isOver())
            return run.result();
    }
    return 0;
}

void TfrBusinessNew::FocusError(std::uint16_t code)
{
    // Fixed elements are tried first: the farm year, then the OKTMO codes, then the declaration
    // amounts. Only what is left is read as an activity number.
    if (code == FarmYearElement) {
        meBeginninFH->setFocus();
        return;
    }
    if (code >= FirstOktmoElement && code < FirstOktmoElement + OktmoQuarters) {
        meOKTMO[code - FirstOktmoElement]->setFocus();
        return;
    }
    for (const BusinessAmount& amount : BusinessAmounts) {
        if (code == amount.element) {
            findChild<QWidget*>(QLatin1String(amount.field))->setFocus();
            return;
        }
    }
    // A code outside 1 to the activity count names no activity, and focus stays where it is.
    if (code < 1 || code > activityCount())
        return;
    lvSourseIncomeInfo->setFocus();
    selectRow(lvSourseIncomeInfo, code - 1);
    // The rule the check asked to fix decides where to put it right; from the whole check, the
    // first rule the activity fails there.
    std::optional<BusinessFailure> failure;
    // The kept rule is used once and then cleared, whether it matched or not.
    if (FFixRule && FFixRule->first == code)
        failure = FFixRule->second;
    FFixRule.reset();
    if (!failure) {
        // Without a kept rule, the first failure found for this activity decides where focus goes.
        std::vector<BusinessFailure> found = declarationBusinessFailures(*Declaration);
        const std::vector<BusinessFailure> amounts = activityAmountFailures(*Declaration);
        found.insert(found.end(), amounts.begin(), amounts.end());
        const auto first = std::find_if(found.begin(), found.end(),
                                        [&](const BusinessFailure& each) { return each.activity == code - 1; });
        if (first != found.end())
            failure = *first;
    }
    const std::optional<BusinessRule> rule = failure ? std::optional(failure->rule) : std::nullopt;
    // Each rule has a field to focus. A field that is disabled, or a box that is hidden, is passed
    // over, and focus stays on the list.
    if (rule == BusinessRule::AmountRefused) {
        if (auto* field = findChild<QWidget*>(QLatin1String(failure->field)); field && field->isEnabled())
            field->setFocus();
    } else if (rule == BusinessRule::ActivityKind)
        fbEditSourseIncome->setFocus();
    else if (rule == BusinessRule::MixedExpenseWays && !chbIsConfirmedExpensies->isHidden())
        chbIsConfirmedExpensies->setFocus();
    else if (rule == BusinessRule::Breakdown && meMat->isEnabled())
        meMat->setFocus();
    else if (rule == BusinessRule::QuarterTotals && meDohKv[0]->isEnabled())
        meDohKv[0]->setFocus();
}
