#pragma once
// A window of the fixture tree: the controls the check of dead controls reads (tests/core/dead_controls_test.cpp).
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace shop {

class ShopWindow : public QDialog {
 public:
  explicit ShopWindow(QWidget* parent = nullptr);
  void save();

  QCheckBox* CheckBox_Letta = nullptr;
  QCheckBox *CheckBox_Mai, *CheckBox_Nome = nullptr;
  QCheckBox* CheckBox_Tag = nullptr;
  QGroupBox* RadioGroup_Scelta = nullptr;
  QButtonGroup* choice_ = nullptr;
  QRadioButton *Radio_Tutti = nullptr, *Radio_Alcuni = nullptr;
};

}  // namespace shop
