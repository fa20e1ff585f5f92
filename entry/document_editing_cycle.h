#pragma once
// The editing cycle of a document: the number, the party, then the header editor, the line
// editor and the electronic-invoice form taking turns, each adding its close code to the
// current step, until a step of 5 or more saves (entry/document_save.h) or one of 0 or less
// leaves. The document's in-use lock is held for the whole cycle and freed on every way out.
#include <functional>

#include "documents/document_editor_hook.h"
#include "documents/document_records.h"
#include "entry/document_save.h"
#include "entry/line_editor.h"

namespace entry {

using DocumentEditorOptions = documents::DocumentEditorOptions;

// Steps of the cycle; 2 is the other of the two editors.
enum EditStepCode : int {
  kStepHeader = 1,
  kStepOtherEditor = 2,
  kStepLines = 3,
  kStepEInvoice = 4,
  kStepSave = 5,
};

struct EditingCycleState {
  int EditStep = 0;
  int PreviousStep = 0;
  bool IsNewDocument = false;
  bool NotTransferred = false;     // the document as read was neither transferred nor unloaded
  bool SaveWithoutAsking = false;  // an error-free "Crea XML": leaving saves without the question
  int LastInsertedDate = -1;       // packed date of the last document of a repeated insertion
  bool LinesShown = false;         // the line editor's grid holds this cycle's document
  QString CourtesyPdfName;         // the courtesy PDF just made, attached when the FatturaPA form opens
  // The copy a save-as has just written, to be opened at once (NumDoc 0: none).
  documents::RecParamDocAus ReopenContext;
};
EditingCycleState& EditingCycle();

// The help page of the number dialog that opens a document of the kind, to change it or to insert one.
QString NumberDialogHelpPage(int kind, bool modify);
// The line editor shown modally; its close code added to step, and how it was left.
LineEditorClose ShowLineEditor(int& step);
// One cycle on the kind; true when the document was saved.
bool RunEditingCycle(int kind, int firstStep, int partyCode, const DocumentEditorOptions& options);
// The cycle again for a further new document while the user asked for repeated insertion, or
// on the copy a save-as has just written; true when any document was saved.
bool RunDocumentEditor(int kind, int firstStep, int partyCode, const DocumentEditorOptions& options);

}  // namespace entry
