#pragma once
// TFormArSomm, "Calcolo ...": the statistics of one column in a group " Risultati " of five
// labelled values, and "OK".
#include <QDialog>
#include <array>

#include "masters/column_statistics.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace masters {

class TFormArSomm : public QDialog, public ColumnStatisticsDialog {
  Q_OBJECT
 public:
  explicit TFormArSomm(QWidget* parent = nullptr);
  void run(const ColumnStatisticsTexts& texts) override;
  // Fills the window without showing it.
  void prepare(const ColumnStatisticsTexts& texts);

  QGroupBox* GroupBox1;
  std::array<QLabel*, 5> captions{};  // "N. elementi", "Minimo" / "Lung. max", "Massimo", "Media", "Somma"
  std::array<QLabel*, 5> values{};
  QPushButton* BitBtn1;  // "OK"

 protected:
  void showEvent(QShowEvent* event) override;
};

void InstallColumnStatisticsForm();

}  // namespace masters
