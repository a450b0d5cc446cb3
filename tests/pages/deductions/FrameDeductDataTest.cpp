/*
 * Tests the deductions container, which has a strip of four tabs, each opening a nested page. The
 * tests cover which page comes first for each declaration type, how switching tabs saves the page
 * being left and runs its check, how ShowDeductPage maps numbers to pages, and Ctrl+Tab navigation
 * and scrolling in small windows. Each test builds the container through the fixture's open(),
 * which writes the declaration type into the shared PageWindow declaration before showing the
 * page. shown<Page>() and downTab() then inspect the page and the pressed tab. UserEditCounter
 * tells loading apart from user edits, and several tests require it to stay at zero.
 */
#include "pages/deductions/FrameDeductData.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "pages/deductions/FrameCB.h"
#include "pages/deductions/FrameMultyConstructionDeduct.h"
#include "pages/deductions/FramePensDeduct.h"
#include "pages/deductions/FrameStandartDeduct.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/TabOrderCheck.h"

namespace {

// Fixture shared by the container tests: one PageWindow host with its declaration, and the
// container most recently opened in it.
class FrameDeductDataTest : public ::testing::Test {
protected:
    // The type must be set before the container is shown, because
    // FirstPageDependsOnTheDeclarationType shows that the first page and the enabled tabs are
    // chosen when it is built. The new container is kept in the container field as well as
    // returned.
    TfrFrameDeductData* open(std::uint8_t declarationType = DeclarationOrdinary)
    {
        host.declaration->DeclarationType = declarationType;
        return container = host.show<TfrFrameDeductData>();
    }

    template <typename Page>
    Page* shown() const
    {
        // dynamic_cast gives nullptr when the current page is of another class, so
        // EXPECT_NE(shown<X>(), nullptr) checks the page's type.
        return dynamic_cast<Page*>(container->currentPage());
    }

    // The tab that is down; nullptr when none is or more than one is.
    TFlashButton* downTab() const
    {
        TFlashButton* down = nullptr;
        for (TFlashButton* tab : tabs()) {
            if (!tab->isDown())
                continue;
            // A second pressed tab makes the result nullptr, so a test comparing against one tab
            // fails if two tabs are down at once.
            if (down)
                return nullptr;
            down = tab;
        }
        return down;
    }

    // Left-to-right strip order; TabsAreTheFourKindsOfDeductions pairs these indices with its
    // captions, lefts and widths.
    std::array<TFlashButton*, 4> tabs() const
    {
        return {container->fbConstructionDeduct, container->fbPensDeduct, container->fbStandartDeduct,
                container->fbCB};
    }

    // Declared before host, so the counter is built before any page is shown and destroyed only
    // after the host.
    UserEditCounter edits;
    PageWindow host;
    // A raw pointer; a test that opens several containers in one host deletes the previous one
    // first.
    TfrFrameDeductData* container = nullptr;
};

} // namespace

TEST_F(FrameDeductDataTest, TabsAreTheFourKindsOfDeductions)
{
    open();
    const std::array<QString, 4> captions{QStringLiteral("Имущественный"), QStringLiteral("Социальные"),
                                          QStringLiteral("Стандартные"),
                                          QStringLiteral("Инвестиционные и убытки по ЦБ")};
    // Each tab starts where the previous one ends: 1 + 169 = 170, 170 + 144 = 314, 314 + 144 =
    // 458, and the last ends at 458 + 269 - 1 = 726.
    const std::array<int, 4> lefts{1, 170, 314, 458};
    const std::array<int, 4> widths{169, 144, 144, 269};
    for (std::size_t i = 0; i < tabs().size(); ++i) {
        EXPECT_EQ(tabs()[i]->caption(), captions[i]);
        EXPECT_EQ(tabs()[i]->x(), lefts[i]);
        EXPECT_EQ(tabs()[i]->width(), widths[i]);
        EXPECT_EQ(tabs()[i]->groupIndex(), 1);
        EXPECT_FALSE(tabs()[i]->toolTip().isEmpty());
    }
    EXPECT_EQ(container->fbPensDeduct->toolTip(), QStringLiteral("Социальные налоговые вычеты"));
}

// A main window of 750 x 550 leaves the deductions about 540 pixels: the tabs narrow to fit there,
// in their order, each caption whole, and stand as put again in a wide window.
TEST_F(FrameDeductDataTest, TabsNarrowToASmallWindowWithoutCuttingTheirCaptions)
{
    open();
    // With no margins the whole window width reaches the container, so the fixed width of 540 is
    // exactly the room the deductions get.
    host.window.layout()->setContentsMargins(0, 0, 0, 0);
    for (const int width : {540, 900}) {
        SCOPED_TRACE(width);
        host.window.setFixedWidth(width);
        QApplication::processEvents();
        // If the container asked for more than 540 pixels, the window could not shrink it, and the
        // per-tab checks below would not be testing a narrow strip.
        ASSERT_LE(container->minimumSizeHint().width(), 540);
        const QRect strip = container->pnlDeductData->contentsRect();
        int left = strip.left();
        for (TFlashButton* tab : tabs()) {
            SCOPED_TRACE(tab->caption().toStdString());
            // left is the pixel after the previous tab's right edge, so each tab must start at or
            // after it.
            EXPECT_GE(tab->x(), left) << "no overlap";
            EXPECT_LE(tab->geometry().right(), strip.right());
            // Strictly greater, so the tab keeps some room beyond the caption's text advance.
            EXPECT_GT(tab->width(), tab->fontMetrics().horizontalAdvance(tab->caption()));
            left = tab->geometry().right() + 1;
        }
    }
    // The loop ends at width 900, so the last tab must be back at its designed left of 458.
    EXPECT_EQ(container->fbCB->x(), 458) << "as put when there is room";
    EXPECT_EQ(container->fbCB->width(), 269);
}

TEST_F(FrameDeductDataTest, FirstPageDependsOnTheDeclarationType)
{
    struct Case {
        const char* name;
        std::uint8_t type;
        bool standardOnly;
    };
    // For a business being closed only the standard tab is enabled and it opens first; the other
    // types start on the property page with all tabs enabled.
    const Case cases[] = {
        {"resident", DeclarationOrdinary, false},
        {"non-resident", DeclarationNonResident, false},
        {"closing a business", DeclarationClosingBusiness, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.type);
        if (c.standardOnly) {
            EXPECT_NE(shown<TfrFrameStandartDeduct>(), nullptr);
            EXPECT_EQ(downTab(), container->fbStandartDeduct);
        } else {
            EXPECT_NE(shown<TfrMultyConstructionDeduct>(), nullptr);
            EXPECT_EQ(downTab(), container->fbConstructionDeduct);
        }
        // The container's notion of the current tab must match the one drawn pressed.
        EXPECT_EQ(container->currentButton(), downTab());
        EXPECT_TRUE(container->fbStandartDeduct->isEnabled());
        for (TFlashButton* other : {container->fbConstructionDeduct, container->fbPensDeduct, container->fbCB})
            EXPECT_EQ(other->isEnabled(), !c.standardOnly);
        // Deleted before the next case so that open() builds a fresh container reading the new
        // type from the same declaration.
        delete container;
    }
    // Building pages for three declaration types must count as no user edit.
    EXPECT_EQ(edits.userEdits, 0);
}

TEST_F(FrameDeductDataTest, EachTabShowsItsPage)
{
    open();
    userClick(container->fbPensDeduct);
    EXPECT_NE(shown<TfrFramePensDeduct>(), nullptr);
    EXPECT_EQ(downTab(), container->fbPensDeduct);
    userClick(container->fbCB);
    EXPECT_NE(shown<TfrCB>(), nullptr);
    EXPECT_EQ(downTab(), container->fbCB);
    userClick(container->fbStandartDeduct);
    EXPECT_NE(shown<TfrFrameStandartDeduct>(), nullptr);
    EXPECT_EQ(downTab(), container->fbStandartDeduct);
    // A click from the keyboard leaves the tab as it was; the container presses it.
    container->fbConstructionDeduct->click();
    EXPECT_NE(shown<TfrMultyConstructionDeduct>(), nullptr);
    EXPECT_EQ(downTab(), container->fbConstructionDeduct);
    EXPECT_EQ(container->currentButton(), container->fbConstructionDeduct);
}

TEST_F(FrameDeductDataTest, LeavingAPageSavesItFirstAndTheNextPageReadsTheModel)
{
    open();
    userClick(container->fbStandartDeduct);
    auto* standard = shown<TfrFrameStandartDeduct>();
    ASSERT_NE(standard, nullptr);
    // Ticks the deduction and a code on the page, without saving it yet.
    standard->chbGrantingStanDeduct->click();
    standard->rb105->click();

    container->ShowDeductPage(1, 0);
    // Shown for the whole-declaration check: the page before is not asked.
    EXPECT_EQ(host.declaration->StandardDeduct.Granted, 0);

    // Number 0 is the standard page. It is built again from the model, which still says not
    // granted, so the clicks below tick the box and the code anew.
    container->ShowDeductPage(0, 0);
    standard = shown<TfrFrameStandartDeduct>();
    standard->chbGrantingStanDeduct->click();
    standard->rb105->click();
    // A user's tab click saves the page being left before switching, which is why the model now
    // holds Granted 1 and code 105.
    userClick(container->fbCB);
    EXPECT_EQ(host.declaration->StandardDeduct.Granted, 1);
    EXPECT_EQ(host.declaration->StandardDeduct.PersonalCode, 105);

    userClick(container->fbStandartDeduct);
    standard = shown<TfrFrameStandartDeduct>();
    ASSERT_NE(standard, nullptr);
    // The rebuilt standard page reads the saved code back from the model.
    EXPECT_TRUE(standard->rb105->isChecked());
}

TEST_F(FrameDeductDataTest, ClickingTheTabOfThePageShownDoesNothing)
{
    open();
    userClick(container->fbStandartDeduct);
    // QPointer turns null if the page is destroyed, so the later comparison is with a live page or
    // with nullptr, never with a dangling address.
    QPointer<TThinkingFrame> standard = container->currentPage();
    shown<TfrFrameStandartDeduct>()->chbGrantingStanDeduct->click();
    userClick(container->fbStandartDeduct);
    EXPECT_EQ(container->currentPage(), standard.data());
    EXPECT_EQ(host.declaration->StandardDeduct.Granted, 0) << "the page was not saved";
    EXPECT_EQ(downTab(), container->fbStandartDeduct);
}

TEST_F(FrameDeductDataTest, AFailingCheckKeepsThePageAndItsTab)
{
    // Scripts the answers to the check messages and records each one shown; it is set up before
    // the container so that every check is answered.
    ScriptedCheckAnswers answers;
    open();
    userClick(container->fbPensDeduct);
    auto* social = shown<TfrFramePensDeduct>();
    ASSERT_NE(social, nullptr);
    // Granted without any sum: the social page's check fails.
    social->chbGrantingSocDeduct->click();

    // CheckFix means the user chooses to correct the data, so the switch is refused and the social
    // page stays.
    answers.answers = {CheckFix};
    userClick(container->fbStandartDeduct);
    EXPECT_EQ(container->currentPage(), social);
    EXPECT_EQ(downTab(), container->fbPensDeduct);
    EXPECT_EQ(container->currentButton(), container->fbPensDeduct);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(host.declaration->SocialDeduct.Granted, 1) << "saved before the check";

    // "Пропустить все" lets the page go.
    answers.answers = {CheckSkipAll};
    userClick(container->fbStandartDeduct);
    EXPECT_NE(shown<TfrFrameStandartDeduct>(), nullptr);
    EXPECT_EQ(downTab(), container->fbStandartDeduct);
}

TEST_F(FrameDeductDataTest, ProtocolGoesOnToThePageShown)
{
    ScriptedCheckAnswers answers;
    open();
    userClick(container->fbPensDeduct);
    shown<TfrFramePensDeduct>()->chbGrantingSocDeduct->click();
    // SaveData writes the shown page into the model; CheckData then runs the current page's check
    // and returns its error code.
    container->SaveData();
    EXPECT_EQ(host.declaration->SocialDeduct.Granted, 1);
    answers.answers = {CheckFix};
    EXPECT_EQ(container->CheckData(), TfrFramePensDeduct::NoSocialData);
    // FocusError is given the code that CheckData returned and puts the focus on the social page's
    // charity sum.
    container->FocusError(TfrFramePensDeduct::NoSocialData);
    EXPECT_TRUE(shown<TfrFramePensDeduct>()->meCharitySum->hasFocus() ||
                QApplication::focusWidget() == nullptr); // offscreen windows may not take focus
}

TEST_F(FrameDeductDataTest, ShowDeductPageChoosesThePageByItsNumber)
{
    struct Case {
        int number;
        const char* expectedName;
        // A pointer to member lets one table name the expected tab of any container built in the
        // loop.
        TFlashButton* TfrFrameDeductData::*tab;
    };
    // Numbers 2 to 4 all open the property page, so those cases also check that the page class
    // name stays the same.
    const Case cases[] = {
        {0, "TfrFrameStandartDeduct", &TfrFrameDeductData::fbStandartDeduct},
        {1, "TfrFramePensDeduct", &TfrFrameDeductData::fbPensDeduct},
        {2, "TfrMultyConstructionDeduct", &TfrFrameDeductData::fbConstructionDeduct},
        {3, "TfrMultyConstructionDeduct", &TfrFrameDeductData::fbConstructionDeduct},
        {4, "TfrMultyConstructionDeduct", &TfrFrameDeductData::fbConstructionDeduct},
        {5, "TfrCB", &TfrFrameDeductData::fbCB},
    };
    open();
    // Starts on the standard page, so the first case (number 0) asks for the page already shown.
    userClick(container->fbStandartDeduct);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        container->ShowDeductPage(c.number, 1);
        EXPECT_EQ(downTab(), container->*c.tab);
        EXPECT_EQ(container->currentButton(), container->*c.tab);
        // The class name is compared, not the page pointer, because the same class answers several
        // numbers.
        EXPECT_STREQ(container->currentPage()->metaObject()->className(), c.expectedName);
    }
}

TEST_F(FrameDeductDataTest, ShowDeductPageOfThePageShownOnlyFocuses)
{
    open();
    userClick(container->fbStandartDeduct);
    QPointer<TThinkingFrame> standard = container->currentPage();
    shown<TfrFrameStandartDeduct>()->chbGrantingStanDeduct->click();
    // Number 0 is the standard page already shown: the same object stays, and its unsaved tick is
    // neither lost nor reloaded.
    container->ShowDeductPage(0, 3);
    EXPECT_EQ(container->currentPage(), standard.data());
    EXPECT_TRUE(shown<TfrFrameStandartDeduct>()->chbGrantingStanDeduct->isChecked());
}

TEST_F(FrameDeductDataTest, TheNestedPageGoesWithTheContainer)
{
    open();
    // The nested page is a child of the container, so deleting the container must destroy it too.
    QPointer<TThinkingFrame> nested = container->currentPage();
    ASSERT_FALSE(nested.isNull());
    delete container;
    EXPECT_TRUE(nested.isNull());
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the tabs the declaration lets the user open, and past
// the last to the first.
TEST_F(FrameDeductDataTest, CtrlTabPassesOverADisabledTab)
{
    struct Case {
        const char* name;
        std::uint8_t type;
        std::vector<TFlashButton* TfrFrameDeductData::*> disabled;
        Qt::KeyboardModifiers modifiers;
        TFlashButton* TfrFrameDeductData::*reached;
    };
    // Forward from the property page skips the disabled social tab and reaches standard. Backward
    // from the property page wraps to the last tab, which is disabled, and stops at standard. For
    // a business being closed, standard is the only enabled tab, so Ctrl+Tab stays on it.
    const Case cases[] = {
        {"forward past the social tab", DeclarationOrdinary, {&TfrFrameDeductData::fbPensDeduct},
         Qt::ControlModifier, &TfrFrameDeductData::fbStandartDeduct},
        {"back past the last tab to the one before", DeclarationOrdinary, {&TfrFrameDeductData::fbCB},
         Qt::ControlModifier | Qt::ShiftModifier, &TfrFrameDeductData::fbStandartDeduct},
        {"closing a business: the standard tab stays", DeclarationClosingBusiness, {}, Qt::ControlModifier,
         &TfrFrameDeductData::fbStandartDeduct},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A window of its own: the shortcuts work only in a section the user sees.
        PageWindow window;
        window.declaration->DeclarationType = c.type;
        container = window.show<TfrFrameDeductData>();
        // Tabs are disabled after the container is built, so the shortcut must check each tab's
        // state when the key is pressed.
        for (auto tab : c.disabled)
            (container->*tab)->setEnabled(false);
        // Key events go to the focus widget, which exists only in an active window.
        ASSERT_TRUE(showActive(window.window));
        // From inside the page shown, where the focus is.
        ASSERT_TRUE(container->isAncestorOf(QApplication::focusWidget()));
        // Sent to the focused child, so the shortcut must work from inside the nested page, not
        // only on the container.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(container->currentButton(), container->*c.reached);
        EXPECT_EQ(downTab(), container->*c.reached);
    }
}

// In a window too small for a page, as the main window at its smallest, each tab Ctrl+Tab opens
// shows its page from the top and the left edge, under the tabs, however far the tab before it was
// scrolled down and sideways.
TEST_F(FrameDeductDataTest, EveryTabOpensAtItsTopLeftWithTheTabsInView)
{
    // A 400 x 250 viewport is smaller than the page in both directions, so both scroll bars have
    // room to move.
    QScrollArea window;
    window.setWidgetResizable(true);
    window.resize(400, 250);
    auto* section = new QWidget;
    window.setWidget(section);
    {
        const PageLoadingScope loading;
        container = new TfrFrameDeductData(section, host.declaration);
    }
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    ASSERT_TRUE(showActive(window));
    QScrollBar& down = *window.verticalScrollBar();
    QScrollBar& across = *window.horizontalScrollBar();
    // The ordinary declaration opens on the property page, so Ctrl+Tab goes to social, standard,
    // securities, and then wraps to property.
    for (TFlashButton* next : {container->fbPensDeduct, container->fbStandartDeduct, container->fbCB,
                               container->fbConstructionDeduct}) {
        SCOPED_TRACE(next->caption().toStdString());
        QApplication::processEvents();
        // Scrolled to the far corner before every switch, so each new page must reset both bars
        // itself.
        down.setValue(down.maximum());
        across.setValue(across.maximum());
        // A positive value proves that the page really overflows the viewport; otherwise a zero
        // afterwards would prove nothing.
        ASSERT_GT(down.value(), 0);
        ASSERT_GT(across.value(), 0);
        ASSERT_TRUE(container->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(container->currentButton(), next);
        QApplication::processEvents();
        EXPECT_EQ(down.value(), 0);
        EXPECT_EQ(across.value(), 0);
        // The tab strip's corner at the viewport origin means the tabs are on screen above the
        // page.
        EXPECT_EQ(container->pnlDeductData->mapTo(window.viewport(), QPoint(0, 0)), QPoint(0, 0))
            << "the tabs in view";
    }
}
