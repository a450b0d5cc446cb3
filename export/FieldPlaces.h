/*
 * Maps each attribute of the exchange file, named by its element and attribute, to the page and
 * field caption where the user enters it, so that export refusals and the whole-declaration check
 * can send the user to a screen rather than a file path. `All` is a constexpr table that
 * `FindFieldPlace` scans from the top, returning the first entry whose element and attribute both
 * match. `FieldPageCaption` turns an entry's page into its section caption. Entries with an item
 * element let a caller number the list item by counting that element among its siblings.
 */
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// Where the user enters what an attribute of the exchange file holds: the page and the field as
// the program names them. The export's refusals and the whole-declaration check speak of these;
// the path in the file is left to the support staff.

enum class FieldPage : std::uint8_t {
    // One byte is enough for the pages; `FieldPageCaption` gives several of them the same caption,
    // so only the field caption tells them apart in a message.
    Conditions,          // «Задание условий»
    Declarant,           // «Сведения о декларанте»
    // The lines of a source and the dialog of a source are kept as separate pages, though both
    // show the caption of one section.
    RussianIncome,       // «Доходы, полученные в РФ», the lines of a source
    RussianSource,       // the same page, the dialog of a source
    ForeignIncome,       // «Доходы за пределами РФ»
    Business,            // «Предприниматели»
    PropertyDeduction,   // «Вычеты», the property deductions
    SocialDeduction,     // «Вычеты», the social deductions
    InvestmentDeduction, // «Вычеты», the investment deductions
    Applications,        // «Зачет/возврат налога»
};

// An attribute name alone does not find a place: ИННЮЛ, for one, stands under ИстЮЛ, СведИст and
// РасчСумИнвВыч, each on a different page, so a place is matched by element and attribute
// together.
struct FieldPlace {
    // Compared with `==` on `string_view`, so byte for byte: the element name must be spelled in
    // the same encoding as the table's literals.
    std::string_view element;
    std::string_view attribute;
    // Chooses the section the user is sent to and, through `FieldPageCaption`, the caption named
    // in the message.
    FieldPage page;
    // Several entries share one caption; for example, the three ФИО attributes of the
    // representative all point to the same field.
    std::string_view field; // the caption of the field, as the page shows it
    // The element that stands once for each item of the page's list ("" when the page has no
    // list): its place among its like is the item's 1-based number.
    std::string_view itemElement = {};
};

// The page's caption as its section button shows it.
constexpr std::string_view FieldPageCaption(FieldPage page)
{
    // Every enumerator has a case here, so the empty view returned after the switch is reached
    // only for a value outside the enum.
    switch (page) {
    case FieldPage::Conditions: return "Задание условий";
    case FieldPage::Declarant: return "Сведения о декларанте";
    // The two income pages fall through to one caption, as do the three deduction pages below.
    case FieldPage::RussianIncome:
    case FieldPage::RussianSource: return "Доходы, полученные в РФ";
    case FieldPage::ForeignIncome: return "Доходы за пределами РФ";
    case FieldPage::Business: return "Предприниматели";
    case FieldPage::PropertyDeduction:
    case FieldPage::SocialDeduction:
    case FieldPage::InvestmentDeduction: return "Вычеты";
    case FieldPage::Applications: return "Зачет/возврат налога";
    }
    // Only for a byte that names no page; callers then get an empty caption rather than a crash.
    return {};
}

namespace FieldPlaces {

using enum FieldPage;

// Order matters only if an element and attribute pair repeats, since the search stops at the first
// match and a later duplicate would never be found. The item element may differ from the entry's
// element. СведОбъект entries are numbered by the enclosing СвОбъектРасх, and СведДогНПО and
// СведИст by РасчПСВВыч. СвНОПрПост is numbered by ЗаявЗач, and СвСчБанк by ЗаявВозвр. The item a
// value belongs to is therefore the outer list entry, not the nested element. Entries on the
// conditions, declarant and Russian-income pages carry no item element.
inline constexpr FieldPlace All[] = {
    {"Документ", "КодНО", Conditions, "Номер инспекции"},
    {"СвПред", "НаимДок", Conditions, "Документ, подтверждающий полномочия представителя"},
    {"ФИО", "Фамилия", Conditions, "ФИО подписанта-представителя"},
    {"ФИО", "Имя", Conditions, "ФИО подписанта-представителя"},
    {"ФИО", "Отчество", Conditions, "ФИО подписанта-представителя"},

    {"НПФЛ3", "Тлф", Declarant, "Телефон"},
    {"ФИОФЛ", "Фамилия", Declarant, "Фамилия"},
    {"ФИОФЛ", "Имя", Declarant, "Имя"},
    {"ФИОФЛ", "Отчество", Declarant, "Отчество"},
    {"СведФЛ1", "ИННФЛ", Declarant, "ИНН"},
    {"СведФЛ1", "ДатаРожд", Declarant, "Дата рождения"},
    {"СведФЛ2", "ДатаРожд", Declarant, "Дата рождения"},
    {"СведФЛ1", "ОКСМ", Declarant, "Код страны"},
    {"СведФЛ2", "ОКСМ", Declarant, "Код страны"},
    {"УдЛичн", "КодВидДок", Declarant, "Вид документа"},
    {"УдЛичн", "СерНомДок", Declarant, "Серия и номер"},

    {"ДоходИстРФ", "ОКТМО", RussianSource, "ОКТМО источника выплаты"},
    {"ИстЮЛ", "Наим", RussianSource, "Наименование источника выплаты"},
    {"ИстЮЛ", "ИННЮЛ", RussianSource, "ИНН источника выплаты"},
    {"ИстЮЛ", "КПП", RussianSource, "КПП источника выплаты"},
    {"ИстФЛИн", "ФИОИн", RussianSource, "Наименование источника выплаты"},
    {"ИстФЛИн", "ИННФЛ", RussianSource, "ИНН источника выплаты"},
    {"ДохПродОНИ", "НомКадОтчуждОНИ", RussianIncome, "Кадастровый номер"},

    {"РасчДохНалИно", "ОКСМИст", ForeignIncome, "Код страны источника выплаты", "РасчДохНалИно"},
    {"РасчДохНалИно", "ОКСМЗач", ForeignIncome, "Код страны зачисления выплаты", "РасчДохНалИно"},
    {"РасчДохНалИно", "НаимИстДох", ForeignIncome, "Наименование источника выплаты", "РасчДохНалИно"},
    {"РасчДохНалИно", "ВидДоход", ForeignIncome, "Код дохода", "РасчДохНалИно"},
    {"РасчДохНалИно", "ДоходИноВал", ForeignIncome, "Полученный доход в иностранной валюте", "РасчДохНалИно"},
    {"РасчДохНалИно", "ДоходИноРуб", ForeignIncome, "Полученный доход в рублях по курсу ЦБ", "РасчДохНалИно"},
    {"РасчДохНалИно", "НалУплИноВал", ForeignIncome, "Налог, уплаченный в иностранном государстве, в иностранной "
                                                     "валюте", "РасчДохНалИно"},
    {"РасчДохНалИно", "НалУплИноРуб", ForeignIncome, "Налог, уплаченный в иностранном государстве, в рублях по курсу "
                                                     "ЦБ", "РасчДохНалИно"},
    {"РасчДохНалИно", "НалИсчКИК", ForeignIncome, "Налоги с доходов КИК, удержанные в РФ", "РасчДохНалИно"},
    {"РасчДохНалИно", "КодВалют", ForeignIncome, "Код и наименование валюты", "РасчДохНалИно"},
    {"РасчДохНалИно", "НомерКИК", ForeignIncome, "Номер КИК", "РасчДохНалИно"},
    {"РасчДохНалИно", "ДатаДох", ForeignIncome, "Дата получения дохода", "РасчДохНалИно"},
    {"РасчДохНалИно", "КурсВалютДох", ForeignIncome, "Курс валюты на дату дохода", "РасчДохНалИно"},
    {"РасчДохНалИно", "ДатаУплНал", ForeignIncome, "Дата уплаты налога", "РасчДохНалИно"},
    {"РасчДохНалИно", "КурсВалютНал", ForeignIncome, "Курс валюты на дату уплаты налога", "РасчДохНалИно"},

    {"РасчВидДеят", "ВидДеят", Business, "Вид деятельности", "РасчВидДеят"},
    {"СведКФХ", "ГодРегКФХ", Business, "Дата регистрации крестьянского (фермерского) хозяйства"},

    {"РасчИмущВыч", "ВычНовЗачПред", PropertyDeduction, "Вычет за предыдущие годы (покупка)"},
    {"РасчИмущВыч", "ВычПроцЗачПред", PropertyDeduction, "Вычет за предыдущие годы (проценты)"},
    {"РасчИмущВыч", "ВычНАУпр", PropertyDeduction, "Вычет, предоставленный в упрощенном порядке (покупка)"},
    {"РасчИмущВыч", "ПроцНАУпр", PropertyDeduction, "Вычет, предоставленный в упрощенном порядке (проценты)"},
    {"СвОбъектРасх", "КодНаимОб", PropertyDeduction, "Наименование объекта", "СвОбъектРасх"},
    {"СвОбъектРасх", "ПризнакНП", PropertyDeduction, "Признак налогоплательщика", "СвОбъектРасх"},
    {"СвОбъектРасх", "ДатаАкт", PropertyDeduction, "Дата акта о передаче", "СвОбъектРасх"},
    {"СвОбъектРасх", "ДатаРегЖил", PropertyDeduction, "Дата регистрации права собственности на объект",
     "СвОбъектРасх"},
    {"СвОбъектРасх", "ДатаРегЗем", PropertyDeduction, "Дата регистрации права собственности на земельный участок",
     "СвОбъектРасх"},
    {"СвОбъектРасх", "ДолСобств", PropertyDeduction, "Доля в праве собственности", "СвОбъектРасх"},
    {"СведОбъект", "СпособПриобр", PropertyDeduction, "Способ приобретения дома", "СвОбъектРасх"},
    {"СведОбъект", "КодНомерОб", PropertyDeduction, "Код номера объекта", "СвОбъектРасх"},
    {"СведОбъект", "НомерОб", PropertyDeduction, "Номер объекта", "СвОбъектРасх"},
    {"СведОбъект", "СведМНОб", PropertyDeduction, "Адрес объекта", "СвОбъектРасх"},

    {"СведДогНПО", "ВидДоговор", SocialDeduction, "Вид договора", "РасчПСВВыч"},
    {"СведДогНПО", "ДатаДогНПО", SocialDeduction, "Дата договора", "РасчПСВВыч"},
    {"СведДогНПО", "НомДогНПО", SocialDeduction, "Номер договора", "РасчПСВВыч"},
    {"СведИст", "Наим", SocialDeduction, "Наименование организации или фонда", "РасчПСВВыч"},
    {"СведИст", "ИННЮЛ", SocialDeduction, "ИНН", "РасчПСВВыч"},
    {"СведИст", "КПП", SocialDeduction, "КПП", "РасчПСВВыч"},

    {"РасчСумИнвВыч", "ИННЮЛ", InvestmentDeduction, "ИНН", "РасчСумИнвВыч"},
    {"РасчСумИнвВыч", "КПП", InvestmentDeduction, "КПП", "РасчСумИнвВыч"},
    {"РасчСумИнвВыч", "НаимУч", InvestmentDeduction, "Наименование участника рынка ценных бумаг", "РасчСумИнвВыч"},
    {"РасчСумИнвВыч", "ДатаДог", InvestmentDeduction, "Дата договора", "РасчСумИнвВыч"},
    {"РасчСумИнвВыч", "НомДог", InvestmentDeduction, "Номер договора", "РасчСумИнвВыч"},
    {"РасчСумИнвВыч", "ДатаОткр", InvestmentDeduction, "Дата открытия ИИС", "РасчСумИнвВыч"},
    {"РасчСумИнвВыч", "ПрВыч", InvestmentDeduction, "Признак предоставления вычета в упрощенном порядке",
     "РасчСумИнвВыч"},

    {"ЗаявЗач", "КБК", Applications, "КБК", "ЗаявЗач"},
    {"ЗаявЗач", "ОКТМО", Applications, "ОКТМО", "ЗаявЗач"},
    {"СвНОПрПост", "ПрЗач", Applications, "В счет чего перечисляется сумма", "ЗаявЗач"},
    {"СвНОПрПост", "КБК", Applications, "КБК", "ЗаявЗач"},
    {"СвНОПрПост", "ОКТМО", Applications, "ОКТМО", "ЗаявЗач"},
    {"СвНОПрПост", "КодНОПрПост", Applications, "Код налогового органа", "ЗаявЗач"},
    {"ЗаявВозвр", "КБК", Applications, "КБК", "ЗаявВозвр"},
    {"ЗаявВозвр", "ОКТМО", Applications, "ОКТМО", "ЗаявВозвр"},
    {"СвСчБанк", "НаимБанк", Applications, "Наименование банка", "ЗаявВозвр"},
    {"СвСчБанк", "БИК", Applications, "БИК", "ЗаявВозвр"},
    {"СвСчБанк", "ВидСч", Applications, "Вид счета", "ЗаявВозвр"},
    {"СвСчБанк", "НомСч", Applications, "Номер счета", "ЗаявВозвр"},
};

} // namespace FieldPlaces

// Where the user enters the attribute, or null for one the program works out itself.
constexpr const FieldPlace* FindFieldPlace(std::string_view element, std::string_view attribute)
{
    // A linear scan over the whole table; being constexpr, it can also run at compile time on
    // literal names.
    for (const FieldPlace& place : FieldPlaces::All)
        if (place.element == element && place.attribute == attribute)
            return &place;
    // Also returned for an empty element or attribute, since no entry has an empty name.
    return nullptr;
}
