#pragma once
// TFormTabGlo, "Tabella ...": a lookup table in a grid of value columns and a comment, in view
// mode with a filter or, after "Modifica", editable with search, row moves, clear, paste into a
// column, sort and copy from another table; "OK" confirms the current row. The destinations and
// payments window (TFormTab_D_M) is the same window with a few more controls.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "masters/lookup_tables.h"

namespace masters {

class TFormTabGlo : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTabGlo(QWidget* parent = nullptr);

  // The table to show: titles of the value columns and "Commento", its rows, the window's name
  // for its kept place, and the state of "Aggiungi".
  void Prepare(const QString& caption, const QStringList& titles, const LookupRows& rows, const QString& placeName,
               bool append);
  LookupRows GridRows() const;
  LookupTableAnswer Answer() const;
  // What "OK" calls to save an edited table before the window closes.
  void SetSave(LookupTableSave save) { save_ = std::move(save); }
  bool editMode() const { return editMode_; }

  void Button1Click();        // "Modifica"
  void BitBtn1Click();        // "OK"
  void Edit_CercaChange();    // the filter
  void ComboBox_RicChange();  // search from the first row
  void JvXPButton_RicClick();
  void Button_azzClick();
  void Button_CancClick();
  void Button_OrdinaClick();
  void BitBtn6Click();  // rows of another table
  void BitBtn3Click();  // "Stampa"

  QTableWidget* StringGrid1;
  QFrame* Panel1;
  QLabel* Label2;
  QLineEdit* Edit_Cerca;
  QToolButton* Button_ContRic;
  QComboBox* ComboBox_Ric;
  QToolButton* JvXPButton_Ric;
  QToolButton* JvXPButton_su;
  QToolButton* JvXPButton_giu;
  QToolButton* Button_azz;
  QToolButton* Button_IncCol;
  QCheckBox* CheckBox2;  // "Colonne"
  QCheckBox* CheckBox1;  // "Aggiungi"
  QToolButton* Button_Canc;
  QLabel* Label_Lung;
  QPushButton* Button_Ordina;
  QPushButton* Button1;
  QToolButton* BitBtn6;
  QPushButton* BitBtn3;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // What the destinations and payments window changes.
  virtual int valueColumns() const { return int(titles_.size()) - 1; }
  virtual int lastRowToPrint() const;
  virtual int reportNumber() const { return 45; }
  virtual bool enterGoesDown(int row) const;
  virtual bool doubleClickConfirms() const { return true; }
  virtual void applyMode();
  virtual int formHeight(int rowHeight, int screenHeight) const;
  virtual void sizeColumns();
  // The column that takes the grid's spare width.
  virtual int stretchColumn() const;
  QHBoxLayout* extraTools;  // room for the subclass's controls in the panel
  void showRows(const LookupRows& rows);

 private:
  void enableRowButtons();
  void showCellLength();

  QStringList titles_;
  LookupRows loaded_;  // the table as read, the rows the filter shows
  QString placeName_;
  core::LoadedWindowPosition place_;
  bool editMode_ = false;
  bool confirmed_ = false;
  LookupTableSave save_;
  bool saved_ = false;
  int searchColumn_ = 0;
};

// Installs the window as the one ShowLookupTable opens.
void InstallLookupTableForm();

}  // namespace masters
