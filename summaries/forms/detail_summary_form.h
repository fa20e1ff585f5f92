#pragma once
// TFormRiepDett, "Riepilogo Dettaglio Documenti": the grid of the document lines with the
// columns to print, the totals under it, the row tools and the column-width menu; it keeps its
// size and place. The grid reads the summary's rows through a model.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "summaries/detail_summary.h"
#include "summaries/forms/summary_grid_tools.h"

namespace core {
class TextRowsModel;
}

namespace summaries {

class TFormRiepDett : public QDialog, public DetailSummaryWindow {
 public:
  TFormRiepDett();
  void run(DetailSummary& summary, const DetailRequest& request) override;
  // The window filled from the summary (not shown).
  void prepare(DetailSummary& summary, const DetailRequest& request);

  QTableView* JvSg;
  SummaryGridTools Tools;  // "Ordina", find, find next, "Stampa", "Chiudi"
  QListWidget* Stampare;   // "Stampare:"
  std::array<QLabel*, 8> Totali{};
  QPushButton* NascondiRiga;
  QPushButton* CopiaSu;  // "Copia su"

  void NascondiRigaClick();
  void CopiaSuClick();
  void OrdinaClick();
  void StampaClick();
  void TrovaClick(bool ask);
  // The columns ticked in "Stampare:" as 'S' or 'N'.
  QString printMask() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  // "Ottimizza solo ora": every column to the first 30 characters of its texts, from a sample of
  // the rows, once a fill; the widths hang on the texts alone, so a resize measures nothing.
  void fitColumns();
  void fillGrid();
  void showTotals();
  DetailSummary* summary_ = nullptr;
  core::TextRowsModel* rows_ = nullptr;
  DetailRequest request_;
  bool positionLoaded_ = false;
  core::LoadedWindowPosition position_;
};

void InstallDetailSummaryForm();

}  // namespace summaries
