/*
 * Builds the two check dialogs on a shared base: a fixed-size window with a framed panel holding a
 * warning icon and the wrapped message, beside a column of answer buttons. Each button ends the
 * modal loop with its own result. Subclasses add their buttons in order; the first one added is
 * the default and takes focus at every exec. A process-wide answerer set through setAnswerer
 * replaces the modal loop. Refused answers and the close box both fall back to closedResult.
 */
#include "controls/CheckDialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 558;
constexpr int PictureSize = 32;
constexpr int ButtonWidth = 112;

const QString CheckCaption = QStringLiteral("Проверка");

// As a function-local static, one answerer is shared by every check dialog and created on first
// use; it starts empty, so dialogs show themselves until a test sets one.
CheckDialog::Answerer& answererSlot()
{
    static CheckDialog::Answerer answerer;
    return answerer;
}

} // namespace

// Every widget gets the dialog or the panel as its parent, so Qt deletes them with the dialog;
// buttonColumn_ starts without a parent and is taken over when addLayout puts it in the dialog's
// layout.
CheckDialog::CheckDialog(QWidget* owner, int clientHeight, int messageHeight)
    : QDialog(owner), Panel1(new QFrame(this)), Image1(new QLabel(Panel1)), lbMessage(new QLabel(Panel1)),
      buttonColumn_(new QVBoxLayout)
{
    setWindowTitle(CheckCaption);
    // A dialog's border: a caption with the close box only, and a fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, clientHeight);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(PictureSize, PictureSize);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(PictureSize, PictureSize));
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setMinimumHeight(messageHeight);
    lbMessage->setAlignment(Qt::AlignCenter);
    lbMessage->setWordWrap(true);
    // Plain text, so a message containing < or & shows as written instead of being read as markup.
    lbMessage->setTextFormat(Qt::PlainText);

    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    panelLayout->setSpacing(12);
    panelLayout->addWidget(Image1, 0, Qt::AlignTop);
    panelLayout->addWidget(lbMessage, 1);

    buttonColumn_->setSpacing(8);
    // This stretch must stay the column's last item, because addButton inserts each button at
    // count() - 1.
    buttonColumn_->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttonColumn_);
}

QPushButton* CheckDialog::addButton(const char* name, const QString& caption, int result)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setFixedWidth(ButtonWidth);
    // Enter presses the button the user moved to with Tab, as Space does; before that, the first.
    button->setAutoDefault(true);
    // The result is captured by value, so each button ends the dialog with its own answer, which
    // exec then returns.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    // Above the stretch that keeps the buttons at the top.
    buttonColumn_->insertWidget(buttonColumn_->count() - 1, button);
    if (buttons_.empty())
        button->setDefault(true);
    buttons_.emplace_back(result, button);
    return button;
}

void CheckDialog::setSectionCaption(const QString& section)
{
    setWindowTitle(CheckCaption + QStringLiteral(": ") + section);
}

void CheckDialog::setMessageText(const QString& text)
{
    lbMessage->setText(text);
}

QString CheckDialog::message() const
{
    return lbMessage->text();
}

bool CheckDialog::isAnswerEnabled(int result) const
{
    // Example: TfmCheckAllError has no CheckSkipAll button, so this returns false for it, and an
    // answerer that returns CheckSkipAll closes the dialog instead.
    for (const auto& [buttonResult, button] : buttons_) {
        if (buttonResult == result)
            return button->isEnabled();
    }
    return false;
}

int CheckDialog::exec()
{
    if (const Answerer& answerer = answererSlot()) {
        const int answer = answerer(*this);
        // Example: with Button2 of TfmCheckError disabled, an answer of CheckSkip is refused and
        // closedResult gives CheckFix; setResult makes result() read as it would after a shown
        // dialog.
        setResult(isAnswerEnabled(answer) ? answer : closedResult());
        return result();
    }
    // One dialog shows every message of a check: each opens on the first answer, whatever
    // button the user moved to with Tab for the one before.
    if (!buttons_.empty()) {
        QPushButton* first = buttons_.front().second;
        first->setDefault(true);
        first->setFocus(Qt::OtherFocusReason);
    }
    return QDialog::exec();
}

void CheckDialog::reject()
{
    // Esc and the close box give closedResult instead of QDialog's Rejected result of 0.
    done(closedResult());
}

void CheckDialog::setAnswerer(Answerer answerer)
{
    answererSlot() = std::move(answerer);
}

TfmCheckError::TfmCheckError(QWidget* owner) : CheckDialog(owner, 154, 83)
{
    setObjectName(QStringLiteral("TfmCheckError"));
    // Because it is added first, "Исправить" becomes the default answer and the one focused at
    // each exec.
    Button1 = addButton("Button1", QStringLiteral("Исправить"), CheckFix);
    Button2 = addButton("Button2", QStringLiteral("Пропустить"), CheckSkip);
    Button3 = addButton("Button3", QStringLiteral("Пропустить все"), CheckSkipAll);
}

void TfmCheckError::SetTitle(const QString& section)
{
    setSectionCaption(section);
}

void TfmCheckError::SetMessage(const QString& text)
{
    setMessageText(text);
}

int TfmCheckError::closedResult() const
{
    return Button2->isEnabled() ? CheckClosed : CheckFix;
}

TfmCheckAllError::TfmCheckAllError(QWidget* owner) : CheckDialog(owner, 159, 88)
{
    setObjectName(QStringLiteral("TfmCheckAllError"));
    Button1 = addButton("Button1", QStringLiteral("Исправить"), CheckFix);
    // This dialog keeps the base closedResult, so its close box answers CheckClosed.
    Button2 = addButton("Button2", QStringLiteral("Отмена"), CheckSkip);
}

void TfmCheckAllError::SetPage(const QString& section)
{
    setSectionCaption(section);
}

void TfmCheckAllError::SetMessage(const QString& text)
{
    setMessageText(text);
}
