/*
 * Builds and drives the children-count grid: three rows (all children, third and later, disabled),
 * each with a constant-count check box, a count box with a TUpDown arrow pair, and twelve month
 * boxes set out as four quarter grids. Ticking a row's box makes its count box editable and copies
 * the count into the greyed month boxes; unticking makes the month boxes editable again. load
 * fills the rows from the model, and store writes back a whole row that changed state, or else
 * only the boxes ShownFields reports as changed. The disabled-children row also shows or hides the
 * guardian panel. Copying and panel updates wait while isLoading_ reports that the page is filling
 * itself.
 */
#include "pages/deductions/ChildrenGrid.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/MaskedEdit.h"
#include "controls/SideBySideLayout.h"
#include "model/StandartDeduct.h"
#include "pages/deductions/ShownFields.h"
#include "controls/DeletionQuestion.h"

namespace {

// Indexed by month from 0 for January, as monthBoxes and monthLabels are.
const std::array<const char*, 12> MonthNames{"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                             "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
// The keys go into object names: "lb" plus key for a month label, "me" plus key plus the row
// suffix for a month box, so meJan3 is January of the third-and-later row.
const std::array<const char*, 12> MonthKeys{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Over the three boxes of each month: the count of all children, of the third and later, of
// disabled children.
const std::array<const char*, 3> ColumnHeadings{"Всего", "С 3-го", "Инв."};
// Tooltips of the column headings, in the same order as ColumnHeadings.
const std::array<const char*, 3> ColumnHints{"Количество всех детей", "Количество детей, считая с 3-го",
                                             "Количество детей-инвалидов I и II групп"};

// Fixed pixel widths of the year count box and of each month box.
constexpr int CountBoxWidth = 26;
constexpr int MonthBoxWidth = 39;
constexpr QSize UpDownSize(14, 21);
// Fixed size of the guardian panel, which holds its check box and four lines of text.
constexpr QSize GuardianPanelSize(131, 89);

// The number a count box shows; an empty box counts as 0.
int shownCount(const TMaskedEdit* box)
{
    // Text that is not a number also gives 0, since QString::toInt returns 0 when conversion
    // fails.
    return box->text().toInt();
}

bool showsPositiveCount(const TMaskedEdit* box)
{
    // True only for a box whose text reads as a number above 0; empty, 0 and unreadable text all
    // give false.
    return !box->text().isEmpty() && shownCount(box) > 0;
}

// Whether the row counts any child in the state it is in.
bool countsChildren(const TChildrenRow& row)
{
    // In constant state only the year count matters, since the month boxes merely mirror it.
    if (row.constBox->isChecked())
        return showsPositiveCount(row.countBox);
    // In monthly state one month above 0 is enough.
    return std::any_of(row.monthBoxes.begin(), row.monthBoxes.end(), showsPositiveCount);
}

// The months whose count, above 0, a constant count would replace.
std::size_t monthsReplacedByCount(const TChildrenRow& row)
{
    // Counts the months the confirmation question would lose when the row turns constant. With
    // count 2 and months 2, 3, 0 and 5, two months (3 and 5) are counted; months equal to the
    // count, empty or 0 lose nothing.
    const int count = shownCount(row.countBox);
    return std::size_t(std::count_if(row.monthBoxes.begin(), row.monthBoxes.end(), [count](const TMaskedEdit* box) {
        return showsPositiveCount(box) && shownCount(box) != count;
    }));
}

void setBoxesEnabled(const std::array<TMaskedEdit*, 12>& boxes, bool enabled)
{
    for (TMaskedEdit* box : boxes)
        box->setEnabled(enabled);
}

// Copies the count's text as it stands, so an empty count empties all twelve months. For the
// disabled row each month's textChanged also runs updateGuardianPanel outside loading.
void copyIntoMonths(const TChildrenRow& row)
{
    for (TMaskedEdit* box : row.monthBoxes)
        box->setText(row.countBox->text());
}

} // namespace

// Starts at the minimum with no associated box, so the arrows change only position_ until
// setAssociate gives them a box.
TUpDown::TUpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), upButton(new QToolButton(this)), downButton(new QToolButton(this)), minimum_(minimum),
      maximum_(maximum), position_(minimum)
{
    setFixedSize(UpDownSize);
    // The height is split between the two buttons: with height 21 the up arrow gets the top 10
    // pixels and the down arrow the remaining 11.
    const int half = UpDownSize.height() / 2;
    upButton->setArrowType(Qt::UpArrow);
    downButton->setArrowType(Qt::DownArrow);
    upButton->setGeometry(0, 0, UpDownSize.width(), half);
    downButton->setGeometry(0, half, UpDownSize.width(), UpDownSize.height() - half);
    for (QToolButton* button : {upButton, downButton}) {
        // Auto-repeat keeps stepping while a button is held; NoFocus leaves keyboard focus where
        // it was.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(upButton, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(downButton, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void TUpDown::setPosition(int value)
{
    // With range 0 to 2, a value of 5 becomes 2 and -1 becomes 0. Writing the associated box emits
    // its textChanged, which the grid turns into a copy into the months.
    position_ = std::clamp(value, minimum_, maximum_);
    if (associate_)
        associate_->setText(QString::number(position_));
}

void TUpDown::setAssociate(TMaskedEdit* edit)
{
    // Only stored; the box keeps its text until the next setPosition.
    associate_ = edit;
}

void TUpDown::stepBy(int steps)
{
    // The box may hold a number typed past the range; stepping starts from the nearest bound.
    const int current = associate_ ? std::clamp(shownCount(associate_), minimum_, maximum_) : position_;
    // Example with range 0 to 2 and the box showing 7: current becomes 2, up gives 3, which
    // setPosition clamps back to 2, and down gives 1.
    setPosition(current + steps);
}

TChildrenGrid::TChildrenGrid(QWidget* parent, std::function<bool()> isLoading, std::function<void()> modified)
    : QWidget(parent), pnlPopOp(new QFrame(this)), cbPopOp(new QCheckBox(QStringLiteral("Я являюсь:"), pnlPopOp)),
      isLoading_(std::move(isLoading)), modified_(std::move(modified))
{
    setObjectName(QStringLiteral("ChildrenGrid"));
    // All children take one digit and arrows from 0 to 2; the other two rows take two digits and 0
    // to 99. The suffixes "", "3" and "2" end each row's object names.
    createRow(allChildren, "", QStringLiteral("Количество детей в году не изменялось и составило"), 1, 2,
              QStringLiteral("Количество детей в этом месяце"));
    createRow(thirdChildren, "3", QStringLiteral("Количество детей, начиная с 3-го, не изменялось и составило"), 2,
              99, QStringLiteral("Количество детей в этом месяце, считая с 3-го"));
    createRow(disabledChildren, "2", QStringLiteral("Количество детей-инвалидов в году не изменялось и составило"),
              2, 99, QStringLiteral("Количество детей инвалидов I и II групп в этом месяце"));
    allChildren.label->setObjectName(QStringLiteral("Label4"));
    thirdChildren.label->setObjectName(QStringLiteral("Label5"));
    disabledChildren.label->setObjectName(QStringLiteral("Label2"));

    // Each row's box, then its count; in a narrow window the count goes under the box. The
    // boxes are as wide as the widest, so that the counts line up.
    int boxWidth = 0;
    // Measured before any box gets its minimum width, so the widest caption sets the width of all
    // three.
    for (const TChildrenRow* row : rows())
        boxWidth = std::max(boxWidth, row->constBox->sizeHint().width());
    auto* rowLines = new QVBoxLayout;
    rowLines->setSpacing(4);
    for (TChildrenRow* row : rows()) {
        row->constBox->setMinimumWidth(boxWidth);
        auto* count = new QHBoxLayout;
        count->setSpacing(4);
        count->addWidget(row->countBox);
        count->addWidget(row->upDown);
        count->addWidget(row->label);
        auto* line = new SideBySideLayout(4);
        line->addWidget(row->constBox);
        line->addLayout(count);
        // The count stays beside its box in a wide window.
        auto* lineAtLeft = new QHBoxLayout;
        lineAtLeft->addLayout(line);
        lineAtLeft->addStretch();
        rowLines->addLayout(lineAtLeft);
    }

    pnlPopOp->setObjectName(QStringLiteral("pnlPopOp"));
    pnlPopOp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlPopOp->setFixedSize(GuardianPanelSize);
    cbPopOp->setObjectName(QStringLiteral("cbPopOp"));
    auto* guardianLayout = new QVBoxLayout(pnlPopOp);
    guardianLayout->setContentsMargins(8, 3, 4, 3);
    guardianLayout->setSpacing(0);
    guardianLayout->addWidget(cbPopOp);
    const std::array<const char*, 4> guardianTexts{"попечителем, ", "опекуном или", "приемным ", "родителем"};
    // Names run from lbPopOp1 to lbPopOp4, since i starts at 0.
    for (std::size_t i = 0; i < guardianLabels.size(); ++i) {
        guardianLabels[i] = new QLabel(QString::fromUtf8(guardianTexts[i]), pnlPopOp);
        guardianLabels[i]->setObjectName(QStringLiteral("lbPopOp%1").arg(i + 1));
        guardianLayout->addWidget(guardianLabels[i]);
    }
    // Stays hidden until updateGuardianPanel sees a disabled-child count above 0.
    pnlPopOp->hide();
    // Toggling only reports an edit; neither load nor store touches this box.
    connect(cbPopOp, &QCheckBox::toggled, this, [this] { modified_(); });

    // The guardian panel, when shown, stands under the rows: beside them it would not fit a
    // small window.
    auto* upper = new QVBoxLayout;
    upper->addLayout(rowLines);
    upper->addWidget(pnlPopOp, 0, Qt::AlignLeft);

    // Four quarters side by side, their three months one under another; each month shows the
    // counts of all children, of the third and later, and of disabled children.
    // In a narrow window the half-years stand one under the other, two quarters each.
    std::array<SideBySideLayout*, 2> halves{new SideBySideLayout(10), new SideBySideLayout(10)};
    // The year holds the two half-years, each of which holds two quarters.
    auto* year = new SideBySideLayout(10);
    for (SideBySideLayout* half : halves)
        year->addLayout(half);
    for (int quarter = 0; quarter < 4; ++quarter) {
        auto* quarterBox = new QWidget(this);
        auto* months = new QGridLayout(quarterBox);
        months->setContentsMargins(0, 0, 0, 0);
        // Each quarter keeps its size; what room is left stays right of it.
        months->setSizeConstraint(QLayout::SetFixedSize);
        months->setHorizontalSpacing(3);
        months->setVerticalSpacing(3);
        for (int column = 0; column < 3; ++column) {
            auto* heading = new QLabel(QString::fromUtf8(ColumnHeadings[column]), this);
            heading->setObjectName(QStringLiteral("lbHeading%1_%2").arg(quarter + 1).arg(column + 1));
            heading->setToolTip(QString::fromUtf8(ColumnHints[column]));
            heading->setAlignment(Qt::AlignCenter);
            columnHeadings[quarter][column] = heading;
            months->addWidget(heading, 0, column + 1);
        }
        for (int i = 0; i < 3; ++i) {
            const int m = quarter * 3 + i;
            auto* label = new QLabel(QString::fromUtf8(MonthNames[m]), this);
            label->setObjectName(QStringLiteral("lb") + QLatin1String(MonthKeys[m]));
            monthLabels[m] = label;
            months->addWidget(label, i + 1, 0);
            // Each month line puts the month's box of each row in columns 1 to 3, under the
            // headings in row 0; column 0 holds the month name.
            months->addWidget(allChildren.monthBoxes[m], i + 1, 1, Qt::AlignHCenter);
            months->addWidget(thirdChildren.monthBoxes[m], i + 1, 2, Qt::AlignHCenter);
            months->addWidget(disabledChildren.monthBoxes[m], i + 1, 3, Qt::AlignHCenter);
        }
        // quarter / 2 sends quarters 0 and 1 to the first half-year, 2 and 3 to the second.
        halves[std::size_t(quarter / 2)]->addWidget(quarterBox);
    }
    auto* monthGrid = new QHBoxLayout;
    monthGrid->addLayout(year);
    monthGrid->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(6);
    layout->addLayout(upper);
    layout->addLayout(monthGrid);
    layout->addStretch();

    // Connected only after every box is built and filled, so the initial "0" in each count box
    // runs no handler. Each lambda holds a pointer to a member row, which lives as long as the
    // grid.
    for (TChildrenRow* row : rows()) {
        connect(row->constBox, &QCheckBox::toggled, this, [this, row] { constBoxClicked(*row); });
        connect(row->countBox, &TMaskedEdit::textChanged, this, [this, row] { countChanged(*row); });
    }
    // Only the disabled row's months affect the guardian panel.
    for (TMaskedEdit* box : disabledChildren.monthBoxes)
        connect(box, &TMaskedEdit::textChanged, this, [this] {
            if (!isLoading_())
                updateGuardianPanel();
        });
}

void TChildrenGrid::createRow(TChildrenRow& row, const char* suffix, const QString& constCaption, int countDigits,
                              int maximum, const QString& monthHint)
{
    const QLatin1String key(suffix);
    row.constBox = new QCheckBox(constCaption, this);
    row.constBox->setObjectName(QStringLiteral("chbConstChildrens") + key);
    row.countBox = new TMaskedEdit(this);
    row.countBox->setObjectName(QStringLiteral("meChildrens") + key);
    row.countBox->setEditType(edtDigital);
    row.countBox->setWholeLength(countDigits);
    row.countBox->setFixedWidth(CountBoxWidth);
    // Every row starts in monthly state: count 0, count box and arrows disabled, month boxes
    // editable.
    row.countBox->setText(QStringLiteral("0"));
    row.countBox->setEnabled(false);
    row.upDown = new TUpDown(0, maximum, this);
    row.upDown->setObjectName(QStringLiteral("UpDChildrens") + key);
    row.upDown->setEnabled(false);
    row.label = new QLabel(QStringLiteral("ребенка (детей)"), this);
    for (int m = 0; m < 12; ++m) {
        auto* box = new TMaskedEdit(this);
        box->setObjectName(QStringLiteral("me") + QLatin1String(MonthKeys[m]) + key);
        box->setEditType(edtDigital);
        // Month boxes take two digits in every row, whatever countDigits the count box has.
        box->setWholeLength(2);
        box->setFixedWidth(MonthBoxWidth);
        box->setToolTip(monthHint);
        row.monthBoxes[m] = box;
    }
}

void TChildrenGrid::constBoxClicked(TChildrenRow& row)
{
    // The question comes only when the box is ticked outside loading, counting the months
    // monthsReplacedByCount would overwrite; if it is refused, nothing below runs.
    if (row.constBox->isChecked() && !isLoading_()
        && !boxChangeConfirmed(row.constBox, {countedRecords(QStringLiteral("количество детей по месяцам"),
                                                             QStringLiteral("месяцев"), monthsReplacedByCount(row))}))
        return;
    modified_();
    if (&row == &disabledChildren)
        updateGuardianPanel();
    const bool constant = row.constBox->isChecked();
    // While monthly, the arrows hold no box, so a stray step cannot write into the disabled count.
    row.upDown->setAssociate(constant ? row.countBox : nullptr);
    row.countBox->setEnabled(constant);
    row.upDown->setEnabled(constant);
    // The months take the count before being disabled, so the greyed boxes show the value used for
    // each month.
    if (constant)
        copyIntoMonths(row);
    setBoxesEnabled(row.monthBoxes, !constant);
}

void TChildrenGrid::countChanged(TChildrenRow& row)
{
    // loadRow copies the count into the months itself, so the copy here is skipped while loading.
    if (isLoading_())
        return;
    copyIntoMonths(row);
    if (&row == &disabledChildren)
        updateGuardianPanel();
}

void TChildrenGrid::updateGuardianPanel()
{
    if (isLoading_())
        return;
    const auto& months = disabledChildren.monthBoxes;
    // Either the months or the year count is enough to show the panel.
    const bool shown = std::any_of(months.begin(), months.end(), showsPositiveCount) ||
                       showsPositiveCount(disabledChildren.countBox);
    pnlPopOp->setVisible(shown);
}

void TChildrenGrid::loadRow(TChildrenRow& row, const mTChildrenRow& model)
{
    // A change of tick runs constBoxClicked, which sets the enabled boxes and the arrows'
    // association; a tick already matching the model emits nothing.
    row.constBox->setChecked(model.ConstCount != 0);
    if (row.constBox->isChecked()) {
        row.upDown->setPosition(model.YearCount);
        // The box gets the stored number as it is, even one beyond the arrows' range; setPosition
        // above keeps only the clamped position.
        row.countBox->setText(QString::number(model.YearCount));
        // The greyed months show the count the computation takes for each of them.
        copyIntoMonths(row);
        return;
    }
    // In monthly state the count box is reset to 0 and each month takes its stored count.
    row.countBox->setText(QStringLiteral("0"));
    for (int m = 0; m < 12; ++m)
        row.monthBoxes[m]->setText(QString::number(model.MonthCount[m]));
}

void TChildrenGrid::load(const mTStandartDeduct& deduct)
{
    loadRow(allChildren, deduct.Children);
    loadRow(thirdChildren, deduct.ThirdChildren);
    loadRow(disabledChildren, deduct.DisabledChildren);
}

void TChildrenGrid::rememberShown(ShownFields& shown, const QWidget* grantedBy)
{
    for (TChildrenRow* row : rows()) {
        // The check box and count box are remembered together, each month box on its own, all
        // under the same granting control.
        shown.remember({row->constBox, row->countBox}, grantedBy);
        for (TMaskedEdit* month : row->monthBoxes)
            shown.remember({month}, grantedBy);
    }
}

void TChildrenGrid::store(mTStandartDeduct& deduct, const ShownFields& shown) const
{
    // Only what the user touched is written, so values the grid does not show survive: a row kept
    // constant leaves MonthCount as loaded, a row kept monthly leaves YearCount.
    const auto storeRow = [&shown](const TChildrenRow& row, mTChildrenRow& model) {
        // A row turned constant or monthly is stored whole, as it shows; otherwise each box the
        // user changed.
        const bool turned = shown.changed(row.constBox);
        if (row.constBox->isChecked()) {
            if (turned)
                model.ConstCount = 1;
            if (turned || shown.changed(row.countBox))
                model.YearCount = shownCount(row.countBox);
            return;
        }
        if (turned)
            model.ConstCount = 0;
        for (std::size_t m = 0; m < 12; ++m)
            if (turned || shown.changed(row.monthBoxes[m]))
                model.MonthCount[m] = shownCount(row.monthBoxes[m]);
    };
    storeRow(allChildren, deduct.Children);
    storeRow(thirdChildren, deduct.ThirdChildren);
    storeRow(disabledChildren, deduct.DisabledChildren);
}

std::size_t TChildrenGrid::rowsWithChildren() const
{
    // Each row adds 0 or 1, so the result runs from 0 to 3.
    return std::size_t(countsChildren(allChildren)) + std::size_t(countsChildren(thirdChildren))
           + std::size_t(countsChildren(disabledChildren));
}

void TChildrenGrid::setLabelsEnabled(bool enabled)
{
    for (QLabel* label : monthLabels)
        label->setEnabled(enabled);
    for (const auto& quarter : columnHeadings) {
        for (QLabel* heading : quarter)
            heading->setEnabled(enabled);
    }
}

void TChildrenGrid::enableGrid()
{
    setLabelsEnabled(true);
    for (TChildrenRow* row : rows()) {
        row->constBox->setEnabled(true);
        // Of each row only the boxes its state allows are enabled: the count and arrows when
        // constant, the months otherwise.
        if (row->constBox->isChecked()) {
            row->countBox->setEnabled(true);
            row->upDown->setEnabled(true);
        } else {
            setBoxesEnabled(row->monthBoxes, true);
        }
    }
    for (TChildrenRow* row : rows())
        row->label->setEnabled(true);
}

void TChildrenGrid::disableGrid()
{
    setLabelsEnabled(false);
    for (TChildrenRow* row : rows())
        row->label->setEnabled(false);
    // Each emptied count runs countChanged, which outside loading copies the empty text into all
    // twelve months of that row, whatever its state.
    for (TChildrenRow* row : rows())
        row->countBox->setText(QString());
    for (TChildrenRow* row : rows()) {
        row->constBox->setEnabled(false);
        if (row->constBox->isChecked()) {
            row->countBox->setEnabled(false);
            row->upDown->setEnabled(false);
        } else {
            setBoxesEnabled(row->monthBoxes, false);
        }
    }
}
