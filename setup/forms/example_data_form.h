#pragma once
// TFormEsempi "Esempi": the choice of an example data set, or of the empty archive.
#include <QDialog>

class QCheckBox;
class QComboBox;

namespace setup {

class TFormEsempi : public QDialog {
  Q_OBJECT
 public:
  explicit TFormEsempi(int preselected, QWidget* parent = nullptr);
  int ChosenSet() const;

  QComboBox* JvImageComboBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
};

}  // namespace setup
