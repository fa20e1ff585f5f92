#pragma once
// TFormDirLav, "Cartella di Lavoro": the program's working folder, edited or chosen. It opens
// when the archives are not found, so its OK button is always there: a user who cannot confirm
// a folder cannot start the program.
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

  void Button_DefClick();
  void Button_SelClick();
  void Button_EsClick();
};

}  // namespace core
