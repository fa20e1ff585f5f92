#pragma once
// The page "Provvigione Agenti" of the document summary: the choices of the commission, "Calcola"
// into the list's "Pr.%" and "Provvigione" columns with the totals; and "Calcola Pr." with
// "tutti", which posts the commissions to the agents' statements.
#include <QWidget>

#include "core/forms/widget_classes.h"
#include "summaries/agent_commissions_summary.h"
#include "summaries/document_summary.h"
#include "summaries/summary_tools.h"

namespace summaries {

class TFrameProvvAgenti : public QWidget {
 public:
  // refresh shows the list again after it changed.
  TFrameProvvAgenti(DocumentSummaryState& state, std::function<void()> refresh);
  CommissionSettings settings() const;
  void CalcolaClick();
  // The choices kept in the summary's settings file ("Salva"), read back when the page opens.
  void keepChoices(SummarySettings& kept) const;
  void restoreChoices(const SummarySettings& kept);
  // The last "Calcola"'s totals ("Totale Provvigioni ..."), empty before; printed with the totals.
  QString totalsText() const { return totals_; }

  QComboBox* ComboBox_Perc;
  QRadioButton* Radio_Agente;
  QRadioButton* Radio_SubAgente;
  QRadioButton* Radio_Imponibile;
  QRadioButton* Radio_Peso;
  QCheckBox* CheckBox_Incassate;
  QCheckBox* CheckBox_DiffPrezzo;
  QCheckBox* CheckBox_SoloDett;
  QLabel* Label_Perc;
  QLineEdit* Edit_Perc;
  QLabel* Label_RigaTest;
  QComboBox* ComboBox_RigaTest;
  QComboBox* ComboBox_Fissa;
  QLabel* Label_ColDett;
  QComboBox* ComboBox_ColDett;
  QPushButton* Button_Calcola;
  QLabel* Label_Totale;

 private:
  void refreshVisibility();
  DocumentSummaryState& state_;
  std::function<void()> refresh_;
  QString totals_;
};

// "Calcola Pr." and "tutti" of the page "Documenti": the current row's document or all.
class TFrameCalcolaPr : public QWidget {
 public:
  TFrameCalcolaPr(DocumentSummaryState& state, std::function<int()> currentRow);
  QPushButton* Button_CalcolaPr;
  QCheckBox* CheckBox_Tutti;
};

}  // namespace summaries
