#pragma once
// TFormCalcDate "Calcola date": a month calendar, the day and week number of a date, dates moved
// by days, weeks, months or years, and the distance between two dates.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "utilities/date_calculator.h"
#include "utilities/utilities_windows.h"

namespace utilities {

class TFormCalcDate : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCalcDate(const DateCalculatorRequest& request, QWidget* parent = nullptr);
  // The date the caller gets on confirmation.
  QString Result() const { return result_; }

  void CalculateClick();  // "Calcola data finale" / "Calcola N° " + unit
  void ConfirmClick();    // "Calcola e riporta" / "Riporta data"
  void ClearDateClick();  // "Cancella data"
  void TodayClick();      // "Oggi"
  void GridClick(int row, int column);
  void SpinnerRelease();
  void SetUnit(DateUnit unit);
  void SetDateMode(bool dateMode);
  void BuildFromDateField();
  // Columns and rows 0-5 of the calendar sized to the grid when its size changed, the seventh
  // taking the rest.
  void SizeGridCells();

  QTableWidget* Grid = nullptr;
  QSpinBox* SpinMese = nullptr;
  QSpinBox* SpinAnno = nullptr;
  QLabel* Panel_Mese = nullptr;
  QLabel* Panel_Anno = nullptr;
  QLabel* Panel_Data = nullptr;
  QLabel* Label_Sett = nullptr;
  QLabel* Label_Giorni = nullptr;
  QLabel* Label_SettVal = nullptr;
  QLabel* Label_GiorniVal = nullptr;
  QToolButton* Copy_Sett = nullptr;
  QToolButton* Copy_Giorni = nullptr;
  QToolButton* Copy_Ris = nullptr;
  QRadioButton* Radio_Data = nullptr;
  QRadioButton* Radio_Diff = nullptr;
  QRadioButton* Radio_Unit[4] = {};
  QGroupBox* Group_Somma = nullptr;
  QComboBox* Combo_Somma = nullptr;
  QLineEdit* Edit_Data = nullptr;
  QLineEdit* Edit_Secondo = nullptr;
  QLineEdit* Edit_Risultato = nullptr;
  QLabel* Label_Secondo = nullptr;
  QLabel* Label_Risultato = nullptr;
  QPushButton* Button_Calcola = nullptr;
  QPushButton* Button_Riporta = nullptr;
  QPushButton* Button_Cancella = nullptr;
  QWidget* Panel_Calcolo = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int r) override;

 private:
  void ShowDateInfo(const QString& text);
  void ShowGrid(int month, int year);
  void ModeCaptions(bool modeChanged);
  DateUnit Unit() const;
  bool dateMode() const;

  QString today_;
  QString lastBuilt_;
  QString result_;
  bool secondLeftLast_ = false;
  bool building_ = false;
  int shownMonth_ = 1, shownYear_ = 2000;
  QSize gridSize_;
  bool pickOnly_ = false;
};

}  // namespace utilities
