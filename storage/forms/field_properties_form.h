#pragma once
// TFormArchDt: the properties of every field of an archive in one table (full mode), or only
// their names ("Rinomina campi"); the choices beside it write into the current row.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "storage/field_properties.h"

namespace storage {

class TFormArchDt : public QDialog {
 public:
  TFormArchDt(PArchivio archive, bool fullMode, QWidget* parent = nullptr);

  QLabel* Label2;        // the explanation of the current column
  QLabel* Label1;        // the current field's name
  QPushButton* Button1;  // "Mod. Informazioni"
  QPushButton* Button2;  // "Mod. Tabella"
  QPushButton* Button_trov;
  QPushButton* Button_succ;
  QTableWidget* StringGrid1;
  QGroupBox* RadioGroup1;      // kind
  QGroupBox* RadioGroup2_Arr;  // rounding
  QGroupBox* RadioGroup5_Dec;  // decimals shown
  QGroupBox* RadioGroup5_00;   // ",00"
  QGroupBox* RadioGroup3;      // case rule
  QGroupBox* RadioGroup4;      // edit mode
  QGroupBox* GroupBoxInfo;     // " Evidenziare "
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QPushButton* Panel_col;    // "Colore": the field's colour, a click chooses it
  QPushButton* Button4;      // "Default" colours
  QGroupBox* RadioGroup_pg;  // the entry-form page
  QPushButton* Button3;      // "Default" pages
  QGroupBox* GroupBox3;      // names mode: the predefined names
  QComboBox* ComboBox3;
  QPushButton* JvXPButton1;
  QPushButton* Button5;  // names mode: "Default" names
  QCheckBox* CheckBox4;  // names mode: "Conferma"
  QPushButton* BitBtn1;  // "OK"
  QPushButton* BitBtn2;  // "Annulla"
  QPushButton* BitBtn3;  // "Help"

  FieldPropertyRows rows() const;
  void ShowFieldChoicesOfRow();
  void Save();
  void SetDefaultColours();
  void SetDefaultPages();

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing in full mode keeps the window's size and place.
  void done(int result) override;

 private:
  QGroupBox* radioGroup(const QString& title, const QStringList& items, QButtonGroup*& group);
  void writeChoice(int column, const QString& value);
  void writeFormat();
  void writeInfoFlags();
  void showGroups();
  void cellConfirmed(int row, int column);
  void showColour(int colour);
  void replaceRows(const FieldPropertyRows& rows);
  PArchivio archive_;
  bool fullMode_;
  bool showing_ = false;
  core::LoadedWindowPosition position_;
  QButtonGroup* kindGroup_ = nullptr;
  QButtonGroup* roundingGroup_ = nullptr;
  QButtonGroup* decimalsGroup_ = nullptr;
  QButtonGroup* zerosGroup_ = nullptr;
  QButtonGroup* caseGroup_ = nullptr;
  QButtonGroup* editGroup_ = nullptr;
  QButtonGroup* pageGroup_ = nullptr;
};

void ShowFieldPropertiesForm(PArchivio archive, bool fullMode);

}  // namespace storage
