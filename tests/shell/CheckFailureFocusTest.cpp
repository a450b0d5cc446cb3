/*
 * Checks that focusCheckFailure takes a failed check result, a section with an element, to the
 * right call on the page. Income sections go through the RateFramesPage side of a page to
 * ShowRateFrame with a frame number. Deduction sections go through the DeductPagesHost side to
 * ShowDeductPage. The remaining sections go to FocusError. Each recording page keeps only its
 * latest request as text. The second test shows that a page lacking those sides gets no call at
 * all for income or deduction sections.
 */
#include "shell/CheckFailureFocus.h"

#include <string>

#include <gtest/gtest.h>

#include "controls/SectionFocus.h"
#include "controls/ThinkingFrame.h"

namespace {

// Records what the check asked of it, as "FocusError 3", "ShowRateFrame 73 2" and the like.
class RecordingPage : public TThinkingFrame {
public:
    // The frame gets no parent and the declaration slot that every page in a test shares.
    explicit RecordingPage(DeclarationSlot& declaration) : TThinkingFrame(nullptr, declaration) {}

    // SaveData does nothing and CheckData answers 0, so only the focusing calls leave a trace in
    // `asked`.
    void SaveData() override {}
    std::uint16_t CheckData() override { return 0; }
    // Each call overwrites `asked` rather than appending, so after one call to focusCheckFailure
    // it holds exactly one request.
    void FocusError(std::uint16_t code) override { asked = "FocusError " + std::to_string(code); }

    std::string asked;
};

// The RateFramesPage base is what lets the income sections reach ShowRateFrame; the same sections
// sent to a plain RecordingPage ask nothing.
class IncomePage : public RecordingPage, public RateFramesPage {
public:
    using RecordingPage::RecordingPage;
    void ShowRateFrame(int frame, std::uint16_t element) override
    {
        asked = "ShowRateFrame " + std::to_string(frame) + ' ' + std::to_string(element);
    }
};

// The DeductPagesHost base plays the same part for the deduction sections.
class DeductionsPage : public RecordingPage, public DeductPagesHost {
public:
    using RecordingPage::RecordingPage;
    void ShowDeductPage(int page, std::uint16_t element) override
    {
        asked = "ShowDeductPage " + std::to_string(page) + ' ' + std::to_string(element);
    }
};

TEST(CheckFailureFocus, EachSectionReachesItsElementThroughItsPage)
{
    // One declaration serves all three pages, since each page constructor takes the slot by
    // reference.
    DeclarationSlot declaration = std::make_unique<mTDeclaration>();
    RecordingPage plain(declaration);
    IncomePage income(declaration);
    DeductionsPage deductions(declaration);
    const struct {
        std::uint16_t section;
        RecordingPage* page;
        const char* asked;
    } cases[] = {
        {CheckConditions, &plain, "FocusError 2"},
        {CheckDeclarant, &plain, "FocusError 2"},
        {CheckIncome13, &income, "ShowRateFrame 0 2"},
        {CheckIncome15, &income, "ShowRateFrame 1 2"},
        {CheckIncomeOther, &income, "ShowRateFrame 2 2"},
        {CheckSourceOktmo, &income, "ShowRateFrame 73 2"},
        {CheckGrantedDeduction, &income, "FocusError 2"},
        {CheckForeign, &plain, "FocusError 2"},
        {CheckBusiness, &plain, "FocusError 2"},
        {CheckStandard, &deductions, "ShowDeductPage 0 2"},
        {CheckSocial, &deductions, "ShowDeductPage 1 2"},
        {CheckSimplifiedProperty, &deductions, "ShowDeductPage 2 2"},
        {CheckInvestment, &deductions, "ShowDeductPage 5 2"},
        {CheckApplications, &plain, "FocusError 2"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.section);
        // Cleared first so that a case which asks nothing compares as "" instead of matching what
        // the previous case left behind.
        test.page->asked.clear();
        // Element 2 goes in for every case, so the trailing 2 in each expected string shows the
        // element reaching the page unchanged.
        focusCheckFailure(*test.page, TCheckAllResult{test.section, 2});
        EXPECT_EQ(test.page->asked, test.asked);
    }
}

// Until the income and deduction pages exist, their sections show a page without inner frames.
TEST(CheckFailureFocus, APageWithoutInnerFramesIsLeftAsItIs)
{
    DeclarationSlot declaration = std::make_unique<mTDeclaration>();
    RecordingPage plain(declaration);
    // `asked` is never cleared in this loop; it stays "" only if no section calls anything on the
    // plain page.
    for (const std::uint16_t section : {CheckIncome13, CheckSourceOktmo, CheckSocial, CheckInvestment}) {
        focusCheckFailure(plain, TCheckAllResult{section, 1});
        EXPECT_EQ(plain.asked, "") << section;
    }
}

} // namespace
