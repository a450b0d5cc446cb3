#include "model/BankAccountKey.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace {

constexpr std::size_t BikLength = 9;
constexpr std::size_t AccountLength = 20;

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The three digits the key is computed over ahead of the account: the bank's own number (the
// BIK's last three digits), or, where the BIK ends in 000, 001 or 002 and so names a division of
// the central bank, which holds the account itself, 0 and the number of its settlement centre
// (the fifth and sixth digits).
std::string keyPrefix(std::string_view bik)
{
    const std::string_view bankNumber = bik.substr(6);
    if (bankNumber == "000" || bankNumber == "001" || bankNumber == "002")
        return "0" + std::string(bik.substr(4, 2));
    return std::string(bankNumber);
}

} // namespace

bool accountAgreesWithBik(std::string_view bik, std::string_view account)
{
    if (bik.size() != BikLength || account.size() != AccountLength || !allDigits(bik) || !allDigits(account))
        return false;
    if (!bik.starts_with("04"))
        return true;
    // Each digit times its weight, 7, 1 and 3 in turn; the last digits of the products add up
    // to a multiple of 10.
    constexpr std::array<int, 3> weights{7, 1, 3};
    const std::string digits = keyPrefix(bik) + std::string(account);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * weights[i % weights.size()] % 10;
    return sum % 10 == 0;
}
