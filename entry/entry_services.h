#pragma once
// Services of the document entry that the main window calls: the occasional shortening of the
// log files when it is shown, the document editor and the document parameters form. The
// windows reach the placeholder until they are built.

namespace entry {

// With a chance of 10 in 300, and never on a secondary station in network mode, trims the
// error list, the module logs and the access log that passed their size limits.
void RotateLogsAtStart();

// The document editor on a kind: firstStep, the party code, then modify (false: a new
// document), numberKnown, keepSeries, partyViewable, repeatInsertion, defaultBook and
// linesFromClipboard.
struct DocumentEditorOptions {
  bool modify = false;  // an existing document (otherwise a new one)
  bool numberKnown = false;
  bool keepSeries = false;
  bool partyViewable = false;
  bool repeatInsertion = false;
  bool defaultBook = false;
  bool linesFromClipboard = false;
};
void OpenDocumentEditor(int kind, int firstStep, int partyCode, DocumentEditorOptions options);
// The parameters form of a document kind; true when confirmed with "OK".
bool ShowDocumentParametersForm(int kind);

}  // namespace entry
