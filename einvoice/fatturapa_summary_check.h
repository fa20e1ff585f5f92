#pragma once
// The exchange system's arithmetic of a written FatturaPA file, read back from the file's own
// text: every detail line and fund contribution has the summary of its VAT rate and nature, a
// summary's taxable amount is its lines and contributions plus its rounding, its tax is its rate
// of that amount, and the document's total is the summaries plus the document's rounding. Each
// break is an error, so such a file is never ready to send; when a contribution taken off the
// total (an agent's Enasarco) is written where it breaks them, one more error names the options
// of the FatturaPA form to change.
#include "einvoice/xml_writer_context.h"

namespace einvoice {

// Adds the errors of the ordinary format's text of the context; nothing for the simplified one.
void CheckSummaryArithmetic(XmlWriterContext& ctx);

}  // namespace einvoice
