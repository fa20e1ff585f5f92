#pragma once
// TFormRicParam, "Ricerca Parametro": a setting found by the words of its caption in the
// settings search files, and where it lives in the menus; "Dati Sistema" opens the system data
// dialog on a system data setting.
#include <QDialog>

#include "setup/settings_search.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace setup {

class TFormRicParam : public QDialog {
  Q_OBJECT
 public:
  explicit TFormRicParam(const QStringList& lines, QWidget* parent = nullptr);

  void Edit_Cerca1Change();
  void ListBox_CercaClick(int row);
  void Button_DatSysClick();

  QLineEdit* Edit_Cerca1;
  QLabel* Label_Cerca2;
  QLineEdit* Edit_Cerca2;
  QListWidget* ListBox_Cerca;
  QStringList ListBox_CercaInt;  // the whole line of each listed entry
  QWidget* Panel_Ris;
  QGroupBox* GroupBox_Ris;
  QPlainTextEdit* Memo_Ris;
  QPushButton* BitBtn1;  // "OK", hidden
  QPushButton* BitBtn2;  // "Chiudi"
  QPushButton* Button_DatSys;

 private:
  QStringList Memo_Cerca;
};

void InstallSettingsSearchForm();

}  // namespace setup
