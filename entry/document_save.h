#pragma once
// The save step of the editing cycle: the save-as choice, the lines and header made ready
// (grid, dropped empty lines, VAT check), the copy's target, totals and deadlines, the write,
// and what only a document whole on disk may move: the committed quantities of an order, the
// party's personal price list, printing or sending afterwards. The cycle hands the save a
// request and reads its outcome; the save keeps no state of the cycle.
#include <functional>

#include "documents/document_records.h"
#include "entry/document_save_as.h"

namespace entry {

// The cycle's call, as the save needs it.
struct SaveCall {
  int kind = 0;             // the kind the cycle was called on
  int step = 0;             // the final step: 30 to 39 print afterwards, 40 and more sign or send
  bool sendViaPec = false;  // code 40 came from "Invio -> pec" (else "Firma digitale")
};

// What the cycle asks of one save.
struct SaveRequest {
  SaveModeCode mode = kSavePlain;
  bool isNew = false;            // the document is not on disk yet
  bool notTransferred = false;   // as read, it was neither transferred nor unloaded
  bool linesShown = false;       // the line editor's grid holds it (taken once, then dropped)
  bool exportForOnline = false;  // "Esporta per \"on-line\"": the off-line file is rewritten too
  bool afterPosting = false;     // the line editor posted the document and closed to save it
};

// What one save did.
struct SaveOutcome {
  bool saved = false;            // whole on disk
  bool backToDeadlines = false;  // not saved: the user goes back to correct the instalments
  // The copy a save-as has just written, to be opened at once (NumDoc 0: none).
  documents::RecParamDocAus reopen;
};

// Writes the edited document as the request asks. A failed write leaves the document, its
// header and its context as they were before the save.
SaveOutcome SaveEditedDocument(const documents::RecParamDocAus& readContext, const SaveRequest& request, SaveCall call);

// The line editor's grid written back into the current document's lines; installed by the
// line grid. Without it the lines stay as they were read.
using GridToDocument = std::function<void()>;
void InstallGridToDocument(GridToDocument rebuild);

// The header editor and the grid (when the line editor showed it) into the document, the lines
// that the kind's parameters drop on saving dropped, the VAT values checked against the VAT
// table.
void PrepareDocumentForSave(bool linesShown);
// Unless "Blocca il ricalcolo delle scadenze" is ticked, and for an editable document or a
// copy (forCopy): the instalments again from the document total, stored in the header's
// deadline text. With " Calcolo rate " on "manuale" nothing is computed: the instalments the
// "Scadenze" page shows (typed by hand) went into the header with the page's other fields.
void RefreshDeadlinesAfterEdit(bool forCopy = false);

}  // namespace entry
