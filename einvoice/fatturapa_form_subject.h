#pragma once
// The document the FatturaPA form works on, with its kind's parameters: the editing session's
// when the form is shown from the editor, a stored document read as a value in a "Crea XML" run
// over a range. The form's steps and, while it is shown, the window's commands take it, so the
// run never borrows the session.
#include <functional>

#include "documents/document_value.h"

namespace documents {
struct DocumentParameters;
struct DocumentReadResult;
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
// A stored document as read, with its kind's parameters: the page's editability follows the
// header editor, as for the session's, and the user's right to change its kind; "Crea XML" saves
// its header and key where it was read.
// The read outlives the subject.
FatturaPaSubject StoredFatturaPaSubject(documents::DocumentReadResult& read,
                                        const documents::DocumentParameters& params);

// What the form's commands (the window's buttons and menu, the page's steps without a subject)
// work on: the subject being shown while a showing lasts, the editing session's otherwise.
FatturaPaSubject FormFatturaPaSubject();
// For a showing's length: the subject the form's commands work on. The guard keeps its own copy
// (the window's "Sblocca" makes it editable); a showing inside it comes back to it after.
class FatturaPaSubjectShown {
 public:
  explicit FatturaPaSubjectShown(const FatturaPaSubject& subject);
  ~FatturaPaSubjectShown();
  FatturaPaSubjectShown(const FatturaPaSubjectShown&) = delete;
  FatturaPaSubjectShown& operator=(const FatturaPaSubjectShown&) = delete;
  FatturaPaSubject& subject() { return shown_; }

 private:
  FatturaPaSubject shown_;
  FatturaPaSubject* previous_;
};
// "Sblocca": the shown document's e-invoice data may be changed; for the session's document the
// header editor takes the unlock as well. Refused (and told) to a user who may not change it.
void UnlockFatturaPaSubject();
// Whether the logged-in user may change the subject's document: its kind's module, asked without a
// password (a protected module asked it when its window opened). The refusal is told.
bool MayChangeFatturaPaSubject(const FatturaPaSubject& subject);

// The document as the file gets it: the subject's header and key, and a copy of its lines.
documents::Document FatturaPaDocumentOf(const FatturaPaSubject& subject);

}  // namespace einvoice
