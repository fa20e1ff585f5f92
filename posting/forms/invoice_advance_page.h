#pragma once
// The page "Anticipo Fatture" of the print-and-post dialog: the instalments of the one invoice
// shown, recomputed from a payment-terms code or typed, written into a bank's deadline ledger.
#include <QWidget>

#include "core/forms/widget_classes.h"
#include "documents/document_value.h"
#include "posting/posting_services.h"  // PrintPurpose
#include "storage/archive_types.h"

namespace posting {

// The payment-terms table of the codes offered: the one of the clients archive's payment-terms
// field, "ScadFat1" when the archive has none.
QString AdvanceDeadlineTableName(storage::PArchivio clients);

class TPageAnticipo : public QWidget {
 public:
  explicit TPageAnticipo(QWidget* parent = nullptr);
  // The document's code, number, total and instalments; the page keeps it for "Calcola" and
  // "Riporta Scadenze".
  void showDocument(const documents::Document& document);
  void compute();  // "Calcola"
  int carry();     // "Riporta Scadenze": the number written
  void commitCell(int row, int column);

  QComboBox* ComboBox1;
  QLineEdit* Edit1;
  QToolButton* SpeedButton3;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QRadioButton* RadioAuto;
  QRadioButton* RadioManual;
  QPushButton* Button3;
  QPushButton* JvXPButton1;
  QPushButton* JvXPButton2;
  QTableWidget* StringGrid2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool filling_ = false;
  documents::Rec_TestFatt2v header_;
  documents::DocumentRef ref_;
};

QWidget* NewInvoiceAdvancePage();
// The page shows for one invoice with a party in a print run when invoice advances are on.
void ShowDocumentAdvances(QTabWidget& pages, const documents::Document& shown, PrintPurpose purpose,
                          bool singleDocument);

}  // namespace posting
