#pragma once
// TFormCreaArch ("Crea Nuovo Archivio"): the name of the new archive and the fields it starts
// with on page "Dati", the grid of its fields (name and length) on page "Campi"; "Crea" makes it.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "storage/archive_creation.h"

namespace storage {

class TFormCreaArch : public QDialog {
 public:
  explicit TFormCreaArch(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QLineEdit* Edit1;  // the new archive's name
  QPushButton* Button1n;
  QGroupBox* RadioGroup1;
  QLineEdit* Edit2;  // the other archive
  QPushButton* Button2n;
  QPushButton* Button_Avanti;
  QTableWidget* StringGrid1;
  QLabel* Label1;
  QPushButton* Button1_Canc;
  QPushButton* Button_Inc;
  QPushButton* Button_Crea;
  QPushButton* Button_Indietro;

  void setStart(NewArchiveStart start);
  void ShowFieldsPage();  // "Avanti"
  QList<NewArchiveField> rows() const;
  bool CreaClick();  // true when the archive was created
  bool created() const { return created_; }

 private:
  void showButtons();
  void fill(const QList<NewArchiveField>& rows);
  void lengthConfirmed(int row);
  void deleteRow();
  QButtonGroup* startGroup_ = nullptr;
  QString filledFor_;
  bool created_ = false;
  bool filling_ = false;
};

bool ShowCreateArchiveForm();

}  // namespace storage
