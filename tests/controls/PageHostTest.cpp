/*
 * Tests how TPageHost swaps the page shown in a container. Each ScriptedPage writes its
 * construction, SaveData, CheckData, FocusError and destruction into the fixture's shared log, so
 * a test can read the exact order of calls. switchTo runs SaveData and then CheckData on the
 * current page. A zero code builds the next page through its factory before the old page is freed,
 * and a non-zero code keeps the old page and passes the code to its FocusError. Other tests cover
 * show, which replaces a page without asking it, the page-loading state, and the scroll position
 * after a switch.
 */
#include "controls/PageHost.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "controls/DeclModified.h"
#include "tests/support/PageTestSupport.h"

namespace {

// A page that logs every operation of the protocol and answers CheckData as told.
class ScriptedPage : public TThinkingFrame {
public:
    // Logs its creation and then reports a change, the way filling real controls would, so the
    // host's handling of notifications sent while a page is built can be tested.
    ScriptedPage(QWidget* owner, DeclarationSlot& declaration, QString name, QStringList& log, std::uint16_t checkCode)
        : TThinkingFrame(owner, declaration), edit(new QLineEdit(this)), name_(std::move(name)), log_(log),
          checkCode_(checkCode)
    {
        // A layout made with the page as its parent installs itself on the page, so layout() is
        // non-null from here on; largePage relies on this when it casts it to add a stretch.
        new QVBoxLayout(this);
        layout()->addWidget(edit);
        log_ << name_ + QStringLiteral(" created");
        // Filling the page's controls reports changes like any edit would.
        sendDeclModified();
    }
    // The log entry on destruction makes the order of creating the next page and freeing the old
    // one visible to the tests.
    ~ScriptedPage() override { log_ << name_ + QStringLiteral(" freed"); }

    void SaveData() override { log_ << name_ + QStringLiteral(" SaveData"); }
    std::uint16_t CheckData() override
    {
        log_ << name_ + QStringLiteral(" CheckData");
        // The host proceeds only on zero; any other value is the code it later hands to
        // FocusError.
        return checkCode_;
    }
    void FocusError(std::uint16_t code) override
    {
        log_ << name_ + QStringLiteral(" FocusError %1").arg(code);
        // Moving focus to the edit lets a test check that the host really called this on the page
        // it kept.
        edit->setFocus();
    }

    QLineEdit* edit;

private:
    QString name_;
    // Refers to the fixture's log, which is built before any host in a test body, so it outlives
    // every page.
    QStringList& log_;
    std::uint16_t checkCode_;
};

class PageHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with a fresh declaration in the slot that the host passes to its pages'
        // factories.
        declaration = std::make_unique<mTDeclaration>();
        window.resize(400, 300);
        container = new QWidget(&window);
        // The window's layout makes the container fill the window, so a page that fills the
        // container can be checked against container->rect().
        new QVBoxLayout(&window);
        window.layout()->addWidget(container);
    }

    // Builds a factory that the host calls with the owner widget and the declaration slot; it
    // captures the name and the code the page will answer, and reaches the log through this.
    TPageHost::PageFactory page(const QString& name, std::uint16_t checkCode = 0)
    {
        return [this, name, checkCode](QWidget* owner, DeclarationSlot& slot) {
            return new ScriptedPage(owner, slot, name, log, checkCode);
        };
    }

    DeclarationSlot declaration;
    QWidget window;
    QWidget* container = nullptr;
    QStringList log;
    // Counts notifications taken as user edits; NotificationsWhileAPageIsBuiltAreNotEdits expects
    // the notifications pages send while being built not to add to it.
    UserEditCounter counter;
};

TEST_F(PageHostTest, ZeroCodeCreatesTheNextPageBeforeFreeingTheOld)
{
    TPageHost host(container, declaration);
    host.show(QStringLiteral("A"), page(QStringLiteral("A")));
    // A QPointer turns null when the page is deleted, which shows whether the switch freed it.
    QPointer<TThinkingFrame> first = host.currentPage();
    // Clearing the log leaves only the steps of the switch to compare.
    log.clear();

    EXPECT_TRUE(host.switchTo(QStringLiteral("B"), page(QStringLiteral("B"))));

    // B is created while A still exists, and A is freed only afterwards.
    EXPECT_EQ(log, QStringList({"A SaveData", "A CheckData", "B created", "A freed"}));
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(host.currentPage(), nullptr);
    EXPECT_EQ(host.currentPage()->parentWidget(), container);
    EXPECT_EQ(host.currentPageName(), QStringLiteral("B"));

    window.show();
    QApplication::processEvents();
    // Geometry is settled only once the window is shown and pending layout events are processed.
    EXPECT_EQ(host.currentPage()->geometry(), container->rect()) << "a page fills its container";
}

TEST_F(PageHostTest, NonZeroCodeKeepsThePageAndFocusesTheError)
{
    TPageHost host(container, declaration);
    host.show(QStringLiteral("A"), page(QStringLiteral("A"), 7));
    // The cast holds because this test's factory makes only ScriptedPage objects.
    auto* first = static_cast<ScriptedPage*>(host.currentPage());
    window.show();
    window.activateWindow();
    // hasFocus is true only inside the active window, so the focus check needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    log.clear();

    EXPECT_FALSE(host.switchTo(QStringLiteral("B"), page(QStringLiteral("B"))));

    EXPECT_EQ(log, QStringList({"A SaveData", "A CheckData", "A FocusError 7"}));
    EXPECT_EQ(host.currentPage(), first);
    EXPECT_EQ(host.currentPageName(), QStringLiteral("A"));
    EXPECT_TRUE(first->edit->hasFocus());
}

TEST_F(PageHostTest, AskingForThePageShownNeitherSavesNorChecks)
{
    TPageHost host(container, declaration);
    host.show(QStringLiteral("A"), page(QStringLiteral("A"), 7));
    TThinkingFrame* first = host.currentPage();
    log.clear();

    // The current page would answer 7 if asked, so a true result with an empty log shows it was
    // never asked.
    EXPECT_TRUE(host.switchTo(QStringLiteral("A"), page(QStringLiteral("A"))));

    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    EXPECT_EQ(host.currentPage(), first);
}

TEST_F(PageHostTest, ShowReplacesThePageWithoutAskingIt)
{
    TPageHost host(container, declaration);
    host.show(QStringLiteral("A"), page(QStringLiteral("A"), 7));
    log.clear();

    // The same name "A" is given with a factory that logs "A2", so the log shows a new page was
    // built even though the name did not change.
    host.show(QStringLiteral("A"), page(QStringLiteral("A2")));

    EXPECT_EQ(log, QStringList({"A2 created", "A freed"}));
}

TEST_F(PageHostTest, NotificationsWhileAPageIsBuiltAreNotEdits)
{
    TPageHost host(container, declaration);
    host.show(QStringLiteral("A"), page(QStringLiteral("A")));
    // The code is zero, so this switch succeeds and both pages are built while the counter is
    // watched.
    host.switchTo(QStringLiteral("B"), page(QStringLiteral("B")));
    EXPECT_EQ(counter.userEdits, 0);
    EXPECT_FALSE(isPageLoading());

    sendDeclModified();
    EXPECT_EQ(counter.userEdits, 1);
}

TEST_F(PageHostTest, HostFreesItsPage)
{
    QPointer<TThinkingFrame> shown;
    {
        TPageHost host(container, declaration);
        host.show(QStringLiteral("A"), page(QStringLiteral("A")));
        shown = host.currentPage();
    }
    // Leaving the scope destroys the host, and the page goes with it.
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(log.last(), QStringLiteral("A freed"));
}

} // namespace

// A page larger than the window scrolls; the next page opens at its top and its left edge, its
// first fields in view, whatever the page before it was scrolled to. So does a page shown in a
// section that hosts pages of its own under a strip of tabs, with the strip in view.
TEST_F(PageHostTest, ANewPageIsShownFromItsTopLeft)
{
    // Each factory makes a page with a 2000 by 2000 minimum size, far larger than the 300 by 200
    // scroller, so both scroll bars get a range; the stretch keeps the line edit at the top.
    const auto largePage = [this](const QString& name) {
        return [this, name](QWidget* owner, DeclarationSlot& slot) {
            auto* large = new ScriptedPage(owner, slot, name, log, 0);
            large->setMinimumSize(2'000, 2'000);
            static_cast<QVBoxLayout*>(large->layout())->addStretch();
            return large;
        };
    };
    // Runs once with the pages directly in the scrolled widget and once with the pages under a
    // 40-pixel strip standing in for tabs.
    for (const bool underTabs : {false, true}) {
        SCOPED_TRACE(underTabs ? "in a section under its tabs" : "in the window's page area");
        QScrollArea scroller;
        scroller.resize(300, 200);
        scroller.setWidgetResizable(true);
        auto* scrolled = new QWidget;
        scroller.setWidget(scrolled);
        QWidget* pages = scrolled;
        QWidget* tabs = nullptr;
        if (underTabs) {
            auto* section = new QVBoxLayout(scrolled);
            tabs = new QWidget;
            tabs->setFixedHeight(40);
            pages = new QWidget;
            section->addWidget(tabs);
            section->addWidget(pages, 1);
        }
        TPageHost host(pages, declaration);
        scroller.show();
        host.show(QStringLiteral("A"), largePage(QStringLiteral("A")));
        QApplication::processEvents();
        QScrollBar& down = *scroller.verticalScrollBar();
        QScrollBar& across = *scroller.horizontalScrollBar();
        // Both bars are moved to their ends, and the asserts confirm there is an offset for the
        // switch to reset.
        down.setValue(down.maximum());
        across.setValue(across.maximum());
        ASSERT_GT(down.value(), 0);
        ASSERT_GT(across.value(), 0);

        ASSERT_TRUE(host.switchTo(QStringLiteral("B"), largePage(QStringLiteral("B"))));
        QApplication::processEvents();
        EXPECT_EQ(down.value(), 0);
        EXPECT_EQ(across.value(), 0);
        if (tabs) {
            // The strip's top, mapped into viewport coordinates, must not lie above the view, so
            // resetting the scroll did not scroll past the tabs.
            EXPECT_GE(tabs->mapTo(scroller.viewport(), QPoint(0, 0)).y(), 0) << "the tabs in view";
        }
    }
}
