#pragma once
// TFormTrasfR ("Documenti da trasferire"): the candidates of a transfer run as rows to select,
// with the lines of the document under the cursor, the totals of the selected and unselected
// rows and the user's column order.
#include <QDialog>
#include <functional>
#include <vector>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "documents/document_transfer.h"
#include "documents/forms/transfer_rows_model.h"
#include "documents/transfer_list.h"

namespace documents {

class TFormTrasfR : public QDialog {
 public:
  TFormTrasfR(const TransferListRequest& request, QWidget* parent = nullptr);
  ~TFormTrasfR() override;

  QGroupBox* GroupBox3;
  QTableView* JvSg;      // over the rows (TransferRowsModel)
  QGroupBox* GroupBox4;  // " Dettaglio "
  QTableWidget* JvSg2;
  QLabel* Label12;  // selected rows
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QPushButton* BitBtn3;  // run
  QPushButton* BitBtn1;  // "Chiudi"
  QPushButton* BitBtn4;  // "Seleziona"
  QPushButton* BitBtn5;  // "Selez. tutti"
  QPushButton* BitBtn6;  // "Visualizza doc."
  QPushButton* BitBtn2;  // "Stampa"
  QPushButton* Button_Ordina;
  QPushButton* Button_OrInv;
  QPushButton* SpeedButton5;
  QCheckBox* CheckBox1;  // "St. totali"
  QCheckBox* CheckBox_OrdCol;
  QGroupBox* GroupBox_ClOrd;
  QCheckBox* CheckBox_ClPers;
  QTableWidget* StringGrid_ClOrd;
  QPushButton* Button_ClSu;
  QPushButton* Button_ClGiu;
  QPushButton* Button_ClDef;  // "Ripristina"
  QPushButton* Button_Agg;    // "Rivisualizza"
  QPushButton* Button_Sav1;   // "Salva"

  std::vector<TransferListRow>& rows() { return rows_; }
  bool runPressed() const { return run_; }
  void toggleRow(int row);
  void selectAll();
  void refreshTotals();
  void showDetail(int row);
  // The saved-widths key of a grid: kind code + "_FormTrasfR_" + grid name.
  QString widthsKey(const QString& gridName) const { return widthsPrefix_ + gridName; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void installWidthsMenu(QTableView* grid, const QString& gridName, const std::function<void()>& fit);
  // The list's columns sized to a sample of its rows, once a fill: a resize measures nothing.
  void fitListColumns();
  void sizeDetailColumns();
  // The rows shown again (a new column order: their columns sized again), the cursor on the first.
  void fillGrid();
  void showRows();
  int currentRow() const;  // the list's row under the cursor, from 0 (-1 none)
  void fillOrderGrid(const QList<int>& order);
  void refreshOrderPanel();
  TransferListRequest request_;
  std::vector<TransferListRow> rows_;
  QStringList headings_;
  QList<int> order_;
  TransferRowsModel* model_ = nullptr;
  bool run_ = false;
  bool allSelected_ = false;
  QString widthsPrefix_;
  bool widthsLoaded_ = false;
  core::LoadedWindowPosition position_;
};

// Opens the list on the current candidates; true when the run button closed it.
bool ShowTransferListForm(const TransferListRequest& request);

}  // namespace documents
