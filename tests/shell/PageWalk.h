#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/FlashButton.h"
#include "controls/ItemList.h"
#include "pages/deductions/FrameDeductData.h"
#include "pages/income/Sourse.h"
#include "shell/FormMain.h"
#include "tests/support/PageTestSupport.h"

// The walk of a user who only looks: every section of the window in turn, on each page every
// payer's lines of every rate, every deduction tab and every row of every list, then back to the
// first section, which runs the last page's check too. After each move `step` is told what the
// user just did, in words a failure can quote.
class PageWalk {
public:
    using Step = std::function<void(const std::string& done)>;

    explicit PageWalk(Step step = {}) : step_(std::move(step)) {}

    void walk(TFormMain& window)
    {
        told("the window opened on «" + caption(window.currentButton()) + "»");
        for (TFlashButton* section : {window.fbInitialData, window.fbPrsonInfo, window.fbRussianIncome,
                                      window.fbForeignIncome, window.fbBusinessIncome, window.fbDeduction,
                                      window.fbKudaTratit}) {
            if (!section->isEnabled())
                continue;
            const std::string left = caption(window.currentButton());
            userClick(section);
            EXPECT_EQ(window.currentButton(), section) << section->objectName().toStdString();
            told("«" + left + "» left for «" + caption(section) + "»");
            visit(window.currentPage(), caption(section));
        }
        const std::string left = caption(window.currentButton());
        userClick(window.fbInitialData);
        told("«" + left + "» left for «" + caption(window.fbInitialData) + "»");
    }

private:
    static std::string caption(const TFlashButton* button)
    {
        return button ? button->caption().simplified().toStdString() : std::string("?");
    }

    void told(const std::string& done)
    {
        if (step_)
            step_(done);
    }

    // Every row of every list of the page, one after another, as the user opens them. A row
    // opened may put another frame, with lists of its own, in place of one.
    void openEveryRow(TThinkingFrame* page, const std::string& where)
    {
        std::vector<QPointer<QTreeWidget>> lists;
        for (QTreeWidget* list : page->findChildren<QTreeWidget*>())
            lists.emplace_back(list);
        for (const QPointer<QTreeWidget>& list : lists) {
            for (int row = 0; list && row < list->topLevelItemCount(); ++row) {
                selectRow(list, row);
                told(where + ": row " + std::to_string(row + 1) + " of list " + list->objectName().toStdString()
                     + " opened");
            }
        }
    }

    // The page's inner pages: each payer's lines of every rate, each deduction tab.
    void visit(TThinkingFrame* page, const std::string& where)
    {
        if (auto* sources = qobject_cast<TfrSourse*>(page)) {
            for (int row = 0; row < sources->lvSourseIncomeInfo->topLevelItemCount(); ++row) {
                selectRow(sources->lvSourseIncomeInfo, row);
                const std::string payer = where + ", payer " + std::to_string(row + 1);
                told(payer + " opened");
                for (TFlashButton* rate : {sources->fb13, sources->fb15, sources->fbOther}) {
                    if (rate->isEnabled()) {
                        userClick(rate);
                        told(payer + ": «" + caption(rate) + "» shown");
                        openEveryRow(sources->rateFrame(), payer + ", «" + caption(rate) + "»");
                    }
                }
            }
            openEveryRow(sources, where);
            return;
        }
        if (auto* deductions = qobject_cast<TfrFrameDeductData*>(page)) {
            for (TFlashButton* tab : {deductions->fbStandartDeduct, deductions->fbPensDeduct,
                                      deductions->fbConstructionDeduct, deductions->fbCB}) {
                if (!tab->isEnabled())
                    continue;
                const std::string left = caption(deductions->currentButton());
                userClick(tab);
                EXPECT_EQ(deductions->currentButton(), tab) << tab->objectName().toStdString();
                const std::string shown = where + ", tab «" + caption(tab) + "»";
                told(where + ", tab «" + left + "» left for «" + caption(tab) + "»");
                openEveryRow(deductions->currentPage(), shown);
            }
            return;
        }
        openEveryRow(page, where);
    }

    Step step_;
};
