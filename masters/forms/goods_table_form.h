#pragma once
// TFormTab_D_M: the lookup table window on the goods destinations of a client or the payment
// conditions, with fixed columns; for payments a radio group of filter words and, in edit
// mode, the deadline-code builder and the e-invoice payment mode; "Col" makes Enter go down.
#include "masters/forms/lookup_table_form.h"
#include "masters/goods_tables.h"

class QButtonGroup;
class QGroupBox;

namespace masters {

class TFormTab_D_M : public TFormTabGlo {
  Q_OBJECT
 public:
  explicit TFormTab_D_M(QWidget* parent = nullptr);
  void Prepare(const GoodsTableRequest& request);
  GoodsTableAnswer GoodsAnswer() const;

  void Button_ScadClick();
  void Button_MdPagClick();

  QGroupBox* RadioGroup1;
  QButtonGroup* RadioButtons;
  QToolButton* Button_Scad;
  QToolButton* Button_MdPag;
  QCheckBox* CheckBox_Col;  // "Col"

 protected:
  int valueColumns() const override { return GoodsValueColumns(kind_); }
  int lastRowToPrint() const override;
  int reportNumber() const override { return 28; }
  bool enterGoesDown(int row) const override;
  bool doubleClickConfirms() const override { return !editMode(); }
  int stretchColumn() const override { return 0; }  // the name or the conditions
  void applyMode() override;
  int formHeight(int rowHeight, int screenHeight) const override;

 private:
  GoodsTableKind kind_ = GoodsTableKind::Payments;
};

// Installs the window as the one ShowGoodsTable opens.
void InstallGoodsTableForm();

}  // namespace masters
