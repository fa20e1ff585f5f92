#pragma once
// The FILCONAD export of a document: the run that all its writers share (the document, counter,
// DdT reference, supplier and cooperative codes, current line), the values of the catalogue
// codes, and the writers of user layouts, of the built-in types and of the Coop type.
#include <QString>
#include <QStringList>

#include "exchange/edi_fixed_record.h"
#include "exchange/filconad_layout.h"

namespace documents {
struct Document;
struct Rec_DettFatt2v;
struct Rec_TestFatt2v;
}  // namespace documents

namespace exchange {

struct FilconadRun {
  const documents::Document* document = nullptr;  // the document written, set by the builders for their call
  QString supplierCode, cooperativeCode;
  int layoutType = 0;
  int counter = 0;
  bool headerWritten = false;
  QString ddtNumber, ddtDate, storeCode;
  const documents::Rec_DettFatt2v* line = nullptr;
  double netPrice = 0;
  bool error = false;
  QStringList records;
  QStringList negativeLines;       // line numbers a built-in layout cannot carry
  NumberOverflows overflows;       // numbers too long for their field: the document is refused
  ChainFileParameters parameters;  // the document kind's
};

// Supplier and cooperative codes and the layout type of the document of the header, from the
// settings or (several supplier codes) from answers 28 and 29 of its additional data.
void ChooseFilconadTarget(const documents::Rec_TestFatt2v& h, FilconadRun& run);
// The DdT reference from a reference's number and date texts ("PV" gives the store code).
void SetDdtReference(FilconadRun& run, const QString& number, const QString& date);
// The net price of a line of a document of the kind.
double FilconadNetPrice(const documents::Rec_DettFatt2v& line, int kind);

// The value of a header (or totals) row and of a detail row of the run's document, formatted by
// the row.
QString GetLayoutHeaderValue(const LayoutFieldRow& row, FilconadRun& run, int numericOption);
QString GetLayoutLineValue(const LayoutFieldRow& row, FilconadRun& run, int numericOption);

// The records of the document through a user layout, a built-in type, the Coop type.
void BuildCustomFilconadRecords(const documents::Document& document, const FilconadLayout& layout, FilconadRun& run);
void BuildFixedFilconadRecords(const documents::Document& document, FilconadRun& run);
void BuildCoopFilconadRecords(const documents::Document& document, FilconadRun& run);

// The writers: the question, the records, the file (appended with "Filconad unico per più
// Fatture"), the end message. False when nothing was written.
bool ExportCustomFilconad(const documents::Document& document, const QString& documentLabel, FilconadRun& run);
bool WriteFixedFilconadFile(const documents::Document& document, const QString& documentLabel, FilconadRun& run);
bool WriteCoopFilconadFile(const documents::Document& document, const QString& documentLabel, FilconadRun& run);

// ExportFilconad is a service (exchange_services.h).

}  // namespace exchange
