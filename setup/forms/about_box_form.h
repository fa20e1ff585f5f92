#pragma once
// TAboutBox "Versione": the product, its version and release date, the maker's links, the
// manual, remote assistance and the choice to show the box at start.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace setup {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Comments = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label_acq = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QPushButton* Button1_YouTube = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* JvXPButton1 = nullptr;
  QPushButton* Button_Es = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace setup
