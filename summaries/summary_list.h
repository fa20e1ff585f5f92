#pragma once
// The list of the document summary, kept without a display: its columns laid out by kind and
// mode, one row a document (or one a VAT rate of it) written from the document's header, the
// gathering of the listed documents from the yearly header files, and the hand-over of the
// documents as references in row order. Row 0 holds the titles, column 0 the row numbers.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "summaries/summary_filter.h"

namespace documents {
struct DocumentIndexNode;
struct DocumentRef;
struct FileRec_TestFatt2v;
struct Rec_TestFatt2v;
}  // namespace documents

namespace summaries {

// Every column the list can have, in the default order.
enum class SummaryColumn {
  Number = 1,
  Date,
  PrintedNumber,
  Sent,
  Collected,
  StateLetters,
  EInvoiceState,
  Name,
  Taxable,
  Tax,
  Total,
  XmlFile,
  SdiDeliveryDate,
  SdiDelivery,
  SdiFile,
  EInvoiceMark,
  Phases,
  DestinationName,
  DestinationAddress,
  DestinationCity,
  VatNumber,
  FiscalCode,
  City,
  Question1,
  LifeCyclePhases = Question1 + 33,
  ElectronicDocument,
  DocumentToPreserve,
  DocumentType,
  CollectionType,
  CollectionDate,
  CollectedAmount,
  ToCollect,
  Progressive,
  DeliveryOrValidity,
  Withholding,
  Contributions,
  Weight,
  ConaiPercent,
  ConaiExemptWeight,
  ConaiAssessedWeight,
  ConaiGross,
  ConaiExempt,
  Conai,
  Gifts,
  Deadlines,
  EnteredBy,
  ChangedBy,
  Series,
  NumberYear,
  VatRate,
  Address,
  PostCode,
  Province,
  Zone,
  GoodsTotal,
  CommissionPercent,
  Commission,
  Parcels,
  Transferred,
  // The exchange-system data view only.
  SdiIssueDate,
  SdiNumber,
  SdiDocumentType,
  SdiInvoiceType,
  SdiIdentifier,
  SdiTaxable,
  SdiTax,
};

// What decides the columns of one summary.
struct SummaryLayout {
  int kind = 1;
  SummaryMode mode = SummaryMode::Summary;
  int variant = 0;                  // EInvoiceSummaryVariant
  bool withholding = false;         // the kind's parameter that manages withholding tax
  bool alphanumericNumbers = true;  // the kind's numbering: the printed numbers are the alphanumeric texts
  bool conaiOnWeight = false;
  bool conaiExemption = false;
  int phaseMode = 0;              // WorkPhaseMode
  bool vatBreakdown = false;      // one row a VAT rate
  bool productionOrders = false;  // client orders handled as production orders ("In")
  QStringList questions;          // the 33 labels of the additional header data
  QStringList destinationLabels;  // the user's labels of the three destination columns (blank: default)
  QString customOrder;            // "|"-separated default numbers of the user's order; empty: none

  bool invoiceLike() const { return kind == 1 || kind == 5; }
  bool sdiView() const { return mode == SummaryMode::EInvoiceActions && variant == 2 && invoiceLike(); }
};

struct LaidOutColumn {
  SummaryColumn id;
  QString title;
};
// The columns in their order (column 1 on; column 0 "N." is not among them).
QList<LaidOutColumn> LayoutSummaryColumns(const SummaryLayout& layout);
// The positions of a custom order: each column takes the place its default number has in the
// saved list, or keeps its default number when the list (first count entries) does not name it.
QList<int> CustomColumnPositions(int count, const QString& savedOrder);

// A listed document: its internal number, series index and year.
struct SummaryDocumentRef {
  int number = 0;
  int series = 0;
  int year = 0;
};

// The list: rows of texts (row 0 the titles), the column ids, and per row the document it shows.
struct SummaryList {
  int kind = 0;  // the kind of the listed documents
  QList<LaidOutColumn> columns;
  QList<QStringList> rows;
  QList<SummaryDocumentRef> documents;  // [row - 1]
  bool shown = false;                   // at least one document listed
  int missingFiles = 0, electronicFiles = 0, filesToPreserve = 0;
  int registerRowEstimate = 0;
  bool zeroTaxSeen = false;  // a listed document with no tax
  // The column of an id; -1 when the layout has none.
  int columnOf(SummaryColumn id) const;
  // The documents in row order, each once (the per-VAT rows of a document name it once).
  QList<SummaryDocumentRef> documentsInRowOrder() const;
};

// The amounts of one row: the whole document's, or one VAT rate's in the per-VAT view.
struct RowAmounts {
  double taxable = 0, tax = 0, total = 0;
  double vatRate = 0;
  bool whole = true;
};
// The rows the per-VAT view gives a document, by its header (none for a document without amounts).
QList<RowAmounts> VatRowsOf(const documents::Rec_TestFatt2v& header);

// The life-cycle texts of a document for modes 3 and 6: "Fasi", "Documento
// Elettronico", "Documento da Conservare" (a name not found in the year's folder becomes
// "<<< Non trovato >>>").
struct LifeCycleCells {
  QString phases, electronic, preserve;
  bool missing = false;
  bool electronicFound = false, preserveFound = false;
};
LifeCycleCells LifeCycleCellsOf(const QString& summaryText, const QString& yearFolder);
inline constexpr char kFileNotFound[] = "<<< Non trovato >>>";
// The cells of one row of a document, by where it is stored and its header (columns of the
// layout, column 0 left blank). The editing session is not read.
QStringList SummaryRowCells(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& header,
                            const SummaryLayout& layout, const QList<LaidOutColumn>& columns, const RowAmounts& amounts,
                            const LifeCycleCells& lifeCycle = {});

// Runs fn, for each letter of the filter's series and each year of its range (the header file of
// the kind held for reading), on each index node of that series and year whose header record is
// in the header file, with the header read; the editing session's document is left alone. A
// year and series whose lock is refused or whose header file does not open are skipped.
using IndexedHeaderVisit = std::function<void(documents::DocumentIndexNode&, const documents::FileRec_TestFatt2v&)>;
void ForEachIndexedHeader(int kind, documents::DocumentIndexNode* index, const SummaryFilter& filter,
                          const IndexedHeaderVisit& fn);

// Fills the list from the index list of the layout's kind: for each series and year the header
// file is read, the header tests of the filter applied, and the rows written from the headers
// read; in modes 3 and 6 the electronic file names found are written back into their headers.
// The editing session is neither read nor changed.
struct GatherContext {
  SummaryFilter filter;
  SummaryOptions options;
  bool onlyWithTax = false;
};
void FillDocumentSummary(SummaryList& list, const SummaryLayout& layout, documents::DocumentIndexNode* index,
                         const GatherContext& context);

// The list as a table model for the window (display only: the texts are the data).
class SummaryListModel : public QAbstractTableModel {
 public:
  explicit SummaryListModel(QObject* parent = nullptr);
  void setList(const SummaryList* list);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const SummaryList* list_ = nullptr;
};

}  // namespace summaries
