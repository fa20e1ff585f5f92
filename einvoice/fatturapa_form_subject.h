#pragma once
// The document the FatturaPA form works on, with its kind's parameters: the editing session's
// when the form is shown from the editor, a stored document read as a value in a "Crea XML" run
// over a range. The form's steps take it, so the run never borrows the session.
#include <functional>

#include "documents/document_value.h"

namespace documents {
struct DocumentParameters;
}  // namespace documents

namespace einvoice {

struct FatturaPaSubject {
  documents::DocumentRef ref;             // where it is stored
  documents::FileRec_TestFatt2v& header;  // the form changes it (file name, e-invoice data)
  documents::FILEKEY_TESTFATT2f& key;
  const documents::ARTC* lines = nullptr;       // the first line as saved
  const documents::DocumentParameters& params;  // its kind's
  bool editable = false;                        // the page may change the header's e-invoice data
  std::function<bool()> saveHeader;             // header and key to disk ("Crea XML" of a run)

  documents::Rec_TestFatt2v& head() const { return header.REC; }
};

// The editing session's document, its kind's parameters and the header editor's "Modifica".
FatturaPaSubject SessionFatturaPaSubject();

// The document as the file gets it: the subject's header and key, and a copy of its lines.
documents::Document FatturaPaDocumentOf(const FatturaPaSubject& subject);

}  // namespace einvoice
