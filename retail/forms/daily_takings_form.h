#pragma once
// TFormRpCorr, "Riepilogo giornaliero Incassi Vendita al Dettaglio": the day's takings by payment
// kind, the cash group with the withdrawal, its posting and the print of the table.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "retail/daily_takings.h"

namespace retail {

class TFormRpCorr : public QDialog, public DailyTakingsDialog {
 public:
  TFormRpCorr();
  bool run() override;
  // Reads the day of the date box (at opening and on "Visualizza").
  void Refresh();
  // The window made ready for the chosen date, without showing it.
  void prepare(const QDate& date);

  core::TypedDateEdit* Data;
  QPushButton* Visualizza;
  QGroupBox* Totali;
  QTableWidget* Grid;
  QLineEdit* TotaleIncassi;
  QLabel* ParzialeLabel;
  QLineEdit* Parziale;
  QGroupBox* CassaContanti;
  QLineEdit* SaldoIniziale;
  QLineEdit* IncassoOdierno;
  QLineEdit* Prelievo;
  QLineEdit* Restano;
  QPushButton* Registra;  // "Registra Incasso e Prelievo"
  QPushButton* Stampa;
  bool posted = false;

  void PrelievoChange();
  void RegistraClick();
  void StampaClick();

 private:
  double amountOf(const QLineEdit* box) const;
  QLabel* label(const QLineEdit* box) const;
  RetailParameters parameters_;
};

void InstallDailyTakingsForm();

}  // namespace retail
