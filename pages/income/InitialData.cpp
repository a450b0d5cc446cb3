/*
 * Shows and edits the declaration's header on the conditions page: the tax office, correction
 * number, OKTMO, declaration type, taxpayer category, income kinds, refund application and signer.
 * The constructor builds the controls, lays them out and connects the handlers before it loads the
 * model inside a LoadingScope, so the handlers that consult isLoading() leave the declaration
 * alone while the file's values are shown. Unticking an income kind or switching the type first
 * asks the user, with the texts that recordsOfKind and recordsOfType compose. On consent it
 * rewrites the declaration's income kinds at once; on refusal it restores the control under a
 * LoadingScope. SaveData copies the remaining fields back, and CheckData and FocusError report the
 * header's failures and reach their controls.
 */
#include "pages/income/InitialData.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include "controls/CheckRun.h"
#include "controls/DeletionQuestion.h"
#include "controls/FieldRefusal.h"
#include "controls/HelpPromptCall.h"
#include "controls/HelpTopics.h"
#include "controls/MaskedEdit.h"
#include "controls/PageWidgets.h"
#include "controls/ProgramContext.h"
#include "controls/SideBySideLayout.h"
#include "controls/VisualTabOrder.h"
#include "export/FieldLimits.h"
#include "pages/income/ConditionsRules.h"

namespace {

// Fixed widths, in pixels: the first for the office code and correction number fields, the second
// for the OKTMO field.
constexpr int CodeEditWidth = 60;
constexpr int OktmoEditWidth = 110;

// Shown by «Сменить тип» before the type radios are freed. TypeChangeTopic is the help topic the
// prompt offers with it.
const QString TypeChangeMessage =
    QStringLiteral("Изменение типа декларации повлечет удаление данных о доходах и вычетах. Определиться с типом "
                   "заполняемой декларации следует в самом начале работы с программой.");
const QString TypeChangeTopic = QLatin1String(ConditionsHelpTopic);

// Counts what unticking the sources kind deletes: each payer plus the records of the five Old…
// lists. For example, 2 payers and 1 record in OldThirteenPercent count 3.
std::size_t sourceRecordCount(const mTDeclaration& declaration)
{
    return declaration.SourceCount() + declaration.OldThirteenPercent.count() + declaration.OldThirteenPercentNR.count()
           + declaration.OldThirtyFivePercent.count() + declaration.OldThirtyPercent.count()
           + declaration.OldNinePercent.count();
}

// Sums the three income lists of every payer. recordsOfType reports this count when a type change
// keeps the payers but empties their lines.
std::size_t incomeLineCount(const mTDeclaration& declaration)
{
    std::size_t lines = 0;
    for (const auto& source : declaration.Sources)
        lines += source->Income13Count() + source->Income15Count() + source->Income99Count();
    return lines;
}

// What switching the kind off deletes, or an empty text when it deletes nothing.
QString recordsOfKind(const mTDeclaration& declaration, std::uint8_t kind)
{
    // A zero count gives an empty text, so a kind without records names nothing.
    const auto counted = [](const char* what, std::size_t count) {
        return count == 0 ? QString() : QString::fromUtf8(what).arg(count);
    };
    switch (kind) {
    case IncomeKindSources:
        return counted("источники выплаты доходов в РФ со всеми их доходами (источников: %1)",
                       sourceRecordCount(declaration));
    case IncomeKindForeign:
        return counted("доходы в иностранной валюте (источников: %1)", declaration.CurrencyIncomeCount());
    case IncomeKindBusiness:
        return counted("доходы от предпринимательской деятельности (видов деятельности: %1)",
                       declaration.BusinessCount());
    case IncomeKindTrata:
        return counted("заявления о зачете и возврате налога (заявлений: %1)", declaration.TrataCount());
    // Any other kind has no records to name.
    default:
        return {};
    }
}

// What a change of the declaration's type to `type` deletes.
QStringList recordsOfType(const mTDeclaration& declaration, std::uint8_t type)
{
    // Closing a business deletes the payers themselves. Any other type keeps them and only empties
    // their income lines, which are listed only when at least one exists. Every type but the
    // ordinary also drops foreign-currency incomes. For example, switching to the non-resident
    // type with 5 lines and 2 currency payers lists both texts, while switching to the ordinary
    // type lists only the lines.
    QStringList records;
    if (type == DeclarationClosingBusiness) {
        records << recordsOfKind(declaration, IncomeKindSources);
    } else if (const std::size_t lines = incomeLineCount(declaration); lines > 0) {
        records << QStringLiteral("все доходы источников выплаты в РФ (строк: %1); сами источники останутся").arg(lines);
    }
    if (type != DeclarationOrdinary)
        records << recordsOfKind(declaration, IncomeKindForeign);
    return records;
}

// Empties every source's income lines; the sources themselves stay.
void deleteIncomeLines(mTDeclaration& declaration)
{
    // Only the three lists that incomeLineCount counts are cleared, so what goes is exactly what
    // recordsOfType announced.
    for (const auto& source : declaration.Sources) {
        source->Incomes13.clear();
        source->Incomes15.clear();
        source->Incomes99.clear();
    }
}

// The caption of a check box, set beside it so that it can wrap: a click on it ticks the box
// as a click on the box's own caption would, and it greys with the box.
class WrappedCaption : public QLabel {
public:
    // Takes the box's text as its own and empties the box's text, keeping it as the box's
    // accessible name. The buddy lets the label's mnemonic focus the box. From here on, the event
    // filter keeps the label's enabled state equal to the box's.
    WrappedCaption(QCheckBox* box, QWidget* parent) : QLabel(box->text(), parent), box_(box)
    {
        setObjectName(box->objectName() + QStringLiteral("Caption"));
        setWordWrap(true);
        setBuddy(box);
        setEnabled(box->isEnabled());
        box->setAccessibleName(box->text());
        box->setText(QString());
        box->installEventFilter(this);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Only a left-button release inside the label clicks the box. The label's own handling
        // still runs afterwards.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            box_->click();
        QLabel::mouseReleaseEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Mirrors each change of the box's enabled state, so applyType's greying reaches the
        // caption too. The event is passed on unchanged.
        if (watched == box_ && event->type() == QEvent::EnabledChange)
            setEnabled(box_->isEnabled());
        return QLabel::eventFilter(watched, event);
    }

private:
    // The caption is created with the box's parent, so both live under the same widget.
    QCheckBox* box_;
};

// The box in the first column, its caption in the second; more lines may follow under the caption.
QGridLayout* wrappedCheckBox(QCheckBox* box)
{
    // Column 1 stretches so the caption takes the width that is left and wraps there. The box is
    // top-aligned so it stays beside the caption's first line. Row 1, column 1 is left free for a
    // following line, which lbIncomeComment uses.
    auto* layout = new QGridLayout;
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);
    layout->setColumnStretch(1, 1);
    layout->addWidget(box, 0, 0, Qt::AlignTop);
    layout->addWidget(new WrappedCaption(box, box->parentWidget()), 0, 1);
    return layout;
}

} // namespace

TfrInitialData::TfrInitialData(QWidget* owner, DeclarationSlot& declaration) : TThinkingFrame(owner, declaration)
{
    setObjectName(QStringLiteral("TfrInitialData"));
    createControls();
    layOutControls();
    connectHandlers();

    // Loading comes last, once the handlers exist, and inside the scope: the toggles and text
    // changes it causes reach handlers that skip their work while isLoading() holds.
    const LoadingScope loading(*this);
    loadFromModel();
}

void TfrInitialData::createControls()
{
    gbInspectionNumber = createGroupBox(this, "gbInspectionNumber", QStringLiteral("  Общая информация"));
    lbInspection = createLabel(gbInspectionNumber, "lbInspection", QStringLiteral("Номер инспекции"));
    meInspection = createEdit(gbInspectionNumber, "meInspection", edtDigital, FieldLimits::TaxOfficeCode);
    meInspection->setFixedWidth(CodeEditWidth);
    bnInspection =
        createChooserButton(gbInspectionNumber, "bnInspection", QStringLiteral("Выбрать код из справочника"));
    Label3 = createLabel(gbInspectionNumber, "Label3", QStringLiteral("Номер корректировки"));
    // The range starts as the declaration's bounds; fitCorrectionRange widens it for a file's
    // number beyond them.
    meNumVer = new QSpinBox(gbInspectionNumber);
    meNumVer->setObjectName(QStringLiteral("meNumVer"));
    meNumVer->setRange(FirstCorrectionNumber, LastCorrectionNumber);
    meNumVer->setFixedWidth(CodeEditWidth);
    // Must follow the spin box's creation, since it looks up the spin box's inner line edit.
    sayCorrectionRefusals();
    lbOKTMO = createLabel(gbInspectionNumber, "lbOKTMO", QStringLiteral("ОКТМО"));
    meOKATO = createEdit(gbInspectionNumber, "meOKATO", edtDigital, FieldLimits::Oktmo);
    meOKATO->setFixedWidth(OktmoEditWidth);

    gb34 = createGroupBox(this, "gb34", QStringLiteral("  Тип декларации"));
    // Holds the three type radios so they can be locked and freed together. Button1 frees them.
    Panel1 = new QFrame(gb34);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    rbSimple = createRadio(Panel1, "rbSimple", QStringLiteral("3-НДФЛ"));
    rbNeRez = createRadio(Panel1, "rbNeRez", QStringLiteral("3-НДФЛ нерезидента"));
    rbNextYear = createRadio(Panel1, "rbNextYear", QStringLiteral("3-НДФЛ при завершении деятельности ИП"));
    Button1 = new QPushButton(QStringLiteral("Сменить тип"), gb34);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Сделать доступным изменение типа декларации"));

    gbPersKind = createGroupBox(this, "gbPersKind", QStringLiteral("  Признак налогоплательщика"));
    rbPredp = createRadio(gbPersKind, "rbPredp", QStringLiteral("Индивидуальный предприниматель"));
    rbFermer = createRadio(gbPersKind, "rbFermer", QStringLiteral("Глава фермерского хозяйства"));
    rbNotarius = createRadio(gbPersKind, "rbNotarius", QStringLiteral("Частный нотариус"));
    rbAdvokat = createRadio(gbPersKind, "rbAdvokat", QStringLiteral("Адвокат"));
    rbFLProch = createRadio(gbPersKind, "rbFLProch", QStringLiteral("Иное физическое лицо"));
    rbArbitr = createRadio(gbPersKind, "rbArbitr", QStringLiteral("Арбитражный управляющий"));

    gbIncome = createGroupBox(this, "gbIncome", QStringLiteral("  Имеются доходы"));
    chbIncomeInquiry = createCheckBox(gbIncome, "chbIncomeInquiry",
                                      QStringLiteral("Учитываемые \"справками о доходах физического лица\", доходы "
                                                     "по договорам"));
    lbIncomeComment = createLabel(gbIncome, "lbIncomeComment",
                                  QStringLiteral("гр.-правового характера, авторским вознаграждениям, от продажи "
                                                 "имущества и др."));
    chbIncomeCurrency = createCheckBox(gbIncome, "chbIncomeCurrency", QStringLiteral("В иностранной валюте"));
    chbIncomeBusiness =
        createCheckBox(gbIncome, "chbIncomeBusiness", QStringLiteral("От предпринимательской деятельности"));

    gbBank = createGroupBox(this, "gbBank", QStringLiteral("  Данные заявления"));
    chbKudaTratit = createCheckBox(gbBank, "chbKudaTratit",
                                   QStringLiteral("Сформировать заявление о возврате и/или зачете налога в рамках "
                                                  "декларации"));

    gbGrantigType = createGroupBox(this, "gbGrantigType", QStringLiteral("  Достоверность подтверждается"));
    rbGiveSelf = createRadio(gbGrantigType, "rbGiveSelf", QStringLiteral("Лично"));
    rbGiveTrustFase = createRadio(gbGrantigType, "rbGiveTrustFase", QStringLiteral("Представителем - ФЛ"));
    lbFIO = createLabel(gbGrantigType, "lbFIO", QStringLiteral("ФИО"));
    meFIO = createEdit(gbGrantigType, "meFIO", edtNone, FieldLimits::RepresentativeName);
    lbOsn = createLabel(gbGrantigType, "lbOsn", QStringLiteral("Документ"));
    meOsn = createEdit(gbGrantigType, "meOsn", edtNone, FieldLimits::AuthorityDocument);
}

void TfrInitialData::layOutControls()
{
    auto* general = new QGridLayout(gbInspectionNumber);
    general->setColumnStretch(2, 1);
    general->addWidget(lbInspection, 0, 0);
    auto* office = new QHBoxLayout;
    office->setSpacing(2);
    office->addWidget(meInspection);
    office->addWidget(bnInspection);
    office->addStretch();
    general->addLayout(office, 0, 1, 1, 2);
    general->addWidget(Label3, 1, 0);
    general->addWidget(meNumVer, 1, 1);
    general->addWidget(lbOKTMO, 2, 0);
    general->addWidget(meOKATO, 2, 1, 1, 2, Qt::AlignLeft);

    auto* types = new QVBoxLayout(Panel1);
    types->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* type : {rbSimple, rbNeRez, rbNextYear})
        types->addWidget(type);
    auto* typeGroup = new QVBoxLayout(gb34);
    typeGroup->addWidget(Panel1);
    typeGroup->addWidget(Button1, 0, Qt::AlignLeft);

    // Two columns of three: three side by side leave no room in a small window.
    auto* kinds = new QGridLayout(gbPersKind);
    kinds->setHorizontalSpacing(24);
    kinds->setColumnStretch(2, 1);
    int place = 0;
    for (QRadioButton* kind : {rbPredp, rbFermer, rbNotarius, rbAdvokat, rbFLProch, rbArbitr}) {
        // Fills column by column: places 0 to 2 (rbPredp, rbFermer, rbNotarius) go down the first
        // column and places 3 to 5 (rbAdvokat, rbFLProch, rbArbitr) down the second. The stretch
        // of column 2 keeps both columns to the left.
        kinds->addWidget(kind, place % 3, place / 3);
        ++place;
    }

    // The long captions wrap in a narrow window; the rest of the first box's sentence stands
    // under its caption.
    auto* incomes = new QVBoxLayout(gbIncome);
    incomes->setSpacing(2);
    QGridLayout* inquiry = wrappedCheckBox(chbIncomeInquiry);
    lbIncomeComment->setWordWrap(true);
    // The rest of the first box's sentence goes into row 1, column 1, so it stands under the
    // wrapped caption rather than under the box.
    inquiry->addWidget(lbIncomeComment, 1, 1);
    incomes->addLayout(inquiry);
    incomes->addWidget(chbIncomeCurrency);
    incomes->addWidget(chbIncomeBusiness);

    auto* application = new QVBoxLayout(gbBank);
    application->addLayout(wrappedCheckBox(chbKudaTratit));

    auto* signer = new QGridLayout(gbGrantigType);
    auto* who = new QHBoxLayout;
    who->setSpacing(24);
    who->addWidget(rbGiveSelf);
    who->addWidget(rbGiveTrustFase);
    who->addStretch();
    // The two signer choices span both columns, above the name and document rows.
    signer->addLayout(who, 0, 0, 1, 2);
    signer->addWidget(lbFIO, 1, 0);
    signer->addWidget(meFIO, 1, 1);
    signer->addWidget(lbOsn, 2, 0);
    signer->addWidget(meOsn, 2, 1);

    // Side by side where the page is wide enough, else one under the other.
    auto* top = new SideBySideLayout(6);
    top->addWidget(gbInspectionNumber);
    top->addWidget(gb34);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(top);
    page->addWidget(gbPersKind);
    page->addWidget(gbIncome);
    page->addWidget(gbBank);
    page->addWidget(gbGrantigType);
    page->addStretch();
    // The declaration's type stands beside the general information in a wide window and under
    // it in a narrow one: Tab goes as the controls stand, not as they were made.
    keepTabInVisualOrder(this);
}

void TfrInitialData::connectHandlers()
{
    const auto onIncomeBox = [this](QCheckBox* box, std::uint8_t kind) {
        // Connected to toggled, not clicked, so programmatic ticks also reach incomeBoxClicked,
        // which returns at once while loading.
        connect(box, &QCheckBox::toggled, this, [this, box, kind] { incomeBoxClicked(box, kind); });
    };
    onIncomeBox(chbIncomeInquiry, IncomeKindSources);
    onIncomeBox(chbIncomeCurrency, IncomeKindForeign);
    onIncomeBox(chbIncomeBusiness, IncomeKindBusiness);
    onIncomeBox(chbKudaTratit, IncomeKindTrata);

    const auto onType = [this](QRadioButton* button, std::uint8_t type) {
        // Only the radio being chosen acts. The one losing its check in the same auto-exclusive
        // group is ignored, so each change runs typeClicked once.
        connect(button, &QRadioButton::toggled, this, [this, type](bool chosen) {
            if (chosen)
                typeClicked(type);
        });
    };
    onType(rbSimple, DeclarationOrdinary);
    onType(rbNeRez, DeclarationNonResident);
    onType(rbNextYear, DeclarationClosingBusiness);

    // A category change only marks the declaration modified; SaveData reads the chosen radio.
    for (QRadioButton* kind : {rbPredp, rbFermer, rbNotarius, rbAdvokat, rbFLProch, rbArbitr})
        connect(kind, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen)
                declarationModified();
        });
    // A file's signer that no choice stands for leaves both unchosen: either choice then tells.
    for (QRadioButton* signer : {rbGiveSelf, rbGiveTrustFase})
        connect(signer, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen)
                signerChanged();
        });
    // The range is fitted to the new number first, so a number back within the bounds narrows the
    // range before the change is recorded.
    connect(meNumVer, &QSpinBox::valueChanged, this, [this](int number) {
        fitCorrectionRange(number);
        declarationModified();
    });
    // A typed code needs its office name looked up anew. While loading, the file's own name, set
    // by loadFromModel, is kept.
    connect(meInspection, &TMaskedEdit::textChanged, this, [this] {
        if (!isLoading())
            inspectionCodeChanged();
    });
    connect(bnInspection, &QPushButton::clicked, this, &TfrInitialData::bnInspectionClick);
    connect(Button1, &QPushButton::clicked, this, &TfrInitialData::Button1Click);
}

void TfrInitialData::loadFromModel()
{
    const mTDeclaration& declaration = *Declaration;
    meInspection->setText(QString::fromStdString(declaration.TaxOfficeCode));
    taxOfficeName_ = QString::fromStdString(declaration.TaxOfficeName);
    // The range is widened before the value is set, because a spin box clamps a value outside its
    // range to the nearest bound.
    fitCorrectionRange(declaration.CorrectionNumber);
    meNumVer->setValue(declaration.CorrectionNumber);
    meOKATO->setText(QString::fromStdString(declaration.Person.Address.OKTMO));

    // A signer no choice stands for is shown as none chosen; the checks name it.
    if (IsSignerCode(declaration.Signer))
        (declaration.Signer == 0 ? rbGiveSelf : rbGiveTrustFase)->setChecked(true);
    // Called directly because with neither radio chosen no toggle fires, yet the representative
    // fields must still be enabled or greyed. Under loading it leaves their texts as stored.
    signerChanged();
    meOsn->setText(QString::fromStdString(declaration.RepresentativeDocument));
    meFIO->setText(QString::fromStdString(declaration.RepresentativeName));

    // Only categories 0 to 3, 5 and 6 have radios. Any other stored category leaves all six
    // unchosen, and SaveData then keeps it.
    const std::pair<std::uint8_t, QRadioButton*> categories[] = {
        {0, rbPredp}, {1, rbFermer}, {2, rbNotarius}, {3, rbAdvokat}, {5, rbFLProch}, {6, rbArbitr}};
    for (const auto& [category, button] : categories) {
        if (declaration.TaxpayerCategory == category)
            button->setChecked(true);
    }

    chbIncomeInquiry->setChecked(declaration.HasIncomeKind(IncomeKindSources));
    chbIncomeCurrency->setChecked(declaration.HasIncomeKind(IncomeKindForeign));
    chbKudaTratit->setChecked(declaration.HasIncomeKind(IncomeKindTrata));
    chbIncomeBusiness->setChecked(declaration.HasIncomeKind(IncomeKindBusiness));

    // Without a program context, or without its list of offices, the chooser button stays
    // disabled.
    const ProgramContext* context = programContext();
    bnInspection->setEnabled(context && context->hasTaxOffices());

    // An unknown stored type checks no radio, and applyType still fits the income boxes to the
    // stored value.
    if (QRadioButton* type = typeRadio(declaration.DeclarationType))
        type->setChecked(true);
    applyType(declaration.DeclarationType);
    // The type stays locked until «Сменить тип», or the focus of a type failure, frees it.
    Panel1->setEnabled(false);
}

void TfrInitialData::sayCorrectionRefusals()
{
    // The spin box refuses a key that would leave no number of its range without a word; the
    // user is told why, as the page's other fields tell it.
    auto* number = meNumVer->findChild<QLineEdit*>();
    auto* refusal = new FieldRefusal(*number);
    const QString rule = QStringLiteral("Номер корректировки — целое число от %1 до %2")
                             .arg(FirstCorrectionNumber)
                             .arg(LastCorrectionNumber);
    connect(number, &QLineEdit::inputRejected, refusal,
            [refusal, rule] { refusal->showMessage(rule, FieldRefusal::Lasting::UntilCleared); });
}

// For example, if a file holds a number N above LastCorrectionNumber, the range becomes
// FirstCorrectionNumber..N. Stepping down to N−1 makes it FirstCorrectionNumber..N−1, and once the
// number is back within the bounds, the range is exactly
// FirstCorrectionNumber..LastCorrectionNumber again.
void TfrInitialData::fitCorrectionRange(int number)
{
    // A number a file holds beyond the numbers a declaration can have is shown and kept as it is,
    // for the checks to name; the field's range takes it in, and narrows as the user moves the
    // number back, so that no step or key ever cuts it to the nearest bound unasked.
    meNumVer->setRange(std::min(number, FirstCorrectionNumber), std::max(number, LastCorrectionNumber));
}

QRadioButton* TfrInitialData::typeRadio(std::uint8_t type) const
{
    // Maps a stored type to its radio, or to nullptr for any other value.
    switch (type) {
    case DeclarationOrdinary:
        return rbSimple;
    case DeclarationNonResident:
        return rbNeRez;
    case DeclarationClosingBusiness:
        return rbNextYear;
    default:
        return nullptr;
    }
}

std::uint8_t TfrInitialData::checkedIncomeKinds() const
{
    // ORs together the flag of each ticked box. For example, with the sources and business boxes
    // ticked the result is IncomeKindSources | IncomeKindBusiness, and the other bits are clear.
    std::uint8_t kinds = 0;
    const std::pair<const QCheckBox*, IncomeKind> boxes[] = {{chbIncomeInquiry, IncomeKindSources},
                                                            {chbIncomeCurrency, IncomeKindForeign},
                                                            {chbIncomeBusiness, IncomeKindBusiness},
                                                            {chbKudaTratit, IncomeKindTrata}};
    for (const auto& [box, kind] : boxes) {
        if (box->isChecked())
            kinds |= kind;
    }
    return kinds;
}

void TfrInitialData::kindsChanged()
{
    // Tells the program context, where one exists, that the income kinds or the type changed.
    if (ProgramContext* context = programContext())
        context->declarationKindsChanged();
}

void TfrInitialData::incomeBoxClicked(QCheckBox* box, std::uint8_t kind)
{
    // This early return also covers the re-tick below and the refresh in typeClicked, both of
    // which are made under a LoadingScope.
    if (isLoading())
        return;
    mTDeclaration& declaration = *Declaration;
    // Ticking deletes nothing and needs no question. Unticking asks, naming what would be deleted.
    if (!box->isChecked()) {
        const QString records = recordsOfKind(declaration, kind);
        if (!userAgreesToDelete(this, {records})) {
            // Re-ticking under a LoadingScope keeps this handler from running again for the
            // restored tick.
            const LoadingScope keeping(*this);
            box->setChecked(true);
            return;
        }
    }
    // The kinds are rebuilt from all four boxes, not only this one.
    declaration.SetIncomeKinds(checkedIncomeKinds());
    declarationModified();
    kindsChanged();
}

void TfrInitialData::typeClicked(std::uint8_t type)
{
    mTDeclaration& declaration = *Declaration;
    // While loading, or when the chosen type is already stored, only the controls are fitted to
    // it.
    if (isLoading() || type == declaration.DeclarationType) {
        applyType(type);
        return;
    }
    const QStringList records = recordsOfType(declaration, type);
    // On refusal, the stored type's radio is checked again under a LoadingScope, so typeClicked
    // does not run for it.
    if (!userAgreesToDelete(this, records)) {
        const LoadingScope keeping(*this);
        typeRadio(declaration.DeclarationType)->setChecked(true);
        return;
    }

    declaration.DeclarationType = type;
    // Closing a business drops the sources and foreign kinds and adds the business kind. Every
    // other type keeps the sources but loses their income lines, and the non-resident type also
    // drops the foreign kind. For example, kinds Sources | Foreign become Business for closing and
    // Sources for a non-resident.
    std::uint8_t kinds = declaration.IncomeKinds();
    if (type == DeclarationClosingBusiness)
        kinds = (kinds & ~(IncomeKindSources | IncomeKindForeign)) | IncomeKindBusiness;
    else
        deleteIncomeLines(declaration);
    if (type == DeclarationNonResident)
        kinds &= ~IncomeKindForeign;
    declaration.SetIncomeKinds(kinds);
    {
        // The boxes are set under a LoadingScope so that incomeBoxClicked neither asks again nor
        // rewrites the kinds just stored. The application box is not refreshed, since no type
        // change touches its kind.
        const LoadingScope showing(*this);
        chbIncomeInquiry->setChecked(declaration.HasIncomeKind(IncomeKindSources));
        chbIncomeCurrency->setChecked(declaration.HasIncomeKind(IncomeKindForeign));
        chbIncomeBusiness->setChecked(declaration.HasIncomeKind(IncomeKindBusiness));
        applyType(type);
    }
    // applyType has just disabled «Иное физическое лицо», so a closing declaration chosen with it
    // moves to the entrepreneur. That radio's toggle marks the declaration modified.
    if (type == DeclarationClosingBusiness && rbFLProch->isChecked())
        rbPredp->setChecked(true);
    // The type choice locks again after each change.
    Panel1->setEnabled(false);
    declarationModified();
    kindsChanged();
}

void TfrInitialData::applyType(std::uint8_t type)
{
    // The business and application boxes stay enabled for every type. The sources box is enabled
    // only outside closing, and the foreign box only for the ordinary type.
    const bool closing = type == DeclarationClosingBusiness;
    chbIncomeInquiry->setEnabled(!closing);
    lbIncomeComment->setEnabled(!closing);
    chbIncomeCurrency->setEnabled(type == DeclarationOrdinary);
    chbIncomeBusiness->setEnabled(true);
    chbKudaTratit->setEnabled(true);
    rbFermer->setEnabled(true);
    rbArbitr->setEnabled(true);
    // Closing a business is an entrepreneur's declaration. A file's other person stays as stored,
    // shown greyed, until the user chooses the type or the category.
    rbFLProch->setEnabled(!closing);
}

void TfrInitialData::signerChanged()
{
    // With neither radio chosen, as for a file's signer that no choice stands for, the
    // representative fields stay enabled.
    const bool representative = !rbGiveSelf->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{lbFIO, meFIO, lbOsn, meOsn})
        control->setEnabled(representative);
    // The representative's name and document shown greyed beside «Лично» are the file's; the
    // user's own choice of «Лично» empties them.
    if (!representative && !isLoading()) {
        // Only the user's choice of «Лично» empties these fields; while loading, the file's texts
        // stay.
        meFIO->setText(QString());
        meOsn->setText(QString());
    }
    declarationModified();
}

void TfrInitialData::SaveData()
{
    // Writes back the fields that have no handler of their own. The type and the income kinds are
    // already stored as they change.
    mTDeclaration& declaration = *Declaration;
    declaration.TaxOfficeCode = meInspection->text().toStdString();
    declaration.TaxOfficeName = taxOfficeName_.toStdString();
    declaration.Person.Address.OKTMO = meOKATO->text().toStdString();
    // Neither chosen: the file's signer, which no choice stands for, stays as it is.
    if (rbGiveSelf->isChecked() || rbGiveTrustFase->isChecked())
        declaration.Signer = rbGiveSelf->isChecked() ? 0 : 1;
    // Radios sharing a parent are auto-exclusive, so at most one is checked and the list's order
    // does not matter. With none checked, the stored category stays.
    const std::pair<const QRadioButton*, std::uint8_t> categories[] = {
        {rbFermer, 1}, {rbPredp, 0}, {rbNotarius, 2}, {rbAdvokat, 3}, {rbArbitr, 6}, {rbFLProch, 5}};
    for (const auto& [button, category] : categories) {
        if (button->isChecked()) {
            declaration.TaxpayerCategory = category;
            break;
        }
    }
    declaration.RepresentativeDocument = meOsn->text().toStdString();
    declaration.RepresentativeName = meFIO->text().toStdString();
    declaration.CorrectionNumber = meNumVer->value();
}

std::uint16_t TfrInitialData::CheckData()
{
    const mTDeclaration& declaration = *Declaration;
    // Each header failure is reported together with the element FocusError later reaches.
    CheckRun run(this, QStringLiteral("Задание условий"));
    for (const ConditionsFailure& failure : headerFailures(declaration))
        run.report(failure.message, failure.element);
    // The OKTMO is checked only when the run is not already over, and under the declarant's title,
    // since the code belongs to the declarant's address.
    if (residenceOktmoMalformed(declaration) && !run.isOver()) {
        run.dialog().SetTitle(QStringLiteral("Сведения о декларанте"));
        run.report(QStringLiteral("Код ОКТМО должен содержать 8 или 11 символов"), ConditionsOktmo);
    }
    return run.result();
}

void TfrInitialData::FocusError(std::uint16_t code)
{
    // Moves the focus to the control that stands for the failed element.
    focusElement(code, {{ConditionsTaxOffice, meInspection},
                        {ConditionsIncomeKinds, chbIncomeInquiry},
                        {ConditionsRepresentativeName, meFIO},
                        {ConditionsAuthorityDocument, meOsn},
                        {ConditionsCorrectionNumber, meNumVer},
                        {ConditionsOktmo, meOKATO},
                        {ConditionsTaxpayerCategory, rbPredp},
                        {ConditionsSigner, rbGiveSelf}});
    // For a wrong office code the chooser opens at once, wherever the program can offer it.
    if (code == ConditionsTaxOffice && bnInspection->isEnabled())
        bnInspectionClick();
    // The type is chosen once «Сменить тип» frees the choice.
    if (code == ConditionsDeclarationType) {
        Panel1->setEnabled(true);
        rbSimple->setFocus();
    }
}

void TfrInitialData::bnInspectionClick()
{
    ProgramContext* context = programContext();
    if (!context)
        return;
    // The chooser starts at the code typed. No choice, like no context, leaves everything as it
    // was.
    const auto chosen = context->chooseTaxOffice(meInspection->text());
    if (!chosen)
        return;
    // Compared before the text changes, because setText runs inspectionCodeChanged, which replaces
    // taxOfficeName_ with a looked-up name.
    const bool renamed = chosen->name != taxOfficeName_;
    if (chosen->code != meInspection->text()) {
        // The new text tells of the change.
        meInspection->setText(chosen->code);
    } else if (renamed) {
        // Choosing the office already shown names it, as a declaration saved without its name needs.
        declarationModified();
    }
    // Assigned last, so the chooser's name wins over the lookup that setText triggered.
    taxOfficeName_ = chosen->name;
}

void TfrInitialData::inspectionCodeChanged()
{
    // Another office's name never stays beside the new code.
    const ProgramContext* context = programContext();
    // With no context, or with a code the context does not know, the name becomes empty.
    const std::optional<QString> name = context ? context->taxOfficeName(meInspection->text()) : std::nullopt;
    taxOfficeName_ = name.value_or(QString());
}

void TfrInitialData::Button1Click()
{
    // The user sees the warning before the type radios are freed. They lock again after the next
    // type change.
    showHelpPrompt(this, TypeChangeMessage, TypeChangeTopic);
    Panel1->setEnabled(true);
}
