#pragma once
// TFormTabell, "Tabella": a value table in a two-column grid (value, comment) with search,
// filter, editing, row moves, sort, copy and paste, import and export; "OK" returns the value
// of the current row. The logic (core/value_tables.h) loads the table and acts on the choice.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/value_tables.h"

namespace core {

class TFormTabell : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTabell(QWidget* parent = nullptr);

  // Shows the loaded table (ValueTables().Rows) for the request, in view mode.
  void Prepare(const ValueTableRequest& request);
  ValueTableChoice Choice() const;
  ValueTableRows GridRows() const;
  bool editMode() const { return editMode_; }

  void Button1_ModClick();
  void BitBtn1Click();  // OK
  void Edit_CercaChange();
  void ComboBox_RicChange();
  void JvXPButton_RicClick();
  void Button_azzClick();
  void Button_ScambioClick();
  void Button_copyClick();
  void Button_Inc2Click();
  void Button_CpSuClick();
  void Button_IncDaClick();
  void BitBtn6Click();
  void Button_DefClick();
  void Button_OrdinaClick();
  void Button_2colClick();
  void Button1_colrClick();
  void BitBtn4Click();  // "Scadenze"
  void BitBtn5_HelpClick();
  void BitBtn3Click();  // "Stampa": a plain listing of the two columns
  void ApplyVisibilityRules();
  void SetColumnWidths();

  QTableWidget* StringGrid1_Vis;
  QFrame* Panel1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5_Help;
  QPushButton* BitBtn3;
  QPushButton* Button1_Mod;
  QPushButton* Button_Ordina;
  QToolButton* BitBtn6;
  QCheckBox* CheckBox_RipComm;
  QCheckBox* CheckBox_Integra;
  QComboBox* ComboBox_Ric;
  QToolButton* JvXPButton_Ric;
  QLineEdit* Edit_Cerca;
  QToolButton* Button_ContRic;
  QToolButton* JvXPButton_su;
  QToolButton* JvXPButton_giu;
  QToolButton* Button_azz;
  QToolButton* Button1_colr;
  QToolButton* Button_2col;
  QToolButton* Button_Scambio;
  QToolButton* Button_copy;
  QToolButton* Button_Inc2;
  QToolButton* Button_CpSu;
  QToolButton* Button_IncDa;
  QToolButton* Button_Inc;
  QToolButton* Button_IncCol;
  QToolButton* Button_Def;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showRows(const ValueTableRows& rows);
  void replaceRows(const ValueTableRows& rows);  // a loaded file in place of the grid
  void enableRowButtons();
  void commitOpenEditor();  // the text of an open cell editor into its cell
  bool editing() const { return editMode_ && request_.category <= 0; }

  ValueTableRequest request_;
  ValueTableRows loaded_;  // the copy the "Cerca ..." filter reads
  bool editMode_ = false;
  bool confirmed_ = false;
  bool saved_ = false;  // the edited table written at "OK"
  int searchColumn_ = 0;
};

// Installs the window as the one the value-table routines open.
void InstallValueTableForm();

}  // namespace core
