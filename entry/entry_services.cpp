// The document editor reached from the commands and the log rotation at start (the parameters
// form is in document_parameters_dialog.cpp).
#include "entry/entry_services.h"

#include <QRandomGenerator>

#include "core/reference_date.h"
#include "documents/current_document.h"
#include "documents/long_description.h"
#include "entry/document_editing_cycle.h"

namespace entry {

void OpenDocumentEditor(int kind, int firstStep, int partyCode, DocumentEditorOptions options) {
  // The documents are opened in the working year, and left in it; a document just imported
  // into another year opens in its own, which its caller keeps.
  const int ownYear = documents::Doc().CurrentDocYear;
  if (!options.ownYear) documents::Doc().CurrentDocYear = core::TodayYear();
  RunDocumentEditor(kind, firstStep, partyCode, options);
  documents::Doc().CurrentDocYear = options.ownYear ? ownYear : core::TodayYear();
}

void RotateLogsAtStart() { documents::RotateLogsWith(int(QRandomGenerator::global()->bounded(300))); }

}  // namespace entry
