/*
 * Tests for the standard deductions page. A PageWindow fixture holds a declaration and shows the
 * page on it. Each test drives the page's controls with clicks, typing or keys, then calls
 * SaveData and compares the declaration's StandardDeduct with what it expects. The model must be
 * filled before open(), because the page reads it when shown. SaveData must run before the model
 * is inspected, except for month choices confirmed in the code and status dialogs, which are
 * written at once. UserEditCounter tells loading, which must count no edits, from the user's own
 * changes, which must count at least one. Dialogs and message boxes are answered by scripted
 * helpers.
 */
#include "pages/deductions/FrameStandartDeduct.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "controls/MessageBox.h"
#include "pages/deductions/BusinessMonthGrid.h"
#include "pages/deductions/ChildrenGrid.h"
#include "controls/HelpPromptCall.h"
#include "pages/deductions/MonthDialogs.h"
#include "tests/support/MessageAnswers.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/TabOrderCheck.h"

namespace {

// Builds a Currency from a rouble figure so that the case tables read in roubles. The long double
// argument carries literals such as 1500.5L and 0.0001L.
Currency roubles(long double amount)
{
    return Currency::fromRoubles(amount);
}

// Members are built in the order declared, so the edit counter exists before the window is built
// and is destroyed after it.
class FrameStandartDeductTest : public ::testing::Test {
protected:
    // Reads through host.declaration on every call, so it follows a declaration that a test has
    // just put in its place.
    mTStandartDeduct& model() { return host.declaration->StandardDeduct; }
    // Keeps the shown page in `page` so that later steps and the edit lambdas reach the same
    // instance.
    TfrFrameStandartDeduct* open() { return page = host.show<TfrFrameStandartDeduct>(); }
    // Opens the page of a new declaration and ticks the granting box as the user does.
    TfrFrameStandartDeduct* openGranted()
    {
        open();
        // Uses click() rather than setChecked() so the page's own click handling and its edit
        // report run as they do for the user.
        page->chbGrantingStanDeduct->click();
        return page;
    }

    // Counts the edits reported to the main window; tests compare it before and after an action.
    UserEditCounter edits;
    PageWindow host;
    // Loops that open a page per case delete this one themselves before opening the next.
    TfrFrameStandartDeduct* page = nullptr;
};

// Declarations whose standard deductions the page shows and stores back unchanged.
struct RoundTripCase {
    const char* name;
    // Adds IncomeKindBusiness to the declaration's income kinds, which the entrepreneur's month
    // table depends on.
    bool businessIncome;
    // Writes the case's values into the declaration's standard deductions before it is saved to
    // file.
    std::function<void(mTStandartDeduct&)> fill;
};

// The cases cover an empty declaration, data kept while not granted, constant rows over stale
// month counts, monthly rows with a stale YearCount, and business months including one ticked with
// no amounts. They also cover an expense below a kopeck and an eleven-digit income, which the byte
// comparison shows pass through the page without change.
const RoundTripCase RoundTripCases[] = {
    {"new declaration", false, [](mTStandartDeduct&) {}},
    {"not granted, earlier data kept", true,
     [](mTStandartDeduct& d) {
         d.PersonalCode = 104;
         d.ParentStatus = 102;
         // Month counts set on a declaration that is not granted: the page must keep them even
         // though it shows nothing to edit.
         d.SetChildCount(3, 2);
         d.SetDisabledChildCountConst(1);
         d.Guardian = 1;
         d.SetMonthIncome(2, roubles(10));
     }},
    {"granted, constant rows with stale month counts", false,
     [](mTStandartDeduct& d) {
         d.Granted = 1;
         d.PersonalCode = 105;
         d.ParentStatus = 102;
         // Every month count is 1 while the row is marked constant with 2. The page must store
         // these stale counts back untouched.
         for (std::uint8_t i = 0; i < 12; ++i)
             d.SetChildCount(i, 1);
         d.SetChildCountConst(2);
         d.SetThirdChildCountConst(0);
         d.SetDisabledChildCountConst(1);
         d.Guardian = 1;
     }},
    {"granted, monthly rows, month codes and statuses, entrepreneur's months", true,
     [](mTStandartDeduct& d) {
         d.Granted = 1;
         d.PersonalCode = 110;
         d.ParentStatus = 103;
         d.HasMonthPersonalCodes = 1;
         d.HasMonthParentStatus = 1;
         d.Children.YearCount = 7; // stale while the row changes month by month
         for (std::uint8_t i = 0; i < 12; ++i) {
             // The month index i runs 0..11. The first six months get one child and the rest two;
             // i / 4 gives third-child counts 0,0,0,0,1,1,1,1,2,2,2,2; only the last month has a
             // disabled child.
             d.SetChildCount(i, i < 6 ? 1 : 2);
             d.SetThirdChildCount(i, i / 4);
             d.SetDisabledChildCount(i, i == 11 ? 1 : 0);
             // The month code and single-parent setters take months 1..12, hence i + 1, while the
             // child count setters take 0..11. i % 3 cycles the codes 0,1,2.
             d.SetMonthPersonalCode(i + 1, i % 3);
             d.SetMonthSingleParent(i + 1, i % 2);
         }
         // SetMonthIncome takes months 1..12, so month 1 here is business month index 0 and month
         // 12 is index 11, which are ticked below.
         d.SetMonthIncome(1, roubles(1500.5L));
         d.SetMonthExpense(1, roubles(0.0001L));
         d.SetMonthIncome(12, roubles(99999999999.99L));
         d.SetBusinessMonth(0, 1);
         d.SetBusinessMonth(11, 1);
         // Index 5 is month 6, which has no income or expense set, so it checks a tick stored with
         // no amounts.
         d.SetBusinessMonth(5, 1); // ticked without amounts
         d.HasBusinessMonths = 1;
     }},
    {"granted with business income, no months", true,
     [](mTStandartDeduct& d) {
         d.Granted = 1;
         // A granted declaration with business income but no month table, and only a constant
         // third-child row.
         d.SetThirdChildCountConst(3);
     }},
};

// Returns an empty array when the file cannot be opened for reading.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each case is saved to a file and loaded into a new declaration, as when a user opens a file. The
// page is then shown and saved. Both the model and the rewritten file must match the original, and
// no edit may be reported across all the cases.
TEST_F(FrameStandartDeductTest, ShowsAndStoresEveryDeclarationUnchanged)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const RoundTripCase& c : RoundTripCases) {
        SCOPED_TRACE(c.name);
        mTDeclaration original;
        original.SetIncomeKinds(c.businessIncome ? IncomeKindSources | IncomeKindBusiness : IncomeKindSources);
        c.fill(original.StandardDeduct);
        const QString before = folder.filePath(QStringLiteral("before.fv1"));
        original.SaveToFile(before.toStdString());

        // Through the declaration file, as the user opens it.
        host.declaration = std::make_unique<mTDeclaration>();
        host.declaration->LoadFromFile(before.toStdString());
        // The copy is taken before the page exists, so anything changed by showing or saving the
        // page shows up in the comparison.
        const mTStandartDeduct loaded = model();
        auto* shown = host.show<TfrFrameStandartDeduct>();
        shown->SaveData();
        EXPECT_EQ(model(), loaded);
        const QString after = folder.filePath(QStringLiteral("after.fv1"));
        host.declaration->SaveToFile(after.toStdString());
        // Comparing whole files checks the entire saved declaration, not only the standard
        // deductions compared above.
        EXPECT_EQ(fileBytes(after), fileBytes(before));
        // Deleting the page ends it before the next case puts another declaration in place.
        delete shown;
    }
    // One total over every case: loading and saving alone must never count as a user edit.
    EXPECT_EQ(edits.userEdits, 0);
}

TEST_F(FrameStandartDeductTest, NewDeclarationShowsAllButTheGrantingBoxDisabled)
{
    // With business income present, the month table's enabled state depends on the granting box
    // alone, which is off here.
    host.declaration->SetIncomeKinds(IncomeKindSources | IncomeKindBusiness);
    open();
    EXPECT_EQ(page->gbStandartDeduct->title(), QStringLiteral("  Стандартные налоговые вычеты (коды 104-105,114-149)"));
    // The monthly amounts of the personal deductions, as the law gives them.
    EXPECT_EQ(page->rb104->text(), QStringLiteral("Код 104 - 500 в месяц"));
    EXPECT_EQ(page->rb105->text(), QStringLiteral("Код 105 - 3000 в месяц"));
    EXPECT_FALSE(page->chbGrantingStanDeduct->isChecked());
    EXPECT_TRUE(page->chbGrantingStanDeduct->isEnabled());
    EXPECT_TRUE(page->Label1->isEnabled());
    // The defaults rb103 and two parents are checked even while disabled. They are the 103 and 101
    // that a newly granted declaration stores.
    EXPECT_TRUE(page->rb103->isChecked());
    EXPECT_TRUE(page->rbTowParents->isChecked());
    for (QRadioButton* button : {page->rb103, page->rb104, page->rb105, page->rbQ, page->rbQ2, page->rbTowParents,
                                 page->rbOneParent})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // Each of the three children rows must be empty, unticked and locked until the granting box is
    // ticked.
    for (const TChildrenRow* row : {&page->children->allChildren, &page->children->thirdChildren,
                                    &page->children->disabledChildren}) {
        SCOPED_TRACE(row->constBox->objectName().toStdString());
        EXPECT_FALSE(row->constBox->isChecked());
        EXPECT_FALSE(row->constBox->isEnabled());
        EXPECT_TRUE(row->countBox->text().isEmpty());
        EXPECT_FALSE(row->countBox->isEnabled());
        EXPECT_FALSE(row->upDown->isEnabled());
        for (TMaskedEdit* box : row->monthBoxes)
            EXPECT_FALSE(box->isEnabled());
    }
    for (QLabel* label : page->children->monthLabels)
        EXPECT_FALSE(label->isEnabled());
    for (int m = 0; m < 12; ++m) {
        EXPECT_FALSE(page->Panel1->monthBoxes[m]->isEnabled());
        EXPECT_FALSE(page->Panel1->incomeBoxes[m]->isEnabled());
        EXPECT_FALSE(page->Panel1->expenseBoxes[m]->isEnabled());
    }
    EXPECT_FALSE(page->Panel1->Label3->isEnabled());
    // The panel holding cbPopOp, which sets Guardian, stays hidden while the deductions are not
    // granted.
    EXPECT_TRUE(page->children->pnlPopOp->isHidden());
}

TEST_F(FrameStandartDeductTest, TickingTheGrantingBoxOnANewDeclarationStoresMonthlyRowsOfZeros)
{
    // On a new declaration the rows start monthly, so their month boxes open for input and their
    // count boxes stay locked.
    openGranted();
    for (const TChildrenRow* row : {&page->children->allChildren, &page->children->thirdChildren,
                                    &page->children->disabledChildren}) {
        EXPECT_FALSE(row->constBox->isChecked());
        EXPECT_FALSE(row->countBox->isEnabled());
        for (TMaskedEdit* box : row->monthBoxes)
            EXPECT_TRUE(box->isEnabled());
    }
    page->SaveData();
    EXPECT_EQ(model().Granted, 1);
    for (const mTChildrenRow* row : {&model().Children, &model().ThirdChildren, &model().DisabledChildren}) {
        EXPECT_EQ(row->ConstCount, 0);
        // Empty month boxes are stored as zero counts for all twelve months.
        EXPECT_EQ(row->MonthCount, (std::array<std::int32_t, 12>{}));
    }
    EXPECT_EQ(model().PersonalCode, 103);
    EXPECT_EQ(model().ParentStatus, 101);
    // Ticking the granting box is the user's own change, so it must be reported.
    EXPECT_GT(edits.userEdits, 0);
}

TEST_F(FrameStandartDeductTest, EachControlReachesItsField)
{
    struct Case {
        const char* name;
        std::function<void(TfrFrameStandartDeduct&)> edit;
        std::function<void(const mTStandartDeduct&)> expect;
    };
    const Case cases[] = {
        {"rb104", [](auto& p) { p.rb104->click(); }, [](const auto& d) { EXPECT_EQ(d.PersonalCode, 104); }},
        {"rb105", [](auto& p) { p.rb105->click(); }, [](const auto& d) { EXPECT_EQ(d.PersonalCode, 105); }},
        {"rbOneParent", [](auto& p) { p.rbOneParent->click(); }, [](const auto& d) { EXPECT_EQ(d.ParentStatus, 102); }},
        {"cbPopOp", [](auto& p) { p.children->cbPopOp->setChecked(true); },
         [](const auto& d) { EXPECT_EQ(d.Guardian, 1); }},
        {"constant all-children row",
         [](auto& p) {
             // Ticking constBox switches the row to one count for the year, stored as ConstCount 1
             // with the typed 2 in YearCount.
             p.children->allChildren.constBox->click();
             typeInto(p.children->allChildren.countBox, QStringLiteral("2"));
         },
         [](const auto& d) {
             EXPECT_EQ(d.Children.ConstCount, 1);
             EXPECT_EQ(d.Children.YearCount, 2);
         }},
        {"third-child month box",
         [](auto& p) { typeInto(p.children->thirdChildren.monthBoxes[4], QStringLiteral("12")); },
         [](const auto& d) {
             EXPECT_EQ(d.ThirdChildren.ConstCount, 0);
             EXPECT_EQ(d.ThirdChildren.MonthCount[4], 12);
         }},
        {"disabled-child constant row",
         [](auto& p) {
             p.children->disabledChildren.constBox->click();
             // The up arrow on an empty count box gives 1.
             p.children->disabledChildren.upDown->upButton->click();
         },
         [](const auto& d) {
             EXPECT_EQ(d.DisabledChildren.ConstCount, 1);
             EXPECT_EQ(d.DisabledChildren.YearCount, 1);
         }},
        {"entrepreneur's income",
         [](auto& p) { typeInto(p.Panel1->incomeBoxes[6], QStringLiteral("100,5")); },
         [](const auto& d) {
             EXPECT_EQ(d.MonthIncome[6], roubles(100.5L));
             EXPECT_EQ(d.BusinessMonth[6], 1);
             EXPECT_EQ(d.HasBusinessMonths, 1);
         }},
        {"entrepreneur's month tick",
         [](auto& p) { p.Panel1->monthBoxes[2]->click(); },
         [](const auto& d) {
             EXPECT_EQ(d.BusinessMonth[2], 1);
             EXPECT_EQ(d.MonthIncome[2], Currency());
             EXPECT_EQ(d.HasBusinessMonths, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new declaration per case keeps one case's edits out of the next.
        host.declaration = std::make_unique<mTDeclaration>();
        host.declaration->SetIncomeKinds(IncomeKindSources | IncomeKindBusiness);
        openGranted();
        const int editsBefore = edits.userEdits;
        c.edit(*page);
        // Every control must report its change, not only store it on SaveData.
        EXPECT_GT(edits.userEdits, editsBefore) << "the edit is reported to the main window";
        page->SaveData();
        c.expect(model());
        // The page is deleted so that the next case's open() shows a new one on the new
        // declaration.
        delete page;
    }
}

TEST_F(FrameStandartDeductTest, UntickingTheGrantingBoxEmptiesTheGridAndKeepsTheModel)
{
    // A granted model with two constant rows filled: the children and the disabled children. The
    // question asked on unticking counts exactly these two rows.
    model().Granted = 1;
    model().PersonalCode = 104;
    model().SetChildCountConst(2);
    model().SetDisabledChildCountConst(1);
    model().Guardian = 1;
    const mTStandartDeduct before = model();
    open();
    // Checked visible first, so that the hidden check below proves the untick hid it.
    ASSERT_FALSE(page->children->pnlPopOp->isHidden());

    {
        // Answers Yes to the question and records its text. The scope removes the answerer once
        // the click is done.
        MessageAnswers yes(QMessageBox::Yes);
        page->chbGrantingStanDeduct->click();
        EXPECT_EQ(yes.texts,
                  QStringList{QStringLiteral("Удалить количество детей для вычетов на детей (строк: 2)?")});
    }
    for (const TChildrenRow* row : {&page->children->allChildren, &page->children->thirdChildren,
                                    &page->children->disabledChildren}) {
        EXPECT_TRUE(row->countBox->text().isEmpty());
        for (TMaskedEdit* box : row->monthBoxes)
            EXPECT_TRUE(box->text().isEmpty());
    }
    EXPECT_TRUE(page->children->pnlPopOp->isHidden());
    // The radio choices and the guardian box keep their state; only the counts are emptied from
    // the screen.
    EXPECT_TRUE(page->rb104->isChecked());
    EXPECT_TRUE(page->children->cbPopOp->isChecked());

    page->SaveData();
    // Only Granted changes: the counts cleared from the screen stay in the model.
    mTStandartDeduct expected = before;
    expected.Granted = 0;
    EXPECT_EQ(model(), expected);
}

// A code the page does not know is shown with no choice made and kept, until the user makes one.
TEST_F(FrameStandartDeductTest, UnknownCodesShowNoChoiceAndAreKept)
{
    model().Granted = 1;
    // Neither 777 nor a status of 0 matches any radio button.
    model().PersonalCode = 777;
    model().ParentStatus = 0;
    open();
    for (QRadioButton* button : {page->rb103, page->rb104, page->rb105, page->rbQ, page->rbQ2, page->rbTowParents,
                                 page->rbOneParent})
        EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
    page->SaveData();
    EXPECT_EQ(model().PersonalCode, 777);
    EXPECT_EQ(model().ParentStatus, 0);
    // Showing and saving an unknown code is no user edit.
    EXPECT_EQ(edits.userEdits, 0);

    page->rb105->click();
    page->rbOneParent->click();
    EXPECT_TRUE(page->rb105->isChecked());
    // Once the user picks a button, the group is exclusive again and the default rb103 is not left
    // checked with it.
    EXPECT_FALSE(page->rb103->isChecked()) << "the group is one choice again";
    page->SaveData();
    EXPECT_EQ(model().PersonalCode, 105);
    EXPECT_EQ(model().ParentStatus, 102);
}

TEST_F(FrameStandartDeductTest, EntrepreneursMonthsNeedBusinessIncomeAndTheGrantingBox)
{
    struct Case {
        const char* name;
        bool granted;
        bool business;
        bool entriesEnabled;
    };
    // Without business income the months can be edited only where a file holds them, so that the
    // user can take off their ticks.
    const Case cases[] = {
        {"granted with business income", true, true, true},
        {"granted without business income", true, false, true},
        {"not granted with business income", false, true, false},
        {"neither", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.declaration = std::make_unique<mTDeclaration>();
        host.declaration->SetIncomeKinds(c.business ? IncomeKindSources | IncomeKindBusiness : IncomeKindSources);
        // Set after the declaration is put in place and before open(), since the page reads the
        // model when shown.
        model().Granted = c.granted ? 1 : 0;
        // Month 4 in the 1..12 setter is index 3, the same month ticked by SetBusinessMonth(3, 1)
        // and shown by incomeBoxes[3].
        model().SetMonthIncome(4, roubles(250));
        model().SetBusinessMonth(3, 1);
        model().HasBusinessMonths = 1;
        open();
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(page->Panel1->monthBoxes[m]->isEnabled(), c.entriesEnabled);
            EXPECT_EQ(page->Panel1->incomeBoxes[m]->isEnabled(), c.entriesEnabled);
            EXPECT_EQ(page->Panel1->expenseBoxes[m]->isEnabled(), c.entriesEnabled);
        }
        // The table's caption follows the granting box alone, whatever the income kinds.
        EXPECT_EQ(page->Panel1->Label3->isEnabled(), c.granted);
        // The months show the model whatever the granting box and the income kinds say.
        EXPECT_EQ(page->Panel1->incomeBoxes[3]->text(), QStringLiteral("250"));
        EXPECT_TRUE(page->Panel1->monthBoxes[3]->isChecked());

        page->SaveData();
        EXPECT_EQ(model().MonthIncome[3], roubles(250));
        EXPECT_EQ(model().BusinessMonth[3], 1);
        // Disabled or not, the table is stored back as it was loaded.
        EXPECT_EQ(model().HasBusinessMonths, 1);
        delete page;
    }

    host.declaration = std::make_unique<mTDeclaration>();
    model().Granted = 1;
    open();
    // Without a stored table and without business income, granting alone does not open the months.
    EXPECT_FALSE(page->Panel1->monthBoxes[0]->isEnabled()) << "no business income and no table";
}

// Taking off the ticks of a table held without business income leaves the declaration without it.
TEST_F(FrameStandartDeductTest, UntickingTheMonthsHeldWithoutBusinessIncomeDropsTheTable)
{
    model().Granted = 1;
    model().SetMonthIncome(4, roubles(250));
    model().SetBusinessMonth(3, 1);
    model().HasBusinessMonths = 1;
    open();
    {
        // The scoped answerer confirms the question the untick raises, then goes away.
        MessageAnswers yes(QMessageBox::Yes);
        page->Panel1->monthBoxes[3]->click();
    }
    page->SaveData();
    // With the last tick taken off, no business income and no table remain, so the declaration
    // drops the table and its amounts.
    EXPECT_EQ(model().HasBusinessMonths, 0);
    EXPECT_EQ(model().MonthIncome[3], Currency());
}

TEST_F(FrameStandartDeductTest, ANewDeclarationIsLeftWithoutACheck)
{
    // Records any check message; none may appear.
    const ScriptedCheckAnswers answers;
    openGranted();
    page->SaveData();
    // A new granted declaration passes the check with 0 errors, and asking for error 1's focus
    // must show nothing.
    EXPECT_EQ(page->CheckData(), 0);
    page->FocusError(1);
    EXPECT_TRUE(answers.shown.empty());
}

TEST_F(FrameStandartDeductTest, HelpPictureAsksForTheStandardDeductionsTopic)
{
    open();
    // The help label looks clickable and invites a click.
    EXPECT_EQ(page->Label1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(page->Label1->toolTip(), QStringLiteral("Нажми на меня!"));
    EXPECT_EQ(page->Image1->toolTip(), QStringLiteral("Нажми на меня!"));

    QString shownMessage;
    QString shownTopic;
    // Replaces the help prompt with a recorder of its message and topic. It is reset to empty
    // right after so other tests get the default.
    setHelpPromptShower([&](QWidget*, const QString& message, const QString& topic) {
        shownMessage = message;
        shownTopic = topic;
    });
    QTest::mouseClick(page->Label1, Qt::LeftButton);
    setHelpPromptShower({});
    // Only the ends of the long help text are checked.
    EXPECT_TRUE(shownMessage.startsWith(QStringLiteral("В программах Форвета 2018 - 2021 относительно")));
    EXPECT_TRUE(shownMessage.endsWith(QStringLiteral("с соответствующим разделом в файле Справки")));
    EXPECT_EQ(shownTopic, QStringLiteral("StandartDeductions.htm"));
}

TEST_F(FrameStandartDeductTest, WithoutTheHelpPromptTheMessageIsShownAlone)
{
    QString shownText;
    // With no help prompt set, showHelpPrompt falls back to a plain message box carrying only the
    // text. The answerer returns Ok and records the text.
    MessageBox::setAnswerer([&](const MessageBox::Message& message) {
        shownText = message.text;
        return QMessageBox::Ok;
    });
    showHelpPrompt(nullptr, QStringLiteral("Текст"), QStringLiteral("StandartDeductions.htm"));
    MessageBox::setAnswerer({});
    EXPECT_EQ(shownText, QStringLiteral("Текст"));
}

TEST_F(FrameStandartDeductTest, ChoosingCodeChangedStoresTheConfirmedMonthsAtOnce)
{
    openGranted();
    QStringList firstShown;
    // Runs when a TfmDif shows: it records the month choices first shown, picks month 1 = 1 and
    // month 7 = 2, and confirms.
    ModalAnswer<TfmDif> answer([&](TfmDif& dialog) {
        for (int m = 1; m <= 12; ++m)
            firstShown << dialog.monthChoices[m - 1]->currentText();
        dialog.setChoice(1, 1);
        dialog.setChoice(7, 2);
        dialog.bnOk->click();
    });
    page->rbQ->click();
    EXPECT_TRUE(answer.shown);
    // A new declaration offers no month choice yet, so every month shows "----".
    EXPECT_EQ(firstShown, QStringList(12, QStringLiteral("----")));
    // Stored before any SaveData.
    EXPECT_EQ(model().HasMonthPersonalCodes, 1);
    EXPECT_EQ(model().GetMonthPersonalCode(1), 1);
    EXPECT_EQ(model().GetMonthPersonalCode(7), 2);
    // A month left unchosen is stored as 0.
    EXPECT_EQ(model().GetMonthPersonalCode(2), 0);

    // Another choice keeps the months for a later return.
    page->rb104->click();
    page->SaveData();
    EXPECT_EQ(model().PersonalCode, 104);
    EXPECT_EQ(model().HasMonthPersonalCodes, 1);
    EXPECT_EQ(model().GetMonthPersonalCode(7), 2);
}

TEST_F(FrameStandartDeductTest, CancellingTheCodeDialogKeepsTheChoiceAndTheModel)
{
    openGranted();
    const mTStandartDeduct before = model();
    // The dialog is changed and then cancelled: the change must not reach the model.
    ModalAnswer<TfmDif> answer([](TfmDif& dialog) {
        dialog.setChoice(3, 2);
        dialog.bnCancel->click();
    });
    page->rbQ->click();
    EXPECT_TRUE(answer.shown);
    EXPECT_TRUE(page->rbQ->isChecked());
    EXPECT_EQ(model(), before);
    page->SaveData();
    // The checked rbQ still stores code 110 on SaveData, but without month codes since none were
    // confirmed.
    EXPECT_EQ(model().PersonalCode, 110);
    EXPECT_EQ(model().HasMonthPersonalCodes, 0);
}

TEST_F(FrameStandartDeductTest, ChoosingStatusChangedStoresTheConfirmedMonths)
{
    openGranted();
    QStringList firstShown;
    // Records the first shown months, sets month 12 to 1 and confirms.
    ModalAnswer<TfmDif2> answer([&](TfmDif2& dialog) {
        for (int m = 1; m <= 12; ++m)
            firstShown << dialog.monthChoices[m - 1]->currentText();
        dialog.setChoice(12, 1);
        dialog.bnOk->click();
    });
    page->rbQ2->click();
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(firstShown, QStringList(12, QStringLiteral("да")));
    EXPECT_EQ(model().HasMonthParentStatus, 1);
    EXPECT_EQ(model().GetMonthSingleParent(12), 1);
    // Months the user did not change are stored as 0.
    EXPECT_EQ(model().GetMonthSingleParent(1), 0);
    page->SaveData();
    // Status 103 is the value stored for rbQ2.
    EXPECT_EQ(model().ParentStatus, 103);
}

TEST_F(FrameStandartDeductTest, LoadingChangedCodesOpensNoDialog)
{
    model().Granted = 1;
    model().PersonalCode = 110;
    model().ParentStatus = 103;
    // Rejects any dialog that would open on loading and records that one showed.
    ModalAnswer<QDialog> answer([](QDialog& dialog) { dialog.reject(); });
    open();
    // Lets queued events run, so a dialog opened later than the show would still be caught.
    QTest::qWait(50);
    EXPECT_FALSE(answer.shown);
    EXPECT_TRUE(page->rbQ->isChecked());
    EXPECT_TRUE(page->rbQ2->isChecked());
}

TEST_F(FrameStandartDeductTest, DoubleClickOpensTheDialogAgainWithTheConfirmedMonths)
{
    model().Granted = 1;
    model().PersonalCode = 110;
    model().HasMonthPersonalCodes = 1;
    model().SetMonthPersonalCode(5, 2);
    open();
    int shownChoice = -1;
    // Reads the choice shown for month 5, which must be the stored 2, and cancels so nothing
    // changes.
    ModalAnswer<TfmDif> answer([&](TfmDif& dialog) {
        shownChoice = dialog.choice(5);
        dialog.bnCancel->click();
    });
    QTest::mouseDClick(page->rbQ, Qt::LeftButton);
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(shownChoice, 2);
}

// Space on a choice already made opens its dialog again, as a double click does: the months
// confirmed before are in reach of the keyboard too.
TEST_F(FrameStandartDeductTest, SpaceOpensTheDialogAgainWithTheConfirmedMonths)
{
    model().Granted = 1;
    model().PersonalCode = 110;
    model().HasMonthPersonalCodes = 1;
    model().SetMonthPersonalCode(5, 2);
    model().ParentStatus = 103;
    model().HasMonthParentStatus = 1;
    model().SetMonthSingleParent(7, 1);
    open();
    {
        int shownChoice = -1;
        // Each block's answerer ends with its scope, so the second key press meets only the status
        // dialog's answerer.
        ModalAnswer<TfmDif> answer([&](TfmDif& dialog) {
            shownChoice = dialog.choice(5);
            dialog.bnCancel->click();
        });
        QTest::keyClick(page->rbQ, Qt::Key_Space);
        EXPECT_TRUE(answer.shown);
        EXPECT_EQ(shownChoice, 2);
    }
    {
        int shownChoice = -1;
        ModalAnswer<TfmDif2> answer([&](TfmDif2& dialog) {
            shownChoice = dialog.choice(7);
            dialog.bnCancel->click();
        });
        QTest::keyClick(page->rbQ2, Qt::Key_Space);
        EXPECT_TRUE(answer.shown);
        EXPECT_EQ(shownChoice, 1);
    }
    // Cancelling either dialog leaves both choices checked.
    EXPECT_TRUE(page->rbQ->isChecked());
    EXPECT_TRUE(page->rbQ2->isChecked());
}

// Reopened, the grid shows in every month box the count the computation takes for that month:
// a constant row's count in each of its greyed months, a monthly row's own counts.
TEST_F(FrameStandartDeductTest, ChildrenGridAfterAReloadShowsTheCountsOfEachMonth)
{
    mTDeclaration original;
    original.SetIncomeKinds(IncomeKindSources);
    mTStandartDeduct& saved = original.StandardDeduct;
    saved.Granted = 1;
    saved.SetChildCountConst(2);
    for (std::uint8_t m = 0; m < 12; ++m)
        saved.SetThirdChildCount(m, m < 6 ? 1 : 2);
    saved.SetDisabledChildCountConst(1);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("children.fv1"));
    original.SaveToFile(file.toStdString());

    host.declaration = std::make_unique<mTDeclaration>();
    host.declaration->LoadFromFile(file.toStdString());
    // Confirms the file round trip first, so a later failure lies with the page, not the loading.
    ASSERT_EQ(model(), saved);
    open();
    const std::pair<const TChildrenRow*, const char*> rows[] = {
        {&page->children->allChildren, "2,2,2,2,2,2,2,2,2,2,2,2"},
        {&page->children->thirdChildren, "1,1,1,1,1,1,2,2,2,2,2,2"},
        {&page->children->disabledChildren, "1,1,1,1,1,1,1,1,1,1,1,1"},
    };
    for (const auto& [row, expected] : rows) {
        QStringList shown;
        for (const TMaskedEdit* box : row->monthBoxes)
            shown << box->text();
        EXPECT_EQ(shown.join(u','), QString::fromUtf8(expected)) << row->constBox->objectName().toStdString();
    }
    // A constant row shows its count in the count box while its month boxes stay locked.
    EXPECT_EQ(page->children->allChildren.countBox->text(), QStringLiteral("2"));
    EXPECT_FALSE(page->children->allChildren.monthBoxes[0]->isEnabled());
    // Loading and showing counts no edit.
    EXPECT_EQ(edits.userEdits, 0);
}

// Tab walks the count boxes and the month boxes as they stand, row by row on the screen, in the
// smallest window and a wide one, with the counts kept for the year and given month by month.
TEST(FrameStandartDeductTabTest, TabFollowsTheBoxesAsTheyStand)
{
    // Each case pairs a window width with either monthly or year-long counts.
    struct Case {
        const char* name;
        int width;
        bool constantCounts;
    };
    const Case cases[] = {
        {"monthly counts, narrow", 520, false},
        {"monthly counts, wide", 1400, false},
        {"counts for the year, narrow", 520, true},
        {"counts for the year, wide", 1400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test has no fixture: each case builds its own window so that sizes do not carry
        // over.
        PageWindow host;
        host.declaration->SetIncomeKinds(host.declaration->IncomeKinds() | IncomeKindBusiness);
        host.window.resize(c.width, 900);
        auto* page = host.show<TfrFrameStandartDeduct>();
        host.window.activateWindow();
        // Focus and Tab need the window to be active before keys are walked.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
        page->chbGrantingStanDeduct->click();
        if (c.constantCounts)
            page->children->allChildren.constBox->click();
        // Gives the layout time to place the boxes before their screen order is read.
        QTest::qWait(20);
        const QStringList onScreen = screenOrder(page->gbStandartDeduct);
        // At least the 36 month boxes of the three rows must be on screen.
        ASSERT_GE(onScreen.size(), 36);
        // Starts the Tab walk at the first widget on screen and expects it to visit the boxes in
        // screen order.
        EXPECT_EQ(tabWalkWithin(page->gbStandartDeduct, page->gbStandartDeduct->findChild<QWidget*>(onScreen.front()))
                      .join(u' ')
                      .toStdString(),
                  onScreen.join(u' ').toStdString());
    }
}
