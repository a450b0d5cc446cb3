// A page that goes while the caret is in one of its date fields: every way the main window
// leaves a page frees it with the field still focused, and the field, losing the focus as it
// goes, must not call back into the half-freed page or date field. The sanitized build's vptr
// check and Qt's own assertions stop a test that does.

#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/DtpPanel.h"
#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/MessageBox.h"
#include "model/DayDate.h"
#include "pages/income/CurrencyFrame.h"
#include "pages/income/PersonNaim.h"
#include "shell/FormMain.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/shell/ProgramFolderTest.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/TabOrderCheck.h"

namespace {

double day(int d, int m, int y)
{
    return *encodeDate(y, m, d);
}

// A declaration with personal data and one foreign income, each of its sections open.
mTDeclaration declarationWithDates()
{
    mTDeclaration declaration;
    declaration.TaxOfficeCode = "7701";
    declaration.SetIncomeKinds(IncomeKindSources | IncomeKindForeign | IncomeKindBusiness | IncomeKindTrata);
    declaration.Person.Name.SurName = "Иванова";
    declaration.Person.Name.FirstName = "Анна";
    declaration.Person.Document.BirthDate = day(29, 2, 1984);
    mTCurrencyIncome& income = *declaration.GetCurrencyIncome(declaration.AddCurrencyIncome());
    income.SourceName = "Apple Inc.";
    income.IncomeDate = day(15, 3, 2021);
    income.TaxPaymentDate = day(16, 3, 2021);
    return declaration;
}

TDtpPanel* birthDate(TFormMain& window)
{
    userClick(window.fbPrsonInfo);
    auto* page = qobject_cast<TfrPersonNaim*>(window.currentPage());
    return page ? page->dtBirthDate : nullptr;
}

TfrCurrency* foreignIncomePage(TFormMain& window)
{
    userClick(window.fbForeignIncome);
    auto* page = qobject_cast<TfrCurrency*>(window.currentPage());
    if (page)
        selectRow(page->lvSourseIncomeInfo, 0);
    return page;
}

TDtpPanel* incomeDate(TFormMain& window)
{
    TfrCurrency* page = foreignIncomePage(window);
    return page ? page->dtIncomeGetDate : nullptr;
}

TDtpPanel* taxPaymentDate(TFormMain& window)
{
    TfrCurrency* page = foreignIncomePage(window);
    return page ? page->dtSubtractDate : nullptr;
}

// A Ctrl key as the user presses it with the caret in the field.
void pressInTheField(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
}

class DateFieldTeardownTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Ctrl+N lets the declaration go unsaved, and every page is let go whatever its check finds.
        MessageBox::setAnswerer([](const MessageBox::Message&) { return QMessageBox::No; });
        checks.answers.assign(1000, CheckSkipAll);
    }
    void TearDown() override
    {
        window.reset();
        ProgramFolderTest::TearDown();
    }

    void start()
    {
        const QString file = folder.filePath(QStringLiteral("dates.fv1"));
        declarationWithDates().SaveToFile(QFile::encodeName(file).toStdString());
        window = std::make_unique<TFormMain>(QStringList{file}, programFolder());
        ASSERT_TRUE(showActive(*window));
    }

    std::unique_ptr<TFormMain> window;
    ScriptedCheckAnswers checks;
};

TEST_F(DateFieldTeardownTest, ThePageGoesWithTheCaretInADateField)
{
    const struct {
        const char* name;
        std::function<TDtpPanel*(TFormMain&)> field;
    } fields[] = {
        {"birth date", birthDate},
        {"date of a foreign income", incomeDate},
        {"date the foreign tax was paid", taxPaymentDate},
    };
    const struct {
        const char* name;
        std::function<void(TFormMain&)> leave;
    } ways[] = {
        {"Ctrl+PgDn", [](TFormMain&) { pressInTheField(Qt::Key_PageDown); }},
        {"Ctrl+PgUp", [](TFormMain&) { pressInTheField(Qt::Key_PageUp); }},
        {"a click on another section", [](TFormMain& window) { userClick(window.fbInitialData); }},
        {"Ctrl+N", [](TFormMain&) { pressInTheField(Qt::Key_N); }},
    };
    for (const auto& field : fields) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(field.name) + ", " + way.name);
            start();
            TDtpPanel* date = field.field(*window);
            ASSERT_NE(date, nullptr);
            auto* edit = date->findChild<TTestMaskD*>();
            edit->setFocus();
            edit->setCursorPosition(3);
            ASSERT_EQ(QApplication::focusWidget(), edit);
            const QPointer<TThinkingFrame> page = window->currentPage();

            way.leave(*window);

            EXPECT_TRUE(page.isNull()) << "the page is still shown";
            EXPECT_NE(window->currentPage(), nullptr);
            window.reset();
        }
    }
}

} // namespace
