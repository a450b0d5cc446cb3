/*
 * Shows and edits the property purchase deduction: a box that grants it, a list of objects and,
 * beside the list, the earlier-year and simplified-order sums with two computed totals. The
 * constructor builds, lays out and connects the controls, fills them from the declaration under a
 * loading scope, and only then lets `shown_` remember what is shown. Objects are written into the
 * declaration as soon as their dialog is confirmed, added, edited or deleted, while the box and
 * the four sums reach it through SaveData. After every change of the list, `listChanged`
 * recomputes the totals, the add button and the earlier-year fields, and the list rows are kept at
 * the same indices as the declaration's objects.
 */
#include "pages/deductions/FrameMultyConstructionDeduct.h"

#include <functional>
#include <initializer_list>
#include <memory>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "computation/ConstructionDeductRules.h"
#include "computation/PropertyPurchaseDeductions.h"
#include "computation/TaxYearFigures.h"
#include "controls/CheckRun.h"
#include "controls/CheckedFigure.h"
#include "controls/DeclModified.h"
#include "controls/DeletionQuestion.h"
#include "controls/DisplayFormat.h"
#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "controls/SideBySideLayout.h"
#include "export/FieldLimits.h"
#include "pages/deductions/InputConstruction.h"
#include "pages/deductions/PropertyDeductionRules.h"
#include "pages/deductions/ShownFields.h"

namespace {

constexpr int ObjectColumnWidth = 540;
constexpr int ObjectListMinimumWidth = 300;
constexpr int ObjectListMinimumHeight = 120;
constexpr int SumEditWidth = 110;
constexpr QMargins GroupMargins(8, 4, 8, 6);
// The whole part of the sums is limited to the facet's total digits minus its fractional ones: a
// facet of 12 digits with 2 after the point would allow 10 before it.
constexpr FieldFacet SumFacet = FieldFacetOf("РасчИмущВыч", "ВычНовЗачПред");
constexpr int SumWholeDigits = SumFacet.totalDigits - SumFacet.fractionDigits;

const QString EmployerHint = QStringLiteral("т.е. у работодателя");

// Codes 1 to 8 have names; any other code, 0 included, gives the caption for an object not chosen.
QString kindName(std::int32_t kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Жилой дом");
    case 2: return QStringLiteral("Квартира");
    case 3: return QStringLiteral("Комната");
    case 4: return QStringLiteral("Доля в доме, квартире, комнате");
    case 5: return QStringLiteral("Земельный участок под строительство");
    case 6: return QStringLiteral("Земельный участок с приобретенным домом");
    case 7: return QStringLiteral("Дом с земельным участком");
    case 8: return QStringLiteral("Доля в земле");
    }
    return QStringLiteral("Объект не выбран");
}

// Used for the rows shown on loading and in the deletion question; rows added or edited take the
// dialog's RowText instead.
QString objectCaption(const mTConstructionDeductObj& object)
{
    return kindName(object.ObjectCode) + u' ' + QString::fromStdString(object.ObjectNumber);
}

TMaskedEdit* createSumEdit(QWidget* parent, const char* name)
{
    // The whole-digit limit keeps an entered sum within the export field's facet.
    TMaskedEdit* edit = createMoneyEdit(parent, name, SumEditWidth);
    edit->setWholeLength(SumWholeDigits);
    return edit;
}

// A read-only total in a sunken frame, as wide as the edits so that the right-hand column lines
// up.
QLabel* createTotalPanel(QWidget* parent, const char* name)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedWidth(SumEditWidth);
    return panel;
}

QLabel* createWrappedLabel(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* label = createLabel(parent, name, caption);
    label->setWordWrap(true);
    return label;
}

// Captions on the left, edits and totals in a column on the right.
void sumGrid(QGroupBox* group, std::initializer_list<std::pair<QLabel*, QWidget*>> rows)
{
    // Column 0 takes the spare width, so long captions wrap while the edits keep their fixed
    // width.
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(GroupMargins);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(3);
    int row = 0;
    for (const auto& [label, field] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, Qt::AlignTop);
        ++row;
    }
    // The stretch on the row after the last one keeps the rows at the top of a taller group.
    grid->setRowStretch(row, 1);
}

// Whether the dates of an edited object must be from 2014 on: always among three or more
// objects, never for a single one; of two, unless the edited object carries the cost alone and
// the other one the interest alone.
bool editNeedsRecentDates(const mTConstructionDeduct& deduction, std::size_t edited)
{
    const std::size_t count = deduction.ObjectCount();
    if (count >= 3)
        return true;
    // A single object, or none, never needs the later dates.
    if (count != 2)
        return false;
    const mTConstructionDeductObj& object = *deduction.GetObject(edited);
    // With exactly two objects, the other index is 1 - edited: 0 gives 1 and 1 gives 0.
    const mTConstructionDeductObj& other = *deduction.GetObject(1 - edited);
    // Example: if the edited object has a cost of 1,000,000 and no interest, and the other has
    // 50,000 of interest and no cost, the split holds and no later dates are required; if both
    // carry a cost, they are.
    const bool costAndInterestSplit = object.Cost > Currency() && object.InterestPaid == Currency()
                                      && other.InterestPaid > Currency() && other.Cost == Currency();
    return !costAndInterestSplit;
}

// Makes the object dialog and lets `prepare` fill it. Filling a dialog is no edit of the
// declaration: only a confirmed object is.
std::unique_ptr<TfmInputConstruction> preparedDialog(QWidget* owner,
                                                     const std::function<void(TfmInputConstruction&)>& prepare)
{
    // The scope lasts only until the return, so it covers the dialog's construction and `prepare`,
    // but not `exec`, which the caller runs afterwards.
    const PageLoadingScope filling;
    auto dialog = std::make_unique<TfmInputConstruction>(owner);
    prepare(*dialog);
    return dialog;
}

} // namespace

TfrMultyConstructionDeduct::TfrMultyConstructionDeduct(QWidget* owner, DeclarationSlot& declaration)
    : TThinkingFrame(owner, declaration)
{
    setObjectName(QStringLiteral("TfrMultyConstructionDeduct"));
    createControls();
    layOutControls();
    connectHandlers();

    {
        // Under this scope, setting the box in showDeduction takes the loading branch of
        // chbGrantingDeductClick, which asks nothing and deletes nothing. For example, with
        // Granted 0, the box goes from ticked to unticked and only the controls are disabled.
        const LoadingScope loading(*this);
        showDeduction();
    }
    // It is made after the page is filled, so that it remembers the loaded values rather than
    // empty fields.
    shown_ = new ShownFields(this);
    shown_->remember({chbGrantingDeduct});
    // The four sums are remembered together with the box they depend on, matching storeShown,
    // which writes them only while the box is ticked.
    shown_->remember({meVychUpr, meVychIpUpr, mePostYears, mePostYearsIp}, chbGrantingDeduct);
}

mTConstructionDeduct& TfrMultyConstructionDeduct::deduction() const
{
    return Declaration->ConstructionDeduct;
}

void TfrMultyConstructionDeduct::createControls()
{
    chbGrantingDeduct = createCheckBox(this, "chbGrantingDeduct",
                                       QStringLiteral("Предоставить имущественный налоговый вычет"));
    // It is ticked before the handlers are connected, so this raises no handler; showDeduction
    // then sets the saved state.
    chbGrantingDeduct->setChecked(true);

    gbObjectDAta = createGroupBox(this, "gbObjectDAta", QStringLiteral(" Сведения об объектах"));
    lvObjInfo = createItemList(gbObjectDAta, QStringLiteral("lvObjInfo"), QStringLiteral("Список объектов"),
                               ObjectColumnWidth);
    lvObjInfo->setToolTip(QStringLiteral("Список объектов"));
    fbAddObj = createItemButton(gbObjectDAta, QStringLiteral("fbAddObj"), ItemAction::Add,
                                QStringLiteral("Добавить объект"));
    fbDeleteObj = createItemButton(gbObjectDAta, QStringLiteral("fbDeleteObj"), ItemAction::Delete,
                                   QStringLiteral("Удалить объект"));
    fbEditObj = createItemButton(gbObjectDAta, QStringLiteral("fbEditObj"), ItemAction::Edit,
                                 QStringLiteral("Редактировать объект"));

    gbSum = createGroupBox(this, "gbSum", QStringLiteral(" Расчет имущественного вычета"));
    gbChargeSum = createGroupBox(gbSum, "gbChargeSum", QStringLiteral("Данные о покупке (строительстве) объектов"));
    lbVychUpr = createWrappedLabel(gbChargeSum, "lbVychUpr", QStringLiteral("Вычет, предоставленный в упрощенном порядке"));
    meVychUpr = createSumEdit(gbChargeSum, "meVychUpr");
    meVychUpr->setToolTip(EmployerHint);
    lbPostYears = createWrappedLabel(gbChargeSum, "lbPostYears", QStringLiteral("Вычет за предыдущие годы"));
    mePostYears = createSumEdit(gbChargeSum, "mePostYears");
    lbObsch = createWrappedLabel(gbChargeSum, "lbObsch",
                                 QStringLiteral("Общая стоимость всех объектов (с учетом ограничений вычета)"));
    pnlObsch = createTotalPanel(gbChargeSum, "pnlObsch");

    gbCreditSum = createGroupBox(gbSum, "gbCreditSum", QStringLiteral("Данные о процентах по кредитам"));
    lbVychIpUpr = createWrappedLabel(gbCreditSum, "lbVychIpUpr", QStringLiteral("Вычет, предоставленный в упрощенном порядке"));
    meVychIpUpr = createSumEdit(gbCreditSum, "meVychIpUpr");
    meVychIpUpr->setToolTip(EmployerHint);
    lbPostYearsIp = createWrappedLabel(gbCreditSum, "lbPostYearsIp", QStringLiteral("Вычет за предыдущие годы"));
    mePostYearsIp = createSumEdit(gbCreditSum, "mePostYearsIp");
    lbobschip = createWrappedLabel(gbCreditSum, "lbobschip", QStringLiteral("Проценты по кредитам за все годы"));
    pnlObschip = createTotalPanel(gbCreditSum, "pnlObschip");
}

void TfrMultyConstructionDeduct::layOutControls()
{
    letListNarrow(lvObjInfo, ObjectListMinimumWidth);
    lvObjInfo->setMinimumHeight(ObjectListMinimumHeight);
    auto* objects = new QHBoxLayout(gbObjectDAta);
    objects->setContentsMargins(GroupMargins);
    objects->addLayout(buttonColumn({fbAddObj, fbDeleteObj, fbEditObj}));
    objects->addWidget(lvObjInfo, 1);

    sumGrid(gbChargeSum, {{lbVychUpr, meVychUpr}, {lbPostYears, mePostYears}, {lbObsch, pnlObsch}});
    sumGrid(gbCreditSum, {{lbVychIpUpr, meVychIpUpr}, {lbPostYearsIp, mePostYearsIp}, {lbobschip, pnlObschip}});
    // Side by side where the window is wide, one under the other where it is not.
    auto* groups = new SideBySideLayout(6);
    groups->addWidget(gbChargeSum);
    groups->addWidget(gbCreditSum);
    auto* sums = new QVBoxLayout(gbSum);
    sums->setContentsMargins(GroupMargins);
    sums->addLayout(groups);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 2, 4, 2);
    page->addWidget(chbGrantingDeduct);
    page->addWidget(gbObjectDAta, 1);
    page->addWidget(gbSum);
}

void TfrMultyConstructionDeduct::connectHandlers()
{
    connect(chbGrantingDeduct, &QCheckBox::toggled, this, &TfrMultyConstructionDeduct::chbGrantingDeductClick);
    connect(fbAddObj, &TFlashButton::clicked, this, &TfrMultyConstructionDeduct::fbAddObjClick);
    connect(fbDeleteObj, &TFlashButton::clicked, this, &TfrMultyConstructionDeduct::fbDeleteObjClick);
    connect(fbEditObj, &TFlashButton::clicked, this, &TfrMultyConstructionDeduct::EditObjInfo);
    // The list's enabling follows the deduction's box, and the row buttons follow the list.
    enableWithSelectedRow(lvObjInfo, {fbDeleteObj, fbEditObj});
    // Opening a row edits it, just as the edit button does.
    onItemOpened(lvObjInfo, [this] { EditObjInfo(); });
    bindListCommands(lvObjInfo, {fbAddObj, fbDeleteObj, fbEditObj});
}

void TfrMultyConstructionDeduct::showDeduction()
{
    const mTConstructionDeduct& property = deduction();
    chbGrantingDeduct->setChecked(property.Granted != 0);
    // The box is read back rather than Granted, so every value other than 0 counts as ticked.
    const bool granted = chbGrantingDeduct->isChecked();
    // The rows always match the objects, so that a declaration saved without the deduction but
    // with objects shows them once the box is ticked.
    for (const auto& object : property.ObjectList)
        new QTreeWidgetItem(lvObjInfo, {objectCaption(*object)});
    // The sums can be edited only when there is at least one object.
    if (granted) {
        const bool anyObject = property.ObjectCount() > 0;
        SetSumsEnabled(anyObject);
        // The totals come before the saved sums because UpdateTotals empties all four edits when
        // there are no objects; writing the sums afterwards keeps them.
        UpdateTotals();
        // Sums of a declaration without objects are kept as they are, though they cannot be edited.
        meVychUpr->setCurrencyValue(property.SimplifiedDeduction);
        meVychIpUpr->setCurrencyValue(property.SimplifiedInterestDeduction);
        mePostYears->setCurrencyValue(property.PrevYearsDeduction);
        mePostYearsIp->setCurrencyValue(property.PrevYearsInterestDeduction);
    }
    fbAddObj->setEnabled(granted && canAddObject(property));
    // This runs after the sums are written, since SetPrevYearsEnabled empties an earlier-year edit
    // that its rule does not allow.
    if (granted && property.ObjectCount() > 0)
        SetPrevYearsEnabled();
}

void TfrMultyConstructionDeduct::SaveData()
{
    // After storing, the current values become the new baseline, so the next save compares against
    // what was just written.
    storeShown();
    shown_->rememberAgain();
}

void TfrMultyConstructionDeduct::storeShown()
{
    mTConstructionDeduct& property = deduction();
    shown_->store(chbGrantingDeduct, property.Granted);
    // While the box is unticked, only Granted is written, and the four sums in the declaration are
    // left as they are.
    if (!chbGrantingDeduct->isChecked())
        return;
    shown_->store(meVychUpr, property.SimplifiedDeduction);
    shown_->store(meVychIpUpr, property.SimplifiedInterestDeduction);
    shown_->store(mePostYears, property.PrevYearsDeduction);
    shown_->store(mePostYearsIp, property.PrevYearsInterestDeduction);
}

std::uint16_t TfrMultyConstructionDeduct::CheckData()
{
    return reportFailures(this, QStringLiteral("Имущественный налоговый вычет"), propertyFieldFailures(*Declaration));
}

void TfrMultyConstructionDeduct::FocusError(std::uint16_t code)
{
    using namespace DeductionFieldElement;
    // Codes from FirstObjectRow on select a row of the object list; the other codes are mapped to
    // the four sum edits.
    if (focusFailedRow(code, FirstObjectRow, lvObjInfo))
        return;
    focusElement(code, {{SimplifiedSum, meVychUpr},
                        {SimplifiedInterest, meVychIpUpr},
                        {PrevYearsSum, mePostYears},
                        {PrevYearsInterest, mePostYearsIp}});
}

void TfrMultyConstructionDeduct::SetSumsEnabled(bool value)
{
    // It switches the captions and edits but not the two total panels, which stay as they are.
    for (QWidget* control : std::initializer_list<QWidget*>{lbObsch, lbobschip, lbVychUpr, meVychUpr, lbVychIpUpr,
                                                            meVychIpUpr, lbPostYears, mePostYears, lbPostYearsIp,
                                                            mePostYearsIp})
        control->setEnabled(value);
}

void TfrMultyConstructionDeduct::SetPrevYearsEnabled()
{
    // The sum and the interest each follow their own rule, so one can be open while the other is
    // closed.
    const bool allowed = prevYearsAllowed(deduction());
    const bool interestAllowed = prevYearsInterestAllowed(deduction());
    lbPostYears->setEnabled(allowed);
    mePostYears->setEnabled(allowed);
    lbPostYearsIp->setEnabled(interestAllowed);
    mePostYearsIp->setEnabled(interestAllowed);
    // A disabled field is emptied, so that its text, which storeShown later hands on, does not
    // keep a value its rule excludes.
    if (!allowed)
        mePostYears->setText(QString());
    if (!interestAllowed)
        mePostYearsIp->setText(QString());
}

void TfrMultyConstructionDeduct::UpdateTotals()
{
    const mTConstructionDeduct& property = deduction();
    // Without objects, both totals show a zero amount and the four edits are emptied.
    if (property.ObjectCount() == 0) {
        showFigure(pnlObsch, Currency());
        showFigure(pnlObschip, Currency());
        for (TMaskedEdit* edit : {mePostYearsIp, mePostYears, meVychUpr, meVychIpUpr})
            edit->setText(QString());
        return;
    }
    // Both totals are computed over the whole declaration, within the deduction's limits.
    showFigure(pnlObsch, checkedFigure([&] { return CostWithinLimit(*Declaration); }));
    showFigure(pnlObschip, checkedFigure([&] { return InterestWithinLimit(*Declaration); }));
}

void TfrMultyConstructionDeduct::listChanged()
{
    UpdateTotals();
    fbAddObj->setEnabled(canAddObject(deduction()));
    // With no objects left, the earlier-year fields are not judged; the callers disable the sums
    // instead.
    if (deduction().ObjectCount() > 0)
        SetPrevYearsEnabled();
}

void TfrMultyConstructionDeduct::chbGrantingDeductClick(bool checked)
{
    // On loading, only enabling changes: nothing is asked, deleted or marked as modified, and when
    // the box is ticked the sums are left to showDeduction.
    if (isLoading()) {
        // A declaration is shown as it was saved: nothing of it is deleted on loading.
        for (QWidget* control : std::initializer_list<QWidget*>{gbObjectDAta, fbAddObj, lvObjInfo})
            control->setEnabled(checked);
        if (!checked)
            SetSumsEnabled(false);
        return;
    }
    // Only unticking asks, naming how many objects would be lost; if the answer is no, nothing is
    // changed.
    if (!checked
        && !boxChangeConfirmed(chbGrantingDeduct, {countedRecords(QStringLiteral("объекты имущественного вычета"),
                                                                  QStringLiteral("объектов"),
                                                                  deduction().ObjectCount())}))
        return;
    declarationModified();
    for (QWidget* control : std::initializer_list<QWidget*>{gbObjectDAta, fbAddObj, lvObjInfo})
        control->setEnabled(checked);
    if (checked) {
        // The sums open only when the list has rows, because rows and objects match.
        SetSumsEnabled(lvObjInfo->topLevelItemCount() > 0);
        listChanged();
        return;
    }
    SetSumsEnabled(false);
    mTConstructionDeduct& property = deduction();
    // Deleting from the last index down keeps the remaining indices valid: with 3 objects, it
    // deletes 2, then 1, then 0.
    for (std::size_t i = property.ObjectCount(); i > 0; --i)
        property.DeleteObject(i - 1);
    lvObjInfo->clear();
}

void TfrMultyConstructionDeduct::storeObject(TfmInputConstruction& dialog, mTConstructionDeductObj& object,
                                             bool pensionerShown)
{
    dialog.storeObject(object);
    // A share larger than the whole is cut to the whole, so 3/2 becomes 2/2.
    if (object.ShareNumerator > object.ShareDenominator)
        object.ShareNumerator = object.ShareDenominator;
    // The box stands for every object; a flag byte other than 0 and 1 stays until it changes.
    const std::uint8_t pensioner = dialog.Pensioner() ? 1 : 0;
    // If the user changed the box from what it first showed (whether any object was a
    // pensioner's), every object takes the new flag. Otherwise only the edited object is set, and
    // only when its truth value differs, so a stored 2 with the box still ticked stays 2.
    if (dialog.Pensioner() != pensionerShown) {
        for (auto& each : deduction().ObjectList)
            each->Pensioner = pensioner;
    } else if ((object.Pensioner != 0) != dialog.Pensioner()) {
        object.Pensioner = pensioner;
    }
}

void TfrMultyConstructionDeduct::fbAddObjClick()
{
    const mTConstructionDeduct& property = deduction();
    const auto made = preparedDialog(this, [&](TfmInputConstruction& dialog) {
        // Later dates are required for a new object only when the list already has one.
        dialog.SetMinDates(lvObjInfo->topLevelItemCount() > 0);
        dialog.FInterestOnly = singleOldObjectWithoutInterest(property);
        dialog.FInterestAllowed = noInterestBesides(property, property.ObjectCount());
        dialog.SetPensioner(anyPensioner(property));
    });
    TfmInputConstruction& dialog = *made;
    // This is taken before exec with the same test that set the dialog's box, so storeObject can
    // tell whether the user changed it.
    const bool pensionerShown = anyPensioner(property);
    if (dialog.exec() != TfmInputConstruction::Confirmed)
        return;
    declarationModified();
    mTConstructionDeduct& changed = deduction();
    // An empty object is appended first and then filled from the dialog; its index is also the new
    // row, since rows match objects.
    const std::size_t index = changed.AddObject(std::make_unique<mTConstructionDeductObj>());
    storeObject(dialog, *changed.GetObject(index), pensionerShown);
    new QTreeWidgetItem(lvObjInfo, {dialog.RowText()});
    selectRow(lvObjInfo, int(index));
    SetSumsEnabled(true);
    listChanged();
}

void TfrMultyConstructionDeduct::EditObjInfo()
{
    const int row = selectedRow(lvObjInfo);
    // With no row selected, there is nothing to edit.
    if (row < 0)
        return;
    const std::size_t index = std::size_t(row);
    const mTConstructionDeduct& property = deduction();
    const mTConstructionDeductObj& object = *property.GetObject(index);
    const auto made = preparedDialog(this, [&](TfmInputConstruction& dialog) {
        dialog.SetMinDates(editNeedsRecentDates(property, index));
        // Interest only applies to exactly two objects, when not all years come after
        // FirstYearOfNewPurchaseRules - 1 and the edited object has interest.
        dialog.FInterestOnly = property.ObjectCount() == 2 && !allYearsAfter(property, FirstYearOfNewPurchaseRules - 1)
                               && object.InterestPaid != Currency();
        dialog.FInterestAllowed = noInterestBesides(property, index);
        dialog.SetPensioner(anyPensioner(property));
        dialog.loadObject(object);
    });
    TfmInputConstruction& dialog = *made;
    const bool pensionerShown = anyPensioner(property);
    if (dialog.exec() != TfmInputConstruction::Confirmed)
        return;
    declarationModified();
    // The object is fetched again through the non-const accessor; only the text of its existing
    // row changes.
    storeObject(dialog, *deduction().GetObject(index), pensionerShown);
    lvObjInfo->topLevelItem(row)->setText(0, dialog.RowText());
    selectRow(lvObjInfo, row);
    listChanged();
}

void TfrMultyConstructionDeduct::fbDeleteObjClick()
{
    const int row = selectedRow(lvObjInfo);
    if (row < 0)
        return;
    // The question names the object by objectCaption, which may differ from the row text the
    // dialog wrote.
    if (!rowDeletionConfirmed(lvObjInfo, namedRecord(QStringLiteral("объект"),
                                                     objectCaption(*deduction().GetObject(std::size_t(row))))))
        return;
    declarationModified();
    // The object and its row are removed together, so that the indices keep matching.
    deduction().DeleteObject(std::size_t(row));
    delete lvObjInfo->takeTopLevelItem(row);
    UpdateTotals();
    // With the list now empty, the sums close and a first object can always be added.
    if (lvObjInfo->topLevelItemCount() == 0) {
        SetSumsEnabled(false);
        fbAddObj->setEnabled(true);
        return;
    }
    // The previous row is selected, or row 0 when the first row was deleted: deleting row 0
    // selects the former row 1, and deleting row 3 selects row 2.
    selectRow(lvObjInfo, std::max(row - 1, 0));
    fbAddObj->setEnabled(canAddObject(deduction()));
    SetPrevYearsEnabled();
}
