#pragma once
// TFormStTrasf ("Contrassegna riga attiva del dettaglio"): whether the active line is left out
// of prints, transfers or both, for every kind or for the kinds ticked.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "entry/line_marks.h"

namespace entry {

class TFormStTrasf : public QDialog {
 public:
  explicit TFormStTrasf(const LineMarkChoice& choice, QWidget* parent = nullptr);
  LineMarkChoice choice() const;
  void ApplyVisibility();

  QLabel* Label1;
  QCheckBox* CheckBox_NoSt;
  QCheckBox* CheckBox_NoTr;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1_Tutti;
  QRadioButton* RadioButton2_Sel;
  std::array<QCheckBox*, 4> KindBoxes{};  // CheckBox_P, _O, _D, _F
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

void InstallLineMarkForm();

}  // namespace entry
