#pragma once
// Window TFormImportaDati, "Importa Dati Articoli": the fixed-width layout of a supplier's list,
// the key the articles are checked by, the prefix of new codes, the ".ida" parameter file, and
// the run.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "exchange/article_import.h"

namespace exchange {

class TFormImportaDati : public QDialog {
  Q_OBJECT
 public:
  explicit TFormImportaDati(ArticleImportWindowRequest& request, QWidget* parent = nullptr);
  void Collect();
  void ScegliClick();
  void CambiaClick();
  void SalvaClick();
  void ImportaClick();

  QTabWidget* PageControl1;
  QLabel* Label_Mode1;
  QLabel* Label_Mode2;
  QLineEdit* Edit1;
  QPushButton* Button_Scegli;
  QLabel* Label_Lines;
  QGroupBox* RadioGroup2;
  QButtonGroup* CheckByButtons;
  QCheckBox* CheckBox1;
  QLineEdit* Edit2;
  QLabel* Label_Edit2;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QSpinBox* SpinEdit1;
  QLineEdit* Edit4;
  QPushButton* Button_Cambia;
  QPushButton* Button_Salva;
  QTableWidget* StringGrid1;
  QPushButton* BitBtn_Annulla;
  QPushButton* BitBtn_Importa;
  QPushButton* BitBtn_Help;
  QLabel* Label_Line;  // the line being read
  QLabel* Label_Run;   // "Letta riga N. "

 private:
  void Show();
  void RefreshShown();
  ArticleImportWindowRequest& r_;
  bool filling_ = false;
};

void InstallArticleImportForm();

}  // namespace exchange
