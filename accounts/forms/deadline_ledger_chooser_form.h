/*
 * Lets the user pick a deadline ledger and a filter, then open that ledger or make it the default.
 * The widgets hold the choices: refreshVisibility() shows the fields the ticks call for, and run()
 * passes the ledger's name and filter() on before accepting. Once the window is closed, ran()
 * tells whether a ledger was run.
 */
#pragma once
// TFormScScad "Scelta Scadenzario": the ledger and the filter of its deadlines.
#include <QDialog>

#include "accounts/deadline_ledger_chooser.h"
#include "core/forms/widget_classes.h"

namespace accounts {

class TFormScScad : public QDialog {
 public:
  TFormScScad(const LedgerChooserRequest& request, QWidget* parent = nullptr);
  DeadlineFilter filter() const;
  void refreshVisibility();
  void run();           // "Modifica"
  void storeDefault();  // "Default"
  bool ran() const { return ran_; }

  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  core::TypedDateEdit* DateTimePicker1;
  QCheckBox* CheckBox4;
  core::TypedDateEdit* DateTimePicker2;
  core::TypedDateEdit* DateTimePicker3;
  // The index is the paid filter's value: 0 all, 1 paid, 2 unpaid.
  QRadioButton* Paid[3];
  QCheckBox* CheckBox1;
  QLineEdit* Edit2;
  QCheckBox* CheckBox2;
  QLineEdit* Edit1;
  QToolButton* JvXPButton2;  // "Ricerca Cliente"
  QToolButton* JvXPButton1;  // "Ricerca Fornitore"
  QToolButton* JvXPButton3;  // the type table
  void pickPartyName(bool clients);
  void pickType();
  QCheckBox* CheckBox3;
  QComboBox* ComboBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;

 private:
  bool ran_ = false;
};

}  // namespace accounts
