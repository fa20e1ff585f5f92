#pragma once
// The small windows of the cash book: TFormpScCont (the active account), TFormpScSche (the card's
// month and year), both with the quick buttons, and TFormRegPnot (the posting rows of a supplier).
#include <QDialog>

#include "accounts/cash_book_windows.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace entry {
class TFrameDatPnco;
}

namespace accounts {

// " Tasti di scelta rapidi ": two buttons choosing an account, two storing the combo's one.
class QuickAccountButtons {
 public:
  QGroupBox* build(QPushButton* confirm, QComboBox* combo, const QString& name1, const QString& name2);
  void show(int button, const QString& name);
  QString name(int button) const { return names_[button - 1]; }

  QPushButton* JvXPButton_t1 = nullptr;
  QPushButton* JvXPButton_t2 = nullptr;
  QPushButton* JvXPButton_a1 = nullptr;
  QPushButton* JvXPButton_a2 = nullptr;

 private:
  QString names_[2];
};

class TFormpScCont : public QDialog {
 public:
  TFormpScCont(const QString& caption, const AccountChooserAnswer& start, QWidget* parent = nullptr);
  AccountChooserAnswer answer() const;

  QComboBox* ComboBox1;
  QuickAccountButtons Quick;
  QPushButton* Button_OK;
  QPushButton* Button_Ann;
  QPushButton* Button_Help;
};

class TFormpScSche : public QDialog {
 public:
  TFormpScSche(const QString& caption, bool withAccount, const CardChooserAnswer& start, QWidget* parent = nullptr);
  CardChooserAnswer answer() const;
  void stepMonth(int delta);  // "Mese Precedente" / "Mese Successivo"
  void refreshSingleFile();

  QRadioButton* Months[12];
  QGroupBox* RadioGroup1;
  QSpinBox* SpinEdit1;
  QPushButton* Button_Prec;
  QPushButton* Button_Succ;
  QLabel* Label_Conto;
  QComboBox* ComboBox1;
  QLabel* Label3;  // "Scheda Unica"
  QGroupBox* GroupQuick;
  QuickAccountButtons Quick;
  QPushButton* Button_OK;
  QPushButton* Button_Ann;
  QPushButton* Button_Help;

 private:
  int month() const;
  bool withAccount_;
};

class TFormRegPnot : public QDialog {
 public:
  TFormRegPnot(const SupplierPostingsRequest& request, QWidget* parent = nullptr);
  QString postings() const;

  QLabel* StaticText1;
  entry::TFrameDatPnco* FrameDatPnco1;
  QPushButton* Button_Salva;
  QPushButton* Button_Ann;
};

}  // namespace accounts
