#pragma once

#include <memory>

#include <QLayout>

#include "model/Sourse.h"
#include "pages/income/RateLines.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/SavedDeclaration.h"

// A payment source's rate frame in a window of its own, as the sources page shows it.

inline mbTSourse& addSource(mTDeclaration& declaration)
{
    mbTSourse& source = *declaration.GetSource(declaration.AddSource());
    source.Name = "ООО \"Ромашка\"";
    source.Inn = "7707083893";
    source.Kpp = "773601001";
    source.Oktmo = "45382000";
    return source;
}

// Builds the frame of the first source as the sources page does, while pages are loading.
inline TfrRateLines* showRateLines(PageWindow& window, RateLines lines)
{
    TfrRateLines* frame = nullptr;
    {
        const PageLoadingScope loading;
        frame = new TfrRateLines(lines, &window.window, window.declaration, 0);
    }
    window.window.layout()->addWidget(frame);
    window.window.show();
    return frame;
}

// A dividend line: among a source's lines it asks for the company's profit tax.
inline std::unique_ptr<mTIncome> dividend()
{
    auto line = std::make_unique<mTIncome>();
    line->IncomeCode = 1010;
    line->Amount = roubles(20'000);
    line->Month = 4;
    return line;
}
