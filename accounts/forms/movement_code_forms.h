#pragma once
// TFormCodMov "Codici Movimento", the movement codes of the active account in two grids (income
// codes above, expense and comment codes below), and TFormScCod, the chooser "Scelta" of a code.
#include <QDialog>

#include "accounts/cash_book_windows.h"
#include "accounts/movement_code_table.h"
#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "core/small_choosers.h"

namespace accounts {

// The two grids of both windows.
class MovementCodeGrids {
 public:
  void build(QWidget* parent, bool editable);
  void load(const CodeRows& income, const CodeRows& expense, int spareRows);
  CodeRows rows(bool income) const;
  QTableWidget* active() const { return activeIncome_ ? income_ : expense_; }
  bool activeIsIncome() const { return activeIncome_; }
  void setActive(bool income) { activeIncome_ = income; }
  void search(bool income, bool fromStart);  // "Ricerca:" "nelle entrate" / "nelle uscite"
  // The two search buttons and the one that continues.
  void connectSearch(QPushButton* income, QPushButton* expense, QPushButton* next);
  void fitHeights();

  QTableWidget* income_ = nullptr;
  QTableWidget* expense_ = nullptr;
  bool found_ = false;
  bool activeIncome_ = true;
  core::GridSearchPlace place_;
};

class TFormCodMov : public QDialog {
 public:
  explicit TFormCodMov(QWidget* parent = nullptr);
  void loadFile(const QString& fileName, bool replace);
  // Enter or Tab in a cell: the "+" description, the code normalised and checked.
  void commitCell(QTableWidget* grid, int row, int column);
  bool save();  // "OK"
  void sortBy(int column);
  void deleteRow();
  void changeCodeEverywhere();
  void chooseFromTree();
  void print();
  bool modified() const { return modified_; }

  MovementCodeGrids Grids;
  QComboBox* ComboBox1;
  QPushButton* Button_OK;
  QPushButton* Button_Ann;
  QPushButton* Button_Help;
  QPushButton* Button_CancRiga;
  QToolButton* Button_OrdCod;
  QToolButton* Button_OrdDes;
  QPushButton* Button_RicE;
  QPushButton* Button_RicU;
  QPushButton* Button_Cont;
  QToolButton* Button_ImpSost;
  QToolButton* Button_ImpAgg;
  QToolButton* Button_Mod;
  QToolButton* Button_Gruppi;
  QPushButton* Button_Stampa;
  QCheckBox* CheckBox_E;
  QCheckBox* CheckBox_U;

 protected:
  void reject() override;
  // Its size and place are kept from one opening to the next.
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void refreshSortHints();
  // A code into the current row of the active grid, checked for duplicates.
  void putCurrentCode(const QString& code);
  bool modified_ = false;
  core::LoadedWindowPosition position_;
  bool positionLoaded_ = false;
  bool loading_ = false;
};

class TFormScCod : public QDialog {
 public:
  TFormScCod(const CodeChooserRequest& request, QWidget* parent = nullptr);
  void reload();
  void choose();  // "OK" or a double click
  void groups();  // "Gruppi"
  QString chosenCode() const { return code_; }

  MovementCodeGrids Grids;
  QPushButton* Button_OK;
  QPushButton* Button_Ann;
  QPushButton* Button_Gruppi;
  QPushButton* Button_Ins;
  QPushButton* Button_RicE;
  QPushButton* Button_RicU;
  QPushButton* Button_Cont;

 private:
  CodeChooserRequest request_;
  QString code_;
};

}  // namespace accounts
