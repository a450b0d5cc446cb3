#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Bank accounts with their banks' BIKs, whose control keys were worked out by hand from the
// central bank's method: three key digits and the twenty of the account, weighted 7, 1, 3 in
// turn; the last digits of the products add up to a multiple of 10. The key digits are the
// bank's own number, the BIK's last three; an account held at the central bank itself, whose
// divisions' BIKs end in 000, 001 or 002, is keyed by 0 and the number of its settlement centre,
// the BIK's fifth and sixth digits.
struct TrueAccountPair {
    const char* name;
    std::string bik;
    std::string account;
    std::vector<std::size_t> bikKeyPlaces; // the places of the BIK the key is taken over
};

inline const std::vector<std::size_t> BankNumber{6, 7, 8};
inline const std::vector<std::size_t> CentreNumber{4, 5};

inline const TrueAccountPair TrueAccountPairs[] = {
    // 746 40602810700000000025: 9+4+8+8+8+2+4+7+1+4+5 = 60.
    {"a client's account at a bank", "049805746", "40602810700000000025", BankNumber},
    // 512 40702810900000000025: 5+1+6+8+1+2+4+7+7+4+5 = 50.
    {"another client's account", "044514512", "40702810900000000025", BankNumber},
    // 225 40817810938160000001: 4+2+5+8+4+7+7+4+7+7+1+8+3+2+1 = 70; with the key digit 0 in
    // place of 9 the sum is 63.
    {"a person's account at a bank in Moscow", "044525225", "40817810938160000001", BankNumber},
    // 003 40817810800000000123: 9+8+4+7+7+4+7+4+3+4+3 = 60; a BIK ending in 003 is a bank's.
    {"an account at a bank whose number is 003", "044525003", "40817810800000000123", BankNumber},
    // 025 40101810045250010041: 2+5+8+3+1+4+7+8+5+6+5+7+8+1 = 70.
    {"an account held at a settlement centre", "044525000", "40101810045250010041", CentreNumber},
    // 005 30101810800000000746: 5+1+3+1+4+7+4+1+8+6 = 40.
    {"a bank's correspondent account at its settlement centre", "049805000", "30101810800000000746", CentreNumber},
    // 004 40101810900000010001: 2+8+3+1+4+7+7+7+1 = 40.
    {"an account at a division of the central bank ending in 001", "045004001", "40101810900000010001",
     CentreNumber},
    // 001 40817810000000000123: 3+8+4+7+7+4+7+3+4+3 = 50.
    {"an account at a division of the central bank ending in 002", "044501002", "40817810000000000123",
     CentreNumber},
};

// Accounts keyed by the other number than their BIK's: each agrees with a key that is not the
// one the method takes.
struct SpoiltAccountPair {
    const char* name;
    std::string bik;
    std::string account;
};

inline const SpoiltAccountPair SpoiltAccountPairs[] = {
    // Keyed 000: 1+3+1+4+7+9+1+8+6 = 40; by the centre, 005: 45.
    {"a settlement centre's account keyed by 000", "049805000", "30101810300000000746"},
    // Keyed 001: 3+8+3+1+4+7+6+7+1 = 40; by the centre, 004: 39.
    {"a central bank division's account keyed by 001", "045004001", "40101810200000010001"},
    // Keyed 002: 6+8+4+7+7+4+7+7+3+4+3 = 60; by the centre, 001: 57.
    {"a central bank division's account keyed by 002", "044501002", "40817810900000000123"},
    // Keyed 025, as if at a settlement centre: 2+5+8+4+7+7+4+7+6+3+4+3 = 60; by the bank's own
    // number, 003: 62.
    {"a bank's account keyed as if at a settlement centre", "044525003", "40817810200000000123"},
};
