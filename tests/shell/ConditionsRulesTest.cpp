#include "pages/income/ConditionsRules.h"

#include <cstdint>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "pages/income/InitialData.h"
#include "tests/shell/PageAndWholeCheck.h"

namespace {

// The header's rules, judged alike by the conditions page and by the whole check. A file from
// elsewhere may hold any 32-bit correction number; the exchange file takes three digits.
TEST(ConditionsRules, ThePageAndTheWholeCheckFindTheSame)
{
    const auto correction = [](std::int32_t number) { return [=](mTDeclaration& d) { d.CorrectionNumber = number; }; };
    const struct {
        const char* name;
        std::function<void(mTDeclaration&)> spoil;
        const char* message; // nullptr: both pass
        std::uint16_t element;
    } cases[] = {
        {"the first declaration", correction(0), nullptr, 0},
        {"the last correction", correction(999), nullptr, 0},
        {"a correction beyond three digits", correction(1000),
         "Номер корректировки 1000 вне допустимых пределов. Введите номер от 0 до 999", ConditionsCorrectionNumber},
        {"a negative correction", correction(-1),
         "Номер корректировки -1 вне допустимых пределов. Введите номер от 0 до 999", ConditionsCorrectionNumber},
        {"the smallest number a file holds", correction(std::numeric_limits<std::int32_t>::min()),
         "Номер корректировки -2147483648 вне допустимых пределов. Введите номер от 0 до 999",
         ConditionsCorrectionNumber},
        // The office comes first, as on the page.
        {"no tax office and a correction beyond three digits",
         [](mTDeclaration& d) {
             d.TaxOfficeCode.clear();
             d.CorrectionNumber = 1000;
         },
         "Не введен номер инспекции", ConditionsTaxOffice},
        {"a correction beyond three digits before the representative's name",
         [](mTDeclaration& d) {
             d.CorrectionNumber = 1000;
             d.Signer = 1;
             d.RepresentativeDocument = "Доверенность";
         },
         "Номер корректировки 1000 вне допустимых пределов. Введите номер от 0 до 999", ConditionsCorrectionNumber},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        expectBothChecksFind<TfrInitialData>(test.spoil, CheckConditions, test.message, test.element);
    }
}

} // namespace
