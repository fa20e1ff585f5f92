#pragma once
// The editing cycle of a document: the number, the party, then the header editor and the line
// editor taking turns, each adding its close code to the current step, until a step of 5 or
// more saves or one of 0 or less leaves. The document's in-use lock is held for the whole
// cycle and freed on every way out.
#include <functional>

namespace entry {

struct DocumentEditorOptions;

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
  int SaveMode = 0;  // 0 plain save (the save-as modes are not offered yet)
  int NextStep = 0;  // the screen to resume after a save; 0 ends the cycle
  bool IsNewDocument = false;
  bool DocumentSaved = false;  // set by every save; callers clear it before and read it after
};
EditingCycleState& EditingCycle();

// The line editor's grid written back into the current document's lines; installed by the
// line grid. Without it the lines stay as they were read.
using GridToDocument = std::function<void()>;
void InstallGridToDocument(GridToDocument rebuild);

// The line editor shown modally; its close code added to step.
void ShowLineEditor(int& step);
// One cycle on the kind; true when the document was saved.
bool RunEditingCycle(int kind, int firstStep, int partyCode, const DocumentEditorOptions& options);
// The cycle again for a further new document while the user asked for repeated insertion.
void RunDocumentEditor(int kind, int firstStep, int partyCode, const DocumentEditorOptions& options);

}  // namespace entry
