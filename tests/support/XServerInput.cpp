#include "tests/support/XServerInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct XServerInput::Connection {
    struct Closer {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };
    std::unique_ptr<Display, Closer> display;

    void key(KeySym symbol, bool pressed) const
    {
        XTestFakeKeyEvent(display.get(), XKeysymToKeycode(display.get(), symbol), pressed, CurrentTime);
    }

    void stroke(KeySym symbol) const
    {
        key(symbol, true);
        key(symbol, false);
    }

    // The server has taken every request when this returns.
    void send() const { XSync(display.get(), False); }
};

XServerInput::XServerInput() : connection_(std::make_unique<Connection>())
{
    connection_->display.reset(XOpenDisplay(nullptr));
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (connection_->display && !XTestQueryExtension(connection_->display.get(), &event, &error, &major, &minor))
        connection_->display.reset();
}

XServerInput::~XServerInput() = default;

bool XServerInput::connected() const
{
    return connection_->display != nullptr;
}

void XServerInput::click(QPoint onScreen)
{
    Display* display = connection_->display.get();
    XTestFakeMotionEvent(display, -1, onScreen.x(), onScreen.y(), CurrentTime);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    connection_->send();
}

void XServerInput::type(const QString& keys)
{
    // Digits, lower-case Latin letters and these signs have their Latin-1 code as key symbol.
    for (const QChar key : keys)
        connection_->stroke(KeySym(key.unicode()));
    connection_->send();
}

void XServerInput::pressBackspace()
{
    connection_->stroke(XK_BackSpace);
    connection_->send();
}

void XServerInput::pressWithControl(char letter)
{
    connection_->key(XK_Control_L, true);
    connection_->stroke(KeySym(letter));
    connection_->key(XK_Control_L, false);
    connection_->send();
}
