// The benchmarks' large declaration is one a taxpayer could file: it passes the whole check without
// a dialog, and its exchange file is one the format's schema accepts. A benchmark that measures a
// refusal measures nothing.
#include <gtest/gtest.h>

#include "bench/LargeDeclaration.h"
#include "export/ExchangeFile.h"
#include "model/DayDate.h"
#include "shell/DeclarationCheck.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/support/ExchangeSchema.h"

namespace {

TEST(LargeDeclaration, PassesTheWholeCheckAndTheExport)
{
    const auto declaration = makeLargeDeclaration();
    {
        ScriptedCheckAnswers script;
        EXPECT_EQ(checkWholeDeclaration(nullptr, *declaration).Element, 0);
        for (const auto& shown : script.shown)
            ADD_FAILURE() << shown.caption.toStdString() << ": " << shown.message.toStdString();
    }
    const ExportResult result = ExportDeclarationXml(
        {}, *declaration, ExportMode::Text, {*encodeDate(2022, 3, 15), "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9"});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(exchangeSchemaErrorsOfText(result.text), "");
}

} // namespace
