#pragma once
// TFormVisLog "Visualizza Log": a text log as a table with a search of up to three words.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "utilities/log_viewer.h"

namespace utilities {

// The grid shows the rows (row 0 as the column titles) and selects the row three above the
// last (at least the first), so that the end is in view.
void ShowGridRows(QTableWidget& grid, const LogGrid& rows);
// The visible rows printed as a report titled with the print date and the caption.
void PrintShownGrid(const QTableWidget& grid, const QString& caption);

class TFormVisLog : public QDialog {
  Q_OBJECT
 public:
  explicit TFormVisLog(const LogViewerRequest& request, QWidget* parent = nullptr);
  void Search();
  void ShowAll();

  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QRadioButton* RadioButton1_And = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QPushButton* ButtonSearch = nullptr;
  QPushButton* ButtonAll = nullptr;
  QPushButton* JvXPButton2 = nullptr;
  QPushButton* ButtonPrint = nullptr;
  QPushButton* ButtonClose = nullptr;
  QLabel* Label1 = nullptr;
  QTableWidget* StringGrid1_Vis = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  LogGrid read_;  // StringGrid2_Letto: everything read
  int loaded_[4] = {0, 0, 0, 0};
};

void InstallLogViewerForm();

}  // namespace utilities
