/*
 * Tests the TfrInitialData page, where the header of a declaration is set: tax office, correction
 * number, OKTMO, signer and representative, taxpayer category, declaration type and the income
 * kinds. Each test shows the page in a PageWindow over an empty or filled mTDeclaration and acts
 * on its widgets as a user would. It then calls SaveData to write the widgets back and compares
 * the declaration, its saved bytes, the UserEditCounter and what TestProgramContext recorded.
 * CheckData and FocusError are driven through ScriptedCheckAnswers, and the questions asked before
 * deleting data are answered through MessageAnswers. Tests that loop replace window.declaration
 * for each case and delete the page they showed before the next one.
 */
#include "pages/income/InitialData.h"

#include <functional>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/HelpPromptCall.h"
#include "controls/MaskedEdit.h"
#include "controls/MessageBox.h"
#include "pages/income/ConditionsRules.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/SavedDeclaration.h"
#include "tests/support/TestProgramContext.h"
#include "tests/support/UserTyping.h"

namespace {

// A source with one line at each rate.
void addSourceWithLines(mTDeclaration& declaration)
{
    // The index AddSource returns is what GetSource takes to reach the new source.
    mbTSourse& source = *declaration.GetSource(declaration.AddSource());
    source.Name = "ООО \"Ромашка\"";
    // Pointers to the three adding methods give the source one line at each rate, three in all.
    // That is the count the type change question names later.
    for (const auto add : {&mbTSourse::AddIncome13, &mbTSourse::AddIncome15, &mbTSourse::AddIncome99}) {
        auto line = std::make_unique<mTIncome>();
        line->IncomeCode = 2000;
        line->Amount = roubles(1000);
        (source.*add)(std::move(line));
    }
}

// Every field of the page set, with data of every income kind.
void fillConditions(mTDeclaration& declaration)
{
    // The values match what ShowsTheDeclaration expects: Signer 1 selects the representative radio
    // button and TaxpayerCategory 3 selects rbAdvokat.
    declaration.TaxOfficeCode = "7701";
    declaration.TaxOfficeName = "ИФНС России № 1 по г. Москве";
    declaration.CorrectionNumber = 2;
    declaration.Person.Address.OKTMO = "45382000";
    declaration.Signer = 1;
    declaration.RepresentativeName = "Петров Петр Петрович";
    declaration.RepresentativeDocument = "Доверенность 77 АБ 123456";
    declaration.TaxpayerCategory = 3;
    // All four income kinds are ticked, and each of them gets exactly one item below, so every
    // deletion question counts 1.
    declaration.SetIncomeKinds(IncomeKindSources | IncomeKindForeign | IncomeKindBusiness | IncomeKindTrata);
    addSourceWithLines(declaration);
    declaration.AddCurrencyIncome();
    declaration.AddBusiness();
    declaration.AddTrata();
}


// Each test gets a fresh page window, program context and edit counter, with the help prompt
// captured.
class InitialDataTest : public ::testing::Test {
protected:
    InitialDataTest()
    {
        // The declaration starts with no income kind, so every income box starts unticked and a
        // click ticks it.
        window.declaration->SetIncomeKinds(0);
        // Help prompts are recorded by topic instead of being shown. The destructor removes the
        // shower so that no later code calls a lambda holding this destroyed fixture.
        setHelpPromptShower([this](QWidget*, const QString&, const QString& topic) { helpTopics.push_back(topic); });
    }
    ~InitialDataTest() override { setHelpPromptShower({}); }

    mTDeclaration& declaration() { return *window.declaration; }
    // Keeps the shown page in page; the tests delete it themselves before they replace the
    // declaration.
    TfrInitialData* showPage() { return page = window.show<TfrInitialData>(); }

    // Declared before window, so the counter and the context are constructed before the window and
    // destroyed after it.
    UserEditCounter counter;
    TestProgramContext context;
    PageWindow window;
    TfrInitialData* page = nullptr;
    std::vector<QString> helpTopics;
};

TEST_F(InitialDataTest, SavesALoadedDeclarationUnchanged)
{
    // Every declaration type is loaded with all fields set, shown and saved without any change by
    // the user.
    for (const std::uint8_t type : {DeclarationOrdinary, DeclarationNonResident, DeclarationClosingBusiness}) {
        window.declaration = std::make_unique<mTDeclaration>();
        fillConditions(declaration());
        declaration().DeclarationType = type;
        const QByteArray before = fileBytes(declaration());
        showPage()->SaveData();
        // The saved bytes equal those before showing, so showing and saving alone neither changes
        // the declaration nor counts a user edit.
        EXPECT_EQ(fileBytes(declaration()), before) << "type " << int(type);
        EXPECT_EQ(counter.userEdits, 0);
        // Deleted before the next iteration replaces the declaration the page was shown for.
        delete page;
    }
}

TEST_F(InitialDataTest, ShowsTheDeclaration)
{
    fillConditions(declaration());
    showPage();
    EXPECT_EQ(page->meInspection->text(), QStringLiteral("7701"));
    EXPECT_EQ(page->meNumVer->value(), 2);
    EXPECT_EQ(page->meOKATO->text(), QStringLiteral("45382000"));
    EXPECT_TRUE(page->rbGiveTrustFase->isChecked());
    EXPECT_TRUE(page->meFIO->isEnabled());
    EXPECT_TRUE(page->rbAdvokat->isChecked());
    EXPECT_TRUE(page->rbSimple->isChecked());
    for (QCheckBox* box : {page->chbIncomeInquiry, page->chbIncomeCurrency, page->chbIncomeBusiness, page->chbKudaTratit})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    // The type is locked until the user asks to change it; without a directory the office is typed.
    EXPECT_FALSE(page->Panel1->isEnabled());
    EXPECT_FALSE(page->bnInspection->isEnabled());
    EXPECT_TRUE(page->meInspection->isEnabled());
}

// The long captions of the income kind and the application boxes stand beside them so as to wrap
// in a narrow window: a click on the caption is a click on its box, and the caption greys with it.
TEST_F(InitialDataTest, AWrappedCaptionActsAsItsBoxsOwn)
{
    showPage();
    // One income kind box and the application box, each with the kind its tick stands for.
    const std::pair<QCheckBox*, IncomeKind> boxes[] = {{page->chbIncomeInquiry, IncomeKindSources},
                                                      {page->chbKudaTratit, IncomeKindTrata}};
    for (const auto& [box, kind] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The caption is found as the label named after its box plus "Caption".
        auto* caption = page->findChild<QLabel*>(box->objectName() + QStringLiteral("Caption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->wordWrap());
        // The box has no text of its own, and its accessible name is the caption's text.
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(box->accessibleName(), caption->text()) << "the box still tells what it is";
        ASSERT_FALSE(box->isChecked());

        const int edits = counter.userEdits;
        // A click on the label must tick the box and count as a user edit, and the tick must reach
        // the declaration on saving.
        QTest::mouseClick(caption, Qt::LeftButton);
        EXPECT_TRUE(box->isChecked());
        EXPECT_GT(counter.userEdits, edits);
        page->SaveData();
        EXPECT_TRUE(declaration().HasIncomeKind(kind));

        // The caption's enabled state follows its box both ways.
        box->setEnabled(false);
        EXPECT_FALSE(caption->isEnabled());
        box->setEnabled(true);
        EXPECT_TRUE(caption->isEnabled());
    }
}

TEST_F(InitialDataTest, EachControlWritesItsField)
{
    showPage();
    struct Case {
        const char* what;
        std::function<void(TfrInitialData&)> edit;
        std::function<bool(const mTDeclaration&)> written;
    };
    // The cases run in order on one page, so they build on each other: "signing personally" comes
    // after "representative" and shows that the name typed there is dropped. rbNotarius writes
    // category 2 and rbArbitr writes 6.
    const Case cases[] = {
        {"tax office", [](TfrInitialData& p) { typeInto(p.meInspection, QStringLiteral("7702")); },
         [](const mTDeclaration& d) { return d.TaxOfficeCode == "7702"; }},
        {"correction", [](TfrInitialData& p) { p.meNumVer->setValue(5); },
         [](const mTDeclaration& d) { return d.CorrectionNumber == 5; }},
        {"OKTMO", [](TfrInitialData& p) { typeInto(p.meOKATO, QStringLiteral("12345678901")); },
         [](const mTDeclaration& d) { return d.Person.Address.OKTMO == "12345678901"; }},
        {"category", [](TfrInitialData& p) { p.rbNotarius->click(); },
         [](const mTDeclaration& d) { return d.TaxpayerCategory == 2; }},
        {"arbitration manager", [](TfrInitialData& p) { p.rbArbitr->click(); },
         [](const mTDeclaration& d) { return d.TaxpayerCategory == 6; }},
        {"representative",
         [](TfrInitialData& p) {
             p.rbGiveTrustFase->click();
             typeText(p.meFIO, QStringLiteral("Петров Петр"));
             typeText(p.meOsn, QStringLiteral("Доверенность"));
         },
         [](const mTDeclaration& d) {
             return d.Signer == 1 && d.RepresentativeName == "Петров Петр" && d.RepresentativeDocument == "Доверенность";
         }},
        {"signing personally drops the representative", [](TfrInitialData& p) { p.rbGiveSelf->click(); },
         [](const mTDeclaration& d) { return d.Signer == 0 && d.RepresentativeName.empty(); }},
        {"sources", [](TfrInitialData& p) { p.chbIncomeInquiry->click(); },
         [](const mTDeclaration& d) { return d.HasIncomeKind(IncomeKindSources); }},
        {"foreign", [](TfrInitialData& p) { p.chbIncomeCurrency->click(); },
         [](const mTDeclaration& d) { return d.HasIncomeKind(IncomeKindForeign); }},
        {"business", [](TfrInitialData& p) { p.chbIncomeBusiness->click(); },
         [](const mTDeclaration& d) { return d.HasIncomeKind(IncomeKindBusiness); }},
        {"application", [](TfrInitialData& p) { p.chbKudaTratit->click(); },
         [](const mTDeclaration& d) { return d.HasIncomeKind(IncomeKindTrata); }},
    };
    // Each case must write its field on SaveData and count at least one user edit.
    for (const Case& c : cases) {
        const int edits = counter.userEdits;
        c.edit(*page);
        page->SaveData();
        EXPECT_TRUE(c.written(declaration())) << c.what;
        EXPECT_GT(counter.userEdits, edits) << c.what;
    }
    // The income boxes switch the sections at once.
    EXPECT_EQ(context.kindsChanges, 4);
}

TEST_F(InitialDataTest, FreeTextTakesWhatTheExchangeFileHolds)
{
    // The representative document field is enabled only after the representative radio button is
    // chosen.
    showPage();
    page->rbGiveTrustFase->click();
    // A text with a character the field does not take leaves it empty, and so do 121 characters,
    // while 120 are kept: 120 is the limit.
    typeText(page->meOsn, QStringLiteral("Доверенность ☺"));
    EXPECT_TRUE(page->meOsn->text().isEmpty());
    typeText(page->meOsn, QString(121, u'д'));
    EXPECT_TRUE(page->meOsn->text().isEmpty());
    typeText(page->meOsn, QString(120, u'д'));
    EXPECT_EQ(page->meOsn->text().size(), 120);
}

TEST_F(InitialDataTest, ChecksTheHeaderAndFocusesWhatToFix)
{
    // messages lists the dialogs in the order CheckData shows them; fixed is the code CheckData
    // returns when the first dialog is answered with Fix, and focused is the object name
    // FocusError must focus for that code.
    struct Case {
        const char* what;
        std::function<void(mTDeclaration&)> setUp;
        std::vector<QString> messages; // with "Пропустить" answered to each
        std::uint16_t fixed;           // what "Исправить" on the first gives
        const char* focused;
    };
    // The smallest header that passes: a four-digit office and an eight-digit OKTMO.
    const auto valid = [](mTDeclaration& d) {
        d.TaxOfficeCode = "7701";
        d.Person.Address.OKTMO = "45382000";
    };
    // The codes seen here are 1 for the office, 3 for the representative's name, 4 for the
    // document, 5 for the correction number and 10 for OKTMO. Blanks count as no name. With two
    // faults, the office comes first, so Fix gives 1. An empty OKTMO passes, and so do 8 or 11
    // digits.
    const Case cases[] = {
        {"valid", valid, {}, 0, nullptr},
        {"no tax office", [&](mTDeclaration& d) { valid(d); d.TaxOfficeCode.clear(); },
         {QStringLiteral("Не введен номер инспекции")}, 1, "meInspection"},
        {"short tax office", [&](mTDeclaration& d) { valid(d); d.TaxOfficeCode = "770"; },
         {QStringLiteral("Номер инспекции должен состоять из 4 цифр")}, 1, "meInspection"},
        {"representative without name and document",
         [&](mTDeclaration& d) {
             valid(d);
             d.Signer = 1;
             d.RepresentativeName = "  ";
         },
         {QStringLiteral("Не указаны ФИО подписанта-представителя"),
          QStringLiteral("Не указан документ, подтверждающий полномочия представителя")},
         3, "meFIO"},
        {"representative without document",
         [&](mTDeclaration& d) {
             valid(d);
             d.Signer = 1;
             d.RepresentativeName = "Петров Петр";
         },
         {QStringLiteral("Не указан документ, подтверждающий полномочия представителя")}, 4, "meOsn"},
        {"correction number beyond three digits", [&](mTDeclaration& d) { valid(d); d.CorrectionNumber = 1000; },
         {QStringLiteral("Номер корректировки 1000 вне допустимых пределов. Введите номер от 0 до 999")}, 5,
         "meNumVer"},
        {"negative correction number", [&](mTDeclaration& d) { valid(d); d.CorrectionNumber = -1; },
         {QStringLiteral("Номер корректировки -1 вне допустимых пределов. Введите номер от 0 до 999")}, 5,
         "meNumVer"},
        {"no tax office and a correction number beyond three digits",
         [&](mTDeclaration& d) {
             valid(d);
             d.TaxOfficeCode.clear();
             d.CorrectionNumber = 2'000'000;
         },
         {QStringLiteral("Не введен номер инспекции"),
          QStringLiteral("Номер корректировки 2000000 вне допустимых пределов. Введите номер от 0 до 999")},
         1, "meInspection"},
        {"correction number 999", [&](mTDeclaration& d) { valid(d); d.CorrectionNumber = 999; }, {}, 0, nullptr},
        {"OKTMO of 9 digits", [&](mTDeclaration& d) { valid(d); d.Person.Address.OKTMO = "123456789"; },
         {QStringLiteral("Код ОКТМО должен содержать 8 или 11 символов")}, 10, "meOKATO"},
        {"OKTMO of 11 digits", [&](mTDeclaration& d) { valid(d); d.Person.Address.OKTMO = "12345678901"; }, {}, 0,
         nullptr},
        {"no OKTMO", [&](mTDeclaration& d) { valid(d); d.Person.Address.OKTMO.clear(); }, {}, 0, nullptr},
    };
    // A fresh declaration for each case, saved once so that CheckData sees the page's values.
    for (const Case& c : cases) {
        window.declaration = std::make_unique<mTDeclaration>();
        c.setUp(declaration());
        showPage();
        page->SaveData();
        {
            ScriptedCheckAnswers skipping;
            // One Skip per expected dialog; with every dialog skipped, CheckData returns 0.
            skipping.answers.assign(c.messages.size(), CheckSkip);
            EXPECT_EQ(page->CheckData(), 0) << c.what;
            std::vector<QString> shown;
            for (const auto& dialog : skipping.shown)
                shown.push_back(dialog.message);
            EXPECT_EQ(shown, c.messages) << c.what;
        }
        // A second run answers Fix to the first dialog only, which must return its code, and
        // FocusError with that code must put the focus on the named widget.
        if (c.fixed != 0) {
            ScriptedCheckAnswers fixing;
            fixing.answers = {CheckFix};
            EXPECT_EQ(page->CheckData(), c.fixed) << c.what;
            page->FocusError(c.fixed);
            ASSERT_NE(window.window.focusWidget(), nullptr) << c.what;
            EXPECT_EQ(window.window.focusWidget()->objectName().toStdString(), c.focused) << c.what;
        }
        delete page;
    }
}

// A correction number a file holds beyond the numbers a declaration can have is shown and saved as
// it is, for the checks to name. The user moves it back step by step or types over it: nothing is
// ever cut to the nearest bound unasked, and once back the field keeps to 0 to 999.
TEST_F(InitialDataTest, ACorrectionNumberBeyondItsRangeIsShownAndKeptUntilChanged)
{
    // The field's range widens to take a stored number outside 0 to 999. A step only moves back
    // towards the range and shrinks it as it goes: from 1234 a step down gives 1233 with 1233 as
    // maximum, and a step up stays at 1234. A typed number brings the range back to 0 to 999.
    const struct {
        const char* name;
        std::int32_t stored;
        std::function<void(QSpinBox&)> change; // nullptr: only shown and saved
        std::int32_t saved;
        int minimum; // of the field's range after the change
        int maximum;
    } cases[] = {
        {"1000 shown", 1000, nullptr, 1000, 0, 1000},
        {"-1 shown", -1, nullptr, -1, -1, 999},
        {"the largest a file can hold shown", 2'147'483'647, nullptr, 2'147'483'647, 0, 2'147'483'647},
        {"999 shown", 999, nullptr, 999, 0, 999},
        {"a step down from 1234", 1234, [](QSpinBox& field) { field.stepDown(); }, 1233, 0, 1233},
        {"a step up from 1234 goes no further", 1234, [](QSpinBox& field) { field.stepUp(); }, 1234, 0, 1234},
        {"a step up from -3", -3, [](QSpinBox& field) { field.stepUp(); }, -2, -2, 999},
        {"a number typed over 1234", 1234,
         [](QSpinBox& field) {
             field.setFocus();
             field.selectAll();
             QTest::keyClicks(&field, QStringLiteral("12"));
         },
         12, 0, 999},
        {"a fourth digit typed after 999 is refused", 999,
         [](QSpinBox& field) {
             field.setFocus();
             QTest::keyClick(&field, Qt::Key_End);
             QTest::keyClick(&field, Qt::Key_5);
         },
         999, 0, 999},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        window.declaration = std::make_unique<mTDeclaration>();
        declaration().CorrectionNumber = test.stored;
        // The bytes before showing, to show that an unchanged number is saved as it was read.
        const QByteArray stored = fileBytes(declaration());
        showPage();
        EXPECT_EQ(page->meNumVer->value(), test.stored);
        EXPECT_EQ(page->meNumVer->text(), QString::number(test.stored));
        const int edits = counter.userEdits;
        if (test.change)
            test.change(*page->meNumVer);
        page->SaveData();
        EXPECT_EQ(declaration().CorrectionNumber, test.saved);
        // Where the number is unchanged, the file and the edit count must both be untouched.
        if (test.saved == test.stored) {
            EXPECT_EQ(fileBytes(declaration()), stored);
            EXPECT_EQ(counter.userEdits, edits);
        }
        // The range is read after saving, so it reflects the change, e.g. -3 stepped up leaves -2
        // to 999.
        EXPECT_EQ(page->meNumVer->minimum(), test.minimum);
        EXPECT_EQ(page->meNumVer->maximum(), test.maximum);
        delete page;
    }
}

// What the correction number refuses of the user's keys is said under it, as every field of the
// page says it; a key it takes says nothing.
TEST_F(InitialDataTest, AKeyTheCorrectionNumberRefusesIsSaidUnderIt)
{
    const QString rule = QStringLiteral("Номер корректировки — целое число от 0 до 999");
    const struct {
        const char* name;
        std::int32_t stored;
        Qt::Key move;
        QString typed;
        int shown;
        QString note;
    } cases[] = {
        {"a fourth digit after 999", 999, Qt::Key_End, QStringLiteral("5"), 999, rule},
        {"a minus before 12", 12, Qt::Key_Home, QStringLiteral("-"), 12, rule},
        {"a letter", 12, Qt::Key_End, QStringLiteral("x"), 12, rule},
        {"a digit taken", 12, Qt::Key_End, QStringLiteral("3"), 123, QString()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        window.declaration = std::make_unique<mTDeclaration>();
        declaration().CorrectionNumber = test.stored;
        showPage();
        // The cursor is moved first (End or Home), so each typed key lands at a known place in the
        // text.
        page->meNumVer->setFocus();
        QTest::keyClick(page->meNumVer, test.move);
        QTest::keyClicks(page->meNumVer, test.typed);
        EXPECT_EQ(page->meNumVer->value(), test.shown);
        QString note;
        // The refusal labels are searched across the whole window, and the text of the last
        // visible one is taken; an accepted digit must leave none visible, so the note stays
        // empty.
        for (const QLabel* label : window.window.findChildren<QLabel*>(QStringLiteral("fieldRefusal"))) {
            if (!label->isHidden())
                note = label->text();
        }
        EXPECT_EQ(note.toStdString(), test.note.toStdString());
        delete page;
    }
}

TEST_F(InitialDataTest, TheOktmoRuleIsTitledForTheDeclarant)
{
    // Four digits fall short of 8 or 11, so CheckData must stop at code 10 with Fix answered.
    declaration().TaxOfficeCode = "7701";
    declaration().Person.Address.OKTMO = "1234";
    showPage();
    ScriptedCheckAnswers answers;
    answers.answers = {CheckFix};
    EXPECT_EQ(page->CheckData(), 10);
    ASSERT_EQ(answers.shown.size(), 1u);
    // The dialog caption names the declarant section.
    EXPECT_EQ(answers.shown[0].caption, QStringLiteral("Проверка: Сведения о декларанте"));
}

TEST_F(InitialDataTest, TaxOfficeFromTheDirectoryOrTyped)
{
    // The chooser always picks office 7705 here, whatever code it is opened with.
    context.taxOfficeAnswer = [](const QString&) {
        return std::optional<TaxOfficeChoice>({QStringLiteral("7705"), QStringLiteral("ИФНС России № 5 по г.Москве")});
    };
    declaration().TaxOfficeCode = "7701";
    showPage();
    ASSERT_TRUE(page->bnInspection->isEnabled());
    page->bnInspection->click();
    // The chooser is opened with the code the field shows, and its choice replaces the field's
    // text and counts as exactly one edit.
    EXPECT_EQ(context.taxOfficePresets, std::vector<QString>{QStringLiteral("7701")});
    EXPECT_EQ(page->meInspection->text(), QStringLiteral("7705"));
    EXPECT_EQ(counter.userEdits, 1);

    // Typing still works beside the directory.
    typeInto(page->meInspection, QStringLiteral("7706"));
    page->SaveData();
    EXPECT_EQ(declaration().TaxOfficeCode, "7706");

    // A missing office opens the chooser on the field.
    page->FocusError(1);
    // FocusError(1) opened the chooser a second time, and its answer put 7705 back in the field.
    EXPECT_EQ(context.taxOfficePresets.size(), 2u);
    EXPECT_EQ(page->meInspection->text(), QStringLiteral("7705"));
}

// The receiving office's name is stored with its code, in the file and after reading it back:
// the chosen office's name, the directory's name for a typed code, none for a code the
// directory lacks; another office's name never stays beside a new code.
TEST_F(InitialDataTest, TheOfficeNameGoesWithItsCode)
{
    // fromFile stands for a name read from the file that differs from the directory's name for the
    // same code 7701.
    const QString fromFile = QStringLiteral("Инспекция, как ее назвал файл");
    const QString first = QStringLiteral("ИФНС России № 1 по г. Москве");
    const QString second = QStringLiteral("ИФНС России № 2 по г. Москве");
    const QString fifth = QStringLiteral("ИФНС России № 5 по г. Москве");
    context.taxOfficeNames = {{QStringLiteral("7701"), first}, {QStringLiteral("7702"), second},
                              {QStringLiteral("7705"), fifth}};
    // Builds an action that sets the chooser's answer and then presses the directory button.
    const auto chooserAnswers = [this](const QString& code, const QString& name) {
        return [this, code, name](TfrInitialData& p) {
            context.taxOfficeAnswer = [code, name](const QString&) { return std::optional(TaxOfficeChoice{code, name}); };
            p.bnInspection->click();
        };
    };
    const auto typed = [](const QString& code) {
        return [code](TfrInitialData& p) { typeInto(p.meInspection, code); };
    };
    struct Case {
        const char* what;
        std::string storedName;
        std::function<void(TfrInitialData&)> act;
        std::string code;
        QString name;
        bool edited;
    };
    // Choosing counts as an edit even when the shown office is chosen again, while cancelling does
    // not. A typed code takes the directory's name or none, and retyping 7701 replaces the name
    // from the file with the directory's.
    const Case cases[] = {
        {"left as read", fromFile.toStdString(), [](TfrInitialData&) {}, "7701", fromFile, false},
        {"chosen", fromFile.toStdString(), chooserAnswers(QStringLiteral("7705"), fifth), "7705", fifth, true},
        {"the office shown chosen again", fromFile.toStdString(), chooserAnswers(QStringLiteral("7701"), first),
         "7701", first, true},
        {"a file without the name, its office chosen", "", chooserAnswers(QStringLiteral("7701"), first), "7701",
         first, true},
        {"the chooser cancelled", fromFile.toStdString(),
         [this](TfrInitialData& p) {
             context.taxOfficeAnswer = [](const QString&) { return std::optional<TaxOfficeChoice>(); };
             p.bnInspection->click();
         },
         "7701", fromFile, false},
        {"typed, in the directory", fromFile.toStdString(), typed(QStringLiteral("7702")), "7702", second, true},
        {"typed, not in the directory", fromFile.toStdString(), typed(QStringLiteral("7799")), "7799", QString(), true},
        {"typed in part", fromFile.toStdString(), typed(QStringLiteral("77")), "77", QString(), true},
        {"erased", fromFile.toStdString(), typed(QString()), "", QString(), true},
        {"typed again as it was", fromFile.toStdString(), typed(QStringLiteral("7701")), "7701", first, true},
        {"chosen, then another typed", fromFile.toStdString(),
         [&](TfrInitialData& p) {
             chooserAnswers(QStringLiteral("7705"), fifth)(p);
             typeInto(p.meInspection, QStringLiteral("7798"));
         },
         "7798", QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory is there; each case answers the chooser its own way.
        context.taxOfficeAnswer = [](const QString&) { return std::optional<TaxOfficeChoice>(); };
        auto original = std::make_unique<mTDeclaration>();
        fillConditions(*original);
        original->TaxOfficeName = c.storedName;
        // Every case starts from a filled declaration passed through reloaded, with the stored
        // name set or cleared by the case.
        window.declaration = reloaded(*original);
        const int edits = counter.userEdits;
        showPage();
        c.act(*page);
        page->SaveData();
        EXPECT_EQ(declaration().TaxOfficeCode, c.code);
        EXPECT_EQ(QString::fromStdString(declaration().TaxOfficeName), c.name);
        // Compares whether any edit was counted, not how many.
        EXPECT_EQ(counter.userEdits > edits, c.edited);
        delete page;

        // Read back, the page keeps the name it is given, whatever the directory calls the office.
        window.declaration = reloaded(declaration());
        EXPECT_EQ(QString::fromStdString(declaration().TaxOfficeName), c.name);
        showPage()->SaveData();
        EXPECT_EQ(declaration().TaxOfficeCode, c.code);
        EXPECT_EQ(QString::fromStdString(declaration().TaxOfficeName), c.name);
        delete page;
    }
}

// The whole check's rule that the declaration has no income points at the income kinds.
TEST_F(InitialDataTest, NoIncomeFocusesTheIncomeKinds)
{
    // ConditionsIncomeKinds is the code that FocusError turns into focus on the first income box.
    showPage();
    page->FocusError(ConditionsIncomeKinds);
    ASSERT_NE(window.window.focusWidget(), nullptr);
    EXPECT_EQ(window.window.focusWidget(), page->chbIncomeInquiry);
}

TEST_F(InitialDataTest, ACancelledChooserChangesNothing)
{
    // The chooser returns no office, as when the user cancels it.
    context.taxOfficeAnswer = [](const QString&) { return std::optional<TaxOfficeChoice>(); };
    declaration().TaxOfficeCode = "7701";
    showPage();
    page->bnInspection->click();
    EXPECT_EQ(page->meInspection->text(), QStringLiteral("7701"));
    // Neither the field nor the edit count changes when the chooser gives nothing back.
    EXPECT_EQ(counter.userEdits, 0);
}

TEST_F(InitialDataTest, UntickingAnIncomeKindAsksBeforeDeleting)
{
    struct Case {
        // A pointer to the page's box member, so that one loop drives all four boxes.
        QCheckBox* TfrInitialData::*box;
        IncomeKind kind;
        // The counting method of the declaration for the kind, named in its question.
        std::function<std::size_t(const mTDeclaration&)> count;
        QString question;
    };
    const Case cases[] = {
        {&TfrInitialData::chbIncomeInquiry, IncomeKindSources, &mTDeclaration::SourceCount,
         QStringLiteral("Удалить источники выплаты доходов в РФ со всеми их доходами (источников: 1)?")},
        {&TfrInitialData::chbIncomeCurrency, IncomeKindForeign, &mTDeclaration::CurrencyIncomeCount,
         QStringLiteral("Удалить доходы в иностранной валюте (источников: 1)?")},
        {&TfrInitialData::chbIncomeBusiness, IncomeKindBusiness, &mTDeclaration::BusinessCount,
         QStringLiteral("Удалить доходы от предпринимательской деятельности (видов деятельности: 1)?")},
        {&TfrInitialData::chbKudaTratit, IncomeKindTrata, &mTDeclaration::TrataCount,
         QStringLiteral("Удалить заявления о зачете и возврате налога (заявлений: 1)?")},
    };
    for (const Case& c : cases) {
        window.declaration = std::make_unique<mTDeclaration>();
        fillConditions(declaration());
        showPage();
        // Counting starts after showing, so only edits in this case are seen.
        counter.userEdits = 0;
        const QByteArray before = fileBytes(declaration());
        {
            // While it lives, MessageAnswers answers No to every question and records the texts
            // asked.
            MessageAnswers no(QMessageBox::No);
            (page->*c.box)->click();
            EXPECT_EQ(no.texts, QStringList{c.question});
        }
        // Refused, the box stays ticked and saving writes back the same bytes with no edit
        // counted.
        EXPECT_TRUE((page->*c.box)->isChecked());
        page->SaveData();
        EXPECT_EQ(fileBytes(declaration()), before) << c.question.toStdString();
        EXPECT_EQ(counter.userEdits, 0);
        {
            MessageAnswers yes(QMessageBox::Yes);
            (page->*c.box)->click();
        }
        // Agreed, the kind is removed with all its items in one user edit.
        EXPECT_FALSE(declaration().HasIncomeKind(c.kind));
        EXPECT_EQ(c.count(declaration()), 0u);
        EXPECT_EQ(counter.userEdits, 1);
        // Ticked again, the kind starts empty, and with nothing to lose nothing is asked.
        (page->*c.box)->click();
        MessageAnswers unasked(QMessageBox::No);
        (page->*c.box)->click();
        EXPECT_TRUE(unasked.texts.empty());
        EXPECT_FALSE(declaration().HasIncomeKind(c.kind));
        delete page;
    }
}

TEST_F(InitialDataTest, TheTypeIsChangedOnlyAfterUnlockingAndAgreeing)
{
    fillConditions(declaration());
    showPage();
    // Button1 unlocks the type panel, which is locked when the page is shown.
    page->Button1->click();
    EXPECT_TRUE(page->Panel1->isEnabled());

    const QByteArray before = fileBytes(declaration());
    {
        MessageAnswers no(QMessageBox::No);
        page->rbNeRez->click();
        // The question counts the three lines the source holds and the one foreign currency
        // income.
        EXPECT_EQ(no.texts,
                  QStringList{QStringLiteral("Удалить все доходы источников выплаты в РФ (строк: 3); сами "
                                             "источники останутся и доходы в иностранной валюте (источников: "
                                             "1)?")});
    }
    // Refused, the type stays ordinary and the declaration's bytes are unchanged.
    EXPECT_TRUE(page->rbSimple->isChecked());
    EXPECT_TRUE(page->chbIncomeCurrency->isEnabled());
    page->SaveData();
    EXPECT_EQ(fileBytes(declaration()), before);
    EXPECT_EQ(counter.userEdits, 0);

    {
        MessageAnswers yes(QMessageBox::Yes);
        page->rbNeRez->click();
    }
    EXPECT_EQ(declaration().DeclarationType, DeclarationNonResident);
    // Agreed, the source itself stays but loses all its lines at every rate. The foreign kind is
    // removed and its box greys, the panel locks again, and the declaration has no deductions
    // section.
    ASSERT_EQ(declaration().SourceCount(), 1u);
    EXPECT_EQ(declaration().GetSource(0)->Income13Count() + declaration().GetSource(0)->Income15Count()
                  + declaration().GetSource(0)->Income99Count(),
              0u);
    EXPECT_FALSE(declaration().HasIncomeKind(IncomeKindForeign));
    EXPECT_FALSE(page->chbIncomeCurrency->isChecked());
    EXPECT_FALSE(page->chbIncomeCurrency->isEnabled());
    EXPECT_FALSE(page->Panel1->isEnabled());
    EXPECT_GT(counter.userEdits, 0);
    EXPECT_GT(context.kindsChanges, 0);
    EXPECT_FALSE(declaration().HasDeductionsSection());
}

TEST_F(InitialDataTest, ClosingABusinessKeepsOnlyBusinessIncome)
{
    fillConditions(declaration());
    // A category that a closing business declaration does not keep.
    declaration().TaxpayerCategory = 5;
    showPage();
    page->Button1->click();
    {
        MessageAnswers yes(QMessageBox::Yes);
        // Yes is answered, and the question names both the sources and the foreign currency income
        // that will be deleted.
        page->rbNextYear->click();
        EXPECT_EQ(yes.texts, QStringList{QStringLiteral(
                                 "Удалить источники выплаты доходов в РФ со всеми их доходами (источников: 1) и доходы "
                                 "в иностранной валюте (источников: 1)?")});
    }
    page->SaveData();
    EXPECT_EQ(declaration().DeclarationType, DeclarationClosingBusiness);
    // Only business and application remain. The category falls to 0 with rbPredp shown and the
    // other category disabled.
    EXPECT_EQ(declaration().IncomeKinds(), IncomeKindBusiness | IncomeKindTrata);
    EXPECT_EQ(declaration().BusinessCount(), 1u);
    EXPECT_FALSE(page->chbIncomeInquiry->isEnabled());
    EXPECT_FALSE(page->rbFLProch->isEnabled());
    EXPECT_TRUE(page->rbPredp->isChecked());
    EXPECT_EQ(declaration().TaxpayerCategory, 0);
    EXPECT_TRUE(declaration().HasDeductionsSection());

    // Back to an ordinary declaration with nothing to lose: no question.
    page->Button1->click();
    // With no sources or foreign income left, the return to an ordinary declaration asks nothing
    // and enables the boxes again.
    MessageAnswers unasked(QMessageBox::No);
    page->rbSimple->click();
    EXPECT_TRUE(unasked.texts.empty());
    EXPECT_EQ(declaration().DeclarationType, DeclarationOrdinary);
    EXPECT_TRUE(page->chbIncomeInquiry->isEnabled());
    EXPECT_TRUE(page->rbFLProch->isEnabled());
}

TEST_F(InitialDataTest, ChangingTheTypeFirstShowsTheWarning)
{
    showPage();
    page->Button1->click();
    // The first unlock of the type shows the page's help topic and still unlocks the panel.
    EXPECT_EQ(helpTopics, std::vector<QString>{QStringLiteral("InitialData.htm")});
    EXPECT_TRUE(page->Panel1->isEnabled());
}

} // namespace
