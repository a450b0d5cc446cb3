/*
 * Shows and edits the declaration's standard deductions: the granting box, the personal code
 * choice, the parent status choice, a children grid and a grid of an entrepreneur's months. The
 * constructor builds and loads the page inside two loading scopes, then ShownFields remembers what
 * is shown, and SaveData through storeShown writes back only what changed before taking a new
 * baseline. Choosing "changed" for the code or the status opens a month dialog that writes
 * per-month data into the model at once, while the other choices reach it only on save. FocusError
 * turns a check's element code into a control, and eventFilter turns clicks on the help picture
 * and repeat presses on the "changed" choices into actions.
 */
#include "pages/deductions/FrameStandartDeduct.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "computation/DeductionFieldRules.h"
#include "computation/MonthlyStandardDeductions.h"
#include "computation/TaxYearFigures.h"
#include "controls/CheckRun.h"
#include "controls/DeclModified.h"
#include "controls/DisplayFormat.h"
#include "controls/HelpPromptCall.h"
#include "controls/HelpTopics.h"
#include "controls/PageWidgets.h"
#include "controls/SideBySideLayout.h"
#include "controls/VisualTabOrder.h"
#include "pages/deductions/BusinessMonthGrid.h"
#include "pages/deductions/ChildrenGrid.h"
#include "controls/DeletionQuestion.h"
#include "pages/deductions/MonthDialogs.h"
#include "pages/deductions/ShownFields.h"
#include "pages/deductions/StandardDeductionRules.h"

namespace {

constexpr int TopBarHeight = 32;
constexpr QSize HelpPictureSize(39, 32);

const QString HelpHint = QStringLiteral("Нажми на меня!");
const QString HelpMessage =
    QStringLiteral("В программах Форвета 2018 - 2021 относительно более ранних программ изменен принцип расчета "
                   "стандартных вычетов. Рекомендуем ознакомиться с соответствующим разделом в файле Справки");
const QString HelpTopic = QLatin1String(StandardDeductionsHelpTopic);

// A sunken panel frame for grouping the children's choices.
QFrame* bevelPanel(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

// A value the group does not know is shown with none of its choices made, and so it is kept.
void chooseNone(std::initializer_list<QRadioButton*> group)
{
    for (QRadioButton* button : group) {
        // A checked auto-exclusive button ignores setChecked(false), so exclusivity is turned off
        // around the unchecking and back on after it.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

// The choices side by side where the page is wide enough, else one under another.
void radioRow(QFrame* panel, std::initializer_list<QRadioButton*> buttons)
{
    // The gap between choices side by side is also the gap between lines one under another.
    auto* choices = new SideBySideLayout(12);
    for (QRadioButton* button : buttons)
        choices->addWidget(button);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->addLayout(choices);
    // The stretch keeps the choices at the left edge instead of spread across the panel.
    layout->addStretch();
}

} // namespace

TfrFrameStandartDeduct::TfrFrameStandartDeduct(QWidget* owner, DeclarationSlot& declaration)
    : TThinkingFrame(owner, declaration)
{
    setObjectName(QStringLiteral("TfrFrameStandartDeduct"));
    {
        // Filling the page from the model is no edit of the user's.
        const PageLoadingScope pageLoading;
        createControls();
        // Entered after createControls, so the handlers connected there see isLoading() as true
        // and choosing rbQ or rbQ2 from the model opens no dialog.
        const LoadingScope loading(*this);
        loadFromModel();
    }
    children->updateGuardianPanel();
    shown_ = new ShownFields(this);
    shown_->remember({chbGrantingStanDeduct});
    // The choices and the guardian box are remembered together with the granting box passed
    // alongside them.
    shown_->remember({children->cbPopOp, rb103, rb104, rb105, rbQ, rbTowParents, rbOneParent, rbQ2},
                     chbGrantingStanDeduct);
    // The children grid registers its own boxes in the same ShownFields.
    children->rememberShown(*shown_, chbGrantingStanDeduct);
}

void TfrFrameStandartDeduct::createControls()
{
    gbStandartDeduct = createGroupBox(this, "gbStandartDeduct",
                                      QStringLiteral("  Стандартные налоговые вычеты (коды 104-105,114-149)"));

    Panel2 = new QFrame(gbStandartDeduct);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(TopBarHeight);
    chbGrantingStanDeduct =
        createCheckBox(Panel2, "chbGrantingStanDeduct", QStringLiteral("Пересчитать стандартные вычеты"));
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(HelpPictureSize);
    Image1->setAlignment(Qt::AlignCenter);
    // The icon is drawn 4 pixels smaller than the picture's height, 28 for a height of 32, inside
    // the fixed 39 by 32 picture.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(HelpPictureSize.height() - 4));
    Image1->setToolTip(HelpHint);
    // A label covering the whole picture as its child; it takes the clicks, which eventFilter
    // turns into the help prompt.
    Label1 = new QLabel(Image1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Image1->rect());
    Label1->setToolTip(HelpHint);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);
    auto* topBar = new QHBoxLayout(Panel2);
    topBar->setContentsMargins(8, 0, 4, 0);
    topBar->addWidget(chbGrantingStanDeduct);
    topBar->addStretch();
    topBar->addWidget(Image1);

    pnlChildrensDeduct = bevelPanel(gbStandartDeduct, QStringLiteral("pnlChildrensDeduct"));
    pnlChildrensDeduct->setToolTip(QStringLiteral("Вычеты на детей. Подробности смотрите в Справке к программе."));

    pnlSimplyDeduct = bevelPanel(pnlChildrensDeduct, QStringLiteral("pnlSimplyDeduct"));
    pnlSimplyDeduct->setToolTip(QStringLiteral("Вычеты на себя"));
    rb104 = createRadio(pnlSimplyDeduct, "rb104",
                        QStringLiteral("Код 104 - %1 в месяц").arg(currencyDisplayText(PersonalDeduction104Monthly)));
    rb105 = createRadio(pnlSimplyDeduct, "rb105",
                        QStringLiteral("Код 105 - %1 в месяц").arg(currencyDisplayText(PersonalDeduction105Monthly)));
    rb103 = createRadio(pnlSimplyDeduct, "rb103", QStringLiteral("Нет ни 104, ни 105 вычета"));
    rbQ = createRadio(pnlSimplyDeduct, "rbQ", QStringLiteral("Код менялся"));
    radioRow(pnlSimplyDeduct, {rb104, rb105, rb103, rbQ});

    Panel4 = new QFrame(pnlChildrensDeduct);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    rbTowParents = createRadio(Panel4, "rbTowParents", QStringLiteral("Вычет на ребенка (детей)"));
    rbOneParent =
        createRadio(Panel4, "rbOneParent", QStringLiteral("Вычет на ребенка (детей) единственному родителю"));
    rbOneParent->setToolTip(QStringLiteral("или при отказе второго родителя от вычета"));
    rbQ2 = createRadio(Panel4, "rbQ2", QStringLiteral("Статус менялся"));
    radioRow(Panel4, {rbTowParents, rbOneParent, rbQ2});

    // Defaults for a page built with nothing loaded; loadFromModel replaces them when the
    // deduction is granted.
    rb103->setChecked(true);
    rbTowParents->setChecked(true);

    // The grid is given the page's loading check and its modification notice, so its own edits
    // follow the same rules as the page's.
    children = new TChildrenGrid(
        pnlChildrensDeduct, [this] { return isLoading(); }, [this] { declarationModified(); });

    auto* childrenArea = new QVBoxLayout(pnlChildrensDeduct);
    childrenArea->setContentsMargins(2, 2, 2, 2);
    childrenArea->setSpacing(0);
    childrenArea->addWidget(pnlSimplyDeduct);
    childrenArea->addWidget(Panel4);
    childrenArea->addWidget(children, 1);

    Panel1 = new TBusinessMonthGrid(gbStandartDeduct, [this] { declarationModified(); });

    auto* groupLayout = new QVBoxLayout(gbStandartDeduct);
    groupLayout->setContentsMargins(6, 4, 6, 6);
    groupLayout->setSpacing(2);
    groupLayout->addWidget(Panel2);
    groupLayout->addWidget(pnlChildrensDeduct);
    groupLayout->addWidget(Panel1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gbStandartDeduct);
    // The count boxes and the month boxes are made row of children by row of children, but shown
    // month by month: Tab goes as they stand, whatever the width puts side by side.
    keepTabInVisualOrder(gbStandartDeduct);

    connect(chbGrantingStanDeduct, &QCheckBox::toggled, this, &TfrFrameStandartDeduct::chbGrantingStanDeductClick);
    // The other choices reach the model when the page is saved.
    for (QRadioButton* button : {rb103, rb104, rb105, rbTowParents, rbOneParent})
        connect(button, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen)
                declarationModified();
        });
    // rbQClick runs only when rbQ is chosen; choosing another code afterwards does not call it.
    connect(rbQ, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            rbQClick();
    });
    connect(rbQ2, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            rbQ2Click();
    });
    // A double click, or Space, opens the month dialog again on a choice already made.
    rbQ->installEventFilter(this);
    rbQ2->installEventFilter(this);
}

void TfrFrameStandartDeduct::loadFromModel()
{
    const mTStandartDeduct& deduct = Declaration->StandardDeduct;
    // A table held without business income stays open, for the user to clear it.
    FMonthsOpen = Declaration->HasIncomeKind(IncomeKindBusiness) || deduct.HasBusinessMonths != 0;
    chbGrantingStanDeduct->setChecked(deduct.Granted != 0);
    // setChecked emits toggled only on a change of state, so the page is enabled or disabled here
    // explicitly for either value.
    SetPageEnabled(chbGrantingStanDeduct->isChecked());
    if (chbGrantingStanDeduct->isChecked()) {
        switch (deduct.PersonalCode) {
        case PersonalCodeNone: rb103->setChecked(true); break;
        case PersonalCode104: rb104->setChecked(true); break;
        case PersonalCode105: rb105->setChecked(true); break;
        case PersonalCodeChanged: rbQ->setChecked(true); break;
        // An unknown code unchecks every button, and storeShown then keeps the code in the model
        // until the user chooses one.
        default: chooseNone({rb103, rb104, rb105, rbQ}); break;
        }
        switch (deduct.ParentStatus) {
        case ParentStatusParent: rbTowParents->setChecked(true); break;
        case ParentStatusSingleParent: rbOneParent->setChecked(true); break;
        case ParentStatusChanged: rbQ2->setChecked(true); break;
        default: chooseNone({rbTowParents, rbOneParent, rbQ2}); break;
        }
        children->cbPopOp->setChecked(deduct.Guardian != 0);
        children->load(deduct);
    }
    // The entrepreneur's months show what the model holds even while the page is not granted.
    Panel1->load(deduct);
}

void TfrFrameStandartDeduct::SaveData()
{
    // Writes what changed and then takes the values written as the baseline for the next save.
    storeShown();
    shown_->rememberAgain();
}

void TfrFrameStandartDeduct::storeShown()
{
    mTStandartDeduct& deduct = Declaration->StandardDeduct;
    shown_->store(chbGrantingStanDeduct, deduct.Granted);
    // For a deduction that is not granted only Granted is written; every other field keeps what
    // the model held.
    if (!chbGrantingStanDeduct->isChecked())
        return;
    shown_->store(children->cbPopOp, deduct.Guardian);
    // The month grid writes its values on every save of a granted page, changed or not.
    Panel1->store(deduct);
    // A code or a status no button stands for stays until the user chooses one.
    if (shown_->anyChanged({rb103, rb104, rb105, rbQ})) {
        // The first checked button wins in this order; with rb104 checked PersonalCode becomes
        // PersonalCode104.
        if (rb105->isChecked())
            deduct.PersonalCode = PersonalCode105;
        else if (rb104->isChecked())
            deduct.PersonalCode = PersonalCode104;
        else if (rb103->isChecked())
            deduct.PersonalCode = PersonalCodeNone;
        else if (rbQ->isChecked())
            deduct.PersonalCode = PersonalCodeChanged;
    }
    if (shown_->anyChanged({rbTowParents, rbOneParent, rbQ2})) {
        if (rbTowParents->isChecked())
            deduct.ParentStatus = ParentStatusParent;
        else if (rbOneParent->isChecked())
            deduct.ParentStatus = ParentStatusSingleParent;
        else if (rbQ2->isChecked())
            deduct.ParentStatus = ParentStatusChanged;
    }
    children->store(deduct, *shown_);
}

std::uint16_t TfrFrameStandartDeduct::CheckData()
{
    // Judges the declaration itself, so choices made since the last SaveData are not seen here.
    return reportFailures(this, QStringLiteral("Стандартные вычеты"), standardDeductionFailures(*Declaration));
}

void TfrFrameStandartDeduct::FocusError(std::uint16_t code)
{
    // Each unticked-month code is the index of a box in the entrepreneur's month row:
    // FirstUntickedMonthElement + k focuses monthBoxes[k].
    if (code >= FirstUntickedMonthElement && code < FirstUntickedMonthElement + Panel1->monthBoxes.size()) {
        Panel1->monthBoxes[code - FirstUntickedMonthElement]->setFocus();
        return;
    }
    using namespace DeductionFieldElement;
    // Codes cover three rows of ChildrenBoxesPerRow boxes each; box 0 of a row is its count box
    // and box b its month box b - 1, so FirstChildrenBox + ChildrenBoxesPerRow + 2 focuses month
    // box 1 of row 1.
    if (code >= FirstChildrenBox && code < FirstChildrenBox + 3 * ChildrenBoxesPerRow) {
        const TChildrenRow& row = *children->rows()[(code - FirstChildrenBox) / ChildrenBoxesPerRow];
        const int box = (code - FirstChildrenBox) % ChildrenBoxesPerRow;
        (box == 0 ? row.countBox : row.monthBoxes[box - 1])->setFocus();
        return;
    }
    // Twelve income codes and twelve expense codes, one per month, map to the grid's boxes by
    // their offset.
    if (code >= FirstMonthIncome && code < FirstMonthIncome + 12) {
        Panel1->incomeBoxes[code - FirstMonthIncome]->setFocus();
        return;
    }
    if (code >= FirstMonthExpense && code < FirstMonthExpense + 12) {
        Panel1->expenseBoxes[code - FirstMonthExpense]->setFocus();
        return;
    }
    // The remaining named elements focus one representative control each.
    focusElement(code, {{MonthCodes, rbQ},
                        {MonthStatuses, rbQ2},
                        {PersonalCodeElement, rb104},
                        {ParentStatusElement, rbTowParents},
                        {MonthsWithoutBusinessElement, Panel1->monthBoxes.front()}});
}

void TfrFrameStandartDeduct::SetPageEnabled(bool value)
{
    const std::initializer_list<QRadioButton*> radios{rb103, rb104, rb105, rbQ, rbQ2, rbTowParents, rbOneParent};
    if (value) {
        for (QRadioButton* button : radios)
            button->setEnabled(true);
        children->enableGrid();
        Panel1->setLabelsEnabled(true);
        // Labels always follow the granting box, while the month entries also need FMonthsOpen.
        Panel1->setEntriesEnabled(FMonthsOpen);
        return;
    }
    // Disabling turns off the month entries as well, whatever FMonthsOpen says.
    Panel1->setEntriesEnabled(false);
    Panel1->setLabelsEnabled(false);
    for (QRadioButton* button : radios)
        button->setEnabled(false);
    children->disableGrid();
}

void TfrFrameStandartDeduct::chbGrantingStanDeductClick()
{
    // Without the deduction the children grid is emptied, and ticked again it stays empty.
    if (!chbGrantingStanDeduct->isChecked() && !isLoading()
        && !boxChangeConfirmed(chbGrantingStanDeduct,
                               {countedRecords(QStringLiteral("количество детей для вычетов на детей"),
                                               QStringLiteral("строк"), children->rowsWithChildren())}))
        return;
    // Reached on a tick, and on an untick the user confirmed or made while loading.
    declarationModified();
    SetPageEnabled(chbGrantingStanDeduct->isChecked());
}

void TfrFrameStandartDeduct::rbQClick()
{
    // A choice set while loading opens no dialog and leaves the model's month data as it is.
    if (isLoading())
        return;
    mTStandartDeduct& deduct = Declaration->StandardDeduct;
    // Chosen, the dialog edits the per-month codes in the model directly; otherwise the flag of
    // per-month codes is cleared.
    if (rbQ->isChecked())
        editMonthPersonalCodes(this, deduct);
    else
        deduct.HasMonthPersonalCodes = 0;
    declarationModified();
}

void TfrFrameStandartDeduct::rbQ2Click()
{
    if (isLoading())
        return;
    mTStandartDeduct& deduct = Declaration->StandardDeduct;
    if (rbQ2->isChecked())
        editMonthSingleParent(this, deduct);
    else
        deduct.HasMonthParentStatus = 0;
    declarationModified();
}

void TfrFrameStandartDeduct::Label1Click()
{
    showHelpPrompt(this, HelpMessage, HelpTopic);
}

bool TfrFrameStandartDeduct::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rbQ || watched == rbQ2) {
        // Space on the choice already made is the keyboard's double click.
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;
        // An auto-repeated Space is ignored so a held key opens the dialog once, and the button
        // must already be checked, because Space on an unchecked one checks it and toggled opens
        // the dialog.
        const bool spaceOnChoiceMade = key && key->key() == Qt::Key_Space && !key->isAutoRepeat()
                                       && static_cast<QRadioButton*>(watched)->isChecked();
        if (event->type() == QEvent::MouseButtonDblClick || spaceOnChoiceMade) {
            if (watched == rbQ)
                rbQClick();
            else
                rbQ2Click();
            // Returning true consumes the event, so the button does not also handle it.
            return true;
        }
    }
    // The press is consumed, so the help acts only on the release.
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress)
        return true;
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left-button release still inside the label shows the help, so dragging off the
        // picture cancels it.
        if (mouse->button() == Qt::LeftButton && Label1->rect().contains(mouse->position().toPoint()))
            Label1Click();
        return true;
    }
    // Every other event goes on to the base frame's filter.
    return TThinkingFrame::eventFilter(watched, event);
}
