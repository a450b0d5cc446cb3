#pragma once

#include <memory>

#include <QPoint>
#include <QString>

// Mouse and keyboard input made by the X server itself (its XTEST extension), as if from the
// user's devices: the server, not the toolkit, picks the window that gets it. Only for tests that
// run on the xcb platform under an X server of their own.
class XServerInput {
public:
    // Connects to the server of $DISPLAY.
    XServerInput();
    ~XServerInput();

    bool connected() const;
    // Moves the pointer to a point of the screen and clicks the left button there.
    void click(QPoint onScreen);
    // Types digits, lower-case Latin letters, ',' and '.' on the server's keyboard.
    void type(const QString& keys);
    // Backspace: takes back the sign before the cursor.
    void pressBackspace();
    // Ctrl with a lower-case Latin letter: Ctrl+V pastes.
    void pressWithControl(char letter);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};
