/*
 * Builds the widgets of the foreign-currency income page and arranges them. createControls makes
 * every widget, stores it in the public members and parents each field to the group box it belongs
 * to. layOutControls then places those same members, so it has to run after createControls: it
 * reads the pointers the first step wrote. From top to bottom the page holds the list with its
 * buttons, then the group of dates, currency and rates, then the income and tax groups beside or
 * under the deduction group, and last the company group. Field widths follow the digit limits of
 * the page's rules, so each field is as wide as the figure it may hold.
 */
#include "pages/income/CurrencyFrame.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/DtpPanel.h"
#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "controls/MaskedDocEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "controls/SideBySideLayout.h"
#include "controls/VisualTabOrder.h"
#include "export/FieldLimits.h"

namespace {

// Narrow enough for the page to fit a small window; the column fills a wider list.
constexpr int ListColumnWidth = 300;
// The currency code is taken as digits, and its field is three characters wide.
constexpr int CurrencyCodeLength = 3;
// Left margin, in pixels, that sets the two profit radio buttons in from their caption.
constexpr int RadioIndent = 16;
// A panel of roubles shows an amount's whole digits, its kopecks and room to spare.
constexpr int RoublesPanelLength = AmountDigits.whole + 5;

// The width counts the whole digits and, when there is a fraction, the fraction and one separator.
// For example, whole 12 with fraction 2 gives a width of 15 characters, and fraction 0 gives 12.
// createEdit is given only the whole digits; the fraction length is set afterwards.
TMaskedEdit* createSized(QWidget* parent, const char* name, TEditTypeControlEnum type, int whole, int fraction = 0)
{
    TMaskedEdit* edit = createEdit(parent, name, type, whole);
    edit->setFractionalLength(fraction);
    edit->setFixedWidth(fieldWidth(edit, whole + (fraction > 0 ? fraction + 1 : 0)));
    return edit;
}

// Money of the digits the page's rules hold a stored figure to.
TMaskedEdit* createFigure(QWidget* parent, const char* name, MoneyDigits digits)
{
    return createSized(parent, name, edtCurrency, digits.whole, digits.fraction);
}

// A sunken panel that shows a value the user does not type.
QLabel* createPanel(QWidget* parent, const char* name, int characters)
{
    // The width is given in characters, not pixels: the income code panel is 5 characters wide and
    // the deduction code panel 4.
    auto* panel = new QLabel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedWidth(fieldWidth(panel, characters));
    return panel;
}

} // namespace

void TfrCurrency::createControls()
{
    lvSourseIncomeInfo =
        createItemList(this, QStringLiteral("lvSourseIncomeInfo"), QStringLiteral("Источники выплат"), ListColumnWidth);
    lvSourseIncomeInfo->setToolTip(QStringLiteral("Список источников выплат"));
    fbAddSourseIncome = createItemButton(this, QStringLiteral("fbAddSourseIncome"), ItemAction::Add,
                                         QStringLiteral("Добавить источник выплат"));
    fbDeleteSourseIncome = createItemButton(this, QStringLiteral("fbDeleteSourseIncome"), ItemAction::Delete,
                                            QStringLiteral("Удалить источник выплат"));
    fbEditSourseIncome = createItemButton(this, QStringLiteral("fbEditSourseIncome"), ItemAction::Edit,
                                          QStringLiteral("Редактировать источник выплат"));
    fbCopy = createItemButton(this, QStringLiteral("fbCopy"), ItemAction::Copy, QStringLiteral("Копировать источник выплат"));

    gbSourseInfo = createGroupBox(this, "gbSourseInfo", QStringLiteral("Сведения о полученном доходе"));
    lbIncomeGetDate = createLabel(gbSourseInfo, "lbIncomeGetDate", QStringLiteral("Дата получения дохода"));
    dtIncomeGetDate = new TDtpPanel(gbSourseInfo);
    dtIncomeGetDate->setObjectName(QStringLiteral("dtIncomeGetDate"));
    lbSubtractDate = createLabel(gbSourseInfo, "lbSubtractDate", QStringLiteral("Дата уплаты налога"));
    dtSubtractDate = new TDtpPanel(gbSourseInfo);
    dtSubtractDate->setObjectName(QStringLiteral("dtSubtractDate"));
    // Each date field gets its own range from the rules. The two ranges are set independently, so
    // nothing here ties the tax-payment date to the income date.
    for (const auto& [field, bounds] : {std::pair(dtIncomeGetDate, ForeignIncomeDateBounds()),
                                        std::pair(dtSubtractDate, ForeignTaxPaymentDateBounds())}) {
        field->setMinDate(bounds.first);
        field->setMaxDate(bounds.last);
    }
    lbCurrencyCode = createLabel(gbSourseInfo, "lbCurrencyCode", QStringLiteral("Код и наименование валюты"));
    // The code field is sized to exactly CurrencyCodeLength digits. The name beside it is a
    // separate free-text edit limited to CurrencyNameLength.
    meCurrencyCode = createSized(gbSourseInfo, "meCurrencyCode", edtDigital, CurrencyCodeLength);
    bnCurrencyCode = createChooserButton(gbSourseInfo, "bnCurrencyCode", QStringLiteral("Выбрать код из справочника"));
    meCurrencyName = createEdit(gbSourseInfo, "meCurrencyName", edtChar, CurrencyNameLength);
    chbAutoExchange = createCheckBox(gbSourseInfo, "chbAutoExchange", QStringLiteral("Автоматическое определение курса валюты"));
    // The box is ticked when it is built, before any income is shown.
    chbAutoExchange->setChecked(true);
    lbCurrency = createLabel(gbSourseInfo, "lbCurrency", QStringLiteral("На дату дохода и уплаты налога"));
    // Builds one rate row reading "for N units, rate roubles". The five widgets are written
    // through the references into the members passed in. The three captions get an empty object
    // name. The first call makes the row of the income date and the second the row of the
    // tax-payment date.
    const auto rateRow = [this](const char* unitsName, const char* rateName, QLabel*& forLabel, QLabel*& unitsLabel,
                                QLabel*& roublesLabel, TMaskedEdit*& units, TMaskedEdit*& rate) {
        forLabel = createLabel(gbSourseInfo, "", QStringLiteral("за"));
        units = createSized(gbSourseInfo, unitsName, edtDigital, UnitsDigits);
        unitsLabel = createLabel(gbSourseInfo, "", QStringLiteral("у.е."));
        // The units take UnitsDigits whole digits, while the rate is money held to RateDigits,
        // with its fraction.
        rate = createFigure(gbSourseInfo, rateName, RateDigits);
        roublesLabel = createLabel(gbSourseInfo, "", QStringLiteral("руб."));
    };
    rateRow("meCurrencyUnits", "meCurrencyExchange", lbUnitsFor, lbUnitsName, lbRoubles, meCurrencyUnits,
            meCurrencyExchange);
    rateRow("meCurrencyUnits2", "meCurrencyExchange2", lbUnitsFor2, lbUnitsName2, lbRoubles2, meCurrencyUnits2,
            meCurrencyExchange2);

    gbIncome = createGroupBox(this, "gbIncome", QStringLiteral("Полученный доход"));
    lbIncomeCod = createLabel(gbIncome, "lbIncomeCod", QStringLiteral("Код дохода"));
    pnlIncomeCod = createPanel(gbIncome, "pnlIncomeCod", 5);
    bnIncomeCod = createChooserButton(gbIncome, "bnIncomeCod", QStringLiteral("Выбрать код из справочника"));
    lbIncomeCurrencySum = createLabel(gbIncome, "lbIncomeCurrencySum", QStringLiteral("В иностранной валюте"));
    meIncomeCurrencySum = createFigure(gbIncome, "meIncomeCurrencySum", AmountDigits);
    lbIncomeRublSum = createLabel(gbIncome, "lbIncomeRublSum", QStringLiteral("В рублях по курсу ЦБ"));
    // Both rouble panels, of the income here and of the tax below, use RoublesPanelLength, so they
    // line up at one width.
    pnlIncomeRublSum = createPanel(gbIncome, "pnlIncomeRublSum", RoublesPanelLength);

    gbDiscount = createGroupBox(this, "gbDiscount", QStringLiteral("Вычеты"));
    lbSubtractCod = createLabel(gbDiscount, "lbSubtractCod", QStringLiteral("Код вычета (расхода)"));
    pnlSubtractCod = createPanel(gbDiscount, "pnlSubtractCod", 4);
    bnSubtractCod = createChooserButton(gbDiscount, "bnSubtractCod", QStringLiteral("Выбрать код из справочника"));
    lbSubtractSum = createLabel(gbDiscount, "lbSubtractSum", QStringLiteral("Сумма вычета (расхода)"));
    meSubtractSum = createFigure(gbDiscount, "meSubtractSum", AmountDigits);
    lbSubtractRoubles = createLabel(gbDiscount, "lbSubtractRoubles", QStringLiteral("в рублях"));
    // setDeductionControls can hide the deduction sum. Keeping the size of the hidden sum and its
    // caption keeps the row's height, so the groups around it do not shift when the sum
    // disappears.
    for (QWidget* kept : std::initializer_list<QWidget*>{meSubtractSum, lbSubtractRoubles}) {
        QSizePolicy policy = kept->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        kept->setSizePolicy(policy);
    }

    gbTax = createGroupBox(this, "gbTax", QStringLiteral("Налог, уплаченный в иностранном государстве"));
    lbTaxCurrencySum = createLabel(gbTax, "lbTaxCurrencySum", QStringLiteral("В иностранной валюте"));
    meTaxCurrencySum = createFigure(gbTax, "meTaxCurrencySum", AmountDigits);
    lbTaxRoubleSum = createLabel(gbTax, "lbTaxRoubleSum", QStringLiteral("В рублях по курсу ЦБ"));
    pnlTaxRoubleSum = createPanel(gbTax, "pnlTaxRoubleSum", RoublesPanelLength);

    gbApp = createGroupBox(this, "gbApp", QStringLiteral("Информация о контролируемой иностранной компании"));
    lbKIKNum = createLabel(gbApp, "lbKIKNum", QStringLiteral("Номер КИК"));
    meKIKNum = new TMaskedDocEdit(gbApp);
    meKIKNum->setObjectName(QStringLiteral("meKIKNum"));
    meKIKNum->setEditType(edtBB5);
    // The field is two characters wider than the company number limit in FieldLimits.
    meKIKNum->setFixedWidth(fieldWidth(meKIKNum, FieldLimits::CompanyNumber + 2));
    lbProfitOrder = createLabel(gbApp, "lbProfitOrder", QStringLiteral("Порядок определения прибыли КИК"));
    rb1 = createRadio(gbApp, "rb1", QStringLiteral("По данным фин. отчетности КИК"));
    rb2 = createRadio(gbApp, "rb2", QStringLiteral("По правилам для российских организаций"));
    lb150 = createLabel(gbApp, "lb150", QStringLiteral("Налоги с доходов КИК, удержанные в РФ"));
    // Unlike the money figures above, this amount is in whole roubles, with WithheldTaxDigits
    // digits.
    me150 = createWholeRoublesEdit(gbApp, "me150", WithheldTaxDigits);
}

void TfrCurrency::layOutControls()
{
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    for (TFlashButton* button : {fbAddSourseIncome, fbDeleteSourseIncome, fbEditSourseIncome, fbCopy})
        buttons->addWidget(button);
    // The stretch below the buttons keeps them packed at the top of the column, however tall the
    // list grows.
    buttons->addStretch();
    auto* list = new QHBoxLayout;
    list->addLayout(buttons);
    // Stretch factor 1 gives the list all the width the button column leaves.
    list->addWidget(lvSourseIncomeInfo, 1);

    // Fields placed with this alignment keep their own fixed width at the left of their cell
    // instead of being stretched across the column.
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
    // The trailing stretch pushes the widgets to the left. The layout is returned without a
    // parent; the caller places it.
    const auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        line->addStretch();
        return line;
    };

    // The dates one under the other: side by side they do not fit a small window.
    auto* source = new QGridLayout(gbSourseInfo);
    source->setVerticalSpacing(4);
    source->addWidget(lbIncomeGetDate, 0, 0);
    source->addWidget(dtIncomeGetDate, 0, 1, Left);
    source->addWidget(lbSubtractDate, 1, 0);
    source->addWidget(dtSubtractDate, 1, 1, Left);
    source->addWidget(lbCurrencyCode, 2, 0);
    // The currency's name takes the rest of the line: the directory's names run long.
    QHBoxLayout* currency = row({meCurrencyCode, bnCurrencyCode});
    // Index 2 falls after the code and its button and before the trailing stretch. The name's
    // stretch factor of 1 lets it take the width the stretch would have had.
    currency->insertWidget(2, meCurrencyName, 1);
    source->addLayout(currency, 2, 1);
    // The check box spans both columns, so its long caption does not widen the caption column.
    source->addWidget(chbAutoExchange, 3, 0, 1, 2);
    source->addWidget(lbCurrency, 4, 0);
    source->addLayout(row({lbUnitsFor, meCurrencyUnits, lbUnitsName, meCurrencyExchange, lbRoubles}), 4, 1);
    source->addLayout(row({lbUnitsFor2, meCurrencyUnits2, lbUnitsName2, meCurrencyExchange2, lbRoubles2}), 5, 1);
    // Column 1 takes the spare width, so the captions' column stays as narrow as its widest
    // caption.
    source->setColumnStretch(1, 1);

    // The money groups share the width of their captions, so that their edits stand in one line.
    int captionWidth = 0;
    // The widest size hint of these seven captions becomes the minimum of column 0 in every money
    // group. For example, captions of 120 and 180 pixels make column 0 at least 180 wide in all
    // three groups. The company group is not included and sizes its own captions.
    for (const QLabel* caption : {lbIncomeCod, lbIncomeCurrencySum, lbIncomeRublSum, lbSubtractCod, lbSubtractSum,
                                  lbTaxCurrencySum, lbTaxRoubleSum})
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    const auto moneyGrid = [captionWidth](QGroupBox* group) {
        auto* grid = new QGridLayout(group);
        grid->setVerticalSpacing(4);
        // Only a minimum is set: a group may still widen its caption column if the layout gives it
        // more room.
        grid->setColumnMinimumWidth(0, captionWidth);
        grid->setColumnStretch(1, 1);
        return grid;
    };

    QGridLayout* incomeGroup = moneyGrid(gbIncome);
    incomeGroup->addWidget(lbIncomeCod, 0, 0);
    incomeGroup->addLayout(row({pnlIncomeCod, bnIncomeCod}), 0, 1);
    incomeGroup->addWidget(lbIncomeCurrencySum, 1, 0);
    incomeGroup->addWidget(meIncomeCurrencySum, 1, 1, Left);
    incomeGroup->addWidget(lbIncomeRublSum, 2, 0);
    incomeGroup->addWidget(pnlIncomeRublSum, 2, 1, Left);

    QGridLayout* deduction = moneyGrid(gbDiscount);
    deduction->addWidget(lbSubtractCod, 0, 0);
    deduction->addLayout(row({pnlSubtractCod, bnSubtractCod}), 0, 1);
    deduction->addWidget(lbSubtractSum, 1, 0);
    deduction->addLayout(row({meSubtractSum, lbSubtractRoubles}), 1, 1);

    QGridLayout* tax = moneyGrid(gbTax);
    tax->addWidget(lbTaxCurrencySum, 0, 0);
    tax->addWidget(meTaxCurrencySum, 0, 1, Left);
    tax->addWidget(lbTaxRoubleSum, 1, 0);
    tax->addWidget(pnlTaxRoubleSum, 1, 1, Left);

    // The two ways of working out the profit go under their caption, one under the other: beside
    // it they need more width than a small window has.
    auto* profitWays = new QVBoxLayout;
    profitWays->setSpacing(4);
    // Only the left margin is set; the radio buttons keep the grid's spacing above and below.
    profitWays->setContentsMargins(RadioIndent, 0, 0, 0);
    profitWays->addWidget(rb1);
    profitWays->addWidget(rb2);
    auto* company = new QGridLayout(gbApp);
    company->setVerticalSpacing(4);
    company->addWidget(lbKIKNum, 0, 0);
    company->addWidget(meKIKNum, 0, 1, Left);
    // The caption spans both columns, and the radio buttons below it do too.
    company->addWidget(lbProfitOrder, 1, 0, 1, 2);
    company->addLayout(profitWays, 2, 0, 1, 2);
    company->addWidget(lb150, 3, 0);
    company->addWidget(me150, 3, 1, Left);
    company->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(gbIncome);
    left->addWidget(gbTax);
    auto* middle = new SideBySideLayout(4);
    middle->addLayout(left);
    middle->addWidget(gbDiscount);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 2, 4, 2);
    page->setSpacing(4);
    // The list keeps its own height: what a tall window has to spare stays below the fields.
    page->addLayout(list);
    page->addWidget(gbSourseInfo);
    page->addLayout(middle);
    page->addWidget(gbApp);
    page->addStretch(1);
    // The deduction stands beside the income and the tax paid abroad in a wide window and under
    // them in a narrow one: Tab goes as the fields stand, not as they were made.
    keepTabInVisualOrder(this);
}
