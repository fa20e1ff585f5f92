#pragma once
// The first steps of a new document from the main window: its number, its recipient and its
// header, up to the point where the line editor takes over.
namespace entry {

struct DocumentEditorOptions;

// Number dialog, recipient, header editor; true when the user went on (the exit code of the
// header editor is in HeaderEditor().HeaderExitCode), false when any step was given up.
bool RunNewDocumentHeader(int kind, int partyCode, const DocumentEditorOptions& options);

}  // namespace entry
