#pragma once
// TFormVisLog "Visualizza Log": a text log as a table with a search of up to three words.
#include <QDialog>
#include <memory>

#include "core/forms/widget_classes.h"
#include "utilities/log_viewer.h"

namespace core {
class TextRowsModel;
}

namespace utilities {

// The rows a viewer shows (row 0 the column titles), read by its grid through a model: a
// search replaces them, sharing the texts of the rows read.
class ShownLogRows {
 public:
  explicit ShownLogRows(QTableView& grid);
  ~ShownLogRows();  // the model goes with the rows it reads
  ShownLogRows(const ShownLogRows&) = delete;
  ShownLogRows& operator=(const ShownLogRows&) = delete;
  // The rows shown, the row three above the last (at least the first) selected, so that the end
  // is in view; with fit, the columns sized to a sample of them, at most 60 characters a text.
  void show(const LogGrid& rows, bool fit);
  int count() const { return int(rows_.size()) - 1; }
  // The rows shown printed as a report titled with the print date and the caption.
  void print(const QString& caption) const;

 private:
  QTableView& grid_;
  LogGrid rows_{QStringList()};
  core::TextRowsModel* model_;
};

class TFormVisLog : public QDialog {
  Q_OBJECT
 public:
  explicit TFormVisLog(const LogViewerRequest& request, QWidget* parent = nullptr);
  ~TFormVisLog() override;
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
  QTableView* StringGrid1_Vis = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  LogGrid read_;  // StringGrid2_Letto: everything read
  std::unique_ptr<ShownLogRows> shown_;
  int loaded_[4] = {0, 0, 0, 0};
};

void InstallLogViewerForm();

}  // namespace utilities
