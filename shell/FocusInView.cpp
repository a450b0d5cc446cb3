#include "shell/FocusInView.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// Scrolls `bar` as little as it takes to show the part from `start` of `length` pixels in a view
// `view` pixels long.
void showPart(QScrollBar& bar, int start, int length, int view)
{
    if (start < bar.value())
        bar.setValue(start);
    else if (start + length > bar.value() + view)
        bar.setValue(start + length - view);
}

void showWhole(QScrollArea& area, QWidget& control)
{
    QWidget* scrolled = area.widget();
    if (!scrolled)
        return;
    const QSize view = area.viewport()->size();
    const QRect shown(control.mapTo(scrolled, QPoint(0, 0)), control.size().boundedTo(view));
    showPart(*area.horizontalScrollBar(), shown.left(), shown.width(), view.width());
    showPart(*area.verticalScrollBar(), shown.top(), shown.height(), view.height());
}

} // namespace

void keepFocusInView(QScrollArea& area)
{
    QObject::connect(qApp, &QApplication::focusChanged, &area, [&area](QWidget*, QWidget* now) {
        if (!now || !area.widget() || !area.widget()->isAncestorOf(now))
            return;
        // A page just shown, the focus already given, is laid out only when the events that
        // wait are handled: where the control stands is known after them.
        QTimer::singleShot(0, now, [&area, now] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (now->hasFocus() && area.widget() && area.widget()->isAncestorOf(now))
                showWhole(area, *now);
        });
    });
}
