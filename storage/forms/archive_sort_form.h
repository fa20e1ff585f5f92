#pragma once
// TFormArOrdi ("Ordina Archivio"): the fields to sort an archive by, the direction and whether
// case counts; "Ordina" sorts and closes.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "storage/archive_sort.h"

namespace storage {

class TFormArOrdi : public QDialog {
 public:
  explicit TFormArOrdi(PArchivio archive, QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label4;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;  // "Ordina"
  QPushButton* BitBtn2;  // "Chiudi"
  QPushButton* BitBtn3;  // "Help"

  void BitBtn1Click();

 private:
  PArchivio archive_;
  SortFieldChoice choice_;
};

// The dialog, once its checks passed (storage::ShowArchiveSortDialog makes them).
void ShowArchiveSortForm(PArchivio archive);

}  // namespace storage
