// The installed document editor, or the placeholder.
#include "documents/document_editor_hook.h"

#include "core/placeholder.h"

namespace documents {

namespace {

DocumentEditorOpener& InstalledDocumentEditorOpener() {
  static DocumentEditorOpener opener;  // the window, installed once for the run
  return opener;
}

}  // namespace

void InstallDocumentEditorOpener(DocumentEditorOpener opener) { InstalledDocumentEditorOpener() = std::move(opener); }
bool DocumentEditorOpenerInstalled() { return bool(InstalledDocumentEditorOpener()); }

void OpenEditorOnDocument(int kind, int firstStep, int partyCode, DocumentEditorOptions options) {
  if (const DocumentEditorOpener& opener = InstalledDocumentEditorOpener()) {
    opener(kind, firstStep, partyCode, options);
    return;
  }
  core::NotYetAvailable(QStringLiteral("OpenDocumentEditor"));
}

}  // namespace documents
