/*
 * Drives the TfrKudaTratit page in a PageWindow and checks how it lists a declaration's mTTrata
 * applications. It also checks how the page opens the selected application in the bank group for a
 * refund or the tax-office group for an offset, and writes each control back on SaveData or when
 * the row is left. Helpers build ready refund and offset applications and a payer whose withheld
 * tax exceeds what is due, so each check case meets only the failures it sets up. Scripted answers
 * reply to the add dialog, the delete question, the check messages and the tax-office directory.
 * UserEditCounter counts the edits the page reports, and the tests compare that count before and
 * after a step.
 */
#include "pages/income/KudaTratit.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/MaskedEdit.h"
#include "pages/income/ApplicationRules.h"
#include "pages/income/InputTrataDialog.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/SavedDeclaration.h"
#include "tests/support/TabOrderCheck.h"
#include "tests/support/TestProgramContext.h"
#include "tests/support/UserTyping.h"

namespace {

// Captions the list shows for a refund row and an offset row; the text carries none of the
// application's fields, so two refunds with different banks read alike.
const QString RefundRow = QStringLiteral("Заявление на возврат налога");
const QString OffsetRow = QStringLiteral("Заявление на зачет в счет налога");

// Appends a refund filled so that, alone or with addOffset, the check finds nothing wrong, as the
// "all in order" case shows. OR-ing the kind keeps any kinds the declaration already had. The sum
// is 15 005 000 units and shows as 1500,5: one rouble is 10 000 units, as "1234.56" typed later
// stores 12 345 600.
mTTrata& addRefund(mTDeclaration& declaration)
{
    declaration.SetIncomeKinds(declaration.IncomeKinds() | IncomeKindTrata);
    // AddTrata returns the new application's index, which GetTrata turns into a pointer; returning
    // a reference lets callers change one field in place.
    mTTrata& refund = *declaration.GetTrata(declaration.AddTrata());
    refund.IsRefund = 1;
    refund.RefundSum = Currency::fromUnits(15'005'000); // 1500,50
    refund.BankName = "ПАО Сбербанк";
    refund.BankBik = "044525225";
    // AccountKind runs one above the cbTypeSch index, so 2 is the second entry, index 1.
    refund.AccountKind = 2;
    refund.AccountNumber = "40817810899910004312";
    return refund;
}

// Appends an offset filled so it passes the check; OffsetPurpose 1 shows as cbKind index 0.
mTTrata& addOffset(mTDeclaration& declaration)
{
    declaration.SetIncomeKinds(declaration.IncomeKinds() | IncomeKindTrata);
    mTTrata& offset = *declaration.GetTrata(declaration.AddTrata());
    offset.IsRefund = 0;
    offset.OffsetSum = roubles(700);
    offset.TaxOfficeCode = "7701";
    offset.Kbk = "18210102010011000110";
    offset.OffsetPurpose = 1;
    offset.Oktmo = "45382000";
    // Note takes the shape the meNote mask holds; a code with blanks in it, as one check case
    // uses, fails the check.
    offset.Note = "ГД.00.2021";
    return offset;
}

// A payer withheld 10 000 roubles more than the 13 000 due on its salary: the declaration refunds
// more than the applications of the checks below ask.
void refunding10000(mTDeclaration& declaration)
{
    // Every check case builds on this payer, so a shortfall of the refund is never among the
    // expected messages; the helpers' 1500,50 and 700, even with two refunds and an offset, stay
    // well under the 10 000.
    mbTSourse& payer = *declaration.GetSource(declaration.AddSource());
    payer.Oktmo = "45382000";
    auto salary = std::make_unique<mTIncome>();
    salary->IncomeCode = 2000;
    salary->Amount = roubles(100'000);
    salary->Month = 1;
    payer.AddIncome13(std::move(salary));
    payer.WithheldTax13 = roubles(23'000);
}

// Tests fill the declaration before calling showPage, so the page lists what they set up.
class KudaTratitTest : public ::testing::Test {
protected:
    mTDeclaration& declaration() { return *window.declaration; }
    // Indexes the applications in GetTrata order, which is also the page's row order.
    mTTrata& application(int index) { return *declaration().GetTrata(std::size_t(index)); }
    // Shows the page and keeps its pointer in page for the other helpers.
    TfrKudaTratit* showPage() { return page = window.show<TfrKudaTratit>(); }

    // Adds an application of the kind through the page's dialog.
    void addOnPage(bool refund)
    {
        // ModalAnswer runs the lambda on the TfmInputTrata dialog when it opens; rbBank makes a
        // refund and rbNalog an offset, as the tests' IsRefund checks show.
        ModalAnswer<TfmInputTrata> answer([refund](TfmInputTrata& dialog) {
            (refund ? dialog.rbBank : dialog.rbNalog)->click();
            dialog.bnOk->click();
        });
        // userClick makes the page react as to a user's click; answer.shown proves the dialog
        // opened at all rather than the click being ignored.
        userClick(page->fbAddSourseIncome);
        ASSERT_TRUE(answer.shown);
    }

    // Counts the edits the page reports; tests read userEdits before and after a step. Declared
    // before window, it is constructed first and destroyed last.
    UserEditCounter counter;
    PageWindow window;
    // Null until showPage sets it.
    TfrKudaTratit* page = nullptr;
};

// Checks captions, the list header and tooltip, both combos' entries in order, and each masked
// edit's kind and digit limits, which are the limits the typing tests below run into.
TEST_F(KudaTratitTest, LooksAsItShould)
{
    showPage();
    EXPECT_EQ(page->lvSourseIncomeInfo->headerItem()->text(0), QStringLiteral("Возврат удержанного налога"));
    EXPECT_EQ(page->lvSourseIncomeInfo->toolTip(), QStringLiteral("Список возвратов и зачетов налога"));
    EXPECT_EQ(page->fbAddSourseIncome->caption(), QStringLiteral("Добавить заявление"));
    EXPECT_EQ(page->fbDeleteSourseIncome->caption(), QStringLiteral("Удалить заявление"));
    EXPECT_EQ(page->gbBank->title(), QStringLiteral("  Реквизиты банковского перевода"));
    // The offset group's title is longer than a small window: it wraps as the group's first line.
    const auto* nalogTitle = page->gbNalog->findChild<QLabel*>(QStringLiteral("gbNalogTitle"));
    // findChild looks the label up by object name among the group's children; ASSERT stops the
    // test before a null label is read.
    ASSERT_NE(nalogTitle, nullptr);
    EXPECT_EQ(nalogTitle->text(),
              QStringLiteral("Сведения о налоговом органе, принимающем поступления, и о назначении платежа"));
    EXPECT_TRUE(nalogTitle->wordWrap());
    EXPECT_TRUE(page->gbNalog->title().isEmpty());
    EXPECT_EQ(page->chbAllIn->text(), QStringLiteral("Перечислить всю сумму возврата (весь остаток возврата)"));
    // Each caption is UTF-8 text, turned by fromUtf8 into the QString the label must hold.
    const std::pair<QLabel*, const char*> labels[] = {
        {page->lbMaxSum, "В сумме"},     {page->lbBankNaim, "Наименование банка"},
        {page->lbBIK, "БИК"},            {page->lbTypeSch, "Вид счета"},
        {page->lbNumSch, "Номер счета"}, {page->lbSum1, "В сумме"},
        {page->lbKind, "Зачет в счет"},  {page->lbKBK, "КБК"},
        {page->lbOKTMO, "ОКТМО"},        {page->lbInspection, "Номер инспекции"},
        {page->lbNote, "Налоговый (расчетный) период (код)"},
    };
    for (const auto& [label, caption] : labels)
        EXPECT_EQ(label->text(), QString::fromUtf8(caption));
    EXPECT_EQ(page->bnInspection->text(), QStringLiteral("..."));
    EXPECT_EQ(page->bnInspection->toolTip(), QStringLiteral("Выбрать код из справочника"));

    // Collects a combo's texts in order, so the comparison fixes both the entries and the
    // index-to-value mapping other tests rely on.
    const auto items = [](const QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(page->cbTypeSch), (QStringList{QStringLiteral("02 - Текущий счет"),
                                                   QStringLiteral("07 - Счет по вкладам (депозитам)")}));
    EXPECT_EQ(items(page->cbKind), (QStringList{QStringLiteral("1 – погашения недоимки (задолженности по пеням и штрафам)"),
                                                QStringLiteral("2 – предстоящих платежей")}));

    // One masked edit's expected editType and digit limits: money takes 13 whole digits and 2
    // decimals, codes take digits up to their length, and the bank name and period code take any
    // characters up to theirs.
    struct EditCase {
        TMaskedEdit* edit;
        TEditTypeControlEnum type;
        int whole;
        int fractional;
    };
    const EditCase edits[] = {
        {page->meMaxSum, edtCurrency, 13, 2}, {page->meSum1, edtCurrency, 13, 2},
        {page->meBankNaim, edtNone, 255, 0},  {page->meBIK, edtDigital, 9, 0},
        {page->meNumSch, edtDigital, 20, 0},  {page->meKBK, edtDigital, 20, 0},
        {page->meOKTMO, edtDigital, 11, 0},   {page->meInspection, edtDigital, 4, 0},
        {page->meNote, edtNone, 10, 0},
    };
    for (const EditCase& test : edits) {
        // Names the edit in any failure, since all nine share one loop.
        SCOPED_TRACE(test.edit->objectName().toStdString());
        EXPECT_EQ(test.edit->editType(), test.type);
        EXPECT_EQ(test.edit->wholeLength(), test.whole);
        EXPECT_EQ(test.edit->fractionalLength(), test.fractional);
    }
}

// Loads three applications, the third taking the whole balance with no sum, and compares the saved
// file bytes after each step: nothing open, each row open in turn, then the first again. Only byte
// equality shows that opening and storing rewrites no field, including ones shown differently from
// how they are stored, such as a zero sum or AccountKind 1.
TEST_F(KudaTratitTest, ADeclarationLoadedAndSavedBackIsUnchanged)
{
    addRefund(declaration());
    addOffset(declaration());
    mTTrata& whole = addRefund(declaration());
    whole.RefundSum = Currency();
    whole.AllIn = 1;
    whole.AccountKind = 1;
    // fileBytes serialises the declaration; the snapshot is taken before the page exists, so the
    // page's own loading is covered too.
    const QByteArray before = fileBytes(declaration());
    showPage();
    page->SaveData();
    EXPECT_EQ(fileBytes(declaration()), before) << "nothing open";
    // Each selectRow stores the application left behind and opens the next, so every row is both
    // opened and stored.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        selectRow(page->lvSourseIncomeInfo, row);
        page->SaveData();
        EXPECT_EQ(fileBytes(declaration()), before);
    }
    selectRow(page->lvSourseIncomeInfo, 0);
    page->SaveData();
    EXPECT_EQ(fileBytes(declaration()), before);
    EXPECT_EQ(counter.userEdits, 0) << "filling the page and showing an application are no edits";
}

// The page must open with no row selected and both groups disabled and blank, and with delete
// waiting for a selection; a second, empty window shows that an empty list still allows adding.
TEST_F(KudaTratitTest, ListsTheApplicationsWithNoneOpen)
{
    addRefund(declaration());
    addOffset(declaration());
    showPage();
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo), (QStringList{RefundRow, OffsetRow}));
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), -1);
    EXPECT_FALSE(page->gbBank->isEnabled());
    EXPECT_FALSE(page->gbNalog->isEnabled());
    EXPECT_TRUE(page->meBankNaim->text().isEmpty());
    // -1 is the QComboBox index for no entry, so a disabled group shows no leftover choice.
    EXPECT_EQ(page->cbTypeSch->currentIndex(), -1);
    EXPECT_TRUE(page->fbAddSourseIncome->isEnabled());
    EXPECT_FALSE(page->fbDeleteSourseIncome->isEnabled()) << "nothing to delete without a selected row";
    selectRow(page->lvSourseIncomeInfo, 1);
    EXPECT_TRUE(page->fbDeleteSourseIncome->isEnabled());

    PageWindow empty;
    auto* emptyPage = empty.show<TfrKudaTratit>();
    EXPECT_EQ(emptyPage->lvSourseIncomeInfo->topLevelItemCount(), 0);
    EXPECT_TRUE(emptyPage->fbAddSourseIncome->isEnabled());
    EXPECT_FALSE(emptyPage->fbDeleteSourseIncome->isEnabled());
}

// The offset's sum is zeroed to show that zero displays as an empty edit.
TEST_F(KudaTratitTest, SelectingAnApplicationShowsItInTheGroupOfItsKind)
{
    addRefund(declaration());
    addOffset(declaration()).OffsetSum = Currency();
    showPage();

    selectRow(page->lvSourseIncomeInfo, 0);
    EXPECT_TRUE(page->gbBank->isEnabled());
    EXPECT_FALSE(page->gbNalog->isEnabled());
    // 15 005 000 units display as 1500,5, with the trailing zero of the kopecks dropped.
    EXPECT_EQ(page->meMaxSum->text(), QStringLiteral("1500,5"));
    EXPECT_EQ(page->meBankNaim->text(), QStringLiteral("ПАО Сбербанк"));
    EXPECT_EQ(page->meBIK->text(), QStringLiteral("044525225"));
    // AccountKind 2 maps to index 1, the second entry.
    EXPECT_EQ(page->cbTypeSch->currentIndex(), 1);
    EXPECT_EQ(page->meNumSch->text(), QStringLiteral("40817810899910004312"));
    EXPECT_FALSE(page->chbAllIn->isEnabled()) << "only the last application may take all that is left";

    selectRow(page->lvSourseIncomeInfo, 1);
    EXPECT_FALSE(page->gbBank->isEnabled());
    EXPECT_TRUE(page->gbNalog->isEnabled());
    EXPECT_TRUE(page->meSum1->text().isEmpty()) << "0 shows as an empty edit";
    // OffsetPurpose 1 maps to index 0.
    EXPECT_EQ(page->cbKind->currentIndex(), 0);
    EXPECT_EQ(page->meKBK->text(), QStringLiteral("18210102010011000110"));
    EXPECT_EQ(page->meOKTMO->text(), QStringLiteral("45382000"));
    EXPECT_EQ(page->meInspection->text(), QStringLiteral("7701"));
    EXPECT_EQ(page->meNote->text(), QStringLiteral("ГД.00.2021"));
    EXPECT_TRUE(page->meInspection->isEnabled()) << "the code can be typed";
    EXPECT_FALSE(page->bnInspection->isEnabled()) << "without a directory there is nothing to choose from";

    // Taking the row away from the list closes the application, stored.
    typeText(page->meKBK, QStringLiteral("18210102010011000111"));
    // With no current row the page stores the open application before clearing the group, which is
    // why the new Kbk is already in the declaration before SaveData.
    page->lvSourseIncomeInfo->clearSelection();
    EXPECT_EQ(application(1).Kbk, "18210102010011000111");
    EXPECT_FALSE(page->gbNalog->isEnabled());
    EXPECT_TRUE(page->meKBK->text().isEmpty());
    // With nothing open, SaveData must not overwrite the stored value with the now empty edits.
    page->SaveData();
    EXPECT_EQ(application(1).Kbk, "18210102010011000111");
}

// Each case selects its row, edits one control and saves. It then compares the whole application
// with a copy changed in that field only, and the other application with its copy from before, so
// a write to a wrong field or the other row fails. Cases run in order on one page, so each starts
// from what the earlier ones stored.
TEST_F(KudaTratitTest, EachControlWritesItsOwnField)
{
    // An offset, then a refund: the last application may take the whole balance.
    declaration().SetIncomeKinds(IncomeKindSources | IncomeKindTrata);
    declaration().AddTrata();
    // The first application keeps its defaults and is edited through the offset group as row 0;
    // the refund is row 1, the last, so chbAllIn is enabled there.
    declaration().GetTrata(declaration().AddTrata())->IsRefund = 1;
    showPage();

    struct Case {
        const char* title;
        int row;
        std::function<void(TfrKudaTratit&)> edit;
        std::function<void(mTTrata&)> expected;
    };
    // Expected values mirror the page's mappings. "1234.56" typed with a point stores 12 345 600
    // units, and "99,9" stores 999 000. cbTypeSch index 0 stores AccountKind 1, and cbKind index 1
    // stores OffsetPurpose 2.
    const Case cases[] = {
        {"refund sum", 1, [](TfrKudaTratit& p) { typeText(p.meMaxSum, QStringLiteral("1234.56")); },
         [](mTTrata& a) { a.RefundSum = Currency::fromUnits(12'345'600); }},
        {"whole balance", 1, [](TfrKudaTratit& p) { p.chbAllIn->click(); }, [](mTTrata& a) {
             a.AllIn = 1;
             // Ticking the whole balance clears the sum the previous case typed, so the expected
             // copy zeroes it too.
             a.RefundSum = Currency();
         }},
        {"bank", 1, [](TfrKudaTratit& p) { typeText(p.meBankNaim, QStringLiteral("АО \"Банк\"")); },
         [](mTTrata& a) { a.BankName = "АО \"Банк\""; }},
        {"BIC", 1, [](TfrKudaTratit& p) { typeText(p.meBIK, QStringLiteral("044525974")); },
         [](mTTrata& a) { a.BankBik = "044525974"; }},
        {"account kind", 1, [](TfrKudaTratit& p) { p.cbTypeSch->setCurrentIndex(0); },
         [](mTTrata& a) { a.AccountKind = 1; }},
        {"account number", 1, [](TfrKudaTratit& p) { typeText(p.meNumSch, QStringLiteral("40817810700000000001")); },
         [](mTTrata& a) { a.AccountNumber = "40817810700000000001"; }},
        {"offset sum", 0, [](TfrKudaTratit& p) { typeText(p.meSum1, QStringLiteral("99,9")); },
         [](mTTrata& a) { a.OffsetSum = Currency::fromUnits(999'000); }},
        {"purpose", 0, [](TfrKudaTratit& p) { p.cbKind->setCurrentIndex(1); }, [](mTTrata& a) { a.OffsetPurpose = 2; }},
        {"KBK", 0, [](TfrKudaTratit& p) { typeText(p.meKBK, QStringLiteral("18210102010011000110")); },
         [](mTTrata& a) { a.Kbk = "18210102010011000110"; }},
        {"OKTMO", 0, [](TfrKudaTratit& p) { typeText(p.meOKTMO, QStringLiteral("45382000001")); },
         [](mTTrata& a) { a.Oktmo = "45382000001"; }},
        {"tax office", 0, [](TfrKudaTratit& p) { typeText(p.meInspection, QStringLiteral("7702")); },
         [](mTTrata& a) { a.TaxOfficeCode = "7702"; }},
        {"period code", 0, [](TfrKudaTratit& p) { typeText(p.meNote, QStringLiteral("КВ.01.2021")); },
         [](mTTrata& a) { a.Note = "КВ.01.2021"; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        // Copied by value before the edit, so the check compares with the state before this case.
        const mTTrata other = application(1 - test.row);
        mTTrata expected = application(test.row);
        test.expected(expected);
        selectRow(page->lvSourseIncomeInfo, test.row);
        // Every edit, typed or clicked, must raise the counter; a control that changed its field
        // without reporting would leave the declaration unmarked.
        const int edits = counter.userEdits;
        test.edit(*page);
        EXPECT_GT(counter.userEdits, edits) << "an edit marks the declaration changed";
        page->SaveData();
        // The comparison covers the whole application, so a stray write to any field fails here.
        EXPECT_EQ(application(test.row), expected);
        EXPECT_EQ(application(1 - test.row), other);
    }
}

// Clearing the sum and saving stores zero. typeInto then sends keys through the mask, which drops
// the third decimal of "1234,567" and the fourteenth whole digit of "12345678901234".
TEST_F(KudaTratitTest, MoneyIsTypedWithTwoDecimalsAndAnEmptyEditStoresZero)
{
    addRefund(declaration());
    showPage();
    selectRow(page->lvSourseIncomeInfo, 0);
    typeText(page->meMaxSum, QString());
    page->SaveData();
    EXPECT_EQ(application(0).RefundSum, Currency());

    typeInto(page->meMaxSum, QStringLiteral("1234,567"));
    EXPECT_EQ(page->meMaxSum->text(), QStringLiteral("1234,56"));
    typeInto(page->meMaxSum, QStringLiteral("12345678901234"));
    EXPECT_EQ(page->meMaxSum->text(), QStringLiteral("1234567890123")) << "13 whole digits at most";
    page->SaveData();
    // Thirteen digits are stored as whole roubles: 1 234 567 890 123.
    EXPECT_EQ(application(0).RefundSum, Currency::fromWholeRoubles(1'234'567'890'123));
}

// Opening row 0 and then row 1 leaves the offset open after a refund has filled the bank edits
// once.
TEST_F(KudaTratitTest, AnOffsetNeverTakesTheBanksCode)
{
    addRefund(declaration());
    addOffset(declaration());
    showPage();
    selectRow(page->lvSourseIncomeInfo, 0);
    selectRow(page->lvSourseIncomeInfo, 1);
    // The bank's edits belong to refunds; whatever they hold stays out of an offset.
    page->meBIK->setText(QStringLiteral("044525225"));
    page->meBankNaim->setText(QStringLiteral("ПАО Сбербанк"));
    // While an offset is open SaveData stores only the offset group's fields, so both bank fields
    // of application 1 stay empty.
    page->SaveData();
    EXPECT_TRUE(application(1).BankBik.empty());
    EXPECT_TRUE(application(1).BankName.empty());

    // Leaving the offset for the refund stores the new code into the offset only; the refund's
    // TaxOfficeCode stays empty.
    page->meInspection->setText(QStringLiteral("7799"));
    selectRow(page->lvSourseIncomeInfo, 0);
    EXPECT_EQ(application(0).TaxOfficeCode, "") << "nor does a refund take the offset's fields";
    EXPECT_EQ(application(1).TaxOfficeCode, "7799");
}

// Each case fills a fresh window on top of refunding10000 and scripts the answers to each check
// message. It expects CheckData to return the failing application's number counted from 1, or 0,
// with the messages shown in order. Only an application's first failing rule is shown: in the
// skipping case the first refund lacks both its bank name and its account kind, yet only the bank
// message appears.
TEST_F(KudaTratitTest, CheckShowsEachApplicationsFirstFailure)
{
    struct Case {
        const char* title;
        std::function<void(mTDeclaration&)> fill;
        std::vector<int> answers;
        // One-based number of the application the check stops at; 0 when it runs through or is
        // ended.
        std::uint16_t result;
        std::vector<std::pair<const char*, const char*>> shown; // section, message
    };
    const char* const refund = "Проверка: Возврат излишне уплаченного налога";
    const char* const offset = "Проверка: Зачет излишне уплаченного налога";
    const Case cases[] = {
        {"all in order", [](mTDeclaration& d) { addRefund(d); addOffset(d); }, {}, 0, {}},
        {"no applications", [](mTDeclaration&) {}, {}, 0, {}},
        {"refund of no sum", [](mTDeclaration& d) { addRefund(d).RefundSum = Currency(); }, {CheckFix}, 1,
         {{refund, "Нужно указать сумму возврата или поставить признак возврата всей суммы излишне уплаченного "
                   "налога"}}},
        {"refund of all that is left without a sum",
         [](mTDeclaration& d) {
             mTTrata& a = addRefund(d);
             // A zero sum with AllIn ticked passes: the whole remaining balance is refunded.
             a.RefundSum = Currency();
             a.AllIn = 1;
         },
         {}, 0, {}},
        {"refund of all that is left beside a sum", [](mTDeclaration& d) { addRefund(d).AllIn = 1; }, {CheckFix}, 1,
         {{refund, "Указана сумма возврата 1500,5 руб. и отмечено «Перечислить всю сумму возврата (весь остаток "
                   "возврата)»: по заявлению будет возвращен весь остаток, а не эта сумма. Снимите отметку или "
                   "удалите сумму"}}},
        {"refund without a bank", [](mTDeclaration& d) { addRefund(d).BankName.clear(); }, {CheckFix}, 1,
         {{refund, "Не указано наименование банка"}}},
        {"refund with a short BIC", [](mTDeclaration& d) { addRefund(d).BankBik = "04452522"; }, {CheckFix}, 1,
         {{refund, "БИК не указан или имеет недопустимую длину"}}},
        {"refund without the kind of account", [](mTDeclaration& d) { addRefund(d).AccountKind = 0; }, {CheckFix},
         1, {{refund, "Не указан вид счета"}}},
        {"refund to an account of a kind the list does not hold", [](mTDeclaration& d) { addRefund(d).AccountKind = 3; },
         {CheckFix}, 1, {{refund, "Не указан вид счета"}}},
        {"refund to an account of 19 digits",
         [](mTDeclaration& d) { addRefund(d).AccountNumber = "4081781009991000431"; }, {CheckFix}, 1,
         {{refund, "Номер счета не указан или имеет недопустимую длину"}}},
        {"offset without a tax office",
         [](mTDeclaration& d) {
             addRefund(d);
             // The refund comes first, so the failing offset is application 2; "770" has three
             // digits where the mask takes four.
             addOffset(d).TaxOfficeCode = "770";
         },
         {CheckFix}, 2, {{offset, "Не указан код налогового органа"}}},
        {"offset with a short KBK", [](mTDeclaration& d) { addOffset(d).Kbk = "1821010201001100011"; }, {CheckFix},
         1,
         {{offset, "КБК налога (недоимки, пени штрафа) не указан или имеет недостаточное количество числовых "
                   "символов"}}},
        {"offset with an OKTMO of 9", [](mTDeclaration& d) { addOffset(d).Oktmo = "453820001"; }, {CheckFix}, 1,
         {{offset, "ОКТМО должен содержать 8 или 11 числовых символов"}}},
        {"offset of no sum", [](mTDeclaration& d) { addOffset(d).OffsetSum = Currency(); }, {CheckFix}, 1,
         {{offset, "Не указана сумма, перечисляемая на уплату налога (недоимки, пени штрафа)"}}},
        {"offset without a purpose", [](mTDeclaration& d) { addOffset(d).OffsetPurpose = 0; }, {CheckFix}, 1,
         {{offset, "Не указано, в счет чего перечисляется сумма: налога или недоимки (пени штрафа)"}}},
        {"offset for a purpose the list does not hold", [](mTDeclaration& d) { addOffset(d).OffsetPurpose = -1; },
         {CheckFix}, 1, {{offset, "Не указано, в счет чего перечисляется сумма: налога или недоимки (пени штрафа)"}}},
        {"offset with a period half typed", [](mTDeclaration& d) { addOffset(d).Note = "ГД.  .2021"; }, {CheckFix},
         1, {{offset, "Налоговый (расчетный) период (код) не заполнен или заполнен не полностью"}}},
        {"skipping goes on with the next application",
         [](mTDeclaration& d) {
             // Application 1 fails first on its bank name, and CheckSkip moves past it.
             // Application 2 passes. Application 3 fails on its OKTMO, where CheckFix stops the
             // check and returns 3.
             mTTrata& a = addRefund(d);
             a.BankName.clear();
             a.AccountKind = 0;
             addRefund(d);
             addOffset(d).Oktmo.clear();
         },
         {CheckSkip, CheckFix}, 3,
         {{refund, "Не указано наименование банка"}, {offset, "ОКТМО должен содержать 8 или 11 числовых символов"}}},
        {"skipping all ends the check",
         [](mTDeclaration& d) {
             // CheckSkipAll at the first failure ends the check with 0, so the offset's failure is
             // never shown.
             addRefund(d).BankName.clear();
             addOffset(d).Oktmo.clear();
         },
         {CheckSkipAll}, 0, {{refund, "Не указано наименование банка"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        // A fresh window per case keeps one case's applications and focus out of the next.
        PageWindow fresh;
        refunding10000(*fresh.declaration);
        test.fill(*fresh.declaration);
        auto* checked = fresh.show<TfrKudaTratit>();
        // Replies to each shown message from answers in turn and records each message's caption,
        // text and the choices it offered.
        ScriptedCheckAnswers script;
        script.answers.assign(test.answers.begin(), test.answers.end());
        checked->SaveData();
        EXPECT_EQ(checked->CheckData(), test.result);
        ASSERT_EQ(script.shown.size(), test.shown.size());
        for (std::size_t i = 0; i < test.shown.size(); ++i) {
            EXPECT_EQ(script.shown[i].caption, QString::fromUtf8(test.shown[i].first));
            EXPECT_EQ(script.shown[i].message, QString::fromUtf8(test.shown[i].second));
            // Every message must offer both skip and skip all.
            EXPECT_TRUE(script.shown[i].skip && script.shown[i].skipAll);
        }
        // A check that ends with 0 leaves no application to focus.
        if (test.result == 0)
            continue;
        // FocusError takes the same one-based number CheckData returned.
        checked->FocusError(test.result);
        EXPECT_EQ(selectedRow(checked->lvSourseIncomeInfo), test.result - 1) << "the failing application opens";
        // The caret goes into the field the application's first failing rule names; a shortfall
        // of the refund names the application alone.
        const char* field = applicationFieldFailure(*fresh.declaration->GetTrata(test.result - 1)).field;
        // applicationFieldFailure gives the object name of the control for the first failing rule;
        // an empty name sends the focus to the list itself.
        QWidget* expected = *field ? checked->findChild<QWidget*>(QLatin1String(field)) : checked->lvSourseIncomeInfo;
        EXPECT_EQ(fresh.window.focusWidget(), expected);
        // The bank group is enabled only when the opened application is a refund, which shows
        // FocusError opened the right kind.
        const bool refundShown = fresh.declaration->GetTrata(test.result - 1)->IsRefund != 0;
        EXPECT_EQ(checked->gbBank->isEnabled(), refundShown);
    }
}

// Element 1 with an empty list puts the focus on the add button; with one application, 5 is past
// the list and selects nothing.
TEST_F(KudaTratitTest, FocusErrorWithoutApplicationsPointsAtTheAddButton)
{
    // The whole check's offer to dispose of a refund lands here with element 1 and no application.
    showPage();
    page->FocusError(1);
    EXPECT_EQ(window.window.focusWidget(), page->fbAddSourseIncome);

    PageWindow listed;
    addRefund(*listed.declaration);
    auto* listedPage = listed.show<TfrKudaTratit>();
    listedPage->FocusError(5);
    EXPECT_EQ(selectedRow(listedPage->lvSourseIncomeInfo), -1) << "a number past the list does nothing";
}

TEST_F(KudaTratitTest, ApplicationsAreAddedAndDeletedAtOnce)
{
    showPage();
    // Cancelling the dialog must add nothing and count no edit.
    ModalAnswer<TfmInputTrata> cancelled([](TfmInputTrata& dialog) { dialog.bnCansel->click(); });
    userClick(page->fbAddSourseIncome);
    ASSERT_TRUE(cancelled.shown);
    EXPECT_EQ(declaration().TrataCount(), 0u);
    EXPECT_EQ(counter.userEdits, 0);

    addOnPage(true);
    ASSERT_EQ(declaration().TrataCount(), 1u);
    EXPECT_EQ(application(0).IsRefund, 1);
    // A new application starts with no number and, as the comparisons below show, no other field
    // filled.
    EXPECT_TRUE(application(0).ApplicationNumber.empty());
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo), QStringList{RefundRow});
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 0) << "the new application is open";
    EXPECT_TRUE(page->gbBank->isEnabled());
    EXPECT_FALSE(page->gbNalog->isEnabled());
    EXPECT_TRUE(page->fbDeleteSourseIncome->isEnabled());
    EXPECT_GT(counter.userEdits, 0);
    typeText(page->meBankNaim, QStringLiteral("Первый банк"));

    // Adding opens the new application, which first stores the one that was open.
    addOnPage(false);
    EXPECT_EQ(application(0).BankName, "Первый банк") << "opening the new one stored the open one";
    EXPECT_EQ(application(1).IsRefund, 0);
    EXPECT_FALSE(page->gbBank->isEnabled());
    EXPECT_TRUE(page->gbNalog->isEnabled());
    EXPECT_TRUE(page->meKBK->text().isEmpty());
    typeText(page->meKBK, QStringLiteral("18210102010011000110"));

    addOnPage(true);
    typeText(page->meBankNaim, QStringLiteral("Третий банк"));
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo), (QStringList{RefundRow, OffsetRow, RefundRow}));

    // Edit the second, then delete it: neither its neighbours nor anything else takes its fields.
    selectRow(page->lvSourseIncomeInfo, 1);
    typeText(page->meKBK, QStringLiteral("11111111111111111111"));
    typeText(page->meOKTMO, QStringLiteral("12345678"));
    // The count is taken after the typing, so only the delete itself must raise it.
    const int beforeDeleting = counter.userEdits;
    // The delete commands ask first.
    MessageAnswers agreed(QMessageBox::Yes);
    userClick(page->fbDeleteSourseIncome);
    EXPECT_GT(counter.userEdits, beforeDeleting);
    ASSERT_EQ(declaration().TrataCount(), 2u);
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo), (QStringList{RefundRow, RefundRow}));
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 0) << "the row before the deleted one";
    EXPECT_EQ(page->meBankNaim->text(), QStringLiteral("Первый банк"));
    page->SaveData();
    // Default applications with only IsRefund and the bank name set; anything else the page had
    // written would make them differ.
    mTTrata first;
    first.IsRefund = 1;
    first.BankName = "Первый банк";
    mTTrata third = first;
    third.BankName = "Третий банк";
    EXPECT_EQ(application(0), first);
    EXPECT_EQ(application(1), third);

    // Deleting row 0 leaves the former second row selected as row 0.
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo), QStringList{RefundRow});
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 0) << "the first row when the first was deleted";
    EXPECT_EQ(application(0), third);

    // Deleting the last application disables delete and both groups and empties the edits; a
    // SaveData afterwards adds nothing back.
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(declaration().TrataCount(), 0u);
    EXPECT_FALSE(page->fbDeleteSourseIncome->isEnabled());
    EXPECT_FALSE(page->gbBank->isEnabled());
    EXPECT_FALSE(page->gbNalog->isEnabled());
    EXPECT_TRUE(page->meBankNaim->text().isEmpty());
    page->SaveData();
    EXPECT_EQ(declaration().TrataCount(), 0u);
}

// With no row selected, clicking delete changes neither the list nor the edit count, even with Yes
// ready for a question.
TEST_F(KudaTratitTest, DeletingNeedsTheOpenApplication)
{
    addRefund(declaration());
    showPage();
    // The delete commands ask first.
    MessageAnswers agreed(QMessageBox::Yes);
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(declaration().TrataCount(), 1u) << "nothing selected, nothing deleted";
    EXPECT_EQ(counter.userEdits, 0);
}

// Captions built while adding must match those built from a reloaded file, so a row's text depends
// only on stored fields.
TEST_F(KudaTratitTest, RowsReadTheSameAfterAddingAndAfterReopening)
{
    declaration().SetIncomeKinds(IncomeKindSources | IncomeKindTrata);
    showPage();
    addOnPage(true);
    addOnPage(false);
    const QStringList added = rowCaptions(page->lvSourseIncomeInfo);
    EXPECT_EQ(added, (QStringList{RefundRow, OffsetRow}));
    page->SaveData();

    PageWindow reopened;
    // reloaded passes the declaration through a file and back, so the second page sees only what
    // was saved.
    reopened.declaration = reloaded(declaration());
    EXPECT_EQ(rowCaptions(reopened.show<TfrKudaTratit>()->lvSourseIncomeInfo), added);
}

// With two refunds only the second, the last, may be ticked. Ticking disables the add button and
// the sum edit and empties the sum, and this holds on another row and after reloading. Unticking
// restores both, and deleting the ticked application allows adding again.
TEST_F(KudaTratitTest, TheWholeBalanceGoesOnlyToTheLastApplicationAndEndsTheList)
{
    addRefund(declaration());
    addRefund(declaration());
    showPage();
    selectRow(page->lvSourseIncomeInfo, 0);
    EXPECT_FALSE(page->chbAllIn->isEnabled());
    selectRow(page->lvSourseIncomeInfo, 1);
    ASSERT_TRUE(page->chbAllIn->isEnabled());

    // The click clears and disables the sum edit, so a zero sum reaches the declaration on the
    // next store.
    page->chbAllIn->click();
    EXPECT_FALSE(page->fbAddSourseIncome->isEnabled()) << "nothing can follow the whole balance";
    EXPECT_FALSE(page->meMaxSum->isEnabled());
    EXPECT_TRUE(page->meMaxSum->text().isEmpty());

    selectRow(page->lvSourseIncomeInfo, 0);
    EXPECT_EQ(application(1).AllIn, 1);
    EXPECT_EQ(application(1).RefundSum, Currency());
    EXPECT_FALSE(page->fbAddSourseIncome->isEnabled()) << "another application open changes nothing";
    EXPECT_TRUE(page->meMaxSum->isEnabled());

    PageWindow reopened;
    reopened.declaration = reloaded(declaration());
    // A page built from the reloaded file disables adding from the stored AllIn alone.
    EXPECT_FALSE(reopened.show<TfrKudaTratit>()->fbAddSourseIncome->isEnabled());

    selectRow(page->lvSourseIncomeInfo, 1);
    EXPECT_TRUE(page->chbAllIn->isChecked());
    page->chbAllIn->click();
    EXPECT_TRUE(page->fbAddSourseIncome->isEnabled());
    EXPECT_TRUE(page->meMaxSum->isEnabled());
    page->SaveData();
    EXPECT_EQ(application(1).AllIn, 0);

    // Deleting the application that took the whole balance lets applications be added again.
    page->chbAllIn->click();
    // The delete commands ask first.
    MessageAnswers agreed(QMessageBox::Yes);
    // The tick was set again just above, so it is the deletion of the ticked last application that
    // re-enables adding; application 1 becomes the last, and its tick is enabled.
    userClick(page->fbDeleteSourseIncome);
    EXPECT_TRUE(page->fbAddSourseIncome->isEnabled());
    EXPECT_TRUE(page->chbAllIn->isEnabled()) << "the first application is the last one now";
}

// A file may hold a sum beside the whole balance, which the page never keeps together: opening
// the application shows both and stores both, and the user chooses which goes.
TEST_F(KudaTratitTest, ASumBesideTheWholeBalanceIsShownAndKeptUntilTheUserChooses)
{
    addRefund(declaration()).AllIn = 1;
    showPage();
    selectRow(page->lvSourseIncomeInfo, 0);
    EXPECT_TRUE(page->chbAllIn->isChecked());
    EXPECT_EQ(page->meMaxSum->text(), QStringLiteral("1500,5"));
    EXPECT_TRUE(page->meMaxSum->isEnabled()) << "the sum can be deleted";
    // Opening such an application counts no edit, even though the page shows a state it never
    // makes itself.
    EXPECT_EQ(counter.userEdits, 0);
    page->SaveData();
    EXPECT_EQ(application(0).AllIn, 1);
    EXPECT_EQ(application(0).RefundSum, Currency::fromUnits(15'005'000));

    // Emptying the sum keeps the tick, leaving the form the check accepts: whole balance with a
    // zero sum.
    typeText(page->meMaxSum, QString());
    page->SaveData();
    EXPECT_EQ(application(0).AllIn, 1);
    EXPECT_EQ(application(0).RefundSum, Currency());

    // Or the tick goes, and the sum stays.
    PageWindow untick;
    addRefund(*untick.declaration).AllIn = 1;
    auto* other = untick.show<TfrKudaTratit>();
    selectRow(other->lvSourseIncomeInfo, 0);
    // Unticking in a second window instead keeps the sum and leaves its edit enabled.
    other->chbAllIn->click();
    EXPECT_TRUE(other->meMaxSum->isEnabled());
    other->SaveData();
    const mTTrata& kept = *untick.declaration->GetTrata(0);
    EXPECT_EQ(kept.AllIn, 0);
    EXPECT_EQ(kept.RefundSum, Currency::fromUnits(15'005'000));
}

// A kind of account or a purpose of offset the lists do not hold is shown as none chosen and
// kept until the user chooses one.
TEST_F(KudaTratitTest, AChoiceTheListDoesNotHoldIsKept)
{
    // 7 and 9 are outside both lists, so the combos show -1, and only a choice the user makes
    // replaces the stored value: AccountKind stays 7, while the purpose chosen at index 1 becomes
    // 2.
    addRefund(declaration()).AccountKind = 7;
    addOffset(declaration()).OffsetPurpose = 9;
    showPage();
    selectRow(page->lvSourseIncomeInfo, 0);
    EXPECT_EQ(page->cbTypeSch->currentIndex(), -1);
    selectRow(page->lvSourseIncomeInfo, 1);
    EXPECT_EQ(page->cbKind->currentIndex(), -1);
    page->cbKind->setCurrentIndex(1);
    page->SaveData();
    EXPECT_EQ(application(0).AccountKind, 7);
    EXPECT_EQ(application(1).OffsetPurpose, 2);
}

TEST_F(KudaTratitTest, TheTaxOfficeIsChosenFromTheDirectoryOrTyped)
{
    addOffset(declaration());
    {
        // The context supplies the directory: taxOfficeAnswer sets what a choice returns, and
        // taxOfficePresets records the code the directory was opened with. Inside this block the
        // directory button is enabled.
        TestProgramContext context;
        context.taxOfficeAnswer = [](const QString&) {
            return std::optional<TaxOfficeChoice>(TaxOfficeChoice{QStringLiteral("7702"), QStringLiteral("ИФНС № 2")});
        };
        showPage();
        selectRow(page->lvSourseIncomeInfo, 0);
        ASSERT_TRUE(page->bnInspection->isEnabled());
        const int edits = counter.userEdits;
        page->bnInspection->click();
        // The directory opens with the code in the edit, 7701 from addOffset.
        EXPECT_EQ(context.taxOfficePresets, std::vector<QString>{QStringLiteral("7701")}) << "preset with the code";
        EXPECT_EQ(page->meInspection->text(), QStringLiteral("7702"));
        EXPECT_GT(counter.userEdits, edits);
        page->SaveData();
        EXPECT_EQ(application(0).TaxOfficeCode, "7702");

        // An empty optional is a cancelled choice.
        context.taxOfficeAnswer = [](const QString&) { return std::optional<TaxOfficeChoice>(); };
        page->bnInspection->click();
        EXPECT_EQ(page->meInspection->text(), QStringLiteral("7702")) << "cancelling keeps the code";

        typeText(page->meInspection, QStringLiteral("7703"));
        page->SaveData();
        EXPECT_EQ(application(0).TaxOfficeCode, "7703") << "typing works with the directory too";
    }
    // Removes the page built under the context with a directory, so the page shown next is built
    // under the context without one.
    delete page;

    TestProgramContext withoutDirectory;
    showPage();
    selectRow(page->lvSourseIncomeInfo, 0);
    EXPECT_FALSE(page->bnInspection->isEnabled());
    // The keys go through the mask: the letter is dropped and digits stop at four, so "77a0412"
    // leaves 7704.
    typeInto(page->meInspection, QStringLiteral("77a0412"));
    EXPECT_EQ(page->meInspection->text(), QStringLiteral("7704")) << "four digits";
    page->SaveData();
    EXPECT_EQ(application(0).TaxOfficeCode, "7704");
}

// Tab walks the fields of an application as they stand, in the smallest window and a wide one:
// the account's number comes right after the bank's code, whether beside or under it.
TEST_F(KudaTratitTest, TabFollowsTheFieldsAsTheyStand)
{
    // Each case shows one application in a window of the given width and compares the Tab order in
    // its group with the on-screen order.
    struct Case {
        const char* name;
        int width;
        bool refund;
    };
    const Case cases[] = {
        {"refund, narrow", 520, true},
        {"refund, wide", 1200, true},
        {"offset, narrow", 520, false},
        {"offset, wide", 1200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageWindow shown;
        (c.refund ? addRefund : addOffset)(*shown.declaration);
        // Sized before showing, so the group lays out at that width from the start.
        shown.window.resize(c.width, 700);
        auto* tested = shown.show<TfrKudaTratit>();
        // The window must be active for the Tab order checks that follow.
        ASSERT_TRUE(showActive(shown.window));
        selectRow(tested->lvSourseIncomeInfo, 0);
        // A short wait lets pending layout events run before screenOrder reads positions.
        QTest::qWait(20);
        QGroupBox* group = c.refund ? tested->gbBank : tested->gbNalog;
        const QStringList onScreen = screenOrder(group);
        // At least five controls for a refund and six for an offset must be on screen, so a
        // collapsed or empty group cannot pass.
        ASSERT_GE(onScreen.size(), c.refund ? 5 : 6);
        expectTabFollowsTheScreen(group);
        if (c.refund) {
            // The joined order goes into the failure message to show where meNumSch landed.
            EXPECT_EQ(onScreen.indexOf(QStringLiteral("meNumSch")), onScreen.indexOf(QStringLiteral("meBIK")) + 1)
                << onScreen.join(u' ').toStdString();
        }
    }
}

} // namespace
