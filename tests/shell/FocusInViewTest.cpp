// The control that takes the focus in a scroll area is brought into view, whatever the focus came
// from: the view scrolls down and across as little as it must, and measures the control where the
// layout waiting to run puts it.
#include "shell/FocusInView.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class FocusInViewTest : public ::testing::Test {
protected:
    FocusInViewTest()
    {
        area.setWidgetResizable(true);
        area.setWidget(page);
        keepFocusInView(area);
        area.resize(300, 200);
    }

    void show()
    {
        area.show();
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    }

    // Gives `field` the focus and lets the events that wait run.
    static void focus(QLineEdit* field)
    {
        field->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
    }

    bool wholeInView(const QWidget* field) const
    {
        const QRect shown(field->mapTo(area.viewport(), QPoint(0, 0)), field->size());
        return area.viewport()->rect().contains(shown);
    }

    QScrollArea area;
    QWidget* page = new QWidget;
};

// A field right of a narrow view: the view scrolls across, as little as it must, and not down.
TEST_F(FocusInViewTest, AFieldRightOfTheViewIsScrolledAcross)
{
    page->setMinimumSize(1000, 150);
    auto* left = new QLineEdit(page);
    left->setGeometry(10, 10, 100, 25);
    auto* right = new QLineEdit(page);
    right->setGeometry(800, 10, 100, 25);
    show();
    ASSERT_FALSE(wholeInView(right));

    focus(right);
    EXPECT_TRUE(wholeInView(right));
    EXPECT_EQ(area.horizontalScrollBar()->value(), 900 - area.viewport()->width()) << "the right edge at the view's";
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);

    focus(left);
    EXPECT_TRUE(wholeInView(left));
    EXPECT_EQ(area.horizontalScrollBar()->value(), 10);
}

// The focus given, a panel above the field is shown before the page is laid out again (as a page
// does that shows its notes once «Исправить» has put the focus in it): the field is measured where
// that layout puts it, far below the view, not where it stood.
TEST_F(FocusInViewTest, TheLayoutThatWaitsRunsBeforeTheFieldIsMeasured)
{
    auto* layout = new QVBoxLayout(page);
    auto* panel = new QWidget(page);
    panel->setFixedHeight(1000);
    panel->hide();
    auto* field = new QLineEdit(page);
    layout->addWidget(panel);
    layout->addWidget(field);
    layout->addStretch();
    show();
    ASSERT_TRUE(wholeInView(field));

    field->setFocus();
    panel->show();
    QApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    ASSERT_GE(field->y(), 1000) << "the panel stands above the field";
    EXPECT_TRUE(wholeInView(field));
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
}

} // namespace
