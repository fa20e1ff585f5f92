// One stored document's FatturaPA file, made without the window and without the session.
#include "einvoice/fatturapa_batch.h"

#include "documents/document_read.h"
#include "documents/document_store.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_form_subject.h"
#include "entry/header_editor.h"

namespace einvoice {

bool CreateFatturaPaXmlOf(documents::DocumentReadResult& read, const documents::DocumentParameters& params) {
  if (!read) return false;
  documents::Document& document = *read.document;
  // The page's editability follows the header editor, as for a showing of the form.
  const FatturaPaSubject subject{.ref = document.ref,
                                 .header = document.header,
                                 .key = document.key,
                                 .lines = document.lines.first(),
                                 .params = params,
                                 .editable = entry::HeaderEditor().DocumentEditable,
                                 .saveHeader = [&read] { return documents::SaveReadDocumentHeader(read); }};
  return ShowFatturaPaFormOn(subject, FatturaPaMode::Batch, FatturaPaShowing::OneCreation);
}

}  // namespace einvoice
