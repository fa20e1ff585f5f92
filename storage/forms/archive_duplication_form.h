#pragma once
// TFormDuplicaArch: renaming (mode 1), duplication (mode 2) of a user archive, and copy of the
// fourth archive's selected elements into another archive (mode 3) with the correspondence
// of their fields on page "Campi".
#include <QDialog>
#include <memory>

#include "core/forms/widget_classes.h"
#include "storage/archive_duplication.h"

namespace storage {

class TFormDuplicaArch : public QDialog {
 public:
  explicit TFormDuplicaArch(DuplicationMode mode, QWidget* parent = nullptr);
  ~TFormDuplicaArch() override;

  QTabWidget* PageControl1;
  QLabel* StaticText1;
  QGroupBox* GroupBox1;  // origin
  QLineEdit* Edit1;
  QPushButton* Button1;
  QGroupBox* GroupBox2;  // destination
  QLineEdit* Edit2;
  QPushButton* Button2;
  QCheckBox* CheckBox1;
  QTableWidget* StringGrid1;  // "Corrispondenza Campi"
  QTableWidget* StringGrid2;  // "Campi Archivio Origine"
  QPushButton* BitBtn1;       // "OK"
  QPushButton* BitBtn2;       // "Annulla"
  QPushButton* BitBtn3;       // "Help"
  QPushButton* Button_Corr;   // "Corrispondenza fra i campi"

  bool BuildCorrespondence();  // false when the destination could not be loaded
  bool OkClick();
  bool confirmed() const { return confirmed_; }

 private:
  void showButtons();
  void originNumberConfirmed(int row);
  std::vector<ExportRow> exportRows() const;
  DuplicationMode mode_;
  std::unique_ptr<RecArchivio> destination_;
  bool upToDate_ = false;
  bool confirmed_ = false;
  bool filling_ = false;
};

bool ShowArchiveDuplicationForm(DuplicationMode mode);

}  // namespace storage
