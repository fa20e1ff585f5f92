#pragma once
// TFormExpDoc ("Salva documento su altro tipo ..."): the kind, year and series a document is
// saved into, with the number it will get.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "entry/save_as_other_kind.h"

namespace entry {

class TFormExpDoc : public QDialog {
 public:
  explicit TFormExpDoc(const SaveAsKindView& view, QWidget* parent = nullptr);
  const SaveAsKindView& view() const { return view_; }

  void Refresh();  // after a change of kind, year or series

  QGroupBox* RadioGroup_Tp12345;
  QButtonGroup* KindButtons;
  QSpinBox* SpinEdit2;
  QGroupBox* RadioGroup_boll;
  QButtonGroup* SeriesButtons;
  QLabel* Label3;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4_Help;

 private:
  void fillSeries();
  void showView();  // the controls set from the view
  SaveAsKindView view_;
  bool refreshing_ = false;
};

void InstallSaveAsKindForm();

}  // namespace entry
