#pragma once
// The entry of the "Stampa documento" window (print, post, PDF, mail, PEC, XML, export of one
// document or a run of documents) and the set-up of its run state for a kind and purpose.
#include <QString>
#include <functional>

#include "entry/posting_bits.h"
#include "posting/posting_services.h"  // PrintPostOpening, RunDocumentPrintDialog

namespace documents {
struct DocumentRef;
}

namespace posting {

// The posting box of a bit a kind and purpose offer: the warehouse for kinds 1 and 2, the accounts
// for kind 1, under Print and Post (or Pec when the kind posts on PEC); each only where the user
// may change its book and the kind's documents.
bool PostingBoxShown(int kind, PrintPurpose purpose, entry::PostingBit bit);

// The kind's parameters, last number and posting defaults into PrintPost(); the single number
// (the last document when number is 0 or less) and the number list.
void SetUpPrintPost(const PrintPostOpening& opening);
// The posting boxes from the kind's defaults; a target whose bit is set in postedBits (255: no
// document) comes up unticked.
void SetPostingTargetDefaults(int kind, PrintPurpose purpose, int postedBits);

// "Crea e allega PDF" of the FatturaPA form: the courtesy copy of the document made at once by
// the kind's layout, as the run makes a mail's attachments; its file, empty when none was made.
QString MakeCourtesyPdf(const documents::DocumentRef& document);

// The window behind RunDocumentPrintDialog (installed by the forms layer).
using PrintPostWindow = std::function<void(const PrintPostOpening&)>;
void InstallPrintPostWindow(PrintPostWindow window);
bool PrintPostWindowInstalled();

}  // namespace posting
