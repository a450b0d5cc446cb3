/*
 * Checks isWidgetFaultWarning against messages the toolkit really writes. WrittenMessages installs
 * a message handler that stores every message for as long as the object lives, and then restores
 * the previous handler. One test triggers six widget and object faults and requires at least one
 * message from each, with every message classed as a fault. The other feeds platform notices and a
 * debug line and requires none of them to be classed as a fault.
 */
#include <functional>
#include <utility>
#include <vector>

#include <QLineEdit>
#include <QPointer>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/WidgetFaultWarnings.h"

namespace {

// The messages written while it lives, kept here instead of going to the handler in force.
class WrittenMessages {
public:
    // Installs keep and saves the handler in force; only one instance may live at a time, because
    // keep writes through the single static pointer.
    WrittenMessages() : previous_(qInstallMessageHandler(&keep)) { current = this; }
    ~WrittenMessages()
    {
        qInstallMessageHandler(previous_);
        current = nullptr;
    }

    std::vector<std::pair<QtMsgType, QString>> messages;

private:
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Called only while an instance is alive, since the destructor restores the previous
        // handler before clearing current.
        current->messages.emplace_back(type, message);
    }

    // A Qt message handler is a plain function with no user data, so the instance is reached
    // through this static.
    static inline WrittenMessages* current = nullptr;
    QtMessageHandler previous_;
};

} // namespace

// The faults are told by the toolkit's own words, whatever the widgets' names.
TEST(WidgetFaultWarnings, TheToolkitsWarningsAboutWidgetsCount)
{
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"a Tab order across two windows",
         [] {
             QLineEdit first;
             QLineEdit second;
             // Both edits have no parent and so are separate windows, which setTabOrder refuses
             // with a warning.
             QWidget::setTabOrder(&first, &second);
         }},
        {"a second layout for a widget",
         [] {
             QWidget widget;
             widget.setObjectName(QStringLiteral("page"));
             new QVBoxLayout(&widget);
             QVBoxLayout second;
             // The widget already has the layout made above, so setting this second one is refused
             // with a warning.
             widget.setLayout(&second);
         }},
        {"a size below nothing",
         [] {
             QWidget widget;
             widget.setMinimumSize(-1, -1);
         }},
        {"a parent in another thread",
         [] {
             QThread elsewhere;
             QObject parent;
             QObject child;
             // The child is moved to a thread that is never started; parenting it to an object of
             // this thread makes the toolkit warn.
             child.moveToThread(&elsewhere);
             child.setParent(&parent);
         }},
        {"a signal taken from an object that is gone",
         [] {
             QPointer<QObject> gone = new QObject;
             // After the delete the QPointer is null, so disconnect receives a null sender.
             delete gone.data();
             QObject receiver;
             QObject::disconnect(gone, nullptr, &receiver, nullptr);
         }},
        {"a signal connected to an object that is gone",
         [] {
             QPointer<QObject> gone = new QObject;
             delete gone.data();
             QObject sender;
             // The receiver is null here, and connect warns about it.
             QObject::connect(&sender, &QObject::destroyed, gone, &QObject::deleteLater);
         }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        WrittenMessages written;
        fault();
        // Without this check, a fault that writes nothing would pass the loop below with no
        // messages checked.
        ASSERT_FALSE(written.messages.empty()) << "the toolkit said nothing";
        for (const auto& [type, message] : written.messages)
            EXPECT_TRUE(isWidgetFaultWarning(type, message)) << message.toStdString();
    }
}

TEST(WidgetFaultWarnings, ThePlatformsNoticesDoNot)
{
    const std::pair<QtMsgType, const char*> notices[] = {
        {QtWarningMsg, "This plugin does not support propagateSizeHints()"},
        {QtWarningMsg, "This plugin does not support raise()"},
        {QtWarningMsg, "This plugin does not support grabbing the keyboard"},
        {QtWarningMsg, "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"},
        {QtWarningMsg, "Populating font family aliases took 120 ms. Replace uses of missing font family \"Tahoma\" "
                       "with one that exists to avoid this cost."},
        // A debugging note names widgets too; only a warning counts.
        {QtDebugMsg, "QWidget::setGeometry: 10x10+0+0"},
    };
    for (const auto& [type, notice] : notices)
        EXPECT_FALSE(isWidgetFaultWarning(type, QString::fromUtf8(notice))) << notice;
}
