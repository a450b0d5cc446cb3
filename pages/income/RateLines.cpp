/*
 * Shows and edits one payment source's income lines of a single rate kind: 13 %, 15 % or other
 * rates. The frame holds a source index rather than the source. Every access goes through
 * source(), which yields null when no source is selected, and handlers check it first. Each list
 * row i shows income line i. Add, edit, remove and copy change the line and its row together, so
 * the two stay in step. The withheld tax and profit tax fields go into the source only when
 * SaveData is called. The owning page calls it before it replaces the frame.
 */
#include "pages/income/RateLines.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "computation/PropertySaleIncome.h"
#include "computation/Residency.h"
#include "controls/CheckedFigure.h"
#include "controls/ChildSignals.h"
#include "controls/DeclModified.h"
#include "controls/DeletionQuestion.h"
#include "controls/DisplayFormat.h"
#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/KeptValues.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "export/FieldLimits.h"
#include "model/Sourse.h"
#include "pages/income/Input13Income.h"

namespace {

// Income code that reveals the profit tax field on the 13 % and 15 % frames.
constexpr std::int32_t DividendIncome = 1010;
constexpr QMargins GroupMargins(8, 4, 8, 6);
// Fewest rows the list keeps room for. Below that height the page scrolls instead.
constexpr int IncomeRowsShown = 4;

// The tax fields hold whole roubles, as the exchange file does.
constexpr int WithheldTaxDigits = FieldFacetOf("ДоходИстРФ", "НалУдерж").totalDigits;
constexpr int ProfitTaxDigits = FieldFacetOf("РасчНалПУ", "СумФиксАван").totalDigits;

// Shown for a zero income code, deduction code or month.
const QString None = QStringLiteral("Нет");
// Shown for a zero sum, so that no sum is an empty cell rather than a zero.
const QString NoSum = QStringLiteral("-");

// A list column's heading, its width in pixels, and whether it holds a sum. Sum columns stretch,
// and the others keep their width.
struct Column {
    const char* heading;
    int width;
    bool sum = false;
};

constexpr Column MonthColumns[] = {
    {"Месяц дохода", 87},      {"Код дохода", 85}, {"Сумма дохода", 95, true}, {"Код вычета", 87},
    {"Сумма вычета", 95, true},
};
constexpr Column OtherRateColumns[] = {
    {"Код дохода", 85},         {"Сумма дохода", 95, true}, {"Код вычета", 87}, {"Сумма вычета", 95, true},
    {"Удержанный налог", 87, true},
};

// Index of the withheld tax column in OtherRateColumns. Only other-rate frames have it.
constexpr int WithheldTaxColumn = 4;

QString numberText(std::int32_t number)
{
    return number == 0 ? None : QString::number(number);
}

QString sumText(Currency sum)
{
    return sum == Currency() ? NoSum : currencyDisplayText(sum);
}

// One formatter for every row, however it came into the list.
QStringList rowTexts(const mTIncome& line, RateLines lines)
{
    // The four shared columns come first. Other rates add the withheld tax at the end. The month
    // frames put the month first, in the order of MonthColumns.
    QStringList texts{numberText(line.IncomeCode), sumText(line.Amount), numberText(line.DeductionCode),
                      sumText(line.Deduction)};
    if (lines == RateLines::Other)
        texts << sumText(line.WithheldTax);
    else
        texts.prepend(numberText(line.Month));
    return texts;
}

QLabel* createSumPanel(QWidget* parent, const char* name)
{
    QLabel* panel = createLabel(parent, name, QString());
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return panel;
}

} // namespace

// Filling the controls from the source happens inside both loading scopes. The source page's
// confirmed() uses the same PageLoadingScope so that filling fields is not reported as the user's
// edit.
TfrRateLines::TfrRateLines(RateLines lines, QWidget* owner, DeclarationSlot& declaration, int sourceIndex)
    : TThinkingFrame(owner, declaration), lines_(lines), sourceIndex_(sourceIndex)
{
    // The object name tells the three kinds apart.
    setObjectName(lines == RateLines::Rate13   ? QStringLiteral("Tfr13")
                  : lines == RateLines::Rate15 ? QStringLiteral("Tfr15")
                                               : QStringLiteral("TfrOther"));
    createControls();
    layOutControls();
    connectHandlers();

    const PageLoadingScope filling;
    const LoadingScope loading(*this);
    showSource();
}

TfrRateLines::~TfrRateLines()
{
    disconnectChildSignals(*this);
}

// Only the other-rate caption depends on the declaration type. The 13 % and 15 % captions are
// fixed.
QString TfrRateLines::groupCaption(RateLines lines, std::uint8_t declarationType)
{
    switch (lines) {
    case RateLines::Rate13:
        return QStringLiteral("Доходы, облагаемые по ставке 13% (из справки 2-НДФЛ, либо от источников, не "
                              "являющихся налоговыми агентами)");
    case RateLines::Rate15:
        return QStringLiteral("Доходы, облагаемые по ставке 15% (из справки 2-НДФЛ)");
    case RateLines::Other:
        break;
    }
    if (IsOrdinaryDeclarationType(declarationType))
        return QStringLiteral("Доходы, облагаемые по ставкам, отличным от 13% и 15% (из справки 2-НДФЛ)");
    return QStringLiteral(
        "Доходы, облагаемые по ставке 30% и другим ставкам, отличным от 13% и 15% (2-НДФЛ и другие источники)");
}

bool TfrRateLines::resident() const
{
    return IsResidentDeclaration(*Declaration);
}

mbTSourse* TfrRateLines::source() const
{
    // The owning page passes -1 while no source is selected. An index past the declaration's
    // sources also yields null.
    if (sourceIndex_ < 0 || std::size_t(sourceIndex_) >= Declaration->SourceCount())
        return nullptr;
    return Declaration->GetSource(std::size_t(sourceIndex_)).get();
}

OwnedList<mTIncome>& TfrRateLines::incomeLines() const
{
    // Precondition: a source is selected. The reference is taken without a null check, so every
    // caller checks source() first.
    mbTSourse& shown = *source();
    switch (lines_) {
    case RateLines::Rate13:
        return shown.Incomes13;
    case RateLines::Rate15:
        return shown.Incomes15;
    case RateLines::Other:
        break;
    }
    return shown.Incomes99;
}

Currency& TfrRateLines::withheldTax() const
{
    mbTSourse& shown = *source();
    switch (lines_) {
    case RateLines::Rate13:
        return shown.WithheldTax13;
    case RateLines::Rate15:
        return shown.WithheldTax15;
    case RateLines::Other:
        break;
    }
    return shown.WithheldTax99;
}

// Other-rate lines have no profit tax field, so there is nothing to point to. Callers skip the
// field on null.
Currency* TfrRateLines::profitTax() const
{
    switch (lines_) {
    case RateLines::Rate13:
        return &source()->OrgProfitTax13;
    case RateLines::Rate15:
        return &source()->OrgProfitTax15;
    case RateLines::Other:
        break;
    }
    return nullptr;
}

Currency TfrRateLines::total() const
{
    // A default Currency is zero, so an empty list totals zero.
    Currency sum;
    for (const auto& line : incomeLines())
        sum += line->Amount;
    return sum;
}

void TfrRateLines::createControls()
{
    pnlIncomeButton = new QWidget(this);
    pnlIncomeButton->setObjectName(QStringLiteral("pnlIncomeButton"));
    fbAddIncome = createItemButton(pnlIncomeButton, QStringLiteral("fbAddIncome"), ItemAction::Add,
                                   QStringLiteral("Добавить доход"));
    fbRemoveIncome = createItemButton(pnlIncomeButton, QStringLiteral("fbRemoveIncome"), ItemAction::Delete,
                                      QStringLiteral("Удалить доход"));
    fbEditIncome = createItemButton(pnlIncomeButton, QStringLiteral("fbEditIncome"), ItemAction::Edit,
                                    QStringLiteral("Редактировать доход"));
    fbCopy = createItemButton(pnlIncomeButton, QStringLiteral("fbCopy"), ItemAction::Copy,
                              QStringLiteral("Копировать доход"));
    // Copying is offered only on the 13 % and 15 % frames. fbCopyClick refuses other rates as
    // well.
    fbCopy->setHidden(lines_ == RateLines::Other);

    const bool other = lines_ == RateLines::Other;
    lvIncome = createItemList(this, QStringLiteral("lvIncome"), QString(), 0);
    lvIncome->setToolTip(QStringLiteral("Список доходов по выбранному источнику выплат "));
    QStringList headings;
    for (const Column& column : other ? OtherRateColumns : MonthColumns)
        headings << QString::fromUtf8(column.heading);
    lvIncome->setColumnCount(int(headings.size()));
    lvIncome->setHeaderLabels(headings);
    QHeaderView* header = lvIncome->header();
    // The sum columns stretch instead of the last column. That spreads spare width over the sums
    // only.
    header->setStretchLastSection(false);
    const QFontMetrics metrics = header->fontMetrics();
    // The header's margins on both sides of a heading, added to each sum column's narrowest width
    // below.
    const int headingMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int fixedWidth = 0;
    int sumColumns = 0;
    int widestSumWord = 0;
    for (int i = 0; i < int(headings.size()); ++i) {
        const Column& column = (other ? OtherRateColumns : MonthColumns)[i];
        // Never narrower than its heading, whatever the font.
        lvIncome->setColumnWidth(i, std::max(column.width, metrics.horizontalAdvance(headings[i]) + 16));
        // A heading the page leaves too little room for goes onto a second line, not cut short.
        lvIncome->headerItem()->setTextAlignment(i, Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        if (!column.sum) {
            fixedWidth += lvIncome->columnWidth(i);
            continue;
        }
        // The sums share alike the width the page gives beyond the other columns, so that a large
        // sum shows whole where there is room for it.
        header->setSectionResizeMode(i, QHeaderView::Stretch);
        ++sumColumns;
        for (const QString& word : headings[i].split(u' '))
            widestSumWord = std::max(widestSumWord, metrics.horizontalAdvance(word));
    }
    // Narrowest, each sum's heading still has room for its longest word, on two lines.
    lvIncome->setMinimumWidth(fixedWidth + sumColumns * (widestSumWord + headingMargins) + 2 * lvIncome->frameWidth());
    // One extra line of height holds the second line of a wrapped heading.
    header->setMinimumHeight(header->sizeHint().height() + metrics.lineSpacing());
    // The list takes the height its page gives it, down to a few rows: below that the page scrolls.
    lvIncome->setMinimumHeight(header->minimumHeight() + IncomeRowsShown * (fontMetrics().height() + 4) +
                               2 * lvIncome->frameWidth());
    // The ignored vertical policy lets the layout shrink the list down to its minimum height.
    lvIncome->setSizePolicy(lvIncome->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

    gbResult = createGroupBox(this, "gbResult", QStringLiteral("Итоговые суммы по источнику выплат"));
    lbItogIncomeSum = createLabel(gbResult, "lbItogIncomeSum", QStringLiteral("Общая сумма дохода"));
    pnlItogIncomeSum = createSumPanel(gbResult, "pnlItogIncomeSum");
    const QString holdCaption = lines_ == RateLines::Rate13   ? QStringLiteral("Сумма налога удержанная (13%) ")
                                : lines_ == RateLines::Rate15 ? QStringLiteral("Сумма налога удержанная (15%) ")
                                                              : QStringLiteral("Сумма налога удержанная ");
    lbHoldSum = createLabel(gbResult, "lbHoldSum", holdCaption);
    // Sized for the exchange file's whole-rouble digit count.
    meHoldSum = createWholeRoublesEdit(gbResult, "meHoldSum", WithheldTaxDigits);
    // The total panel takes the edit's width so that the two sums line up in the result group.
    pnlItogIncomeSum->setFixedWidth(meHoldSum->width());

    pnlPribOrg = new QWidget(gbResult);
    pnlPribOrg->setObjectName(QStringLiteral("pnlPribOrg"));
    lbPribOrg = createLabel(pnlPribOrg, "lbPribOrg",
                            lines_ == RateLines::Rate15 ? QStringLiteral("Сумма налога на прибыль орг.  (15%) ")
                                                        : QStringLiteral("Сумма налога на прибыль орг.  (13%) "));
    mePribOrg = createWholeRoublesEdit(pnlPribOrg, "mePribOrg", ProfitTaxDigits);
    // The profit tax field stays hidden until applyDividendRule finds a dividend line.
    pnlPribOrg->hide();

    // A resident's other-rate lines carry the tax withheld on each; a non-resident's share one sum.
    if (other) {
        // Residency is read once here. The frame is rebuilt when the page changes source or kind.
        const bool perLine = resident();
        lvIncome->setColumnHidden(WithheldTaxColumn, !perLine);
        lbHoldSum->setHidden(perLine);
        meHoldSum->setHidden(perLine);
    }
}

void TfrRateLines::layOutControls()
{
    auto* buttons = new QVBoxLayout(pnlIncomeButton);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (TFlashButton* button : {fbAddIncome, fbRemoveIncome, fbEditIncome, fbCopy})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* list = new QHBoxLayout;
    list->addWidget(lvIncome, 1);
    list->addWidget(pnlIncomeButton);

    auto* profit = new QHBoxLayout(pnlPribOrg);
    profit->setContentsMargins(0, 0, 0, 0);
    profit->setSpacing(8);
    profit->addWidget(lbPribOrg);
    profit->addWidget(mePribOrg);
    profit->addStretch();

    auto* result = new QGridLayout(gbResult);
    result->setContentsMargins(GroupMargins);
    result->setHorizontalSpacing(8);
    result->setVerticalSpacing(4);
    result->addWidget(lbItogIncomeSum, 0, 0);
    result->addWidget(pnlItogIncomeSum, 0, 1);
    result->addWidget(lbHoldSum, 1, 0);
    result->addWidget(meHoldSum, 1, 1);
    result->addWidget(pnlPribOrg, 2, 0, 1, 2);
    result->setColumnStretch(2, 1);
    // The profit tax lines up with the fields above it.
    const int captionWidth = std::max(
        {lbItogIncomeSum->sizeHint().width(), lbHoldSum->sizeHint().width(), lbPribOrg->sizeHint().width()});
    for (QLabel* caption : {lbItogIncomeSum, lbHoldSum, lbPribOrg})
        caption->setMinimumWidth(captionWidth);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(2, 2, 2, 2);
    frame->setSpacing(4);
    frame->addLayout(list, 1);
    frame->addWidget(gbResult);
}

void TfrRateLines::connectHandlers()
{
    connect(fbAddIncome, &TFlashButton::clicked, this, &TfrRateLines::fbAddIncomeClick);
    connect(fbRemoveIncome, &TFlashButton::clicked, this, &TfrRateLines::fbRemoveIncomeClick);
    connect(fbEditIncome, &TFlashButton::clicked, this, &TfrRateLines::EditIncome);
    connect(fbCopy, &TFlashButton::clicked, this, &TfrRateLines::fbCopyClick);
    onItemOpened(lvIncome, [this] { EditIncome(); });
    bindListCommands(lvIncome, {fbAddIncome, fbRemoveIncome, fbEditIncome, fbCopy});
    // The remove, edit and copy buttons follow the selection. They are enabled only while the
    // frame is editable and has a source. SetEditable calls the returned updater again.
    updateLineButtons_ = enableWithSelectedRow(lvIncome, {fbRemoveIncome, fbEditIncome, fbCopy},
                                               [this] { return editable_ && source(); });
}

void TfrRateLines::showSource()
{
    // With no source there is nothing to show or change. The frame stays empty and read-only.
    if (!source()) {
        SetEditable(false);
        return;
    }
    meHoldSum->setCurrencyValue(withheldTax());
    if (const Currency* profit = profitTax())
        mePribOrg->setCurrencyValue(*profit);
    // Rows are appended in list order, which sets up the row i to line i pairing.
    for (const auto& line : incomeLines())
        appendRow(*line);
    showTotal();
    applyDividendRule();
}

void TfrRateLines::showTotal()
{
    showFigure(pnlItogIncomeSum, checkedFigure([this] { return total(); }));
}

void TfrRateLines::applyDividendRule()
{
    if (lines_ == RateLines::Other)
        return;
    const OwnedList<mTIncome>& shown = incomeLines();
    // Once shown, the field stays while the frame lives: its sum is kept even without a dividend.
    if (std::any_of(shown.begin(), shown.end(), [](const auto& line) { return line->IncomeCode == DividendIncome; }))
        pnlPribOrg->show();
}

void TfrRateLines::appendRow(const mTIncome& line)
{
    // Every column is right-aligned, codes and month included.
    auto* row = new QTreeWidgetItem(lvIncome, rowTexts(line, lines_));
    for (int i = 0; i < lvIncome->columnCount(); ++i)
        row->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
}

void TfrRateLines::SaveData()
{
    // A frame without a source stores nothing.
    if (!source())
        return;
    withheldTax() = meHoldSum->currencyValue();
    // A hidden profit tax field still holds the value shown at load, so saving writes the same sum
    // back.
    if (Currency* profit = profitTax())
        *profit = mePribOrg->currencyValue();
}

void TfrRateLines::SetEditable(bool value)
{
    TThinkingFrame::SetEditable(value);
    fbAddIncome->setEnabled(value);
    // editable_ must be set before the updater runs, because the updater's condition reads it.
    editable_ = value;
    updateLineButtons_();
}

std::unique_ptr<TfmInput13Income> TfrRateLines::lineDialog()
{
    // The rate text given to the dialog follows the kind. Other-rate lines pass one text for a
    // resident and another for a non-resident.
    QString rate = QStringLiteral("13");
    if (lines_ == RateLines::Rate15)
        rate = QStringLiteral("15");
    else if (lines_ == RateLines::Other)
        rate = resident() ? QStringLiteral("100") : QStringLiteral("30");
    return std::make_unique<TfmInput13Income>(this, rate, resident(), source()->IsInvestmentPartnership != 0);
}

namespace {

// Writes what the dialog asks and the user changed into the line; what it does not ask, and what
// the user left as shown, stays as it is.
void storeDialog(const TfmInput13Income& dialog, mTIncome& line, RateLines lines)
{
    // The income code is always taken. Callers have already refused a dialog with code 0.
    line.IncomeCode = dialog.GetIncomeCode();
    if (dialog.changed(dialog.meIncomeSum))
        line.Amount = dialog.GetIncomeSum();
    // The deduction code, sum and percent are taken together, or not at all.
    if (dialog.deductionChanged()) {
        line.DeductionCode = dialog.GetDeductCode();
        line.Deduction = dialog.GetDeductSum();
        line.DeductionPercent = dialog.GetDeductPercent();
    }
    // A new line has month 0, so it always takes the dialog's month. An existing line changes its
    // month only when the dialog asks for it and it was changed.
    if ((dialog.asksMonth() && dialog.changed(dialog.mePropSale)) || line.Month == 0)
        line.Month = dialog.GetMonth();
    if (IsRealEstateSale(line.IncomeCode)) {
        // Unticking the box drops the figures it asked for.
        const bool unticked = line.PropertyFlag != 0 && !dialog.GetAcquiredAfter2016();
        // keptFlag sets the stored flag from the old flag and the box's state.
        line.PropertyFlag = keptFlag(line.PropertyFlag, dialog.GetAcquiredAfter2016());
        if (unticked || dialog.changed(dialog.meKNum))
            line.CadastralNumber = dialog.GetCadastralNumber().toStdString();
        if (unticked || dialog.changed(dialog.meKSum))
            line.CadastralValue = dialog.GetCadastralValue();
        if (unticked || dialog.changed(dialog.mePrice))
            line.ContractPrice = dialog.GetPrice();
    } else {
        // Any other income code clears the real-estate figures. A line whose code moves away from
        // a real-estate sale keeps none of them.
        line.PropertyFlag = 0;
        line.CadastralNumber.clear();
        line.CadastralValue = Currency();
        line.ContractPrice = Currency();
    }
    // Only other-rate lines carry a per-line withheld tax.
    if (lines == RateLines::Other && dialog.changed(dialog.meHoldSum))
        line.WithheldTax = dialog.GetWithheldTax();
}

} // namespace

void TfrRateLines::fbAddIncomeClick()
{
    if (!source())
        return;
    const std::unique_ptr<TfmInput13Income> dialog = lineDialog();
    // Cancelling, or confirming without an income code, adds nothing and leaves the declaration
    // unmodified.
    if (dialog->exec() != TfmInput13Income::Confirmed || dialog->GetIncomeCode() == 0)
        return;
    declarationModified();
    auto line = std::make_unique<mTIncome>();
    storeDialog(*dialog, *line, lines_);
    appendRow(*line);
    // add returns the new line's index. It equals the row just appended, because rows and lines
    // grow together.
    const std::size_t index = incomeLines().add(std::move(line));
    showTotal();
    applyDividendRule();
    selectRow(lvIncome, int(index));
}

void TfrRateLines::EditIncome()
{
    const int row = selectedRow(lvIncome);
    if (!source() || row < 0)
        return;
    const std::unique_ptr<TfmInput13Income> dialog = lineDialog();
    // The dialog opens on the stored line, so an unchanged field keeps its value through
    // storeDialog.
    dialog->showLine(incomeLines()[std::size_t(row)]);
    if (dialog->exec() != TfmInput13Income::Confirmed || dialog->GetIncomeCode() == 0)
        return;
    mTIncome& line = incomeLines()[std::size_t(row)];
    // The dialog is applied to a copy. A confirmed dialog that changes nothing then leaves the
    // declaration unmodified.
    mTIncome edited = line;
    storeDialog(*dialog, edited, lines_);
    if (edited == line)
        return;
    declarationModified();
    line = edited;
    // The row is rewritten in place, keeping its position in the list.
    const QStringList texts = rowTexts(line, lines_);
    for (int i = 0; i < int(texts.size()); ++i)
        lvIncome->topLevelItem(row)->setText(i, texts[i]);
    showTotal();
    applyDividendRule();
    selectRow(lvIncome, row);
}

void TfrRateLines::fbRemoveIncomeClick()
{
    const int row = selectedRow(lvIncome);
    if (!source() || row < 0)
        return;
    const mTIncome& going = incomeLines()[std::size_t(row)];
    QString named = QStringLiteral("доход с кодом %1").arg(going.IncomeCode);
    // The confirmation names the sum only when there is one.
    if (going.Amount != Currency())
        named += QStringLiteral(" на сумму ") + currencyDisplayText(going.Amount);
    if (!rowDeletionConfirmed(lvIncome, named))
        return;
    declarationModified();
    // The line and its row go together, keeping row i paired with line i.
    incomeLines().remove(std::size_t(row));
    delete lvIncome->takeTopLevelItem(row);
    // The previous row takes the selection, or the first row when the first was removed. For
    // example, removing row 2 of 3 selects row 1, and removing row 0 selects the new row 0. An
    // empty list selects nothing.
    selectRow(lvIncome, lvIncome->topLevelItemCount() > 0 ? std::max(row - 1, 0) : -1);
    showTotal();
}

void TfrRateLines::fbCopyClick()
{
    const int row = selectedRow(lvIncome);
    if (!source() || row < 0 || lines_ == RateLines::Other)
        return;
    // A copy is always a change, so the declaration is marked before the copy is built.
    declarationModified();
    const mTIncome& original = incomeLines()[std::size_t(row)];
    // Only the code, amounts, deduction and month are copied. Real-estate figures and the withheld
    // tax start empty.
    auto copy = std::make_unique<mTIncome>();
    copy->IncomeCode = original.IncomeCode;
    copy->Amount = original.Amount;
    copy->DeductionCode = original.DeductionCode;
    copy->Deduction = original.Deduction;
    copy->DeductionPercent = original.DeductionPercent;
    // A December line is copied into December.
    copy->Month = std::uint16_t(std::min(original.Month + 1, 12));
    appendRow(*copy);
    const std::size_t index = incomeLines().add(std::move(copy));
    showTotal();
    selectRow(lvIncome, int(index));
}
