// A new document's number, recipient and header.
#include "entry/new_document_header.h"

#include "core/reference_date.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "entry/document_number_dialog.h"
#include "entry/document_recipient.h"
#include "entry/entry_services.h"
#include "entry/header_editor.h"

namespace entry {

bool RunNewDocumentHeader(int kind, int partyCode, const DocumentEditorOptions& options) {
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = kind;
  if (d.CurrentDocYear <= 0) d.CurrentDocYear = core::TodayYear();
  documents::LoadCurrentDocumentParameters();
  if (!ShowDocumentNumberDialog(false, false, options.repeatInsertion, 0, HeaderHelpPage(kind))) return false;
  documents::ClearDocumentHeader();
  documents::ResetDocumentKey();
  HeaderEditorState& e = HeaderEditor();
  e.PartyChosenInRun = false;
  e.DocumentModified = false;
  e.DocumentEditable = true;
  PartySource().PresetPartyCode = partyCode;
  bool changed = false;
  if (!SelectDocumentParty(RecipientArchive(), changed, false, true)) return false;
  e.DocumentModified = true;
  int mode = 0;
  ShowHeaderEditor(mode);
  return e.HeaderExitCode != kHeaderClose;
}

}  // namespace entry
