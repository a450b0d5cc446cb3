#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// A short message under a field saying why the user's last edit was not taken. It is drawn in the
// field's own window, over what stands there, no layout or scroll area clipping it, and lets every
// click through to the widget beneath: a window of its own would be given, by the window system,
// the click meant for the field below. Near the foot of the window, or of the screen where the
// window goes beyond it, it stands over the field.
// It goes when the field loses the focus or is hidden, when the user clicks anywhere but in the
// field, and when the field or anything holding it moves, changes size or closes (a page scrolled,
// a window moved); with the field's next change, or only once the field is emptied, as it was shown.
class FieldRefusal : public QObject {
public:
    enum class Lasting {
        UntilChanged, // the field's next change takes it away
        UntilCleared, // it stays while the field changes, until it is emptied
    };

    explicit FieldRefusal(QLineEdit& field);
    ~FieldRefusal() override;

    // The height a message of `lines` lines takes, in its frame and margins: room a window may
    // keep below a field for it.
    static int messageHeight(int lines);

    // A message that goes with the next change never takes the place of one that stays.
    void showMessage(const QString& message, Lasting lasting = Lasting::UntilChanged);
    void hideMessage();
    // The message while it shows; empty otherwise.
    QString shownMessage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeInWindow();
    void fieldChanged(const QString& text);

    QLineEdit& field_;
    Lasting lasting_ = Lasting::UntilChanged;
    // A child of the field's window, made when first shown; it goes with the field.
    QPointer<QLabel> label_;
};
