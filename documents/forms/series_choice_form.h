#pragma once
// TFormBolFat ("Scelta del bollettario"): choosing the series of a kind with one button per
// series, or editing how many series the kind has, their names and the series of electronic
// documents; and ChooseDocumentSeries, which shows it.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "documents/series_choice.h"

namespace documents {

class TFormBolFat : public QDialog {
 public:
  explicit TFormBolFat(const SeriesChoice& choice, QWidget* parent = nullptr);

  // The values as the user left them (confirmed only after a confirming button).
  SeriesChoice choice() const;
  bool successionVisible() const;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;                         // selection
  QWidget* TabSheet2;                         // list editing
  std::array<QPushButton*, 12> Buttons{};     // Button1..Button12
  std::array<QLineEdit*, 12> Edits{};         // Edit1..Edit12
  std::array<QRadioButton*, 12> ModRadios{};  // the items of RadioGroup1_Mod
  QGroupBox* RadioGroup1_Mod;
  QButtonGroup* ModGroup;
  QGroupBox* RadioGroup2_Sel;  // hidden: records the chosen index
  QLabel* Label2_BolUnMod;
  QLabel* Label2_BolUnSel;
  QSpinBox* SpinEdit1;
  QComboBox* Combo_FattPA;
  QLabel* Label_FattPA;
  QCheckBox* CheckBox1;
  QPushButton* Button1_Mod;
  QPushButton* Button_def;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;  // "Chiudi"

  void SeriesButtonClick(int index);  // selects the series and confirms
  void EditEnter(int index);          // selects the series in RadioGroup1_Mod
  void SpinEdit1Change(int value);
  void Button1_ModClick();
  void Button_defClick();
  void BitBtn1Click();

 private:
  void LayOut();
  void ShowNames();
  SeriesChoice choice_;
};

// Shows the numbering-books dialog for the kind when needed: true when a series was chosen
// (it is then current); false when closed, or after the list was edited and saved.
struct SeriesChoiceOptions {
  bool forceDialog = false;           // shown even when the kind has a single series
  bool allowListChange = false;       // the list of series may be edited
  bool showSuccessionOption = false;  // the succession choice is offered
};
bool ChooseDocumentSeries(int kind, SeriesChoiceOptions options);

}  // namespace documents
