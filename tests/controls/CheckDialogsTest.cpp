/*
 * Tests the check dialogs and CheckRun. One TfmCheckError shows one rule's message with Fix, Skip
 * and Skip all. One TfmCheckAllError covers a whole page with Fix and Cancel. The tests pin down
 * each dialog's look, the result code each button, key or close produces, and where keyboard focus
 * lands each time a dialog opens. Tests built on ScriptedCheckAnswers queue answers in `answers`
 * instead of a user and read back each shown dialog from `shown`. They check that CheckRun stops
 * asking once a rule is fixed or all are skipped.
 */
#include "controls/CheckDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "controls/CheckRun.h"
#include "tests/controls/ScriptedCheckAnswers.h"

namespace {

TEST(CheckDialogs, TfmCheckErrorLooksAsItShould)
{
    TfmCheckError dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Проверка"));
    // Sizes are compared exactly, so any change to the form's layout must update these numbers.
    EXPECT_EQ(dialog.size(), QSize(558, 154));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("Исправить"));
    EXPECT_EQ(dialog.Button2->text(), QStringLiteral("Пропустить"));
    EXPECT_EQ(dialog.Button3->text(), QStringLiteral("Пропустить все"));

    dialog.SetTitle(QStringLiteral("Сведения о декларанте"));
    dialog.SetMessage(QStringLiteral("Не указана фамилия"));
    // SetTitle keeps the plain title "Проверка" and appends the given section after a colon.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Проверка: Сведения о декларанте"));
    EXPECT_EQ(dialog.lbMessage->text(), QStringLiteral("Не указана фамилия"));
    EXPECT_TRUE(dialog.lbMessage->wordWrap());
}

TEST(CheckDialogs, TfmCheckAllErrorLooksAsItShould)
{
    TfmCheckAllError dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Проверка"));
    EXPECT_EQ(dialog.size(), QSize(558, 159));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("Исправить"));
    EXPECT_EQ(dialog.Button2->text(), QStringLiteral("Отмена"));
    dialog.SetPage(QStringLiteral("Вычеты"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Проверка: Вычеты"));
}

// Ends a shown dialog as a user would and returns its result.
int answered(CheckDialog& dialog, const std::function<void()>& act)
{
    // show() is used rather than exec(), so the action runs synchronously. A click or key that
    // ends the dialog sets result(). The same dialog is reused across calls, and each answer
    // overwrites the last result.
    dialog.show();
    act();
    return dialog.result();
}

TEST(CheckDialogs, EachWayOfClosingGivesItsResult)
{
    TfmCheckError dialog(nullptr);
    EXPECT_EQ(answered(dialog, [&] { dialog.Button1->click(); }), CheckFix);
    EXPECT_EQ(answered(dialog, [&] { dialog.Button2->click(); }), CheckSkip);
    EXPECT_EQ(answered(dialog, [&] { dialog.Button3->click(); }), CheckSkipAll);
    // The key goes to the dialog itself, not to a button, so Fix acts as the default button.
    EXPECT_EQ(answered(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Return); }), CheckFix)
        << "Enter presses \"Исправить\"";
    // Escape and closing both give CheckClosed, which is distinct from CheckSkip, while a skip
    // button is enabled.
    EXPECT_EQ(answered(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }), CheckClosed);
    EXPECT_EQ(answered(dialog, [&] { dialog.close(); }), CheckClosed);

    TfmCheckAllError whole(nullptr);
    EXPECT_EQ(answered(whole, [&] { whole.Button1->click(); }), CheckFix);
    EXPECT_EQ(answered(whole, [&] { whole.Button2->click(); }), CheckSkip);
    EXPECT_EQ(answered(whole, [&] { whole.close(); }), CheckClosed);
}

// The user who moved to a button with Tab and presses Enter means that button, as with Space.
TEST(CheckDialogs, EnterPressesTheButtonThatHasTheFocus)
{
    TfmCheckError dialog(nullptr);
    TfmCheckAllError whole(nullptr);
    const struct {
        CheckDialog& dialog;
        QPushButton* button;
        int result;
    } cases[] = {
        {dialog, dialog.Button1, CheckFix},     {dialog, dialog.Button2, CheckSkip},
        {dialog, dialog.Button3, CheckSkipAll}, {whole, whole.Button1, CheckFix},
        {whole, whole.Button2, CheckSkip},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.button->text().toStdString());
        // Both the main Return key and the keypad Enter are checked. Each key is sent to the
        // button itself, and Space is repeated as the reference.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            EXPECT_EQ(answered(test.dialog, [&] { QTest::keyClick(test.button, key); }), test.result);
            EXPECT_EQ(answered(test.dialog, [&] { QTest::keyClick(test.button, Qt::Key_Space); }), test.result);
        }
    }
}

// One dialog shows every message of a check. The user who moved to another answer with Tab for
// one message finds the next opening on "Исправить" again, where Enter means it.
TEST(CheckDialogs, EveryMessageOpensOnTheFirstAnswer)
{
    TfmCheckError dialog(nullptr);
    TfmCheckAllError whole(nullptr);
    const struct {
        CheckDialog& dialog;
        QPushButton* first;
        QPushButton* second;
    } cases[] = {{dialog, dialog.Button1, dialog.Button2}, {whole, whole.Button1, whole.Button2}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.dialog.objectName().toStdString());
        // Three rounds prove that focus goes back to the first button on every exec, not just the
        // first one.
        for (int shown = 1; shown <= 3; ++shown) {
            SCOPED_TRACE(shown);
            QWidget* opened = nullptr;
            QWidget* tabbed = nullptr;
            // A zero-delay timer runs only once exec's event loop is running, so focus is read on
            // the shown dialog. Tab moves from the first to the second answer, and Return there
            // gives CheckSkip. The done(-1) fallback ends exec if the keys did not, so a failing
            // case reports a wrong result instead of hanging.
            QTimer::singleShot(0, &test.dialog, [&] {
                opened = test.dialog.focusWidget();
                if (opened) {
                    QTest::keyClick(opened, Qt::Key_Tab);
                    tabbed = test.dialog.focusWidget();
                    QTest::keyClick(tabbed, Qt::Key_Return);
                }
                if (test.dialog.isVisible())
                    test.dialog.done(-1);
            });
            EXPECT_EQ(test.dialog.exec(), CheckSkip);
            EXPECT_EQ(opened, test.first);
            EXPECT_EQ(tabbed, test.second);
        }
        // Enter alone, on a message shown after one answered with Tab: "Исправить".
        QTimer::singleShot(0, &test.dialog, [&] {
            // After three rounds answered from the second button, Return on the widget that now
            // has focus must give Fix.
            if (QWidget* opened = test.dialog.focusWidget())
                QTest::keyClick(opened, Qt::Key_Return);
            if (test.dialog.isVisible())
                test.dialog.done(-1);
        });
        EXPECT_EQ(test.dialog.exec(), CheckFix);
    }
}

TEST(CheckDialogs, WithoutSkipClosingMeansFix)
{
    TfmCheckError dialog(nullptr);
    // With both skip buttons disabled, the rule cannot be passed over, so Escape and closing turn
    // into Fix.
    dialog.Button2->setEnabled(false);
    dialog.Button3->setEnabled(false);
    EXPECT_EQ(answered(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }), CheckFix);
    EXPECT_EQ(answered(dialog, [&] { dialog.close(); }), CheckFix);

    // "Пропустить все" alone does not make the rule passable by closing.
    dialog.Button3->setEnabled(true);
    // Only Button2 being enabled decides whether closing can skip. Re-enabling Button3 still
    // leaves Fix.
    EXPECT_EQ(answered(dialog, [&] { dialog.close(); }), CheckFix);
}

TEST(CheckDialogs, ExecRunsModallyUntilAnswered)
{
    TfmCheckError dialog(nullptr);
    // The click is queued before exec and runs inside its modal loop, and exec returns that
    // click's code.
    QTimer::singleShot(0, &dialog, [&] { dialog.Button3->click(); });
    EXPECT_EQ(dialog.exec(), CheckSkipAll);
}

class ScriptedCheckTest : public ::testing::Test, protected ScriptedCheckAnswers {};

TEST_F(ScriptedCheckTest, AnswerNamingADisabledButtonCountsAsClosing)
{
    TfmCheckError dialog(nullptr);
    dialog.Button3->setEnabled(false);
    // A scripted answer whose button is disabled is treated like closing. Once Button2 is also
    // disabled, that closing becomes Fix, as in the test above.
    answers = {CheckSkipAll};
    EXPECT_EQ(dialog.exec(), CheckClosed);
    dialog.Button2->setEnabled(false);
    answers = {CheckSkip};
    EXPECT_EQ(dialog.exec(), CheckFix);
}

// A page's check with three failing rules, elements 11, 12 and 13.
TEST_F(ScriptedCheckTest, RunStopsOnFixAndSkipAllAndGoesOnOtherwise)
{
    // Here `result` is the element number of the fixed rule, or 0 when none was fixed, and `shown`
    // is how many dialogs appeared.
    const struct {
        const char* name;
        std::deque<int> answers;
        std::uint16_t result;
        std::size_t shown;
    } cases[] = {
        {"fix the first", {CheckFix}, 11, 1},
        {"skip one, fix the second", {CheckSkip, CheckFix}, 12, 2},
        {"skip all at once", {CheckSkipAll}, 0, 1},
        {"skip one, then skip all", {CheckSkip, CheckSkipAll}, 0, 2},
        {"skip every rule", {CheckSkip, CheckSkip, CheckSkip}, 0, 3},
        {"close, then fix", {CheckClosed, CheckSkip, CheckFix}, 13, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        answers = test.answers;
        shown.clear();

        // The page name given to CheckRun becomes the caption "Проверка: Задание условий".
        CheckRun run(nullptr, QStringLiteral("Задание условий"));
        run.report(QStringLiteral("first"), 11);
        run.report(QStringLiteral("second"), 12);
        run.report(QStringLiteral("third"), 13);

        // Take "skip one, fix the second": the first report shows a dialog answered Skip, and the
        // second is answered Fix, so the result is 12. The third report shows nothing, so two
        // dialogs were shown. In "close, then fix", closing moves on like Skip, and Fix on the
        // third gives 13.
        EXPECT_EQ(run.result(), test.result);
        // ASSERT stops the case here so that shown[0] and back() are never read from a list of the
        // wrong size.
        ASSERT_EQ(shown.size(), test.shown);
        EXPECT_EQ(shown[0].caption, QStringLiteral("Проверка: Задание условий"));
        // The last dialog shown carries the message of the report that ended the run.
        EXPECT_EQ(shown.back().message,
                  QStringList({"first", "second", "third"}).at(qsizetype(test.shown - 1)));
    }
}

} // namespace
