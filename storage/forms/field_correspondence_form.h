#pragma once
// TFormArchNm: which archive field stands for each predefined field, changed row by row (page
// "Elenco") or by choosing both fields (page "Campi"), or found by similar names ("Ricerca").
#include <QDialog>
#include <vector>

#include "core/forms/widget_classes.h"
#include "storage/field_correspondence.h"

namespace storage {

class TFormArchNm : public QDialog {
 public:
  explicit TFormArchNm(PArchivio archive, QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QGroupBox* GroupBox2;
  QTableWidget* StringGrid2;
  QGroupBox* GroupBox3;
  QComboBox* ComboBox3;
  QPushButton* JvXPButton1;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QPushButton* BitBtn4;
  QGroupBox* GroupBox1;
  QPlainTextEdit* Memo2;
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;  // "OK"
  QPushButton* BitBtn2;  // "Annulla" / "Fine"
  QPushButton* BitBtn5;  // "Help"
  QPushButton* BitBtn6;  // "Aggiorna"
  QPushButton* Button_ric;
  QPushButton* Button_trov;
  QPushButton* Button_succ;
  QCheckBox* CheckBox1;

  void FillCorrespondenceGrid();
  void AssignToCurrentRow(const QString& field);
  void AssignAToB();
  void Search();
  void Save();
  const std::vector<CorrespondenceRow>& rows() const { return rows_; }

 private:
  void showRows();
  PArchivio archive_;
  std::vector<CorrespondenceRow> rows_;
};

void ShowFieldCorrespondenceForm(PArchivio archive);

}  // namespace storage
