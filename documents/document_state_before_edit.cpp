// The state of a document before it is edited.
#include "documents/document_state_before_edit.h"

#include "core/packed_date.h"
#include "documents/document_state.h"

namespace documents {

// Keeps one snapshot of the document in memory, which SaveDocumentStateBeforeEdit copies from
// Doc() and callers read through StateBeforeEdit.
DocumentStateBeforeEdit& StateBeforeEdit() { return core::StateOf<DocumentStateBeforeEdit>(); }

void SaveDocumentStateBeforeEdit() {
  const DocumentState& d = Doc();
  const Rec_TestFatt2v& h = d.CurrentDocHeader.REC;
  // Built fresh and assigned whole at the end, so the change markers return to kNoChangeMarker by
  // their initialisers.
  DocumentStateBeforeEdit s;
  s.number = d.CurrentDocNumber;
  s.printedNumber = h.ALFN_FATT2;
  s.packedDate = core::PackDate(h.DGG, h.DMM, h.DAA);
  s.printed = h.StampatoDoc3;
  s.unloaded = h.ScaricatoMag;
  s.collected = h.TrasfIncass;
  s.keyState = d.CurrentDocKey.STATO1;
  s.user = h.NumUtenteMod5;
  StateBeforeEdit() = s;
}

}  // namespace documents
