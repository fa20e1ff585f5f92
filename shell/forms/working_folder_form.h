#pragma once
// TFormDirLav, "Cartella di Lavoro": the program's working folder, edited or chosen. The
// buttons that change it show only after the "Cartella corrente: " label was double-clicked
// three times.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class TFormDirLav : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDirLav(QWidget* parent = nullptr);

  // Shows the dialog on the folder; true when confirmed, the edited folder left in `folder`.
  static bool Run(QString& folder, QWidget* parent = nullptr);

  QLabel* Label2;
  QLineEdit* Edit1;
  QLabel* Label1;
  QPushButton* Button_Def;
  QPushButton* Button_Sel;
  QPushButton* Button1_si;
  QPushButton* Button4_annulla;
  QPushButton* Button_Es;

  void Label1DblClick();
  void Button_DefClick();
  void Button_SelClick();
  void Button_EsClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int label1Clicks_ = 0;
};

}  // namespace core
