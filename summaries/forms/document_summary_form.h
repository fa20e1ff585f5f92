#pragma once
// TFormRiepil, "Riepilogo documenti": the list of the summarised documents with, under it, the
// lines of the document of the current row.
#include <QDialog>

#include "core/forms/window_position_keeper.h"
#include "summaries/document_summary.h"

class QSplitter;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace summaries {

class TFormRiepil : public QDialog, public DocumentSummaryWindow {
 public:
  TFormRiepil();
  void run(DocumentSummaryState& state) override;
  // The window made ready on the gathered list (not shown).
  void prepare(DocumentSummaryState& state);
  // The lines of the row's document in the "Dettaglio" tab.
  void RefreshCurrentRow();
  // The commands around the list (after prepare).
  struct SummaryActionControls& actions() {
    return *actions_;
  }

  QTabWidget* Pagine;    // "Documenti"
  QTableView* JvSg;      // the list
  QTabWidget* Dettagli;  // "Dettaglio - n righe"
  QTableWidget* JvSg2;   // the lines of the current document
  QSplitter* Divisore;   // the list above, the detail pane below

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  core::LoadedWindowPosition position_;
  bool positionLoaded_ = false;
  SummaryListModel* model_;
  DocumentSummaryState* state_ = nullptr;
  struct SummaryActionControls* actions_ = nullptr;  // the commands around the list
};

void InstallDocumentSummaryForm();

}  // namespace summaries
