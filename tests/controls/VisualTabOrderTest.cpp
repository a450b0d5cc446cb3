#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/TabOrderCheck.h"

namespace {

struct Control {
    const char* name;
    QRect geometry;
};

struct AreaCase {
    const char* name;
    // In the order they are made, which is not the order they stand in.
    std::vector<Control> controls;
    const char* order;
};

} // namespace

// Tab walks an area row by row from the top and left to right within a row, whatever the
// heights of its controls: a layout squeezed below its minimum leaves controls of no height, or
// of less than none, and each of them still takes its place and lets the rows after it follow.
TEST(VisualTabOrder, EveryRowFollowsWhateverTheHeights)
{
    const AreaCase cases[] = {
        {"two rows",
         {{"belowRight", {100, 40, 80, 20}}, {"belowLeft", {10, 40, 80, 20}}, {"right", {100, 10, 80, 20}},
          {"left", {10, 10, 80, 20}}},
         "left right belowLeft belowRight"},
        {"a control of no height at the top",
         {{"right", {100, 10, 80, 20}}, {"left", {10, 10, 80, 20}}, {"noHeight", {10, 0, 200, 0}}},
         "noHeight left right"},
        {"a control of no height inside a row",
         {{"below", {10, 40, 80, 20}}, {"right", {200, 10, 80, 20}}, {"noHeight", {100, 15, 80, 0}},
          {"left", {10, 10, 80, 20}}},
         "left noHeight right below"},
        {"a control of less than no height at the top",
         {{"right", {100, 10, 80, 20}}, {"left", {10, 10, 80, 20}}, {"squeezed", {10, 0, 200, -4}}},
         "squeezed left right"},
        {"a control of less than no height on a row of its own",
         {{"below", {10, 50, 80, 20}}, {"squeezed", {10, 40, 200, -4}}, {"right", {100, 10, 80, 20}},
          {"left", {10, 10, 80, 20}}},
         "left right squeezed below"},
        // The first's bottom is the last line of pixels it covers: a middle on that line is
        // within its height. The controls are of odd heights, so that each has one middle line.
        {"a middle on the last line of the first",
         {{"first", {100, 10, 80, 21}}, {"atItsBottom", {10, 20, 80, 21}}}, "atItsBottom first"},
        {"a middle a line below the first",
         {{"first", {100, 10, 80, 21}}, {"belowItsBottom", {10, 21, 80, 21}}}, "first belowItsBottom"},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget area;
        area.resize(300, 100);
        std::vector<QWidget*> controls;
        for (const Control& control : c.controls) {
            auto* widget = new QWidget(&area);
            widget->setObjectName(QString::fromLatin1(control.name));
            widget->setFocusPolicy(Qt::StrongFocus);
            controls.push_back(widget);
        }
        // Only a control already on the screen is given less than no height, as a squeezed
        // window's layout gives it.
        area.show();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            controls[i]->setGeometry(c.controls[i].geometry);
            ASSERT_EQ(controls[i]->geometry(), c.controls[i].geometry);
        }

        EXPECT_EQ(visualOrderWithin(&area), std::optional<std::string>(c.order)) << "nothing: the order never came";
    }
}

// A window the area opens keeps its controls to itself: the area laid out again while it is open
// orders its own controls only, and never ties one of them to the window's. The toolkit refuses
// such a tie with a warning, which fails the test.
TEST(VisualTabOrder, AWindowTheAreaOpensKeepsItsControls)
{
    using Opener = std::function<QWidget*(QWidget& area, QWidget& control)>;
    const std::pair<const char*, Opener> windows[] = {
        {"a dialog", [](QWidget& area, QWidget&) -> QWidget* { return new QDialog(&area); }},
        {"a list dropping down from a control",
         [](QWidget&, QWidget& control) { return new QWidget(&control, Qt::Popup); }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        QWidget area;
        auto* layout = new QVBoxLayout(&area);
        QLineEdit* control = nullptr;
        for (const char* controlName : {"top", "bottom"}) {
            control = new QLineEdit(&area);
            control->setObjectName(QString::fromLatin1(controlName));
            layout->addWidget(control);
        }
        keepTabInVisualOrder(&area);
        area.show();
        deliverPendingEvents();

        QWidget* window = open(area, *control);
        auto* windowLayout = new QVBoxLayout(window);
        for (const char* controlName : {"windowFirst", "windowSecond"}) {
            auto* edit = new QLineEdit(window);
            edit->setObjectName(QString::fromLatin1(controlName));
            windowLayout->addWidget(edit);
        }
        window->show();
        area.resize(area.size() + QSize(20, 20));
        deliverPendingEvents();

        EXPECT_EQ(visualOrderWithin(&area), std::optional<std::string>("top bottom"));
        window->close();
    }
}
