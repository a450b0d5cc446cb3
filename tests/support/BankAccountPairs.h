#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Bank accounts with their banks' BIKs, whose control keys were worked out by hand: the three key
// digits of the BIK (its last three; 0 and its fifth and sixth where it ends in 000, the BIK of a
// settlement centre of the central bank) and the twenty of the account, weighted 7, 1, 3 in turn;
// the last digits of the products add up to a multiple of 10.
struct TrueAccountPair {
    const char* name;
    std::string bik;
    std::string account;
};

inline const TrueAccountPair TrueAccountPairs[] = {
    // 746 40602810700000000025: 9+4+8+8+8+2+4+7+1+4+5 = 60.
    {"a client's account at a bank", "049805746", "40602810700000000025"},
    // 512 40702810900000000025: 5+1+6+8+1+2+4+7+7+4+5 = 50.
    {"another client's account", "044514512", "40702810900000000025"},
    // 225 40817810938160000001: 4+2+5+8+4+7+7+4+7+7+1+8+3+2+1 = 70; with the key digit 0 in
    // place of 9 the sum is 63.
    {"a person's account at a bank in Moscow", "044525225", "40817810938160000001"},
    // 025 40101810045250010041: 2+5+8+3+1+4+7+8+5+6+5+7+8+1 = 70.
    {"an account held at a settlement centre", "044525000", "40101810045250010041"},
    // 005 30101810800000000746: 5+1+3+1+4+7+4+1+8+6 = 40.
    {"a bank's correspondent account at its settlement centre", "049805000", "30101810800000000746"},
};

// The places of the BIK the key is taken over.
inline std::vector<std::size_t> bikKeyPlaces(const std::string& bik)
{
    if (bik.ends_with("000"))
        return {4, 5};
    return {6, 7, 8};
}
