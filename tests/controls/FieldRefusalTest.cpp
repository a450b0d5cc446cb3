/*
 * Checks FieldRefusal, which shows a message about a QLineEdit as a label named fieldRefusal
 * inside the field's window. The label stands under the field, or over it where the window or
 * screen ends below. It is drawn within the window yet lets clicks through to whatever lies
 * beneath. The message goes when the field changes, loses focus, is hidden, or when its holder
 * moves or resizes, and also on clicks elsewhere in the window. A message shown with
 * Lasting::UntilCleared survives changes until the field is emptied and is not displaced by a
 * passing message.
 */
#include "controls/FieldRefusal.h"

#include <functional>
#include <string>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const QString Message = QStringLiteral("Сумма указывается в полных рублях, без копеек");

// Where a widget stands on the screen.
QRect onScreen(const QWidget* widget)
{
    // The widget's rectangle in global coordinates, so the label, the field and the screen can be
    // compared directly.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

const QLabel* shownLabel(const QLineEdit* field)
{
    // Finds the message label by its object name among all descendants of the field's window.
    return field->window()->findChild<QLabel*>(QStringLiteral("fieldRefusal"));
}

// Two fields one under the other, a caption beside them, in a window of their own.
struct TwoFields {
    // first sits inside holder, so the tests can move or resize its holder without touching the
    // field. below starts 28 pixels under first's top, leaving a 4-pixel gap, and the caption lies
    // to the right, clear of both fields.
    explicit TwoFields(int firstTop = 0, QPoint windowAt = QPoint(40, 40))
    {
        window.setGeometry(QRect(windowAt, QSize(420, 200)));
        holder = new QWidget(&window);
        holder->setGeometry(0, firstTop, 420, 24);
        first = new QLineEdit(holder);
        first->setGeometry(0, 0, 200, 24);
        below = new QLineEdit(&window);
        below->setGeometry(0, firstTop + 28, 200, 24);
        caption = new QLabel(QStringLiteral("Подпись"), &window);
        caption->setGeometry(320, 100, 70, 24);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The focus starts in first, so moving it elsewhere can be seen to remove the message.
        first->setFocus();
    }

    QWidget window;
    QWidget* holder;
    QLineEdit* first;
    QLineEdit* below;
    QLabel* caption;
};

// The message stands under its field, or over it where the window or the screen ends below the
// field; all of it shows in the part of the window on the screen.
TEST(FieldRefusal, StandsUnderTheFieldOrOverItAtTheFootOfTheWindow)
{
    // The available geometry leaves out the parts of the screen reserved by the desktop.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        int fieldTop; // in the window
        QPoint windowAt;
        bool under;
    } cases[] = {
        {"at the top of the window", 0, screen.topLeft() + QPoint(40, 40), true},
        {"at the foot of the window", 176, screen.topLeft() + QPoint(40, 40), false},
        // The window goes beyond the screen's foot and right edge.
        {"at the foot of the screen", 76, screen.bottomRight() - QPoint(360, 120), false},
    };
    // Second case: a field at 176 in a 200-pixel window has no room under it. Third case: the
    // window's top-left is 360 pixels in from the screen's right and 120 up from its foot, so only
    // about 120 pixels of the window show. That leaves about 20 on screen under the field, which
    // ends at 100.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TwoFields fields(test.fieldTop, test.windowAt);
        FieldRefusal refusal(*fields.first);
        refusal.showMessage(Message);
        EXPECT_EQ(refusal.shownMessage(), Message);
        const QLabel* label = shownLabel(fields.first);
        ASSERT_NE(label, nullptr);
        const QRect shown = onScreen(label);
        const QRect field = onScreen(fields.first);
        if (test.under)
            EXPECT_GE(shown.top(), field.bottom());
        else
            EXPECT_LE(shown.bottom(), field.top());
        // The message must fit in the part of the window that lies on the screen.
        EXPECT_TRUE((onScreen(&fields.window) & screen).contains(shown)) << "the whole message shows";
        // A label narrower than its size hint would cut off the message.
        EXPECT_GE(label->width(), label->sizeHint().width());
        refusal.hideMessage();
        EXPECT_EQ(refusal.shownMessage(), QString());
    }
}

// The message draws over the field below it, yet a click there, routed by the window as any click
// is, reaches that field.
TEST(FieldRefusal, LetsAClickThroughToTheFieldUnderIt)
{
    TwoFields fields;
    FieldRefusal refusal(*fields.first);
    refusal.showMessage(Message);
    const QLabel* label = shownLabel(fields.first);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isWindow());
    EXPECT_FALSE(label->testAttribute(Qt::WA_NativeWindow)) << "drawn in the window, not a window of its own";
    // Below its field the message overlaps the next field, which starts 4 pixels lower.
    const QRect covered = onScreen(label) & onScreen(fields.below);
    ASSERT_FALSE(covered.isEmpty()) << "the message stands over the field below";
    const QPoint at = fields.window.mapFromGlobal(covered.center());
    // childAt passing over the label to the field shows the window does not take the label as the
    // target at that point.
    EXPECT_EQ(fields.window.childAt(at), fields.below);

    // Clicking through the window handle routes the press as a real click, moving the focus to the
    // field underneath and removing the message.
    QTest::mouseClick(fields.window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(fields.below->hasFocus());
    EXPECT_EQ(refusal.shownMessage(), QString());
}

// The message goes with the moment it explains; one that stays through the field's changes goes
// at every other turn all the same.
TEST(FieldRefusal, GoesWhenTheUserOrTheWindowMovesOn)
{
    using Lasting = FieldRefusal::Lasting;
    const struct {
        const char* name;
        std::function<void(TwoFields&)> act;
        // Only the plain change is listed as surviving, since every other action ends any message.
        bool staysWhileChanged; // a message that stays until the field is emptied is still there
    } cases[] = {
        {"the field changed", [](TwoFields& fields) { fields.first->insert(QStringLiteral("1")); }, true},
        {"the field emptied", [](TwoFields& fields) { fields.first->clear(); }, false},
        {"the focus gone to the next field", [](TwoFields& fields) { fields.below->setFocus(); }, false},
        {"a click on a caption",
         [](TwoFields& fields) {
             QTest::mouseClick(fields.window.windowHandle(), Qt::LeftButton, {},
                               fields.caption->geometry().center());
         },
         false},
        {"a click on the window's empty ground",
         [](TwoFields& fields) { QTest::mouseClick(fields.window.windowHandle(), Qt::LeftButton, {}, {370, 180}); },
         false},
        {"the field's holder moved", [](TwoFields& fields) { fields.holder->move(0, 10); }, false},
        {"the field's holder resized", [](TwoFields& fields) { fields.holder->resize(280, 24); }, false},
        {"the field hidden", [](TwoFields& fields) { fields.first->hide(); }, false},
    };
    // UntilChanged must go at every action. UntilCleared stays only through an insertion, because
    // the starting text 12 is changed but not emptied.
    for (const Lasting lasting : {Lasting::UntilChanged, Lasting::UntilCleared}) {
        for (const auto& test : cases) {
            // The name goes into a std::string first, because two C strings cannot be joined with
            // +.
            SCOPED_TRACE(std::string(test.name) + (lasting == Lasting::UntilCleared ? ", until cleared" : ""));
            TwoFields fields;
            fields.first->setText(QStringLiteral("12"));
            FieldRefusal refusal(*fields.first);
            refusal.showMessage(Message, lasting);
            ASSERT_EQ(refusal.shownMessage(), Message);
            test.act(fields);
            const bool stays = lasting == Lasting::UntilCleared && test.staysWhileChanged;
            EXPECT_EQ(refusal.shownMessage(), stays ? Message : QString());
        }
    }

    TwoFields fields;
    FieldRefusal refusal(*fields.first);
    refusal.showMessage(Message);
    // With holder at the window's origin, first's own geometry is also its place in the window, so
    // the click lands inside the field.
    QTest::mouseClick(fields.window.windowHandle(), Qt::LeftButton, {}, fields.first->geometry().center());
    EXPECT_EQ(refusal.shownMessage(), Message) << "a click in the field itself keeps it";
}

TEST(FieldRefusal, AMessageThatGoesWithTheNextChangeLeavesOneThatStays)
{
    const QString Passing = QStringLiteral("Сумма пишется без пробелов");
    TwoFields fields;
    FieldRefusal refusal(*fields.first);
    // A message that stays is not displaced by a passing one, nor removed by the next change.
    refusal.showMessage(Message, FieldRefusal::Lasting::UntilCleared);
    refusal.showMessage(Passing);
    EXPECT_EQ(refusal.shownMessage(), Message);
    fields.first->insert(QStringLiteral("1"));
    EXPECT_EQ(refusal.shownMessage(), Message);

    refusal.hideMessage();
    refusal.showMessage(Passing);
    EXPECT_EQ(refusal.shownMessage(), Passing) << "once the other is gone";
    refusal.showMessage(Message, FieldRefusal::Lasting::UntilCleared);
    EXPECT_EQ(refusal.shownMessage(), Message) << "one that stays replaces one that goes";
    fields.first->insert(QStringLiteral("2"));
    EXPECT_EQ(refusal.shownMessage(), Message);
}

} // namespace
