#pragma once
// TFormRiepDett, "Riepilogo Dettaglio Documenti": the grid of the document lines with the
// columns to print, the totals under it and the row tools.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "summaries/detail_summary.h"
#include "summaries/forms/summary_grid_tools.h"

namespace summaries {

class TFormRiepDett : public QDialog, public DetailSummaryWindow {
 public:
  TFormRiepDett();
  void run(DetailSummary& summary, const DetailRequest& request) override;
  // The window filled from the summary (not shown).
  void prepare(DetailSummary& summary, const DetailRequest& request);

  QTableWidget* JvSg;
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

 private:
  void fillGrid();
  void readGrid();
  void showTotals();
  DetailSummary* summary_ = nullptr;
  DetailRequest request_;
};

void InstallDetailSummaryForm();

}  // namespace summaries
