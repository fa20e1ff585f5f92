#pragma once
// Services of the document entry that the main window calls: the occasional shortening of the
// log files when it is shown, the document editor and the document parameters form. The
// windows are installed by the program at start; without them the placeholder answers.
#include "documents/document_editor_hook.h"

namespace entry {

// With a chance of 10 in 300, and never on a secondary station in network mode, trims the
// error list, the module logs and the access log that passed their size limits.
void RotateLogsAtStart();

// The document editor on a kind: firstStep, the party code, then modify (false: a new
// document), numberKnown, keepSeries, partyViewable, repeatInsertion, defaultBook and
// linesFromClipboard.
using DocumentEditorOptions = documents::DocumentEditorOptions;
void OpenDocumentEditor(int kind, int firstStep, int partyCode, DocumentEditorOptions options);
// The parameters form of a document kind; true when confirmed with "OK".
bool ShowDocumentParametersForm(int kind);

}  // namespace entry
