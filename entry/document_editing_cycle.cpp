// The editing cycle: number, party, the two editors in turn, the save.
#include "entry/document_editing_cycle.h"

#include "core/messages.h"
#include "core/placeholder.h"
#include "documents/current_document.h"
#include "documents/document_number_lock.h"
#include "documents/document_parameters.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "entry/document_number_dialog.h"
#include "entry/entry_services.h"
#include "entry/header_editor.h"
#include "entry/line_editor.h"
#include "entry/new_document_header.h"

namespace entry {

EditingCycleState& EditingCycle() {
  static EditingCycleState s;
  return s;
}

namespace {

GridToDocument& GridRebuild() {
  static GridToDocument r;
  return r;
}

// Puts back the kind, year, series and number the cycle started with, on every way out.
class DocumentContextGuard {
 public:
  DocumentContextGuard() { documents::SaveDocumentContext(saved_); }
  ~DocumentContextGuard() { documents::RestoreDocumentContext(saved_); }
  DocumentContextGuard(const DocumentContextGuard&) = delete;
  DocumentContextGuard& operator=(const DocumentContextGuard&) = delete;

 private:
  documents::RecParamDocAus saved_;
};

int FirstStep(int firstStep, bool modify) {
  if (firstStep >= kStepEInvoice) return firstStep;
  const documents::DocumentParameters& p = documents::DocParams();
  const bool headerFirst = modify ? (p.DocShowHeaderFirstOnEdit || documents::DocHeader().NOMECLIFATT == 9999993)
                                  : p.DocShowHeaderFirstOnInsert;
  return headerFirst ? kStepHeader : firstStep;
}

// Shows screens until the step leaves the range of the screens; the screen shown last.
int AlternateScreens(int& step) {
  EditingCycleState& c = EditingCycle();
  HeaderEditorState& e = HeaderEditor();
  int shown = step;
  do {
    if (step == kStepOtherEditor) step = c.PreviousStep == kStepHeader ? kStepLines : kStepHeader;
    shown = step;
    switch (step) {
      case kStepHeader:
        ShowHeaderEditor(step);
        if (e.SaveAndContinue) c.NextStep = kStepHeader;
        break;
      case kStepLines:
        ShowLineEditor(step);
        break;
      case kStepEInvoice:
        // The electronic-invoice form is not built yet: back to the lines.
        core::NotYetAvailable(QStringLiteral("ShowFatturaPaFormFromEditor"));
        step = kStepLines;
        break;
      default:
        break;
    }
    c.PreviousStep = step;
  } while (step >= kStepHeader && step <= kStepEInvoice);
  return shown;
}

// The document written under the kind, year, series and number it was read with; false
// (after the store's error message) when it is not whole on disk.
bool SaveEditedDocument(const documents::RecParamDocAus& readContext) {
  EditingCycleState& c = EditingCycle();
  if (GridRebuild()) GridRebuild()();
  if (HeaderEditor().DocumentEditable) documents::RecalculateDocumentTotals();
  documents::RestoreDocumentContext(readContext);
  if (!documents::SaveCurrentDocument(c.IsNewDocument)) return false;
  c.DocumentSaved = true;
  documents::LogDocumentEvent(c.IsNewDocument ? QStringLiteral("Ins.") : QStringLiteral("Mod."));
  HeaderEditor().DocumentModified = false;
  documents::UpdateLastDocumentNumber();
  return true;
}

bool WantsSave(int step) {
  if (step >= kStepSave) return true;
  const HeaderEditorState& e = HeaderEditor();
  return e.DocumentModified && e.DocumentEditable && core::AskTranslatedYesNo(QStringLiteral("Vuoi salvare le modifiche"));
}

}  // namespace

void InstallGridToDocument(GridToDocument rebuild) { GridRebuild() = std::move(rebuild); }

void ShowLineEditor(int& step) { step += OpenLineEditor(); }

bool RunEditingCycle(int kind, int firstStep, int partyCode, const DocumentEditorOptions& options) {
  EditingCycleState& c = EditingCycle();
  DocumentContextGuard entryContext;
  c.SaveMode = 0;
  c.NextStep = 0;
  c.IsNewDocument = false;
  HeaderEditor().DocumentModified = false;
  documents::Doc().CurrentDocKind = kind;
  documents::LoadCurrentDocumentParameters();
  if (!options.numberKnown &&
      !ShowDocumentNumberDialog(options.modify, options.keepSeries, options.repeatInsertion, partyCode,
                                HeaderHelpPage(kind)))
    return false;
  documents::DocumentNumberLock lock(!options.modify);
  if (!lock.obtained()) return false;
  if (options.modify) {
    if (!documents::ReadCurrentDocument()) return false;
    HeaderEditor().DocumentModified = false;
  } else {
    if (!StartNewDocument(partyCode)) return false;
    c.IsNewDocument = true;
  }
  documents::RecParamDocAus readContext;
  documents::SaveDocumentContext(readContext);

  bool saved = false;
  int step = FirstStep(firstStep, options.modify);
  c.PreviousStep = step;
  for (;;) {
    if (c.NextStep > 0) {
      step = c.NextStep;
      c.NextStep = 0;
    }
    const int shown = AlternateScreens(step);
    c.EditStep = step;
    if (WantsSave(step)) {
      if (!SaveEditedDocument(readContext)) {
        // Nothing passes as saved: the user is back on the screen with the data kept.
        c.NextStep = shown;
        continue;
      }
      saved = true;
      if (step >= 30) core::NotYetAvailable(QStringLiteral("RunDocumentPrintDialog"));
    }
    if (c.NextStep <= 0) break;
    c.IsNewDocument = false;
    HeaderEditor().DocumentModified = false;
  }
  return saved;
}

void RunDocumentEditor(int kind, int firstStep, int partyCode, const DocumentEditorOptions& options) {
  NumberDialogState& n = NumberDialog();
  n.RepeatedInsertMode = false;
  n.RepeatedSameParty = false;
  while (RunEditingCycle(kind, firstStep, partyCode, options) && options.repeatInsertion && n.RepeatedInsertMode) {
  }
  n.RepeatedInsertMode = false;
  n.RepeatedSameParty = false;
}

}  // namespace entry
