/*
 * Drives the main window's check and export commands against a scripted user. Each test starts
 * from a declaration that passes the check, with a blank page shown. A test then spoils the
 * declaration and queues answers for check dialogs through ScriptedCheckAnswers and folders for
 * the chooser. It runs PrepareAndCheck or triggers CheckDoc or ExportDoc. It then reads which
 * section button is down, which page and widget hold focus, which message boxes were recorded and
 * which files the export folder holds. PrepareAndCheck returns 0 when the check passes, 1 when the
 * user chose to fix a rule, and 2 when the dialog was skipped or closed.
 */
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/MaskedEdit.h"
#include "controls/MessageBox.h"
#include "pages/deductions/FrameDeductData.h"
#include "pages/deductions/FramePensDeduct.h"
#include "pages/income/CurrencyFrame.h"
#include "pages/income/Input13SourseIncome.h"
#include "pages/income/Sourse.h"
#include "shell/DeclarationFileDialogs.h"
#include "shell/FormMain.h"
#include "shell/HelpPrompt.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/shell/CheckedDeclaration.h"
#include "tests/shell/ExportingWindowTest.h"
#include "tests/support/BlankPage.h"
#include "tests/support/ExchangeSchema.h"
#include "tests/support/PageTestSupport.h"

namespace {

// Caption expected on the message boxes and on the folder chooser.
const QString ProductName = QStringLiteral("Форвета");
// Page name under which the blank page is shown.
const QString NoSection = QStringLiteral("NoSection");

// Stands for an input page that holds the first name until it is asked for its data, and
// notes what it is asked to focus.
class FirstNamePage : public TThinkingFrame {
public:
    // The typed name reaches the declaration only through SaveData, so a test can tell whether the
    // window asked the page for its data before the check.
    FirstNamePage(QWidget* owner, DeclarationSlot& declaration, std::string typed)
        : TThinkingFrame(owner, declaration), typed_(std::move(typed))
    {
    }

    void SaveData() override { Declaration->Person.Name.FirstName = typed_; }
    // Never finds anything, so any rule reported comes from the whole check.
    std::uint16_t CheckData() override { return 0; }
    // Records, in order, each element code the window asks it to focus.
    void FocusError(std::uint16_t code) override { focused.push_back(code); }

    std::vector<std::uint16_t> focused;

private:
    std::string typed_;
};

// The base fixture supplies the window, the recorded message boxes, the scripted folder chooser
// and a temporary export folder.
class CheckAndExportCommandsTest : public ExportingWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ExportingWindowTest::SetUp());
        // makeChecked runs before the blank page is shown, so the blank page holds nothing of the
        // declaration.
        makeChecked(window->declaration());
        showNoSection();
    }

    mTDeclaration& declaration() { return window->declaration(); }

    // Tests set the declaration up behind the window's back: the page shown then holds no data
    // of it that leaving the page would write over the model.
    void showNoSection()
    {
        window->pageHost().show(NoSection, makeBlankPage);
    }

    // Hidden files are listed too, so a temporary file left behind is counted as well.
    QStringList exportedFiles() const { return QDir(exportFolder.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(CheckAndExportCommandsTest, CheckCommandReportsAPassedDeclaration)
{
    ScriptedCheckAnswers script;
    ASSERT_TRUE(window->CheckDoc->isEnabled());
    // With a passing declaration the command shows no check dialog, only one information box.
    window->CheckDoc->trigger();

    EXPECT_TRUE(script.shown.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(messages[0].caption, ProductName);
    EXPECT_EQ(messages[0].text, QStringLiteral("Проверка декларации завершена успешно"));
    EXPECT_TRUE(window->isSaved()) << "a check that changes nothing leaves the declaration unchanged";
}

// "Исправить" opens the section of the failed rule and focuses the rule's element there; a failed
// deduction rule opens the deductions section on the page of that deduction. Leaving the page
// again runs its own check.
TEST_F(CheckAndExportCommandsTest, CorrectingARuleOpensItsSection)
{
    // Each case names its section button by a member pointer, so one loop can read the button from
    // the window.
    const struct {
        const char* name;
        std::function<void(mTDeclaration&)> spoil;
        TFlashButton* TFormMain::*button;
        const char* pageName;
        const char* focused;      // nullptr where the page has no element to focus
        const char* leavingCheck; // what the page's own check says when it is left; nullptr for nothing
    } cases[] = {
        {"residence", [](mTDeclaration& d) { d.Person.Address.OKTMO = "1"; }, &TFormMain::fbInitialData,
         "TfrInitialData", "meOKATO", "Код ОКТМО должен содержать 8 или 11 символов"},
        {"declarant", [](mTDeclaration& d) { d.Person.Name.SurName.clear(); }, &TFormMain::fbPrsonInfo,
         "TfrPersonNaim", "meSurName", "Не введена фамилия"},
        {"source's OKTMO", [](mTDeclaration& d) { d.GetSource(1)->Oktmo.clear(); }, &TFormMain::fbRussianIncome,
         "TfrSourse", nullptr, nullptr},
        {"foreign income", [](mTDeclaration& d) { addForeignIncome(d).CurrencyCode.clear(); },
         &TFormMain::fbForeignIncome, "TfrCurrency", "lvSourseIncomeInfo", "По данному источнику выплаты не указан код валюты"},
        {"business", [](mTDeclaration& d) { addBusiness(d).ExpenseSum = Currency(); }, &TFormMain::fbBusinessIncome,
         "TfrBusinessNew", "meMat",
         "Общие расходы (0) не совпадают с суммой расходов материальных, на оплату труда, прочих и амортизационных "
         "отчислений (500000)"},
        {"social deduction", [](mTDeclaration& d) { d.SocialDeduct.Granted = 1; }, &TFormMain::fbDeduction,
         "TfrFrameDeductData", "meCharitySum", "Не введены данные по социальным налоговым вычетам"},
        {"application", [](mTDeclaration& d) { addOffsetApplication(d).Kbk.clear(); }, &TFormMain::fbKudaTratit,
         "TfrKudaTratit", "meKBK",
         "КБК налога (недоимки, пени штрафа) не указан или имеет недостаточное количество числовых символов"},
    };
    // Answers every check dialog, the pages' own ones too.
    ScriptedCheckAnswers script;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The previous case left a real page shown; replacing it first keeps that page from
        // writing its data over the declaration made next.
        showNoSection();
        makeChecked(declaration());
        test.spoil(declaration());
        // The spoils add sections such as foreign income, business and applications, whose buttons
        // must be enabled before the check can open them.
        window->updateSectionButtons();
        script.shown.clear();
        // One answer to fix per case; the requisites dialog that the source page opens is answered
        // separately, by cancelling it.
        script.answers = {CheckFix};
        // A source's requisites are fixed in their own dialog, which the page opens.
        std::optional<ModalAnswer<TfmInput13SourseIncome>> requisites;
        if (test.button == &TFormMain::fbRussianIncome)
            requisites.emplace([](TfmInput13SourseIncome& dialog) { dialog.bnCansel->click(); });

        // Returns 1 because the answer was to fix; exactly one check dialog comes before the
        // window moves to the section.
        EXPECT_EQ(window->PrepareAndCheck(), 1);
        if (requisites) {
            EXPECT_TRUE(requisites->shown);
        }

        EXPECT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(window->currentButton(), window.get()->*test.button);
        EXPECT_TRUE((window.get()->*test.button)->isDown());
        EXPECT_EQ(window->pageHost().currentPageName(), QString::fromUtf8(test.pageName));
        // The deductions section has buttons and pages of its own; this case expects its
        // pension-deduction page, with that button down.
        if (test.button == &TFormMain::fbDeduction) {
            const auto* deductions = qobject_cast<TfrFrameDeductData*>(window->currentPage());
            ASSERT_NE(deductions, nullptr);
            EXPECT_NE(qobject_cast<TfrFramePensDeduct*>(deductions->currentPage()), nullptr);
            EXPECT_EQ(deductions->currentButton(), deductions->fbPensDeduct);
            EXPECT_TRUE(deductions->fbPensDeduct->isDown());
        }
        if (test.focused) {
            ASSERT_NE(window->focusWidget(), nullptr);
            EXPECT_EQ(window->focusWidget()->objectName(), QString::fromUtf8(test.focused));
        }

        // A real page checks itself as it is left; "Пропустить все" lets the user go on.
        script.shown.clear();
        script.answers = {CheckSkipAll};
        // Clicking a button other than the current one forces a real change of page: the residence
        // case starts on fbInitialData, so it leaves by fbPrsonInfo.
        userClick(window->fbInitialData == window->currentButton() ? window->fbPrsonInfo : window->fbInitialData);
        if (test.leavingCheck) {
            ASSERT_EQ(script.shown.size(), 1u);
            EXPECT_EQ(script.shown[0].message, QString::fromUtf8(test.leavingCheck));
        } else {
            EXPECT_TRUE(script.shown.empty());
        }
    }
    // No case records a message box: fixing a rule ends the check without a result message.
    EXPECT_TRUE(messages.empty());
}

// Of several foreign incomes, "Исправить" opens the one the check refused, wherever it stands.
TEST_F(CheckAndExportCommandsTest, CorrectingAForeignIncomeOpensTheRefusedOne)
{
    const struct {
        const char* name;
        int refused; // 0-based
        std::function<void(mTCurrencyIncome&)> spoil;
        const char* message;
    } cases[] = {
        {"the first without its currency", 0, [](mTCurrencyIncome& i) { i.CurrencyCode.clear(); },
         "По данному источнику выплаты не указан код валюты"},
        {"the second without its currency", 1, [](mTCurrencyIncome& i) { i.CurrencyCode.clear(); },
         "По данному источнику выплаты не указан код валюты"},
        {"the third without its income code", 2, [](mTCurrencyIncome& i) { i.IncomeCode = 0; },
         "По данному источнику выплаты не указан код дохода"},
    };
    ScriptedCheckAnswers script;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        showNoSection();
        makeChecked(declaration());
        // Three incomes named Источник 1 to 3, so the current item's text shows which one was
        // selected; for refused 2 it must read Источник 3.
        for (int i = 0; i < 3; ++i)
            addForeignIncome(declaration()).SourceName = "Источник " + std::to_string(i + 1);
        // Only the refused income is spoilt; the other two stay clean.
        test.spoil(*declaration().GetCurrencyIncome(std::size_t(test.refused)));
        window->updateSectionButtons();
        script.shown.clear();
        script.answers = {CheckFix};

        EXPECT_EQ(window->PrepareAndCheck(), 1);

        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].message, QString::fromUtf8(test.message));
        const auto* page = qobject_cast<TfrCurrency*>(window->currentPage());
        ASSERT_NE(page, nullptr);
        const QTreeWidget* list = page->lvSourseIncomeInfo;
        ASSERT_EQ(list->topLevelItemCount(), 3);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), test.refused);
        EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("Источник %1").arg(test.refused + 1));
        EXPECT_TRUE(list->currentItem()->isSelected());

        // Skip-all lets the page be left although its own check still finds the fault.
        script.answers = {CheckSkipAll};
        userClick(window->fbInitialData);
    }
    EXPECT_TRUE(messages.empty());
}

// A deduction a payer granted beyond its bound opens the payer's deductions with that one selected;
// the page names it again as it is left.
TEST_F(CheckAndExportCommandsTest, CorrectingAGrantedDeductionSelectsIt)
{
    // Adds a deduction to one payer; payers count from 0, so payer 1 is the second source.
    const auto grant = [&](std::size_t payer, std::int32_t code, long long sum) {
        auto record = std::make_unique<mbTSSCDeduct>();
        record->Code = code;
        record->Sum = Currency::fromWholeRoubles(sum);
        declaration().GetSource(payer)->AddSSCDeduct(std::move(record));
    };
    // Two code-104 deductions on one payer: 1 400 passes, and 7 000 exceeds the 6 000 bound named
    // in the message, so the second one, row 1, is refused.
    grant(1, 104, 1'400);
    grant(1, 104, 7'000);
    window->updateSectionButtons();
    const QString message = QStringLiteral("По источнику выплаты «АО \"Василек\"» вычет с кодом 104 указан на сумму "
                                           "7 000 руб. Вычет с кодом 104 не может превышать 6 000 руб.");
    ScriptedCheckAnswers script;
    script.answers = {CheckFix};

    EXPECT_EQ(window->PrepareAndCheck(), 1);

    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].message, message);
    EXPECT_EQ(window->currentButton(), window->fbRussianIncome);
    const auto* page = qobject_cast<TfrSourse*>(window->currentPage());
    ASSERT_NE(page, nullptr);
    // Row 1 in both lists: the second payer, and that payer's second deduction, which also takes
    // focus.
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 1);
    EXPECT_EQ(selectedRow(page->lvDeduct), 1);
    EXPECT_EQ(window->focusWidget(), page->lvDeduct);

    script.shown.clear();
    script.answers = {CheckSkipAll};
    userClick(window->fbInitialData);
    // The page's own check, run as the page is left, reports the same deduction in the same words.
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].message, message);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CheckAndExportCommandsTest, CancellingTheCheckStaysOnThePage)
{
    declaration().Person.Name.SurName.clear();
    // Skipping and closing both cancel: PrepareAndCheck returns 2, and the triggered command shows
    // a second dialog.
    for (const int answer : {int(CheckSkip), int(CheckClosed)}) {
        ScriptedCheckAnswers script;
        script.answers = {answer};
        EXPECT_EQ(window->PrepareAndCheck(), 2);
        window->CheckDoc->trigger();
        EXPECT_EQ(script.shown.size(), 2u);
        // A cancelled check leaves the blank page and the first section button as they were.
        EXPECT_EQ(window->pageHost().currentPageName(), NoSection);
        EXPECT_EQ(window->currentButton(), window->fbInitialData);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(CheckAndExportCommandsTest, TheCurrentPageHandsOverItsDataBeforeTheCheck)
{
    declaration().Person.Name.FirstName.clear();
    FirstNamePage* page = nullptr;
    window->pageHost().show(QStringLiteral("TfrPersonNaim"), [&](QWidget* container, DeclarationSlot& slot) {
        page = new FirstNamePage(container, slot, "Петр");
        return page;
    });
    ScriptedCheckAnswers script;

    // The check passes with 0 and no dialog only because SaveData ran first and filled in the
    // cleared first name.
    EXPECT_EQ(window->PrepareAndCheck(), 0);
    EXPECT_TRUE(script.shown.empty());
    EXPECT_EQ(declaration().Person.Name.FirstName, "Петр");
}

TEST_F(CheckAndExportCommandsTest, ThePageAlreadyShownIsKeptAndFocused)
{
    FirstNamePage* page = nullptr;
    window->pageHost().show(QStringLiteral("TfrPersonNaim"), [&](QWidget* container, DeclarationSlot& slot) {
        page = new FirstNamePage(container, slot, "");
        return page;
    });
    ScriptedCheckAnswers script;
    script.answers = {CheckFix};

    // SaveData writes an empty name, so the whole check refuses it, and the answer to fix returns
    // 1.
    EXPECT_EQ(window->PrepareAndCheck(), 1);

    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].message, QStringLiteral("Не введено имя"));
    // The same page object stays shown and receives a single FocusError call, with code 2.
    EXPECT_EQ(window->currentPage(), page);
    EXPECT_EQ(page->focused, std::vector<std::uint16_t>{2});
    EXPECT_EQ(window->currentButton(), window->fbPrsonInfo);
    EXPECT_TRUE(window->fbPrsonInfo->isDown());
}

TEST_F(CheckAndExportCommandsTest, DisposingOfTheRefundOpensTheApplicationSection)
{
    // The 14 000 of tax withheld on the second source leaves a refund to dispose of, while the
    // application section is still disabled.
    declaration().GetSource(1)->WithheldTax13 = Currency::fromWholeRoubles(14'000);
    ASSERT_FALSE(window->fbKudaTratit->isEnabled());
    ScriptedCheckAnswers script;
    script.answers = {CheckFix};

    // Fixing the refund dialog adds the refund income kind, enables and opens the application
    // section, and marks the declaration changed.
    EXPECT_EQ(window->PrepareAndCheck(), 1);

    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].caption, QStringLiteral("Проверка: Оформление возврата"));
    EXPECT_TRUE(declaration().HasIncomeKind(IncomeKindTrata));
    EXPECT_TRUE(window->fbKudaTratit->isEnabled());
    EXPECT_EQ(window->pageHost().currentPageName(), QStringLiteral("TfrKudaTratit"));
    EXPECT_FALSE(window->isSaved());
}

TEST_F(CheckAndExportCommandsTest, SkippingTheRefundLetsTheCheckPass)
{
    declaration().GetSource(1)->WithheldTax13 = Currency::fromWholeRoubles(14'000);
    ScriptedCheckAnswers script;
    script.answers = {CheckSkip};

    // Skipping the refund dialog lets the check reach its success message, adds no income kind and
    // leaves the declaration saved.
    window->CheckDoc->trigger();

    EXPECT_EQ(script.shown.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Проверка декларации завершена успешно"));
    EXPECT_FALSE(declaration().HasIncomeKind(IncomeKindTrata));
    EXPECT_TRUE(window->isSaved());
}

// The exchange file lands in the chosen folder under the name reported, and is one the format's schema accepts.
TEST_F(CheckAndExportCommandsTest, ExportWritesTheExchangeFileIntoTheChosenFolder)
{
    // The folder is chosen once plainly and once with a trailing slash; both must give the same
    // reported path.
    for (const QString& chosen : {exportFolder.path(), exportFolder.path() + u'/'}) {
        SCOPED_TRACE(chosen.toStdString());
        // Files left by the previous pass are removed, so exactly one file is counted.
        for (const QString& old : exportedFiles())
            QFile::remove(exportFolder.filePath(old));
        messages.clear();
        folders->folders = {chosen};
        ScriptedCheckAnswers script;
        ASSERT_TRUE(window->ExportDoc->isEnabled());

        window->ExportDoc->trigger();

        EXPECT_TRUE(script.shown.empty());
        EXPECT_EQ(folders->captions.back(), ProductName);
        // The chooser records whether the window was enabled while it was open; once it closes,
        // the window takes commands again.
        EXPECT_FALSE(folders->windowEnabled.back()) << "the window takes no command while the chooser is open";
        EXPECT_TRUE(window->isEnabled());
        const QStringList files = exportedFiles();
        ASSERT_EQ(files.size(), 1);
        // A fixed prefix, eight digits, then 36 characters of hex digits and dashes, and the .xml
        // extension.
        const QRegularExpression fileName(
            QStringLiteral("^NO_NDFL3_7701_7701_770700010054_\\d{8}_[0-9A-Fa-f-]{36}\\.xml$"));
        EXPECT_TRUE(fileName.match(files[0]).hasMatch()) << files[0].toStdString();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, QMessageBox::Information);
        EXPECT_EQ(messages[0].caption, ProductName);
        // The folder is reported without a trailing slash, followed by a slash, a space and the
        // file name.
        EXPECT_EQ(messages[0].text, QStringLiteral("Сформирован файл ") + exportFolder.path() + QStringLiteral("/ ")
                                        + files[0]);
        EXPECT_EQ(exchangeSchemaErrors(exportFolder.filePath(files[0]).toStdString()), "");
    }
}

TEST_F(CheckAndExportCommandsTest, ExportWithoutTheTaxpayersInnExplainsFirst)
{
    declaration().Person.Name.INN.clear();
    folders->folders = {exportFolder.path()};
    QString prompted;
    bool linkShown = true;
    bool chooserAskedFirst = false;
    // The prompt is modal: it is answered from the event loop it runs.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* prompt = qobject_cast<TfmHelp*>(modal);
        if (!prompt) {
            ADD_FAILURE() << "no help prompt";
            if (modal)
                modal->close();
            return;
        }
        // No chooser caption yet means the prompt came before the folder was asked for.
        chooserAskedFirst = !folders->captions.empty();
        prompted = prompt->lbMessage->text();
        linkShown = !prompt->lbLink->isHidden();
        prompt->bnOk->click();
    });
    ScriptedCheckAnswers script;

    window->ExportDoc->trigger();

    EXPECT_EQ(prompted, QStringLiteral("В Вашей декларации не указан ИНН. Для представления ее в электронном виде "
                                       "через сервис «Личный кабинет налогоплательщика для физических лиц» "
                                       "необходимо указать ИНН."));
    EXPECT_FALSE(linkShown);
    EXPECT_FALSE(chooserAskedFirst);
    // After the prompt the export goes on: one chooser, one file and one success message.
    EXPECT_EQ(folders->captions.size(), 1u);
    ASSERT_EQ(exportedFiles().size(), 1);
    EXPECT_TRUE(exportedFiles()[0].startsWith(QStringLiteral("NO_NDFL3_7701_7701_")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Сформирован файл "))) << messages[0].text.toStdString();
}

TEST_F(CheckAndExportCommandsTest, NoFileWithoutAPassedCheckOrAFolder)
{
    // In the first two cases the check stops the export before the chooser; in the third the
    // chooser returns a null string, which cancels.
    const struct {
        const char* name;
        std::function<void(mTDeclaration&)> spoil;
        std::deque<int> answers;
        std::deque<QString> folders;
    } cases[] = {
        {"check cancelled", [](mTDeclaration& d) { d.Person.Name.SurName.clear(); }, {CheckSkip}, {}},
        {"rule to correct", [](mTDeclaration& d) { d.Person.Name.SurName.clear(); }, {CheckFix}, {}},
        {"chooser cancelled", [](mTDeclaration&) {}, {}, {QString()}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        showNoSection();
        makeChecked(declaration());
        test.spoil(declaration());
        folders->folders = test.folders;
        ScriptedCheckAnswers script;
        script.answers = test.answers;

        window->ExportDoc->trigger();

        // Empty either because no folder was queued or because the chooser took the one queued.
        EXPECT_TRUE(folders->folders.empty()) << "the folder was chosen";
        EXPECT_TRUE(exportedFiles().isEmpty());
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(window->isEnabled());
    }
}

// What the export would refuse is caught by the check before it: the user corrects it on its
// page, and no file is written.
TEST_F(CheckAndExportCommandsTest, WhatTheExportWouldRefuseIsCaughtByTheCheck)
{
    makeChecked(declaration());
    // A tab inside the surname is refused by the check, so the export never runs.
    declaration().Person.Name.SurName = "Ива\tнов";
    messages.clear();
    folders->folders = {exportFolder.path()};
    ScriptedCheckAnswers script;

    window->ExportDoc->trigger();

    EXPECT_EQ(script.shown.size(), 1u);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(exportedFiles().isEmpty()) << exportedFiles().join(u' ').toStdString();
    EXPECT_TRUE(window->isEnabled());
}

// The user learns why, and the folder holds nothing, not even a temporary file.
TEST_F(CheckAndExportCommandsTest, AFailedExportShowsWhyAndWritesNothing)
{
    // A folder under the temporary one that was never made, and /sys, where no file can be
    // created.
    const struct {
        const char* name;
        std::function<void(mTDeclaration&)> spoil;
        QString folder;
        QString messageStart;
    } cases[] = {
        {"a folder that is not there", [](mTDeclaration&) {}, exportFolder.filePath(QStringLiteral("missing")),
         QStringLiteral("Ошибка в выгрузке. Папка ")},
        {"a folder no file can be made in, even by the superuser", [](mTDeclaration&) {}, QStringLiteral("/sys"),
         QStringLiteral("Ошибка в выгрузке. Не удалось записать файл /sys/NO_NDFL3_")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        makeChecked(declaration());
        test.spoil(declaration());
        messages.clear();
        folders->folders = {test.folder};
        ScriptedCheckAnswers script;

        window->ExportDoc->trigger();

        EXPECT_TRUE(script.shown.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, ProductName);
        EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(messages[0].text.startsWith(test.messageStart)) << messages[0].text.toStdString();
        if (test.folder == u"/sys") {
            // The system's reason is told in Russian, not in the system's English.
            const QString reason = messages[0].text.section(QStringLiteral(": "), -1);
            EXPECT_FALSE(reason.isEmpty() || reason.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                << messages[0].text.toStdString();
        }
        // Hidden files are listed too, so a partly written or temporary file would also fail here.
        EXPECT_TRUE(exportedFiles().isEmpty()) << exportedFiles().join(u' ').toStdString();
        EXPECT_TRUE(window->isEnabled());
    }
}

} // namespace
