#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <gtest/gtest.h>

// The toolkit's warnings about the program's own widgets: a Tab order across windows, a layout or
// widget given a second home, a parent in another thread, a size no widget can take, a signal
// connected to or taken from an object that is gone. Each tells of a fault in the program. The platform's notices (what the offscreen plugin cannot do, fonts,
// the runtime folder) tell of none and are not among them.
inline bool isWidgetFaultWarning(QtMsgType type, QStringView message)
{
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return false;
    static constexpr QStringView Sources[] = {
        u"QWidget::",   u"QLayout",        u"QBoxLayout",         u"QGridLayout",
        u"QFormLayout", u"QStackedLayout", u"QObject::setParent", u"QObject: Cannot create children",
        u"QObject::connect", u"QObject::disconnect",
    };
    for (QStringView source : Sources) {
        if (message.startsWith(source))
            return true;
    }
    return false;
}

// From now on a warning of that kind fails the test running when it comes; every message is
// still written where it was before.
inline void failTestsOnWidgetFaultWarnings()
{
    static QtMessageHandler written = nullptr;
    written = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (isWidgetFaultWarning(type, message))
            ADD_FAILURE() << "the toolkit warns about a widget: " << message.toStdString();
        written(type, context, message);
    });
}
