// The editing session as the FatturaPA form's subject.
#include "einvoice/fatturapa_form_subject.h"

#include "core/access_rights.h"
#include "documents/document_access.h"
#include "documents/document_parameters_state.h"
#include "documents/document_read.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "entry/header_editor.h"

namespace einvoice {

// The header and key are references into the session's own state, so the form's changes land in
// the editor's document, while editable is a copy taken at this call.
FatturaPaSubject SessionFatturaPaSubject() {
  documents::DocumentState& d = documents::Doc();
  return {.ref = documents::CurrentDocumentRef(),
          .header = d.CurrentDocHeader,
          .key = d.CurrentDocKey,
          .lines = d.CurrentDocLines,
          .params = documents::DocParams(),
          .editable = entry::HeaderEditor().DocumentEditable,
          .saveHeader = [] { return documents::SaveCurrentDocumentHeader(); }};
}

FatturaPaSubject StoredFatturaPaSubject(documents::DocumentReadResult& read,
                                        const documents::DocumentParameters& params) {
  // The read must hold a document, since the pointer is dereferenced unchecked. The subject and
  // its saveHeader lambda keep references into the read.
  documents::Document& document = *read.document;
  return {.ref = document.ref,
          .header = document.header,
          .key = document.key,
          .lines = document.lines.first(),
          .params = params,
          .editable = entry::HeaderEditor().DocumentEditable &&
                      core::ModuleAllowsChange(documents::GetDocumentAccessModule(document.ref.kind)),
          .saveHeader = [&read] { return documents::SaveReadDocumentHeader(read); }};
}

namespace {
// Returns a reference to the static pointer, so the guard can assign through it.
FatturaPaSubject*& ShownSubject() {
  static FatturaPaSubject* shown = nullptr;  // set only by FatturaPaSubjectShown, for its length
  return shown;
}
}  // namespace

FatturaPaSubject FormFatturaPaSubject() { return ShownSubject() ? *ShownSubject() : SessionFatturaPaSubject(); }

FatturaPaSubjectShown::FatturaPaSubjectShown(const FatturaPaSubject& subject)
    : shown_(subject), previous_(ShownSubject()) {
  // previous_ was read in the initializer list, before this line replaces the pointer, so nested
  // guards form a stack that must unwind in reverse order.
  ShownSubject() = &shown_;
}

FatturaPaSubjectShown::~FatturaPaSubjectShown() { ShownSubject() = previous_; }

bool MayChangeFatturaPaSubject(const FatturaPaSubject& subject) {
  const int module = documents::GetDocumentAccessModule(subject.ref.kind);
  if (core::ModuleAllowsChange(module)) return true;
  core::ShowModuleAccessRefusal(module);
  return false;
}

void UnlockFatturaPaSubject() {
  FatturaPaSubject* shown = ShownSubject();
  if (!MayChangeFatturaPaSubject(shown ? *shown : SessionFatturaPaSubject())) return;
  // Comparing addresses tells whether the shown subject is the session's: a stored document has
  // its own header, and its unlock leaves the editor alone.
  if (!shown || &shown->header == &documents::Doc().CurrentDocHeader) {
    entry::HeaderEditor().UnlockTicked = true;
    entry::HeaderEditor().DocumentEditable = true;
  }
  // Changes the guard's copy, which FormFatturaPaSubject hands out from then on.
  if (shown) shown->editable = true;
}

documents::Document FatturaPaDocumentOf(const FatturaPaSubject& subject) {
  documents::Document document;
  document.ref = subject.ref;
  document.header = subject.header;
  document.key = subject.key;
  // The chain is followed through Pasucc in order; null lines give a document without lines.
  for (const documents::ARTC* p = subject.lines; p; p = p->Pasucc) document.lines.append(*p);
  return document;
}

}  // namespace einvoice
