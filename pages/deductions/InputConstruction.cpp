/*
 * Edits one housing object in a dialog whose fields depend on each other. The acquisition way
 * picks the list of object names and which dates are open, and the object kind opens the land date
 * and the house way. The number code opens the number and the location, and the dates decide
 * whether a share can be entered. Handlers keep these links while the user works, and loadObject
 * sets a stored object through the same setters. showEvent, once the dialog is fitted, remembers
 * what is shown, so storeObject writes back changed fields and keeps the held values for the rest.
 */
#include "pages/deductions/InputConstruction.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "computation/DeductionFieldRules.h"
#include "pages/deductions/ShownFields.h"
#include "computation/TaxYearFigures.h"
#include "controls/CheckRun.h"
#include "controls/DateFieldCheck.h"
#include "controls/DtpPanel.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "controls/VisualTabOrder.h"
#include "model/ConstructionDeduct.h"
#include "model/DayDate.h"

namespace {

constexpr QSize ClientSize(740, 520);
constexpr int DateWidth = 130;
constexpr int MoneyWidth = 150;
constexpr int ShareWidth = 70;
// Caps each list's width and sets the least width of its drop-down, so long names can be read in
// full there.
constexpr int ListWidth = 520;

// Zero-based positions in the names lists: 0 and 6 are the house entries that open the house-way
// list; the four-name InvestmentObjectNames can only reach 0.
constexpr int HouseIndex = 0;
constexpr int HouseWithLandIndex = 6;
// From this position on the names are of land, with a registration date of their own.
constexpr int FirstLandIndex = 4;
// The share is closed only when both the ownership date and the act date fall in a year after this
// one.
constexpr int LastYearWithoutShare = FirstYearOfNewPurchaseRules - 1;

const QString CheckSection = QStringLiteral("Проверка данных объекта");

// encodeDate's result is dereferenced unchecked, so each call must pass a valid date.
double date(int year, int month, int day)
{
    return *encodeDate(year, month, day);
}

// The calendar year of a date held as a day count.
int yearOf(double dayCount)
{
    return decodeDate(dayCount).year;
}

QComboBox* createList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    // Lists start with no selection, so Kind and NumberCode read 0 until the user or a setter
    // picks one.
    list->setCurrentIndex(-1);
    // Long names are read in the drop-down; the field keeps the dialog's width.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(20);
    list->setMaximumWidth(ListWidth);
    list->view()->setMinimumWidth(ListWidth);
    return list;
}

TDtpPanel* createDate(QWidget* parent, const char* name)
{
    auto* field = new TDtpPanel(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinDate(date(FirstDateYear, 1, 1));
    field->setMaxDate(date(TaxYear, 12, 31));
    field->setDateTime(date(TaxYear, 1, 1));
    field->setFixedWidth(DateWidth);
    return field;
}

QLabel* createWrappedLabel(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* label = createLabel(parent, name, caption);
    label->setWordWrap(true);
    return label;
}

// Clamping keeps a reset value within bounds that the pensioner box or SetMinDates may have moved:
// when the maximum lies before the requested day, that maximum is set instead.
void setClamped(TDtpPanel* field, double value)
{
    field->setDateTime(std::clamp(value, field->minDate(), field->maxDate()));
}

void setListIndex(QComboBox* list, int value)
{
    // Stored codes are one-based and list positions zero-based. Code 3 selects position 2, while 0
    // or a code past the list's end clears the selection.
    list->setCurrentIndex(value >= 1 && value <= list->count() ? value - 1 : -1);
}

// An empty text or 0 is a whole share.
std::int32_t shareValue(const TMaskedEdit* edit)
{
    // toInt gives 0 for empty or unreadable text, so every non-positive result becomes 1; e.g. ""
    // gives 1 and "3" gives 3.
    const std::int32_t value = edit->text().toInt();
    return value > 0 ? value : 1;
}

QString shareText(std::int32_t value)
{
    // The same rule on the way in: a held part of 0 or less is shown as 1.
    return QString::number(value > 0 ? value : 1);
}

} // namespace

// The list the dialog starts with; SetWay and the way buttons replace it with PurchaseObjectNames
// or InvestmentObjectNames, and in each the selected position plus one is the stored object code.
const QStringList TfmInputConstruction::DesignObjectNames{
    QStringLiteral("Жилой дом"),
    QStringLiteral("Квартира"),
    QStringLiteral("Комната"),
    QStringLiteral("Доля (доли) в доме, квартире, комнате"),
    QStringLiteral("Земельный участок для индивидуального жилищного строительства"),
    QStringLiteral("Земельный участок, на котором расположен приобретённый жилой дом"),
    QStringLiteral("Жилой дом с земельным участком"),
    QStringLiteral("Доля (доли) в доме, земле"),
};

const QStringList TfmInputConstruction::PurchaseObjectNames{
    QStringLiteral("Жилой дом"),
    QStringLiteral("Квартира"),
    QStringLiteral("Комната"),
    QStringLiteral("Доля (доли) в жилом доме, квартире, комнате"),
    QStringLiteral("Земельный участок для индивидуального жилищного строительства"),
    QStringLiteral("Земельный участок, на котором расположен приобретенный жилой дом"),
    QStringLiteral("Жилой дом с земельным участком"),
    QStringLiteral("Доля (доли) в земле"),
};

const QStringList TfmInputConstruction::InvestmentObjectNames{
    QStringLiteral("Жилой дом"),
    QStringLiteral("Квартира"),
    QStringLiteral("Комната"),
    QStringLiteral("Доля (доли) в доме, квартире, комнате"),
};

TfmInputConstruction::TfmInputConstruction(QWidget* owner)
    : TItemDialog(owner, QStringLiteral("TfmInputConstruction"), QStringLiteral("Данные объекта"), ClientSize),
      gbObjectDAta(createGroupBox(this, "gbObjectDAta", QStringLiteral(" Сведения об объекте"))),
      lbObjectNaim(createLabel(gbObjectDAta, "lbObjectNaim", QStringLiteral("Наименование объекта"))),
      cbObjectNaim(createList(gbObjectDAta, "cbObjectNaim", DesignObjectNames)),
      lbSposob(createLabel(gbObjectDAta, "lbSposob", QStringLiteral("Способ приобретения"))),
      rbInvest(createRadio(gbObjectDAta, "rbInvest", QStringLiteral("инвестирование"))),
      rbBay(createRadio(gbObjectDAta, "rbBay", QStringLiteral("договор купли-продажи"))),
      lbSposPrDom(createLabel(gbObjectDAta, "lbSposPrDom", QStringLiteral("Способ приобретения дома"))),
      cbSposPrDom(createList(gbObjectDAta, "cbSposPrDom",
                             {QStringLiteral("Новое строительство жилого дома"),
                              QStringLiteral("Приобретение жилого дома")})),
      lbPrizNal(createLabel(gbObjectDAta, "lbPrizNal", QStringLiteral("Признак налогоплательщика"))),
      cbPrizNal(createList(
          gbObjectDAta, "cbPrizNal",
          {QStringLiteral("Собственник объекта"), QStringLiteral("Супруг(а) собственника объекта"),
           QStringLiteral("Родитель несовершеннолетнего собственника объекта"),
           QStringLiteral("Объект в общей долевой собственности заявителя и несовершеннолетнего ребенка"),
           QStringLiteral(
               "Объект в общей долевой собственности супруга(и) заявителя и несовершеннолетнего ребенка")})),
      lbKodNomSob(createLabel(gbObjectDAta, "lbKodNomSob", QStringLiteral("Код номера объекта"))),
      cbKodNomSob(createList(gbObjectDAta, "cbKodNomSob",
                             {QStringLiteral("Кадастровый номер"), QStringLiteral("Номер отсутствует")})),
      lbNom(createLabel(gbObjectDAta, "lbNom", QStringLiteral("Номер объекта"))),
      meNom(createEdit(gbObjectDAta, "meNom", edtNone, 100)),
      lbMesto(createLabel(gbObjectDAta, "lbMesto", QStringLiteral("Место нахождения"))),
      meMesto(createEdit(gbObjectDAta, "meMesto", edtNone, 512)),
      lbRegRightDate(createWrappedLabel(
          this, "lbRegRightDate",
          QStringLiteral("Дата регистрации права собственности на жилой дом, квартиру, комнату"))),
      dtpRegRightDate(createDate(this, "dtpRegRightDate")),
      lbRegZenDate(createWrappedLabel(this, "lbRegZenDate",
                                      QStringLiteral("Дата регистрации права собственности на земельный участок"))),
      dtpRegZemDate(createDate(this, "dtpRegZemDate")),
      lbBuyDate(createWrappedLabel(this, "lbBuyDate",
                                   QStringLiteral("Дата акта о передаче квартиры, комнаты или доли в них"))),
      dtpBuyDate(createDate(this, "dtpBuyDate")),
      lbPart(createLabel(this, "lbPart", QStringLiteral("Доля"))),
      meDol1(createEdit(this, "meDol1", edtDigital, 6)),
      lbdrob(createLabel(this, "lbdrob", QStringLiteral("/"))),
      meDol2(createEdit(this, "meDol2", edtDigital, 6)),
      lbObsch(createWrappedLabel(this, "lbObsch", QStringLiteral("Стоимость объекта (доли)"))),
      meObsch(createMoneyEdit(this, "meObsch", MoneyWidth)),
      lbobschip(createWrappedLabel(this, "lbobschip", QStringLiteral("Проценты по кредитам за все годы"))),
      meobschip(createMoneyEdit(this, "meobschip", MoneyWidth)),
      chbPensioner(createCheckBox(this, "chbPensioner", QStringLiteral("Являюсь пенсионером")))
{
    // Checked before connectHandlers, so rbBayClick does not run for this default.
    rbBay->setChecked(true);
    rbBay->setToolTip(QStringLiteral("а также самостоятельное строительство"));
    for (QLabel* label : {lbRegRightDate, lbRegZenDate})
        label->setToolTip(QStringLiteral("указывается при приобретении по договору купли-продажи"));
    lbBuyDate->setToolTip(QStringLiteral("указывается при приобретении по договору инвестирования"));
    const QString interestHint = QStringLiteral("Заполняются только по одному объекту");
    lbobschip->setToolTip(interestHint);
    meobschip->setToolTip(interestHint);
    for (TMaskedEdit* money : {meObsch, meobschip})
        money->setWholeLength(8);
    for (TMaskedEdit* share : {meDol1, meDol2}) {
        share->setText(QStringLiteral("1"));
        share->setFixedWidth(ShareWidth);
    }
    // This list spans both columns of its group, so the width cap set by createList is lifted.
    cbPrizNal->setMaximumWidth(QWIDGETSIZE_MAX);
    // The value refuseZeroDenominator puts back when the user types a zero denominator.
    lastDenominator_ = meDol2->text();
    // These stay closed until the handlers open them. A land kind under purchase opens the land
    // date, investment opens the act date, and a number code opens the number and location.
    dtpRegZemDate->setEnabled(false);
    dtpBuyDate->setEnabled(false);
    for (QWidget* field : std::initializer_list<QWidget*>{lbNom, meNom, lbMesto, meMesto})
        field->setEnabled(false);

    layOut();
    // The dates stand in a column beside the share and the sums, row against row as their
    // captions' heights allow: Tab goes as they stand.
    keepTabInVisualOrder(this);
    // Connected after the defaults above are set, so setting them runs no handler.
    connectHandlers();
    // Sets the share fields from the initial dates, which are both the tax year's first day.
    UpdateShareByDates();
    cbObjectNaim->setFocus();
}

void TfmInputConstruction::layOut()
{
    QHBoxLayout* buttons = createButtons();

    auto* ways = new QHBoxLayout;
    ways->addWidget(rbInvest);
    ways->addWidget(rbBay);
    ways->addStretch();
    auto* object = new QGridLayout(gbObjectDAta);
    object->setColumnStretch(1, 1);
    object->addWidget(lbObjectNaim, 0, 0);
    object->addWidget(cbObjectNaim, 0, 1);
    object->addWidget(lbSposob, 1, 0);
    object->addLayout(ways, 1, 1);
    object->addWidget(lbSposPrDom, 2, 0);
    object->addWidget(cbSposPrDom, 2, 1);
    // The longest signs need the box's whole width.
    object->addWidget(lbPrizNal, 3, 0, 1, 2);
    object->addWidget(cbPrizNal, 4, 0, 1, 2);
    object->addWidget(lbKodNomSob, 5, 0);
    object->addWidget(cbKodNomSob, 5, 1);
    object->addWidget(lbNom, 6, 0);
    object->addWidget(meNom, 6, 1);
    object->addWidget(lbMesto, 7, 0);
    object->addWidget(meMesto, 7, 1);

    auto* dates = new QGridLayout;
    dates->setColumnStretch(0, 1);
    // Each date field stands at the top of its caption's row, since the wrapped captions can take
    // several lines.
    const std::initializer_list<std::pair<QLabel*, TDtpPanel*>> dateRows{
        {lbRegRightDate, dtpRegRightDate}, {lbRegZenDate, dtpRegZemDate}, {lbBuyDate, dtpBuyDate}};
    int row = 0;
    for (const auto& [label, field] : dateRows) {
        dates->addWidget(label, row, 0);
        dates->addWidget(field, row++, 1, Qt::AlignTop);
    }

    auto* share = new QHBoxLayout;
    share->addWidget(meDol1);
    share->addWidget(lbdrob);
    share->addWidget(meDol2);
    share->addStretch();
    auto* sums = new QGridLayout;
    sums->setColumnStretch(0, 1);
    sums->addWidget(lbPart, 0, 0);
    sums->addLayout(share, 0, 1);
    sums->addWidget(lbObsch, 1, 0);
    sums->addWidget(meObsch, 1, 1);
    sums->addWidget(lbobschip, 2, 0);
    sums->addWidget(meobschip, 2, 1);
    sums->addWidget(chbPensioner, 3, 0, 1, 2);

    auto* lower = new QHBoxLayout;
    lower->addLayout(dates, 1);
    lower->addSpacing(12);
    lower->addLayout(sums, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbObjectDAta);
    layout->addLayout(lower);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TfmInputConstruction::connectHandlers()
{
    // The way buttons act on the user's switching only; SetWay switches them without the handlers.
    connect(rbInvest, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbInvestClick();
    });
    connect(rbBay, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbBayClick();
    });
    connect(cbObjectNaim, &QComboBox::currentIndexChanged, this, &TfmInputConstruction::cbObjectNaimChange);
    connect(cbKodNomSob, &QComboBox::currentIndexChanged, this, &TfmInputConstruction::cbKodNomSobChange);
    connect(chbPensioner, &QCheckBox::toggled, this, &TfmInputConstruction::chbPensionerClick);
    // Any date change, typed or made by a handler, re-evaluates whether a share applies.
    for (TDtpPanel* field : {dtpRegRightDate, dtpRegZemDate, dtpBuyDate})
        connect(field, &TDtpPanel::changed, this, &TfmInputConstruction::UpdateShareByDates);
    // textEdited comes only from typing, so denominators set by code are never refused.
    connect(meDol2, &QLineEdit::textEdited, this, &TfmInputConstruction::refuseZeroDenominator);
}

int TfmInputConstruction::Kind() const
{
    // 0 when nothing is selected, otherwise the position in the current list plus one.
    return cbObjectNaim->currentIndex() + 1;
}

void TfmInputConstruction::SetKind(int kind)
{
    // currentIndexChanged fires only on a change, so the handler is also called directly; this
    // updates the dependent fields even when the kind stays the same.
    setListIndex(cbObjectNaim, kind);
    cbObjectNaimChange();
}

void TfmInputConstruction::SetMinDates(bool recent)
{
    // Only the ownership and act dates get the new minimum; the land date keeps the first day of
    // FirstDateYear.
    const double minimum = recent ? date(FirstYearOfNewPurchaseRules, 1, 1) : date(FirstDateYear, 1, 1);
    dtpRegRightDate->setMinDate(minimum);
    dtpBuyDate->setMinDate(minimum);
}

bool TfmInputConstruction::Pensioner() const
{
    return chbPensioner->isChecked();
}

void TfmInputConstruction::SetPensioner(bool pensioner)
{
    chbPensioner->setChecked(pensioner);
}

int TfmInputConstruction::NumberCode() const
{
    // By the list's order, 1 is a cadastral number, 2 is no number and 0 is nothing chosen.
    return cbKodNomSob->currentIndex() + 1;
}

void TfmInputConstruction::SetNumberCode(int code)
{
    setListIndex(cbKodNomSob, code);
    cbKodNomSobChange();
}

bool TfmInputConstruction::ByInvestment() const
{
    return rbInvest->isChecked();
}

void TfmInputConstruction::SetWay(bool byInvestment)
{
    {
        // Blocking both buttons keeps rbInvestClick and rbBayClick from running, since they would
        // reset dates to the tax year's first day. SetWay does the enabling itself and leaves
        // loaded dates as they are.
        const QSignalBlocker investBlocker(rbInvest);
        const QSignalBlocker buyBlocker(rbBay);
        (byInvestment ? rbInvest : rbBay)->setChecked(true);
    }
    // The selected position is kept when the new list is long enough to hold it.
    installObjectNames(byInvestment ? InvestmentObjectNames : PurchaseObjectNames);
    dtpRegRightDate->setEnabled(!byInvestment);
    dtpBuyDate->setEnabled(byInvestment);
    // Re-runs the kind's dependencies, since the land date also depends on the way.
    cbObjectNaimChange();
    UpdateShareByDates();
}

QString TfmInputConstruction::RowText() const
{
    // The object's name and its number with a space between; an empty number leaves a trailing
    // space.
    return cbObjectNaim->currentText() + QLatin1Char(' ') + meNom->text();
}

void TfmInputConstruction::loadObject(const mTConstructionDeductObj& object)
{
    // The kind is set in the current list before SetWay swaps lists. The position carries over
    // only when the new list holds it, so a kind above 4 under investment ends with no selection.
    SetKind(object.ObjectCode);
    meNom->setText(QString::fromStdString(object.ObjectNumber));
    meMesto->setText(QString::fromStdString(object.ObjectLocation));
    setListIndex(cbPrizNal, object.OwnerSign);
    setListIndex(cbSposPrDom, object.AcquisitionMethod);
    // Runs after the number and location texts are set. cbKodNomSobChange empties the number
    // unless the code is 1, and both fields when no code is set, so a text held with another code
    // is shown empty.
    SetNumberCode(object.ObjectNumberKind);
    dtpRegRightDate->setDateTime(object.DwellingRegDate);
    dtpRegZemDate->setDateTime(object.LandRegDate);
    dtpBuyDate->setDateTime(object.ActDate);
    meDol1->setText(shareText(object.ShareNumerator));
    meDol2->setText(shareText(object.ShareDenominator));
    // Kept in step so that refusing a zero restores the loaded denominator.
    lastDenominator_ = meDol2->text();
    // Runs after the dates and shares are set. UpdateShareByDates then sees the stored dates and
    // resets the shares to 1/1 when both dates fall after LastYearWithoutShare.
    SetWay(object.ByInvestment != 0);
    meObsch->setCurrencyValue(object.Cost);
    meobschip->setCurrencyValue(object.InterestPaid);
    // Nothing is remembered here: showEvent records the fields once the dialog has adjusted them.
    held_ = object;
}

void TfmInputConstruction::storeObject(mTConstructionDeductObj& object)
{
    // A new object takes every field; a stored one what the user changed, the rest as held: a
    // kind, a sign, a share or a flag byte the dialog cannot show as it is stays until the user
    // changes that very field.
    const mTConstructionDeductObj held = held_.value_or(object);
    object.ObjectCode = shown_->pick(cbObjectNaim, std::int32_t(Kind()), held.ObjectCode);
    object.ObjectNumber = shown_->pick(meNom, meNom->text().toStdString(), held.ObjectNumber);
    object.ObjectLocation = shown_->pick(meMesto, meMesto->text().toStdString(), held.ObjectLocation);
    object.OwnerSign = shown_->pick(cbPrizNal, std::int32_t(cbPrizNal->currentIndex() + 1), held.OwnerSign);
    object.AcquisitionMethod =
        shown_->pick(cbSposPrDom, std::int32_t(cbSposPrDom->currentIndex() + 1), held.AcquisitionMethod);
    object.ObjectNumberKind = shown_->pick(cbKodNomSob, std::int32_t(NumberCode()), held.ObjectNumberKind);
    object.DwellingRegDate =
        shown_->pick(dtpRegRightDate, dtpRegRightDate->dateTime(), held.DwellingRegDate);
    object.LandRegDate = shown_->pick(dtpRegZemDate, dtpRegZemDate->dateTime(), held.LandRegDate);
    object.ActDate = shown_->pick(dtpBuyDate, dtpBuyDate->dateTime(), held.ActDate);
    object.ShareNumerator = shown_->pick(meDol1, shareValue(meDol1), held.ShareNumerator);
    object.ShareDenominator = shown_->pick(meDol2, shareValue(meDol2), held.ShareDenominator);
    // The way is one field held by two buttons: if either changed, the checked one decides.
    object.ByInvestment =
        shown_->anyChanged({rbInvest, rbBay}) ? std::uint8_t(ByInvestment() ? 1 : 0) : held.ByInvestment;
    object.Cost = shown_->pick(meObsch, meObsch->currencyValue(), held.Cost);
    object.InterestPaid = shown_->pick(meobschip, meobschip->currencyValue(), held.InterestPaid);
}

void TfmInputConstruction::showEvent(QShowEvent* event)
{
    // FInterestAllowed and FInterestOnly are read at each show, so they must be set before the
    // dialog appears.
    lbobschip->setEnabled(FInterestAllowed);
    meobschip->setEnabled(FInterestAllowed);
    lbObsch->setEnabled(!FInterestOnly);
    meObsch->setEnabled(!FInterestOnly);
    const int index = cbObjectNaim->currentIndex();
    // The same house test as cbObjectNaimChange, which clears the house way when the kind is not a
    // house.
    SetHouseWayEnabled(index == HouseIndex || index == HouseWithLandIndex);
    UpdateShareByDates();
    TItemDialog::showEvent(event);
    // What a stored object shows, once the dialog has fitted its fields to one another.
    if (held_ && !shown_->remembersAny()) {
        shown_->remember({cbObjectNaim, meNom, meMesto, cbPrizNal, cbSposPrDom, cbKodNomSob, dtpRegRightDate,
                          dtpRegZemDate, dtpBuyDate, meDol1, meDol2, rbInvest, rbBay, meObsch, meobschip});
    }
}

std::uint16_t TfmInputConstruction::checkItem()
{
    // A date that fails as typed ends the check with its code before any field is checked.
    if (const std::uint16_t date = checkTypedDates(this, CheckSection,
                                                   {{RegRightDateElement, dtpRegRightDate, lbRegRightDate->text()},
                                                    {RegLandDateElement, dtpRegZemDate, lbRegZenDate->text()},
                                                    {TransferDateElement, dtpBuyDate, lbBuyDate->text()}}))
        return date;
    CheckRun run(this, CheckSection);
    forbidSkipping(run);
    if (cbObjectNaim->currentIndex() < 0)
        run.report(QStringLiteral("Не введено наименование объекта"), ObjectNameElement);
    // The house way is required only while its list is open, that is, for a house kind.
    if (cbSposPrDom->isEnabled() && cbSposPrDom->currentIndex() < 0)
        run.report(QStringLiteral("Не введен способ приобретения дома"), HouseWayElement);
    if (cbPrizNal->currentIndex() < 0)
        run.report(QStringLiteral("Не введен признак налогоплательщика"), TaxpayerSignElement);
    // Code 1 needs a number and code 2 a location; with no code, only the missing code is
    // reported.
    if (NumberCode() == 0)
        run.report(QStringLiteral("Не введен код номера объекта"), NumberCodeElement);
    if (NumberCode() == 1 && meNom->text().trimmed().isEmpty())
        run.report(QStringLiteral("Не введен номер объекта"), NumberElement);
    if (NumberCode() == 2 && meMesto->text().trimmed().isEmpty())
        run.report(QStringLiteral("Не указано место нахождения объекта"), LocationElement);
    reportDatesOutsideBounds(run, {{RegRightDateElement, dtpRegRightDate, lbRegRightDate->text()},
                                   {RegLandDateElement, dtpRegZemDate, lbRegZenDate->text()},
                                   {TransferDateElement, dtpBuyDate, lbBuyDate->text()}});
    return run.result();
}

void TfmInputConstruction::FocusError(std::uint16_t code)
{
    focusElement(code, {{ObjectNameElement, cbObjectNaim},
                        {HouseWayElement, cbSposPrDom},
                        {TaxpayerSignElement, cbPrizNal},
                        {NumberCodeElement, cbKodNomSob},
                        {NumberElement, meNom},
                        {LocationElement, meMesto},
                        {RegRightDateElement, dtpRegRightDate},
                        {RegLandDateElement, dtpRegZemDate},
                        {TransferDateElement, dtpBuyDate}});
}

void TfmInputConstruction::rbInvestClick()
{
    // Under investment both registration dates are closed and reset to the tax year's first day
    // within their bounds. The share test then reads the reset ownership date instead of the old
    // one.
    dtpRegRightDate->setEnabled(false);
    dtpRegZemDate->setEnabled(false);
    setClamped(dtpRegRightDate, date(TaxYear, 1, 1));
    setClamped(dtpRegZemDate, date(TaxYear, 1, 1));
    dtpBuyDate->setEnabled(true);
    installObjectNames(InvestmentObjectNames);
    cbObjectNaimChange();
    UpdateShareByDates();
}

void TfmInputConstruction::rbBayClick()
{
    // The land date is opened by cbObjectNaimChange, which also requires a land kind.
    dtpRegRightDate->setEnabled(true);
    dtpBuyDate->setEnabled(false);
    setClamped(dtpBuyDate, date(TaxYear, 1, 1));
    installObjectNames(PurchaseObjectNames);
    cbObjectNaimChange();
    UpdateShareByDates();
}

void TfmInputConstruction::cbObjectNaimChange()
{
    const int index = cbObjectNaim->currentIndex();
    // Example: position 5 under purchase opens the land date, while position 2 keeps it closed;
    // under investment the list never reaches position 4.
    dtpRegZemDate->setEnabled(index >= FirstLandIndex && rbBay->isChecked());
    SetHouseWayEnabled(index == HouseIndex || index == HouseWithLandIndex);
}

void TfmInputConstruction::cbKodNomSobChange()
{
    const int code = NumberCode();
    // Code 1 opens both the number and the location, code 2 only the location, and no code closes
    // and empties both.
    const bool numbered = code == 1;
    const bool located = code != 0;
    meNom->setEnabled(numbered);
    lbNom->setEnabled(numbered);
    if (!numbered)
        meNom->setText(QString());
    meMesto->setEnabled(located);
    lbMesto->setEnabled(located);
    if (!located)
        meMesto->setText(QString());
}

void TfmInputConstruction::chbPensionerClick()
{
    // Moves the upper bound of all three dates: to the end of PensionerLastDateYear for a
    // pensioner, otherwise back to the tax year's end.
    const double maximum = Pensioner() ? date(PensionerLastDateYear, 12, 31) : date(TaxYear, 12, 31);
    for (TDtpPanel* field : {dtpRegRightDate, dtpRegZemDate, dtpBuyDate})
        field->setMaxDate(maximum);
}

void TfmInputConstruction::UpdateShareByDates()
{
    // Example: with LastYearWithoutShare = Y, an ownership date and an act date both in Y+1 close
    // the share. Either one in Y or earlier keeps it open. A closed date field holds the tax
    // year's first day set by the way handlers.
    SetShareEnabled(!(yearOf(dtpRegRightDate->dateTime()) > LastYearWithoutShare &&
                      yearOf(dtpBuyDate->dateTime()) > LastYearWithoutShare));
}

void TfmInputConstruction::SetShareEnabled(bool enabled)
{
    for (QWidget* field : std::initializer_list<QWidget*>{lbPart, meDol1, meDol2, lbdrob})
        field->setEnabled(enabled);
    if (enabled)
        return;
    // Closing resets the share to the whole 1/1, and the restore value with it.
    meDol1->setText(QStringLiteral("1"));
    meDol2->setText(QStringLiteral("1"));
    lastDenominator_ = meDol2->text();
}

void TfmInputConstruction::SetHouseWayEnabled(bool enabled)
{
    lbSposPrDom->setEnabled(enabled);
    cbSposPrDom->setEnabled(enabled);
    // A closed house way keeps no selection, so no way stays chosen for a kind without one.
    if (!enabled)
        cbSposPrDom->setCurrentIndex(-1);
}

void TfmInputConstruction::installObjectNames(const QStringList& names)
{
    const int kept = cbObjectNaim->currentIndex();
    // Blocked so that clearing and refilling the list fires no cbObjectNaimChange; callers run it
    // once the list is complete.
    const QSignalBlocker blocker(cbObjectNaim);
    cbObjectNaim->clear();
    cbObjectNaim->addItems(names);
    // Example: position 5, a land kind, is kept when switching to the purchase list but becomes no
    // selection in the four-name investment list.
    cbObjectNaim->setCurrentIndex(kept < names.size() ? kept : -1);
}

void TfmInputConstruction::refuseZeroDenominator(const QString& text)
{
    // Any all-zero text, such as "0" or "00", is replaced by the last accepted denominator. An
    // empty text is accepted and later stored as 1 by shareValue.
    if (!text.isEmpty() && text.toLongLong() == 0) {
        meDol2->setText(lastDenominator_);
        return;
    }
    lastDenominator_ = text;
}
