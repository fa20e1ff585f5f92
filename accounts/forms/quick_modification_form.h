/*
 * Lets the user change a code, convert or delete the movements of an account in a period, or
 * replace codes by a table. The widgets hold the input: runOf() gathers it for run() and
 * findCodes(), while setTable() and table() carry the rows to and from the grid.
 */
#pragma once
// TFormpModDaa "Modifica / Cancellazione rapida delle registrazioni".
#include <QDialog>

#include "accounts/quick_modification.h"
#include "core/forms/widget_classes.h"

namespace accounts {

class TFormpModDaa : public QDialog {
 public:
  TFormpModDaa(const QString& code, QWidget* parent = nullptr);
  QuickModificationRun runOf() const;
  void run();        // "Modifica" / "Cancella"
  void findCodes();  // "Ricerca Codici utilizzati"
  void refreshChoice();
  void setTable(const ReplacementTable& table);
  ReplacementTable table() const;
  QString resultCode() const { return resultCode_; }

  QComboBox* ComboBox_Conto;
  core::TypedDateEdit* Edit_Dal;
  core::TypedDateEdit* Edit_Al;
  QRadioButton* Radio_Cod;
  QRadioButton* Radio_Conv;
  QRadioButton* Radio_Canc;
  QRadioButton* Radio_Tab;
  QLineEdit* Edit_DaCod;
  QLineEdit* Edit_ACod;
  QLabel* Label_ACod;
  QToolButton* Button_ScDa;
  QToolButton* Button_ScA;
  QWidget* Panel_Tab;
  QTableWidget* StringGrid1;
  QCheckBox* CheckBox_Vecchi;
  QPushButton* Button_Esegui;
  QPushButton* Button_Ric;
  QPushButton* Button_Decod;
  QPushButton* Button_Sel;
  QPushButton* Button_Azzera;
  QPushButton* Button_Ordina;
  QPushButton* Button_Help;
  QPushButton* Button_Chiudi;
  QLabel* Label_Ris;

 private:
  QButtonGroup* choices_;
  // Starts as the constructor's code and is handed to RunQuickModification() at each run, so it
  // lasts across runs.
  QString resultCode_;
};

}  // namespace accounts
