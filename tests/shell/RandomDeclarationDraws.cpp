/*
 * Each function draws one declaration from a seed with its generator and pairs it, owned by a
 * unique_ptr, with the generator's log of what it drew.
 */
#include "tests/shell/RandomDeclarationDraws.h"

#include "tests/computation/RandomDeclarations.h"
#include "tests/export/RandomExchangeDeclarations.h"

DrawnDeclaration computationDeclaration(std::uint32_t seed)
{
    auto declaration = std::make_unique<mTDeclaration>();
    DeclarationGenerator generator(seed);
    generator.fill(*declaration);
    // Runs after fill, so the records of kinds that are off are added to the declaration already
    // drawn.
    generator.addRecordsOfKindsThatAreOff(*declaration);
    return {std::move(declaration), generator.log()};
}

DrawnDeclaration exchangeDeclaration(std::uint32_t seed)
{
    ExchangeDeclarationGenerator generator(seed);
    auto declaration = generator.declaration();
    return {std::move(declaration), generator.log()};
}
