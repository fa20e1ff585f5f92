#pragma once
// The line editor on the current document: the set-up before it is shown (columns, headings,
// the lines in the grid, totals, instalments, title) and the showing itself through the window
// (TFormMfat3, entry/forms/line_editor_form.h), which installs itself behind LineEditorWindow.
#include <QString>

namespace entry {

// Close codes of the line editor.
enum LineCloseCode : int {
  kLinesSave = 10,
  kLinesPrint = 30,
  kLinesHeader = -2,
  kLinesEInvoice = 1,
  kLinesClose = -10,
};

// How a save writes the document (entry/document_save_as.h).
enum SaveModeCode : int;

// How the line editor was left: its close code, and what the command that closed it asks of the
// editing cycle besides (the save's mode, the off-line file, the screen after the save).
struct LineEditorClose {
  int code = 0;
  SaveModeCode saveMode{};       // kSavePlain: none asked
  bool exportForOnline = false;  // "Esporta per \"on-line\"": the save rewrites the off-line file too
  int nextStep = 0;              // the screen to resume after the save; 0 none
  bool posted = false;           // the editor posted the document and closes to save its posting state
};

class LineEditorWindow {
 public:
  virtual ~LineEditorWindow() = default;
  // Shows the prepared editor modally; how it was left.
  virtual LineEditorClose showLineEditor() = 0;
};
void InstallLineEditorWindow(LineEditorWindow* window);

// The lines of the current document into the editor's grid, one row per line.
void ShowCurrentDocumentLines();
// " Calcolo rate ", "Riporta l'Imposta:" and "Blocca il ricalcolo delle scadenze" as the current
// document opens: a stored one's as its instalments were made and kept, a new one's as its side
// starts (the choice kept with "memorizza"), unlocked.
void OpenDocumentInstalmentCalculation(bool stored);
// Everything the editor shows for the current document, ready for the window.
void PrepareLineEditorForCurrentDocument();
// The sort column := column, and the headings again.
void SetSortColumn(int column);
// The category headings and captions again when the category lists changed since the last
// call; true when they were rewritten.
bool RefreshCategoryCaptions();
// The running totals from the grid, with the document total the totals display and the
// instalments start from.
void RefreshGridTotals();
// Prepares and shows the editor; how it was left (kLinesClose with no window).
LineEditorClose OpenLineEditor();

}  // namespace entry
