/*
 * Turns the faults DeductionFieldFaults finds for a page into failures with Qt strings, and maps a
 * row element back onto a list row.
 */
#include "pages/deductions/DeductionFieldFailures.h"

#include <QTreeWidget>

#include "controls/ItemList.h"

std::vector<DeductionFailure> deductionFieldFailures(const mTDeclaration& declaration, DeductionPage page)
{
    std::vector<DeductionFailure> failures;
    for (const DeductionFieldFault& fault : DeductionFieldFaults(declaration, page))
        failures.push_back({fault.element, QString::fromStdString(fault.message)});
    return failures;
}

bool focusFailedRow(std::uint16_t code, std::uint16_t firstRow, QTreeWidget* list)
{
    if (code < firstRow)
        return false;
    // With firstRow 100, code 102 selects row 2.
    selectRow(list, code - firstRow);
    list->setFocus();
    return true;
}
