#pragma once
// Opening the document editor on a document, from the windows and routines of the document
// model (a transfer's results, the transfer list). The editor belongs to the document entry,
// which installs it at start (entry::RegisterSeams); until one is installed it answers as the
// placeholder does.
#include <functional>

namespace documents {

// The editor's options after its kind, first step and party code: modify (false: a new
// document), numberKnown, keepSeries, partyViewable, repeatInsertion, defaultBook and
// linesFromClipboard; ownYear.
struct DocumentEditorOptions {
  bool modify = false;  // an existing document (otherwise a new one)
  bool numberKnown = false;
  bool keepSeries = false;
  bool partyViewable = false;
  bool repeatInsertion = false;
  bool defaultBook = false;
  bool linesFromClipboard = false;
  bool ownYear = false;  // opened in the current year (an imported document), not the working year
};
using DocumentEditorOpener = std::function<void(int kind, int firstStep, int partyCode, DocumentEditorOptions)>;
// Not part of the reset state: the editor stays installed for the whole run.
void InstallDocumentEditorOpener(DocumentEditorOpener opener);
bool DocumentEditorOpenerInstalled();

void OpenEditorOnDocument(int kind, int firstStep, int partyCode, DocumentEditorOptions options);

}  // namespace documents
