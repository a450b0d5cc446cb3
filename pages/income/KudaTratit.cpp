/*
 * A declaration page that lists the applications for a refund of withheld tax or for an offset of
 * it, one row for each application, in the declaration's order, with each row naming its kind.
 * Selecting a row stores the fields into the application that was open and shows the selected one:
 * the bank group is enabled for a refund, the tax office group for an offset. edited_ holds the
 * index of the open application, or -1 when none is open, and every store goes through it;
 * deleting_ and isLoading keep selectionChanged from storing while the list changes under it.
 * CheckData checks each application and then the refund shortfall over the whole declaration, and
 * FocusError reopens the failing application at its field.
 */
#include "pages/income/KudaTratit.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/CheckRun.h"
#include "controls/ChildSignals.h"
#include "controls/DeclModified.h"
#include "controls/DeletionQuestion.h"
#include "controls/DisplayFormat.h"
#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/KeptValues.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "controls/ProgramContext.h"
#include "controls/VisualTabOrder.h"
#include "export/FieldLimits.h"
#include "pages/income/ApplicationRules.h"
#include "pages/income/FieldRowsLayout.h"
#include "pages/income/InputTrataDialog.h"

namespace {

constexpr int ListColumnWidth = 320;
constexpr QMargins GroupMargins(8, 4, 8, 6);
// About what a group has beside the section column of the smallest window.
constexpr int NarrowestTitle = 400;
constexpr int ItemButtonHeight = 28;
constexpr int ItemGlyphWidth = 20;

const QString RefundRow = QStringLiteral("Заявление на возврат налога");
const QString OffsetRow = QStringLiteral("Заявление на зачет в счет налога");

QString rowText(const mTTrata& application)
{
    // Any nonzero IsRefund reads as a refund.
    return application.IsRefund != 0 ? RefundRow : OffsetRow;
}

// Fixed to the width of `length` characters, so a digit field shows its whole length and no more.
TMaskedEdit* createSizedEdit(QWidget* parent, const char* name, TEditTypeControlEnum type, int length)
{
    TMaskedEdit* edit = createEdit(parent, name, type, length);
    edit->setFixedWidth(fieldWidth(edit, length));
    return edit;
}

TMaskedEdit* createMoney(QWidget* parent, const char* name)
{
    TMaskedEdit* edit = createEdit(parent, name, edtCurrency, ApplicationSumDigits);
    edit->setFractionalLength(MoneyFractionDigits);
    // The width allows for the whole digits, the fraction digits and one more character for the
    // separator.
    edit->setFixedWidth(fieldWidth(edit, ApplicationSumDigits + MoneyFractionDigits + 1));
    return edit;
}

QComboBox* createChoice(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

// A choice stored as its 1-based position; 0, and any number the list does not hold, is none.
int choiceIndex(const QComboBox* combo, std::int32_t stored)
{
    // For a two-item list, 1 gives index 0 and 2 gives index 1, while 0 or 3 give -1, which leaves
    // the combo showing nothing.
    return stored >= 1 && stored <= combo->count() ? stored - 1 : -1;
}

// None is chosen only where the stored number is none of the list's, which the user has not
// replaced yet: it stays as it was.
std::int32_t storedChoice(const QComboBox* combo, std::int32_t stored)
{
    // For example, a stored 3 on a two-item list is shown as index -1, so storing keeps the 3;
    // once the user picks the second item, 2 is stored.
    return combo->currentIndex() < 0 ? stored : combo->currentIndex() + 1;
}

// The list's buttons carry their caption: on an empty page the add button is where to start.
TFlashButton* createListButton(QWidget* parent, const char* name, ItemAction action, const QString& caption)
{
    TFlashButton* button = createItemButton(parent, QLatin1String(name), action, caption);
    button->setCaption(caption);
    // The width is the glyph, the button's spacing and the caption's text width, plus 20 pixels of
    // margin; the height is the same for both buttons.
    const int content = ItemGlyphWidth + button->spacing() + button->fontMetrics().horizontalAdvance(caption);
    button->setFixedSize(content + 20, ItemButtonHeight);
    return button;
}

} // namespace

TfrKudaTratit::TfrKudaTratit(QWidget* owner, DeclarationSlot& declaration) : TThinkingFrame(owner, declaration)
{
    setObjectName(QStringLiteral("TfrKudaTratit"));
    createControls();
    layOutControls();
    connectHandlers();

    const LoadingScope loading(*this);
    listApplications();
}

TfrKudaTratit::~TfrKudaTratit()
{
    disconnectChildSignals(*this);
}

mTTrata& TfrKudaTratit::application(int index) const
{
    // Callers keep index within 0 to applicationCount() - 1; it is converted to size_t as it is.
    return *Declaration->GetTrata(std::size_t(index));
}

int TfrKudaTratit::applicationCount() const
{
    return int(Declaration->TrataCount());
}

void TfrKudaTratit::createControls()
{
    const QString listHeading = QStringLiteral("Возврат удержанного налога");
    lvSourseIncomeInfo = createItemList(this, QStringLiteral("lvSourseIncomeInfo"), listHeading, ListColumnWidth);
    lvSourseIncomeInfo->setToolTip(QStringLiteral("Список возвратов и зачетов налога"));
    fbAddSourseIncome = createListButton(this, "fbAddSourseIncome", ItemAction::Add,
                                         QStringLiteral("Добавить заявление"));
    fbDeleteSourseIncome = createListButton(this, "fbDeleteSourseIncome", ItemAction::Delete,
                                            QStringLiteral("Удалить заявление"));

    gbBank = createGroupBox(this, "gbBank", QStringLiteral("  Реквизиты банковского перевода"));
    lbMaxSum = createLabel(gbBank, "lbMaxSum", QStringLiteral("В сумме"));
    meMaxSum = createMoney(gbBank, "meMaxSum");
    chbAllIn =
        createCheckBox(gbBank, "chbAllIn", QStringLiteral("Перечислить всю сумму возврата (весь остаток возврата)"));
    lbBankNaim = createLabel(gbBank, "lbBankNaim", QStringLiteral("Наименование банка"));
    meBankNaim = createEdit(gbBank, "meBankNaim", edtNone, FieldLimits::BankName);
    lbBIK = createLabel(gbBank, "lbBIK", QStringLiteral("БИК"));
    meBIK = createSizedEdit(gbBank, "meBIK", edtDigital, FieldLimits::Bik);
    lbTypeSch = createLabel(gbBank, "lbTypeSch", QStringLiteral("Вид счета"));
    cbTypeSch = createChoice(gbBank, "cbTypeSch",
                             {QStringLiteral("02 - Текущий счет"), QStringLiteral("07 - Счет по вкладам (депозитам)")});
    lbNumSch = createLabel(gbBank, "lbNumSch", QStringLiteral("Номер счета"));
    meNumSch = createSizedEdit(gbBank, "meNumSch", edtDigital, FieldLimits::AccountNumber);

    gbNalog = createGroupBox(
        this, "gbNalog",
        QStringLiteral("  Сведения о налоговом органе, принимающем поступления, и о назначении платежа"));
    lbSum1 = createLabel(gbNalog, "lbSum1", QStringLiteral("В сумме"));
    meSum1 = createMoney(gbNalog, "meSum1");
    lbKind = createLabel(gbNalog, "lbKind", QStringLiteral("Зачет в счет"));
    cbKind = createChoice(gbNalog, "cbKind",
                          {QStringLiteral("1 – погашения недоимки (задолженности по пеням и штрафам)"),
                           QStringLiteral("2 – предстоящих платежей")});
    lbKBK = createLabel(gbNalog, "lbKBK", QStringLiteral("КБК"));
    meKBK = createSizedEdit(gbNalog, "meKBK", edtDigital, FieldLimits::Kbk);
    lbOKTMO = createLabel(gbNalog, "lbOKTMO", QStringLiteral("ОКТМО"));
    meOKTMO = createSizedEdit(gbNalog, "meOKTMO", edtDigital, FieldLimits::Oktmo);
    lbInspection = createLabel(gbNalog, "lbInspection", QStringLiteral("Номер инспекции"));
    meInspection = createSizedEdit(gbNalog, "meInspection", edtDigital, FieldLimits::TaxOfficeCode);
    bnInspection = createChooserButton(gbNalog, "bnInspection", QStringLiteral("Выбрать код из справочника"));
    // Sized by the font, as the fields beside it are.
    bnInspection->setFixedWidth(bnInspection->fontMetrics().horizontalAdvance(bnInspection->text()) + 20);
    lbNote = createLabel(gbNalog, "lbNote", QStringLiteral("Налоговый (расчетный) период (код)"));
    meNote = createSizedEdit(gbNalog, "meNote", edtNone, PeriodCodeLength);
}

void TfrKudaTratit::layOutControls()
{
    // The buttons stand left of the list, as on the other pages, in sight whatever the window.
    auto* list = new QHBoxLayout;
    list->addLayout(buttonColumn({fbAddSourseIncome, fbDeleteSourseIncome}));
    list->addWidget(lvSourseIncomeInfo, 1);

    // Label, field, label, field where the page is wide enough; one pair under another in a
    // narrow window.
    const auto rows = [](QGroupBox* group) {
        auto* layout = new FieldRowsLayout;
        layout->setSpacing(8);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(GroupMargins);
        groupLayout->setSpacing(4);
        // A title longer than a small window is wide wraps as the group's first line.
        if (group->fontMetrics().horizontalAdvance(group->title()) > NarrowestTitle) {
            // The title moves into the label with its leading spaces trimmed, and the group's own
            // title is emptied so that it is not drawn twice.
            auto* title = new QLabel(group->title().trimmed(), group);
            title->setObjectName(group->objectName() + QStringLiteral("Title"));
            title->setWordWrap(true);
            group->setTitle(QString());
            groupLayout->addWidget(title);
        }
        groupLayout->addLayout(layout);
        return layout;
    };

    FieldRowsLayout* bank = rows(gbBank);
    // The nullptr takes the label place of the second pair, so the check box stands in the fourth
    // column, beside the sum.
    bank->addRow({lbMaxSum, meMaxSum, nullptr, chbAllIn});
    bank->addRow({lbBankNaim, meBankNaim});
    bank->addRow({lbBIK, meBIK, lbNumSch, meNumSch});
    bank->addRow({lbTypeSch, cbTypeSch});

    // The office's code and its chooser make one field.
    auto* inspection = new QWidget(gbNalog);
    inspection->setObjectName(QStringLiteral("pnlInspection"));
    auto* inspectionLayout = new QHBoxLayout(inspection);
    inspectionLayout->setContentsMargins(0, 0, 0, 0);
    inspectionLayout->setSpacing(2);
    inspectionLayout->addWidget(meInspection);
    inspectionLayout->addWidget(bnInspection);
    inspection->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    FieldRowsLayout* offset = rows(gbNalog);
    offset->addRow({lbSum1, meSum1});
    offset->addRow({lbKind, cbKind});
    offset->addRow({lbKBK, meKBK, lbOKTMO, meOKTMO});
    offset->addRow({lbInspection, inspection, lbNote, meNote});

    // Both groups share their columns, so that their fields line up.
    const auto widest = [](std::initializer_list<QWidget*> widgets) {
        // A column's width is the largest size hint or minimum width among its widgets across both
        // groups; for example, a label 90 wide in the bank group and one 120 wide in the offset
        // group give both groups a first column of 120.
        int width = 0;
        for (const QWidget* widget : widgets)
            width = std::max({width, widget->sizeHint().width(), widget->minimumWidth()});
        return width;
    };
    // Only the widgets listed count: the bank's name, both choices and the office's panel set no
    // column's width.
    const int columns[] = {
        widest({lbMaxSum, lbBankNaim, lbBIK, lbTypeSch, lbSum1, lbKind, lbKBK, lbInspection}),
        widest({meMaxSum, meBIK, meSum1, meKBK}),
        widest({lbNumSch, lbOKTMO, lbNote}),
        widest({meNumSch, meOKTMO, meNote}),
    };
    for (FieldRowsLayout* group : {bank, offset}) {
        for (int column = 0; column < 4; ++column)
            group->setColumnMinimumWidth(column, columns[column]);
    }
    // A bank's name is rarely longer than this; the edit still takes 255 characters.
    meBankNaim->setMaximumWidth(fieldWidth(meBankNaim, 80));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 2, 4, 2);
    page->setSpacing(4);
    // The list takes all the height the two groups leave.
    page->addLayout(list, 1);
    page->addWidget(gbBank);
    page->addWidget(gbNalog);
    // The account's number stands beside its bank's code in a wide window and under it in a
    // narrow one, always before its kind: Tab goes as the fields stand, not as they were made.
    keepTabInVisualOrder(gbBank);
    keepTabInVisualOrder(gbNalog);
}

void TfrKudaTratit::connectHandlers()
{
    connect(lvSourseIncomeInfo, &QTreeWidget::itemSelectionChanged, this, &TfrKudaTratit::selectionChanged);
    connect(fbAddSourseIncome, &TFlashButton::clicked, this, &TfrKudaTratit::fbAddSourseIncomeClick);
    connect(fbDeleteSourseIncome, &TFlashButton::clicked, this, &TfrKudaTratit::fbDeleteSourseIncomeClick);
    enableWithSelectedRow(lvSourseIncomeInfo, {fbDeleteSourseIncome});
    bindListCommands(lvSourseIncomeInfo, {.add = fbAddSourseIncome, .remove = fbDeleteSourseIncome});
    connect(bnInspection, &QPushButton::clicked, this, &TfrKudaTratit::bnInspectionClick);
    // toggled fires on setChecked as well as on a click, so the sum is cleared only outside page
    // loading: a stored sum shown beside a ticked box stays where it is.
    connect(chbAllIn, &QCheckBox::toggled, this, [this](bool allIn) {
        declarationModified();
        // The whole remainder takes the place of a sum typed before.
        if (allIn && !isPageLoading())
            meMaxSum->setText(QString());
        applyAllIn();
    });
    // Any change of index marks the declaration modified; the chosen number reaches the
    // application only when it is stored.
    for (QComboBox* combo : {cbTypeSch, cbKind})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { declarationModified(); });
}

void TfrKudaTratit::listApplications()
{
    // Rows are added in the declaration's order, so throughout the page a row's index is also its
    // application's index.
    for (int i = 0; i < applicationCount(); ++i)
        new QTreeWidgetItem(lvSourseIncomeInfo, {rowText(application(i))});
    // No application is open until the user picks one.
    clearFields();
}

void TfrKudaTratit::SaveData()
{
    // Only the open application has fields to store; every other one already holds its values.
    storeApplication();
}

// Each failing application is reported with its 1-based position as the code, which is what
// FocusError later gets back. A single CheckRun serves every report, and its title is set anew to
// the application that fails. If the user ends the run, its result is returned at once. The
// shortfall is checked after all the applications and is reported against the application it
// names.
std::uint16_t TfrKudaTratit::CheckData()
{
    std::optional<CheckRun> run;
    for (int i = 0; i < applicationCount(); ++i) {
        const mTTrata& checked = application(i);
        const QString failure = applicationFailure(checked);
        if (failure.isEmpty())
            continue;
        // The run is made at the first failure only, so a page without failures shows no dialog.
        if (!run)
            run.emplace(this, applicationCheckTitle(checked));
        run->dialog().SetTitle(applicationCheckTitle(checked));
        run->report(failure, std::uint16_t(i + 1));
        if (run->isOver())
            return run->result();
    }
    if (const std::optional<RefundShortfall> shortfall = refundShortfall(*Declaration)) {
        const mTTrata& cut = application(shortfall->application);
        if (!run)
            run.emplace(this, applicationCheckTitle(cut));
        run->dialog().SetTitle(applicationCheckTitle(cut));
        run->report(shortfall->message, std::uint16_t(shortfall->application + 1));
    }
    // 0 when nothing was reported.
    return run ? run->result() : 0;
}

void TfrKudaTratit::focusFirst()
{
    focusList(lvSourseIncomeInfo);
}

void TfrKudaTratit::FocusError(std::uint16_t code)
{
    // With no applications the focus goes to the add button, whatever the code; a code out of
    // range does nothing.
    if (applicationCount() == 0) {
        fbAddSourseIncome->setFocus();
        return;
    }
    if (code < 1 || code > applicationCount())
        return;
    lvSourseIncomeInfo->setFocus();
    selectRow(lvSourseIncomeInfo, code - 1);
    // The caret goes into the field whose value the application's first failing rule names.
    const ApplicationFailure failure = applicationFieldFailure(application(code - 1));
    // An empty field name means the failure names no field, and the focus stays on the list.
    if (*failure.field == '\0')
        return;
    // The field is found by its object name among the page's children; a disabled one, such as a
    // field in the group of the other kind, is skipped.
    if (auto* field = findChild<QWidget*>(QLatin1String(failure.field)); field && field->isEnabled())
        field->setFocus();
}

void TfrKudaTratit::storeApplication()
{
    // Nothing is stored while no application is open.
    if (edited_ >= 0)
        storeFields(application(edited_));
}

void TfrKudaTratit::storeFields(mTTrata& stored) const
{
    // Only the fields of the application's own kind are written; those of the other kind keep
    // their stored values, though the disabled group shows them.
    if (stored.IsRefund != 0) {
        stored.RefundSum = meMaxSum->currencyValue();
        stored.AllIn = keptFlag(stored.AllIn, chbAllIn->isChecked());
        stored.BankName = meBankNaim->text().toStdString();
        stored.BankBik = meBIK->text().toStdString();
        stored.AccountKind = storedChoice(cbTypeSch, stored.AccountKind);
        stored.AccountNumber = meNumSch->text().toStdString();
    } else {
        stored.OffsetSum = meSum1->currencyValue();
        stored.TaxOfficeCode = meInspection->text().toStdString();
        stored.Kbk = meKBK->text().toStdString();
        stored.OffsetPurpose = storedChoice(cbKind, stored.OffsetPurpose);
        stored.Oktmo = meOKTMO->text().toStdString();
        stored.Note = meNote->text().toStdString();
    }
}

void TfrKudaTratit::showApplication(int index)
{
    const PageLoadingScope filling;
    // edited_ is set before any field is filled, so that applyAllIn and updateAddButton below
    // judge the new application.
    edited_ = index;
    const mTTrata& shown = application(index);
    const bool refund = shown.IsRefund != 0;
    gbBank->setEnabled(refund);
    gbNalog->setEnabled(!refund);

    // Enabled first so that applyAllIn starts from a known state; for a refund it may disable the
    // field again.
    meMaxSum->setEnabled(true);
    meMaxSum->setText(moneyText(shown.RefundSum));
    meBankNaim->setText(QString::fromStdString(shown.BankName));
    meBIK->setText(QString::fromStdString(shown.BankBik));
    cbTypeSch->setCurrentIndex(choiceIndex(cbTypeSch, shown.AccountKind));
    meNumSch->setText(QString::fromStdString(shown.AccountNumber));
    meSum1->setText(moneyText(shown.OffsetSum));
    cbKind->setCurrentIndex(choiceIndex(cbKind, shown.OffsetPurpose));
    meKBK->setText(QString::fromStdString(shown.Kbk));
    meOKTMO->setText(QString::fromStdString(shown.Oktmo));
    meInspection->setText(QString::fromStdString(shown.TaxOfficeCode));
    meNote->setText(QString::fromStdString(shown.Note));

    // Only the last application may take all that is left; one that does already can let it go.
    chbAllIn->setChecked(shown.AllIn != 0);
    // For example, of three applications only the third can tick the box, unless the first or the
    // second already has it stored as ticked.
    chbAllIn->setEnabled(index == applicationCount() - 1 || shown.AllIn != 0);
    const ProgramContext* context = programContext();
    // The office picker needs a context that holds tax offices.
    bnInspection->setEnabled(context && context->hasTaxOffices());
    applyAllIn();
}

void TfrKudaTratit::clearFields()
{
    const PageLoadingScope filling;
    // With no application open, both groups are disabled, and the add button is judged from the
    // stored flags alone.
    edited_ = -1;
    gbBank->setEnabled(false);
    gbNalog->setEnabled(false);
    chbAllIn->setChecked(false);
    for (TMaskedEdit* edit : {meMaxSum, meBankNaim, meBIK, meNumSch, meSum1, meKBK, meOKTMO, meInspection, meNote})
        edit->setText(QString());
    cbTypeSch->setCurrentIndex(-1);
    cbKind->setCurrentIndex(-1);
    updateAddButton();
}

// Ticked with an empty sum, the field is disabled; ticked with a sum already shown, it stays
// enabled so that the sum can be deleted.
void TfrKudaTratit::applyAllIn()
{
    // A file may hold a sum beside the whole remainder: it stays in sight, and open to deletion,
    // until the user chooses.
    if (edited_ >= 0 && application(edited_).IsRefund != 0)
        meMaxSum->setEnabled(!chbAllIn->isChecked() || !meMaxSum->text().isEmpty());
    updateAddButton();
}

void TfrKudaTratit::updateAddButton()
{
    // The open refund counts as its box stands, not yet stored.
    bool allTaken = false;
    // Adding is refused once any application takes the whole remainder: the open refund by its
    // box, every other application by its stored AllIn. The loop stops at the first one that does.
    for (int i = 0; i < applicationCount() && !allTaken; ++i) {
        const mTTrata& listed = application(i);
        allTaken = i == edited_ && listed.IsRefund != 0 ? chbAllIn->isChecked() : listed.AllIn != 0;
    }
    fbAddSourseIncome->setEnabled(!allTaken);
}

void TfrKudaTratit::selectionChanged()
{
    // Returns while the page loads or while a deletion moves the selection, when the open entry
    // must not be stored into or shown.
    if (isLoading() || deleting_)
        return;
    const PageLoadingScope filling;
    storeApplication();
    edited_ = -1;
    // Opens the selected row, or clears the fields when no row is selected.
    const int row = selectedRow(lvSourseIncomeInfo);
    if (row >= 0)
        showApplication(row);
    else
        clearFields();
}

void TfrKudaTratit::fbAddSourseIncomeClick()
{
    TfmInputTrata dialog(this);
    if (dialog.exec() != TfmInputTrata::Confirmed)
        return;
    // A new application takes only its kind from the dialog; everything else starts blank and is
    // typed into the fields once it opens.
    declarationModified();
    // The returned index is also the index of the new row, since rows are appended in the same
    // order.
    const std::size_t index = Declaration->AddTrata();
    mTTrata& added = *Declaration->GetTrata(index);
    added.IsRefund = dialog.isRefund() ? 1 : 0;
    new QTreeWidgetItem(lvSourseIncomeInfo, {rowText(added)});
    // Selecting stores the application that was open and opens the new one.
    selectRow(lvSourseIncomeInfo, int(index));
}

void TfrKudaTratit::fbDeleteSourseIncomeClick()
{
    const int row = selectedRow(lvSourseIncomeInfo);
    // Only the open row can be deleted; a selection that differs from edited_ does nothing.
    if (edited_ < 0 || row != edited_)
        return;
    // A copy takes the fields as typed, so the question can name the sum shown even though nothing
    // is stored.
    mTTrata typed = application(row);
    storeFields(typed);
    mTTrata blank;
    blank.IsRefund = typed.IsRefund;
    // The kind was the one choice of adding it; an application with nothing more goes unasked.
    QString named;
    // Compared with a blank application of the same kind: for example, a refund with a sum of 0
    // and every field empty is not named, while a refund of 1500 is named with its sum.
    if (typed != blank) {
        named = rowText(typed);
        // The first letter is lowercased so that the row's text reads inside the question.
        named[0] = named[0].toLower();
        const Currency sum = typed.IsRefund != 0 ? typed.RefundSum : typed.OffsetSum;
        if (sum != Currency())
            named += QStringLiteral(" на сумму ") + currencyDisplayText(sum);
    }
    if (!rowDeletionConfirmed(lvSourseIncomeInfo, named))
        return;
    declarationModified();
    // The entry goes now: nothing of the fields is stored into it, nor into the one after it.
    edited_ = -1;
    {
        // deleting_ stays set while the entry and its row go and is restored when the block ends,
        // so selectionChanged neither stores nor shows in the meantime.
        const QScopedValueRollback<bool> deleting(deleting_, true);
        Declaration->DeleteTrata(std::size_t(row));
        delete lvSourseIncomeInfo->takeTopLevelItem(row);
        // The row above takes the selection, or the first row when the first was deleted; -1 when
        // no rows are left.
        selectRow(lvSourseIncomeInfo, applicationCount() > 0 ? std::max(row - 1, 0) : -1);
    }
    if (applicationCount() == 0) {
        clearFields();
        return;
    }
    // Shown here, since selectionChanged returned early while the selection moved.
    showApplication(selectedRow(lvSourseIncomeInfo));
}

void TfrKudaTratit::bnInspectionClick()
{
    ProgramContext* context = programContext();
    if (!context)
        return;
    // Without a context nothing opens; after a choice or a cancel the focus goes back to the code.
    const std::optional<TaxOfficeChoice> choice = context->chooseTaxOffice(meInspection->text());
    // The edit reports the change of its text itself.
    if (choice && choice->code != meInspection->text())
        meInspection->setText(choice->code);
    meInspection->setFocus();
}
