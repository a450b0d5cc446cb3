#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/Declaration.h"

// The program's own random declarations, drawn from a seed, for tests that open them in the
// window. They are made apart from the window's headers, whose names the generators' helpers
// share.
struct DrawnDeclaration {
    std::unique_ptr<mTDeclaration> declaration;
    std::string log; // what the generator drew
};

// The computation's declarations, with now and then a record of a kind that is off.
DrawnDeclaration computationDeclaration(std::uint32_t seed);
// The exchange file's declarations: every text in the form its field takes.
DrawnDeclaration exchangeDeclaration(std::uint32_t seed);
