#pragma once

#include <string_view>

// Whether a bank account number agrees with its bank's BIK by the control key: the ninth digit
// of every account held in a Russian bank or at a settlement centre of the central bank, which the
// central bank's method computes from the account and the BIK, so that a mistyped digit of either
// breaks it. Takes the nine digits of the BIK and the twenty of the account; anything else does
// not agree. Only BIKs beginning 04 name such a bank or centre: the treasury's offices have BIKs
// of their own numbering, and their accounts carry no key.
bool accountAgreesWithBik(std::string_view bik, std::string_view account);
