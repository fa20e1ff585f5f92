#pragma once
// TFormpAggDet ("Aggiorna Dettaglio"): the line fields refreshed from the article master and
// how the article is found.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "entry/line_update_fields.h"

namespace entry {

class TFormpAggDet : public QDialog {
 public:
  explicit TFormpAggDet(const LineUpdateFieldsView& view, QWidget* parent = nullptr);
  LineUpdateFieldsView view() const;
  void CheckAll(bool checked);  // "Seleziona tutti" / "Deseleziona tutti"

  QLabel* Label1;
  QGroupBox* GroupBox1;
  QListWidget* CheckListBox1;
  QPushButton* Button1;
  QPushButton* Button2;
  QGroupBox* RadioGroup1;
  QButtonGroup* RadioGroup1Buttons;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  LineUpdateFieldsView view_;
};

void InstallLineUpdateFieldsForm();

}  // namespace entry
