#pragma once
// The values a pre-printed form prints for one master record: each row's template with the
// record's bracketed field names replaced, and the amount rows 1 and 2 (figures and words).
#include <QString>

#include "printing/preprinted_form.h"

namespace printing {

// The template with the document-free variables ([DATA OGGI] ...) and the archive's bracketed
// field names (any case) replaced by the element's values; brackets naming no field stay.
QString SubstituteElementFields(storage::PArchivio archive, storage::PuntElem element, const QString& text);

// True when row 1's template names a field: the amount then comes from the record.
bool AmountFromField(const PreprintedFormModel& model);

// Fills PrintValues (and the rows' captions) from the templates for the element: from row 1
// when the amount comes from a field, else from row 3.
void FillPrintValues(storage::PArchivio archive, storage::PuntElem element);

// Rows 1 and 2 for an amount text: figures without blanks (no comma with NoDecimalComma) and
// words; both empty for an empty or zero amount. `figures` is what the amount box shows again.
struct AmountRows {
  QString figures, row1, row2;
};
AmountRows ComputeAmountRows(const PreprintedFormModel& model, const QString& amountText);

// Recomputes rows 1 and 2 of PrintValues from the amount box; with reset the box first takes
// row 1's value when the amount comes from a field, else it is emptied.
void UpdateAmountRows(bool reset);

}  // namespace printing
