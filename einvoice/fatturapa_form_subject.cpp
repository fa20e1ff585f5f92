// The editing session as the FatturaPA form's subject.
#include "einvoice/fatturapa_form_subject.h"

#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "entry/header_editor.h"

namespace einvoice {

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

documents::Document FatturaPaDocumentOf(const FatturaPaSubject& subject) {
  documents::Document document;
  document.ref = subject.ref;
  document.header = subject.header;
  document.key = subject.key;
  for (const documents::ARTC* p = subject.lines; p; p = p->Pasucc) document.lines.append(*p);
  return document;
}

}  // namespace einvoice
