#pragma once
// The save step of the editing cycle: the save-as choice, the lines and header made ready
// (grid, dropped empty lines, VAT check), the copy's target, totals and deadlines, the write,
// and what only a document whole on disk may move: the committed quantities of an order, the
// party's personal price list, printing or sending afterwards.
namespace documents {
struct RecParamDocAus;
}

namespace entry {

// The cycle's call, as the save needs it.
struct SaveCall {
  int kind = 0;  // the kind the cycle was called on
  int step = 0;  // the final step: 30 to 39 print afterwards, 40 and more sign or send
  bool sendViaPec = false;  // code 40 came from "Invio -> pec" (else "Firma digitale")
};

// Writes the edited document by EditingCycle().SaveMode; true when it is whole on disk. A
// failed write leaves the document, its header and its context as they were before the save.
bool SaveEditedDocument(const documents::RecParamDocAus& readContext, SaveCall call);

// The header editor and the grid into the document, the lines that the kind's parameters
// drop on saving dropped, the VAT values checked against the VAT table.
void PrepareDocumentForSave();
// Unless "Blocca il ricalcolo delle scadenze" is ticked, and for an editable document or a
// copy: the instalments again from the document total, stored in the header's deadline text.
void RefreshDeadlinesAfterEdit();

}  // namespace entry
