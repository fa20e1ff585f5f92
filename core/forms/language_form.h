/*
 * One dialog serves two uses, chosen by Prepare: picking the language, or editing the dictionary.
 * In the editor FillDictionaryGrid fills StringGrid1_Diz and derives StringGrid2_Pers from it.
 * Edits of the second grid go back through CopyCustomGridBack, and DictionaryGridRows reads the
 * first grid for saving. Prepare must be called before the window is shown, because no page is in
 * PageControl1 until then.
 */
#pragma once
// TFormInterprete, "Interprete": the interface language, and the dictionary of phrases with its
// editor (core/language_dictionary.h).
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/language_dictionary.h"

namespace core {

class TFormInterprete : public QDialog {
  Q_OBJECT
 public:
  explicit TFormInterprete(QWidget* parent = nullptr);
  void Prepare(bool editMode);
  void CaptionTranslationDialog(int languageIndex);
  int SelectedLanguage() const;
  std::vector<DictionaryRow> DictionaryGridRows() const;
  void FillDictionaryGrid(const std::vector<DictionaryRow>& rows);
  void FillCustomGrid();
  void CopyCustomGridBack();
  void BitBtn1Click();
  // Both grids' columns sized to their contents, as on show, at every resize.
  void FitDictionaryColumns();

  // The widgets belong to their Qt parents and are not deleted here. Those of the unused pages
  // exist too.
  QTabWidget* PageControl1;
  QWidget* TabSheet_Lingua;
  QWidget* TabSheet_Diz;
  QWidget* TabSheet_Pers;
  QWidget* TabSheet_Memo;
  QRadioButton *RadioButton_it, *RadioButton_gb, *RadioButton_Sp, *RadioButton_Fr, *RadioButton_Td, *RadioButton_Pr;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QTableWidget* StringGrid1_Diz;
  QLabel* Label_Riga;
  QPushButton* Button1_Sav;
  QCheckBox* CheckBox1_Ord;
  QPushButton* BitBtn_Ord;
  QPushButton* Button_trov1;
  QPushButton* Button_succ1;
  QPushButton* JvXPButton1;
  QTableWidget* StringGrid2_Pers;
  QPushButton* Button2_Sav;
  QCheckBox* CheckBox2_Ord;
  QLabel* Label_Riga2;
  QPushButton* Button_OptCol;
  QPushButton* Button_trov2;
  QPushButton* Button_succ2;
  QGroupBox* GroupBox_T1;
  QGroupBox* GroupBox_T2;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QSpinBox* SpinEdit_Da;
  QSpinBox* SpinEdit_A;
  QPushButton *Button_RigSucc, *Button_RigPrec, *Button_Imp, *Button_ExpT2, *Button_CopyInT1, *Button_IncInT2;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateMemoCaptions();
  // Its ids are the language indexes, 1 to 6.
  QButtonGroup* languages_;
  bool editMode_ = false;
};

void InstallLanguageForm();

}  // namespace core
