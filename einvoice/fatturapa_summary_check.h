#pragma once
// The exchange system's arithmetic of a written FatturaPA file, read back from the file's own
// text: every detail line and fund contribution has the summary of its VAT rate and nature, a
// summary's taxable amount is its lines and contributions plus its rounding, its tax is its rate
// of that amount, and the document's total is the summaries plus the document's rounding. Each
// break is an error, so such a file is never ready to send. A refused file with a contribution
// taken off the total (an agent's Enasarco) written in a summary or as a fund contribution gets
// one more error naming the options of the FatturaPA form to change.
#include "einvoice/xml_writer_context.h"

namespace einvoice {

// Adds the errors of the ordinary format's text of the context; nothing for the simplified one.
void CheckSummaryArithmetic(XmlWriterContext& ctx);
// On a refused file, whatever refused it (the sums, the fund's nature, any other error): when a
// contribution taken off the total is written in a summary or as a fund contribution, the error
// that names the options " Riportare il contributo "Enasarco" ... " writing it so, so that the
// user who mends what was refused is not refused again for the contribution.
void NameWithheldContributionOptions(XmlWriterContext& ctx);

}  // namespace einvoice
