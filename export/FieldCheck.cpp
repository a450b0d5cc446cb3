/*
 * Decides whether a value fits the facet of its attribute: an empty string means it fits, and
 * otherwise the result is a Russian phrase naming the rule the value breaks. FieldValueFailure
 * switches on the facet's form and hands each form to a helper or to a predicate from the limits
 * header. The helpers share the digit, year and decimal parsers here. Check digits are left to
 * CheckInn and calendar validity to encodeDate. No state is kept between calls.
 */
#include "export/FieldCheck.h"

#include <algorithm>
#include <cstddef>

#include "model/DayDate.h"
#include "model/TaxpayerNumbers.h"

namespace {

using FieldForms::allDigits;

// Counts UTF-8 code points, not bytes, by skipping bytes of the form 10xxxxxx: "Иван" is 8 bytes
// but 4 characters, and the format's length limits count characters.
std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80; // not a continuation byte
    }));
}

std::string number(int n)
{
    return std::to_string(n);
}

// Fixed length is tested first, so a field whose minimum equals its maximum, such as НомерКИК at 8
// and 8, asks for the exact count whether the value is too short or too long. The text() builder's
// default minimum of 1 makes an empty value fail as too short.
std::string textFailure(const FieldFacet& field, std::string_view value)
{
    const std::size_t length = characterCount(value);
    if (field.minLength == field.maxLength && length != static_cast<std::size_t>(field.maxLength))
        return "должно состоять из " + number(field.maxLength) + " символов";
    if (length > static_cast<std::size_t>(field.maxLength))
        return "длиннее допустимого: не более " + number(field.maxLength) + " символов";
    if (length < static_cast<std::size_t>(field.minLength))
        return "короче допустимого: не менее " + number(field.minLength) + " символов";
    return {};
}

// The facet's length decides the kind: 12 digits is taken as a person's ИНН, any other length as
// an organisation's. Cheap tests run first, so CheckInn only sees digits of the right length that
// do not start with 00.
std::string innFailure(const FieldFacet& field, std::string_view value)
{
    const bool person = field.maxLength == 12;
    if (value.size() != static_cast<std::size_t>(field.maxLength) || !allDigits(value))
        return "не является ИНН: ИНН " + std::string(person ? "физического лица" : "организации")
             + " состоит из " + number(field.maxLength) + " цифр";
    if (value.starts_with("00"))
        return "не является ИНН: ИНН не начинается с 00";
    if (CheckInn(value, person ? InnPerson : InnOrganisation) != InnValid)
        return "не является ИНН: не сходятся контрольные цифры, номер введен неверно";
    return {};
}

// 1 to 999999, without leading zeros.
bool isShareNumber(std::string_view text)
{
    // allDigits is false for empty text, so the && stops before front() reads an empty view. "12"
    // passes; "0", "012" and "1234567" are refused.
    return allDigits(text) && text.size() <= 6 && text.front() != '0';
}

// Only the first slash splits the value. In "1/2/3" the denominator is "2/3", which isShareNumber
// then refuses.
bool isShare(std::string_view value)
{
    const std::size_t slash = value.find('/');
    return slash != std::string_view::npos && isShareNumber(value.substr(0, slash))
        && isShareNumber(value.substr(slash + 1));
}

// The years of the format's dates and years.
constexpr int FirstYear = 1900;
constexpr int LastYear = 2099;

// Callers pass only text already checked as digits, two or four characters, so the value stays
// small: "2024" runs 2, 20, 202, 2024.
int digitsValue(std::string_view digits)
{
    int n = 0;
    for (const char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

bool isYear(std::string_view value)
{
    if (value.size() != 4 || !allDigits(value))
        return false;
    const int year = digitsValue(value);
    return year >= FirstYear && year <= LastYear;
}

// The dots must sit at indexes 2 and 5, so "1.1.2000" is refused. Day and month must be digits and
// the year must lie from 1900 to 2099. The date fits only when encodeDate yields a value for the
// three numbers.
bool isDate(std::string_view value)
{
    if (value.size() != 10 || value[2] != '.' || value[5] != '.')
        return false;
    const std::string_view day = value.substr(0, 2), month = value.substr(3, 2), year = value.substr(6);
    return allDigits(day) && allDigits(month) && isYear(year)
        && encodeDate(digitsValue(year), digitsValue(month), digitsValue(day)).has_value();
}

// Counts into `total` the digits of a decimal that count towards its total: without leading
// zeros of the whole part and trailing zeros of the fraction. False when the text is no decimal
// with at most `fractionDigits` digits after the point.
bool decimalDigits(std::string_view value, int fractionDigits, int& total)
{
    if (value.starts_with('-'))
        value.remove_prefix(1);
    const std::size_t point = value.find('.');
    std::string_view whole = value.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : value.substr(point + 1);
    // No whole part (".5"), a point with nothing after it ("5."), any other character, or too many
    // fraction digits means the text is no decimal.
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction))
        || fraction.size() > static_cast<std::size_t>(fractionDigits))
        return false;
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    // For "007.50" with 2 fraction digits, whole becomes "7" and fraction "5", so the total is 2.
    // For "0.05" the lone zero counts nothing and "05" counts 2.
    total = static_cast<int>((whole == "0" ? 0 : whole.size()) + fraction.size());
    return true;
}

std::string amountFailure(const FieldFacet& field, std::string_view value)
{
    int total = 0;
    // Whole facets allow no fraction digits, so "12.0" is refused even though its value is an
    // integer.
    const int fraction = field.form == FieldForm::Whole ? 0 : field.fractionDigits;
    if (decimalDigits(value, fraction, total) && total <= field.totalDigits)
        return {};
    if (field.form == FieldForm::Whole)
        return "не является целым числом не более чем из " + number(field.totalDigits) + " цифр";
    return "не является числом не более чем из " + number(field.totalDigits) + " цифр, из них не более "
         + number(fraction) + " после точки";
}

// The value is compared with each "|"-separated piece as a whole, so under "01|02" the value "1"
// matches nothing. After the last bar the remaining text is the final piece.
std::string codeFailure(const FieldFacet& field, std::string_view value)
{
    std::string_view codes = field.codes;
    while (!codes.empty()) {
        const std::size_t bar = codes.find('|');
        if (codes.substr(0, bar) == value)
            return {};
        codes = bar == std::string_view::npos ? std::string_view() : codes.substr(bar + 1);
    }
    // For the message, the list is rebuilt with ", " between the codes: "34|86" becomes "34, 86".
    std::string listed;
    for (const char c : field.codes) {
        if (c == '|')
            listed += ", ";
        else
            listed += c;
    }
    return "не входит в допустимые значения: " + listed;
}

} // namespace

std::string FieldValueFailure(const FieldFacet& field, std::string_view value)
{
    switch (field.form) {
    case FieldForm::Text:
        return textFailure(field, value);
    case FieldForm::Digits:
        if (value.size() == static_cast<std::size_t>(field.maxLength) && allDigits(value))
            return {};
        return "должно состоять из " + number(field.maxLength) + " цифр";
    case FieldForm::Oktmo:
        if (IsOktmo(value))
            return {};
        return "не является кодом ОКТМО: он состоит из 8 или 11 цифр";
    case FieldForm::Inn:
        return innFailure(field, value);
    case FieldForm::Kpp:
        if (IsKpp(value))
            return {};
        return "не является КПП: девять знаков, из них первые четыре и последние три цифры, первые две не 00";
    case FieldForm::Share:
        if (isShare(value))
            return {};
        return "не является долей: простая дробь, числитель и знаменатель от 1 до 999999";
    case FieldForm::Date:
        if (isDate(value))
            return {};
        return "не является датой с 01.01.1900 по 31.12.2099 в виде ДД.ММ.ГГГГ";
    case FieldForm::Year:
        if (isYear(value))
            return {};
        return "не является годом с " + number(FirstYear) + " по " + number(LastYear);
    case FieldForm::Amount:
    case FieldForm::Whole:
        return amountFailure(field, value);
    case FieldForm::Code:
        return codeFailure(field, value);
    }
    // Reached only for a form value outside the listed enumerators, since each case returns.
    return "не подходит для поля";
}
