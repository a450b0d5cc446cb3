// Under a real X server, with the user's clicks and keys made by the server itself: the word a field
// shows under itself when it refuses an edit stands over the next field or button, and a click
// there must reach it, so that what the user types next lands where it was typed and nowhere else,
// and a button does what it says.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/MaskedDocEdit.h"
#include "controls/MaskedEdit.h"
#include "pages/income/BusinessNew.h"
#include "pages/income/CurrencyFrame.h"
#include "pages/income/InitialData.h"
#include "pages/income/InputSSCDeduct.h"
#include "pages/income/PersonNaim.h"
#include "tests/pages/income/CurrencyFrameFixture.h"
#include "tests/pages/income/RateLinesFixture.h"
#include "tests/support/TestProgramContext.h"
#include "tests/support/XServerInput.h"

namespace {

// A wait for the X server and the program to pass input on; generous, for a slow machine.
constexpr int WaitMs = 10'000;

// A field that explains a refused edit, and the field its word stands over.
struct FieldPair {
    QLineEdit* refusing;
    QLineEdit* covered;
};

using ShowFields = std::function<FieldPair(PageWindow&)>;

TfrBusinessNew* showBusiness(PageWindow& window)
{
    mTBusinessNew& activity = *window.declaration->GetBusiness(window.declaration->AddBusiness());
    activity.ActivityKind = "2";
    activity.ExpensesConfirmed = 1;
    return window.show<TfrBusinessNew>();
}

// The frame of a source with a dividend among its lines, which asks for the company's profit tax.
TfrRateLines* showRateFrame(PageWindow& window, RateLines lines)
{
    mbTSourse& source = addSource(*window.declaration);
    source.AddIncome13(dividend());
    source.AddIncome15(dividend());
    return showRateLines(window, lines);
}

// A foreign income whose rates of the two dates are typed, none yet.
TfrCurrency* showForeignIncome(PageWindow& window)
{
    mTCurrencyIncome& income = addDividends(*window.declaration);
    income.AutoRate = 0;
    income.IncomeDateRate = income.TaxDateRate = Currency();
    TfrCurrency* page = window.show<TfrCurrency>();
    selectRow(page->lvSourseIncomeInfo, 0);
    return page;
}

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The word under a field, while it shows.
const QLabel* shownWord(const QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>(QStringLiteral("fieldRefusal"))) {
        if (label->isVisible())
            return label;
    }
    return nullptr;
}

struct Case {
    const char* name;
    ShowFields show;
    const char* typed;  // through the keyboard, and refused
    const char* pasted; // instead of typed: through the clipboard and Ctrl+V, and refused
    const char* left;   // what the refusing field keeps
    const char* typedBelow;
};

void refuseThenClickBelow(const Case& test, XServerInput& input)
{
    PageWindow window;
    // The window as large as its page allows, on the screen whatever its size.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window.window.setGeometry(QRect(screen.topLeft(), window.window.size().boundedTo(screen.size())));
    const FieldPair fields = test.show(window);
    window.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));

    input.click(onScreen(fields.refusing).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fields.refusing->hasFocus(); }, WaitMs));
    if (test.pasted) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(test.pasted));
        input.pressWithControl('v');
    } else {
        input.type(QString::fromLatin1(test.typed));
    }
    const QString left = QString::fromUtf8(test.left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWord(window.window) && fields.refusing->text() == left; }, WaitMs))
        << "the refusal is explained under the field, which reads " << fields.refusing->text().toStdString();
    const QLabel* word = shownWord(window.window);
    EXPECT_EQ(word->internalWinId(), 0u) << "no X window of its own";
    const QRect covered = onScreen(word) & onScreen(fields.covered);
    ASSERT_FALSE(covered.isEmpty()) << "the word stands over the field below";

    input.click(covered.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fields.covered->hasFocus(); }, WaitMs))
        << "the click where the word stands reaches the field under it";
    // Backspace first, as the user takes back the comma a whole-rouble field keeps after refusing
    // the kopecks: where the click reached the field above instead, the digits typed next would
    // join its figure there rather than be refused after the comma, and show.
    input.pressBackspace();
    const QString typedBelow = QString::fromLatin1(test.typedBelow);
    input.type(typedBelow);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return fields.covered->text() == typedBelow || fields.refusing->text() != left; }, WaitMs))
        << "the typed keys reach a field";
    EXPECT_EQ(fields.covered->text().toStdString(), typedBelow.toStdString());
    EXPECT_EQ(fields.refusing->text().toStdString(), left.toStdString()) << "nothing typed joins the figure above";
    EXPECT_EQ(shownWord(window.window), nullptr) << "the word goes once the user is elsewhere";
}

TEST(OnXServerRefusalNote, AClickWhereTheWordStandsReachesTheFieldUnderIt)
{
    XServerInput input;
    ASSERT_TRUE(input.connected()) << "no X server with XTEST at $DISPLAY";
    TestProgramContext context;

    const auto business = [](TMaskedEdit* TfrBusinessNew::*refusing, TMaskedEdit* TfrBusinessNew::*covered) {
        return [=](PageWindow& window) {
            TfrBusinessNew* page = showBusiness(window);
            return FieldPair{page->*refusing, page->*covered};
        };
    };
    const auto rateFrame = [](RateLines lines, TMaskedEdit* TfrRateLines::*refusing,
                              TMaskedEdit* TfrRateLines::*covered) {
        return [=](PageWindow& window) {
            TfrRateLines* frame = showRateFrame(window, lines);
            return FieldPair{frame->*refusing, frame->*covered};
        };
    };
    const auto personalData = [](TMaskedEdit* TfrPersonNaim::*refusing, TMaskedEdit* TfrPersonNaim::*covered) {
        return [=](PageWindow& window) {
            auto* page = window.show<TfrPersonNaim>();
            return FieldPair{page->*refusing, page->*covered};
        };
    };
    const char* const Kopecks = "156000,5";
    const char* const Roubles = "156000,";
    const char* const Unstorable = "Иванов中";
    const std::vector<Case> cases = {
        {"business: patent payments over the trade fee",
         business(&TfrBusinessNew::mePatentPayment, &TfrBusinessNew::meTradeTax), Kopecks, nullptr, Roubles, "26000"},
        {"business: advances paid over the corrected base",
         business(&TfrBusinessNew::meActualPrepayment, &TfrBusinessNew::meCorIncome), Kopecks, nullptr, Roubles,
         "26000"},
        {"13 %: tax withheld over the company's profit tax",
         rateFrame(RateLines::Rate13, &TfrRateLines::meHoldSum, &TfrRateLines::mePribOrg), Kopecks, nullptr, Roubles,
         "26000"},
        {"15 %: tax withheld over the company's profit tax",
         rateFrame(RateLines::Rate15, &TfrRateLines::meHoldSum, &TfrRateLines::mePribOrg), Kopecks, nullptr, Roubles,
         "26000"},
        // The word of the last field at the foot of the window stands over the field above it.
        {"13 %: the company's profit tax at the foot of the window, over the tax withheld",
         [&](PageWindow& window) {
             const FieldPair fields = rateFrame(RateLines::Rate13, &TfrRateLines::mePribOrg,
                                                &TfrRateLines::meHoldSum)(window);
             window.window.layout()->setContentsMargins(0, 0, 0, 0);
             window.window.resize(window.window.width(), window.window.minimumSizeHint().height());
             return fields;
         },
         Kopecks, nullptr, Roubles, "26000"},
        // A rate of five decimals, where the field takes four.
        {"foreign income: the rate of the income's date over the rate of the tax's",
         [](PageWindow& window) {
             TfrCurrency* page = showForeignIncome(window);
             return FieldPair{page->meCurrencyExchange, page->meCurrencyExchange2};
         },
         "74,42751", nullptr, "74,4275", "7442"},
        {"personal data: a pasted surname over the name",
         personalData(&TfrPersonNaim::meSurName, &TfrPersonNaim::meName), nullptr, Unstorable, "", "ivan"},
        {"personal data: a pasted name over the patronymic",
         personalData(&TfrPersonNaim::meName, &TfrPersonNaim::mePatronymic), nullptr, Unstorable, "", "ivanovich"},
        {"personal data: a pasted patronymic over the taxpayer number",
         personalData(&TfrPersonNaim::mePatronymic, &TfrPersonNaim::meINN), nullptr, Unstorable, "", "7707"},
        {"conditions: a pasted representative's name over the document",
         [](PageWindow& window) {
             auto* page = window.show<TfrInitialData>();
             page->rbGiveTrustFase->click();
             return FieldPair{page->meFIO, page->meOsn};
         },
         nullptr, Unstorable, "", "doverennost"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        refuseThenClickBelow(test, input);
    }
}

// Where the button takes a click, on the screen: a radio button takes it on its circle and its
// words only.
QRect clickableOnScreen(const QAbstractButton* button)
{
    QRect clickable = button->rect();
    if (qobject_cast<const QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        clickable = button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button);
    }
    return clickable.translated(button->mapToGlobal(QPoint(0, 0)));
}

// The window shown for one case: a page in its window.
struct Scene {
    PageWindow page;
};

// A field that explains a refused edit, the button its word stands over, and whether the button
// has done what a click on it does.
struct FieldOverButton {
    QWidget* window;
    QLineEdit* refusing;
    QAbstractButton* covered;
    std::function<bool()> clicked;
};

struct ButtonCase {
    const char* name;
    std::function<FieldOverButton(Scene&)> show;
    const char* typed; // through the keyboard, the last key refused
    const char* left;  // what the refusing field keeps
};

void refuseThenClickButtonBelow(const ButtonCase& test, XServerInput& input)
{
    Scene scene;
    const FieldOverButton shown = test.show(scene);
    shown.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.window));

    input.click(onScreen(shown.refusing).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.refusing->hasFocus(); }, WaitMs));
    input.type(QString::fromLatin1(test.typed));
    const QString left = QString::fromUtf8(test.left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWord(*shown.window) && shown.refusing->text() == left; }, WaitMs))
        << "the refusal is explained under the field, which reads " << shown.refusing->text().toStdString();
    const QRect covered = onScreen(shownWord(*shown.window)) & clickableOnScreen(shown.covered);
    ASSERT_FALSE(covered.isEmpty()) << "the word stands over the button where it takes a click";
    ASSERT_FALSE(shown.clicked());

    input.click(covered.center());
    EXPECT_TRUE(QTest::qWaitFor(shown.clicked, WaitMs)) << "the click where the word stands reaches the button";
    EXPECT_EQ(shown.refusing->text().toStdString(), left.toStdString());
}

TEST(OnXServerRefusalNote, AClickWhereTheWordStandsReachesTheButtonUnderIt)
{
    XServerInput input;
    ASSERT_TRUE(input.connected()) << "no X server with XTEST at $DISPLAY";
    TestProgramContext context;

    const std::vector<ButtonCase> cases = {
        // A space typed where the company's number has none: the word that says how the number is
        // written takes three lines, over the ways the company's profit is determined. In a window
        // as narrow as the page allows, it stands left of the field, over their words.
        {"foreign income, a narrow window: a space in the company's number over the profit by its accounts",
         [](Scene& scene) {
             PageWindow& window = scene.page;
             addCompanyProfit(*window.declaration).CompanyNumber.clear();
             auto* page = window.show<TfrCurrency>();
             const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
             const QSize narrow(window.window.minimumSizeHint().width(),
                                std::min(window.window.height(), screen.height()));
             window.window.setGeometry(QRect(screen.topLeft(), narrow));
             selectRow(page->lvSourseIncomeInfo, 0);
             return FieldOverButton{&window.window, page->meKIKNum, page->rb1, [=] { return page->rb1->isChecked(); }};
         },
         " ", ""},
    };
    for (const ButtonCase& test : cases) {
        SCOPED_TRACE(test.name);
        refuseThenClickButtonBelow(test, input);
    }
}

// The deduction dialog as the payment sources page opens it, modal, with a dwelling's deduction
// chosen, at its smallest size and a larger one: the words under its sum field of a refused key
// stand clear of «Да» and «Нет», and «Да» then takes what the field shows, all of it typed.
TEST(OnXServerRefusalNote, TheDeductionSumsWordsLeaveTheButtonsClear)
{
    XServerInput input;
    ASSERT_TRUE(input.connected()) << "no X server with XTEST at $DISPLAY";
    TestProgramContext context;

    for (const int larger : {0, 150}) {
        SCOPED_TRACE(larger);
        TfmInputSSCDeduct dialog(nullptr);
        dialog.setModal(true);
        dialog.resize(dialog.minimumSize() + QSize(larger, larger));
        dialog.show();
        dialog.chooseCode(311);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

        input.click(onScreen(dialog.meSubtractSum).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.meSubtractSum->hasFocus(); }, WaitMs));
        input.type(QStringLiteral("250000a"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return shownWord(dialog) && dialog.meSubtractSum->text() == QStringLiteral("250000"); }, WaitMs))
            << "the refusal is explained under the field, which reads "
            << dialog.meSubtractSum->text().toStdString();
        const QRect word = onScreen(shownWord(dialog));
        for (const QAbstractButton* button : {dialog.bnOk, dialog.bnCansel})
            EXPECT_FALSE(word.intersects(clickableOnScreen(button))) << button->text().toStdString();

        input.click(clickableOnScreen(dialog.bnOk).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isHidden(); }, WaitMs));
        EXPECT_EQ(dialog.result(), TConfirmDialog::Confirmed);
        EXPECT_EQ(dialog.GetSum(), Currency::fromWholeRoubles(250'000));
    }
}

} // namespace
