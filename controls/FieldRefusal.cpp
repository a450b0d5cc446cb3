/*
 * Shows a tooltip-styled label in a line edit's window to say why an edit was refused, and takes
 * it away once its place or meaning is stale. showMessage makes or moves the label, places it
 * under the field or above it when there is no room, and installs an application-wide event
 * filter; hideMessage removes that filter and hides the label. The field's textChanged decides by
 * the stored Lasting whether an edit takes the message away.
 */
#include "controls/FieldRefusal.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolTip>

namespace {

constexpr int FrameWidth = 1;
constexpr int Margin = 3;

} // namespace

int FieldRefusal::messageHeight(int lines)
{
    const QFontMetrics metrics(QToolTip::font());
    // One line's height, the spacing of each further line, and frame and margin on both sides:
    // height 16, spacing 18 and two lines give 16 + 18 + 8 = 42.
    return metrics.height() + (lines - 1) * metrics.lineSpacing() + 2 * (FrameWidth + Margin);
}

FieldRefusal::FieldRefusal(QLineEdit& field) : QObject(&field), field_(field)
{
    connect(&field_, &QLineEdit::textChanged, this, &FieldRefusal::fieldChanged);
}

FieldRefusal::~FieldRefusal()
{
    // The label belongs to the window, not to this object, so it is deleted here; if the window
    // deleted it first, the QPointer is null and the delete does nothing.
    hideMessage();
    delete label_;
}

void FieldRefusal::showMessage(const QString& message, Lasting lasting)
{
    if (lasting == Lasting::UntilChanged && lasting_ == Lasting::UntilCleared && !shownMessage().isEmpty())
        return;
    lasting_ = lasting;
    QWidget* window = field_.window();
    if (!label_) {
        // A plain child, never a native window: the window system sees only the field's window.
        label_ = new QLabel(window);
        label_->setObjectName(QStringLiteral("fieldRefusal"));
        // Qt then finds the widget under the message for a click, as if the message were not there.
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setTextFormat(Qt::PlainText);
        label_->setFrameStyle(QFrame::Box | QFrame::Plain);
        label_->setLineWidth(FrameWidth);
        label_->setMargin(Margin);
        label_->setPalette(QToolTip::palette());
        label_->setBackgroundRole(QPalette::ToolTipBase);
        label_->setForegroundRole(QPalette::ToolTipText);
        label_->setAutoFillBackground(true);
        label_->setFont(QToolTip::font());
    } else if (label_->parentWidget() != window) {
        label_->setParent(window);
    }
    label_->setText(message);
    placeInWindow();
    label_->show();
    label_->raise();
    QCoreApplication::instance()->installEventFilter(this);
}

void FieldRefusal::placeInWindow()
{
    const QWidget* window = label_->parentWidget();
    // Sized to the new text first, so the placing below uses its real width and height.
    label_->adjustSize();
    // The part of the window the user sees: a window larger than a small screen goes beyond it.
    QRect seen = window->rect();
    if (const QScreen* screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        // The window's rect is cut to the screen's free area, mapped into window coordinates.
        const QRect onScreen = seen & QRect(window->mapFromGlobal(available.topLeft()), available.size());
        if (!onScreen.isEmpty())
            seen = onScreen;
    }
    const QPoint fieldTop = field_.mapTo(window, QPoint(0, 0));
    QPoint at(fieldTop.x(), fieldTop.y() + field_.height());
    // A message that would end below the seen area goes above the field, but never above the top
    // of that area.
    if (at.y() + label_->height() > seen.bottom() + 1)
        at.setY(std::max(seen.top(), fieldTop.y() - label_->height()));
    // Kept within the seen width; a message wider than it starts at its left edge.
    at.setX(std::clamp(at.x(), seen.left(), std::max(seen.left(), seen.right() + 1 - label_->width())));
    label_->move(at);
}

void FieldRefusal::fieldChanged(const QString& text)
{
    // Emptying the field takes away either kind of message.
    if (lasting_ == Lasting::UntilChanged || text.isEmpty())
        hideMessage();
}

void FieldRefusal::hideMessage()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    if (label_)
        label_->hide();
}

QString FieldRefusal::shownMessage() const
{
    return label_ && !label_->isHidden() ? label_->text() : QString();
}

// Watches every object of the program while the message shows.
bool FieldRefusal::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click in the field or in a widget inside it keeps the message.
        if (widget != &field_ && !field_.isAncestorOf(widget))
            hideMessage();
        break;
    case QEvent::FocusOut:
        if (widget == &field_)
            hideMessage();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowDeactivate:
        // The label is placed only once, so any move or resize of the field or a holder of it
        // would leave the message astray.
        if (widget == &field_ || widget->isAncestorOf(&field_))
            hideMessage();
        break;
    default:
        break;
    }
    // No event is consumed; each one still reaches its target.
    return false;
}
