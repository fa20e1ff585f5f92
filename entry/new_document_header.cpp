// A new document's empty header and its recipient.
#include "entry/new_document_header.h"

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "entry/document_recipient.h"
#include "entry/header_editor.h"

namespace entry {

bool StartNewDocument(int partyCode) {
  documents::ClearDocumentHeader();
  documents::ResetDocumentKey();
  documents::FreeDocumentLines();
  HeaderEditorState& e = HeaderEditor();
  e.PartyChosenInRun = false;
  e.DocumentModified = false;
  e.DocumentEditable = true;
  PartySource().PresetPartyCode = partyCode;
  bool changed = false;
  if (!SelectDocumentParty(RecipientArchive(), changed, false, true)) return false;
  e.DocumentModified = true;  // a new document is unsaved from the start
  return true;
}

}  // namespace entry
