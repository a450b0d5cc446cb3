/*
 * Serializes a declaration to an in-memory byte string and checks a loaded declaration against the
 * one it was saved from, field by field. The comparison first adjusts the expected values to match
 * what loading resets, so only real differences are reported.
 */
#include "DeclarationComparison.h"

#include <map>

#include <gtest/gtest.h>

#include "model/DocumentStorage.h"
#include "tests/support/DeclarationFields.h"

std::string declarationBytes(const mTDeclaration& declaration)
{
    std::string bytes;
    mTDocumentStorage storage = mTDocumentStorage::forWriting(bytes);
    declaration.WriteToStorage(storage);
    return bytes;
}

void expectLoadedAsSaved(const mTDeclaration& saved, const mTDeclaration& loaded)
{
    std::map<std::string, std::string> expected = declarationFieldValues(saved);
    // Loading drops BusinessSumA unless business income is set. The expected map takes the zero
    // text here, so a nonzero sum on a declaration without that kind is not reported as a change.
    if (!saved.HasIncomeKind(IncomeKindBusiness))
        expected["Declaration.BusinessSumA"] = declarationFieldText("BusinessSumA", Currency());
    for (const std::string& change : declarationFieldChanges(expected, declarationFieldValues(loaded)))
        ADD_FAILURE() << "loaded otherwise than saved, " << change;
    EXPECT_EQ(loaded.SectionOneSum, Currency());
}
