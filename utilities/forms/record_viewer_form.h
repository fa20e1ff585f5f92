/*
 * Lets the user choose a year, series, document kind and record kind, then reads the matching
 * records into a grid that can be searched and printed. Show() turns Choice() into a read and
 * keeps the result in read_; Search() and ShowAll() only redisplay that result through shown_.
 */
#pragma once
// TFormLogDoc "Visualizzazione Record Documenti": the records of a document file.
#include <QDialog>
#include <memory>

#include "core/forms/widget_classes.h"
#include "utilities/record_viewer.h"

namespace utilities {

// A declaration is enough for the unique_ptr member, as the constructor and destructor are defined
// in the .cpp.
class ShownLogRows;

class TFormLogDoc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLogDoc(int year, QWidget* parent = nullptr);
  ~TFormLogDoc() override;
  RecordViewerChoice Choice() const;
  void Show();  // "Visualizza"
  void Search();
  void ShowAll();

  QSpinBox* SpinEdit2 = nullptr;
  QButtonGroup* SeriesGroup = nullptr;
  QButtonGroup* KindGroup = nullptr;
  QButtonGroup* RecordGroup = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QCheckBox* CheckBox2_cp = nullptr;
  QPushButton* ButtonShow = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* EditNumber = nullptr;
  QLineEdit* EditWord1 = nullptr;
  QLineEdit* EditWord2 = nullptr;
  QPushButton* ButtonSearch = nullptr;
  QPushButton* ButtonAll = nullptr;
  QPushButton* ButtonPrint = nullptr;
  QPushButton* ButtonClose = nullptr;
  QTableView* StringGrid1_Vis = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitColumns();
  // Full result of the last Show(), titles included; searches leave it unchanged.
  LogGrid read_;  // StringGrid2_Letto
  std::unique_ptr<ShownLogRows> shown_;
  // Kind of the records in read_, which may differ from the button now checked.
  DocumentRecordKind shownKind_ = DocumentRecordKind::Key;
};

void InstallRecordViewerForm();

}  // namespace utilities
