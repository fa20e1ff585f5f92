#pragma once
// The document as text records: a header record ("01") and one detail record ("02") per line,
// tab-separated, each value of the document in a field of its own. The export writes a
// document this way; the text import reads such records back through a field layout
// (the default layout reads a file of this export field for field).
#include <QString>

#include "documents/document_parameters_state.h"
#include "documents/document_value.h"
#include "documents/einvoice_data_record.h"
#include "einvoice/einvoice_services.h"
#include "exchange/text_layout_values.h"

namespace exchange {

inline constexpr int kDocumentHeaderFields = 300, kDocumentDetailFields = 120;
// The fields the export writes: header 1..165, detail 1..36.
inline constexpr int kExportedHeaderFields = 165, kExportedDetailFields = 36;

// The captions of the header and detail fields (empty for the numbers without one).
QString HeaderFieldCaption(int n, const documents::DocumentParameters& kindParameters);
QString DetailFieldCaption(int n);
// Header fields 13-15 and detail fields 3, 5-15, 21-24 keep only digits, signs and separators
// when the import cleans its numeric fields.
bool IsNumericHeaderField(int n);
bool IsNumericDetailField(int n);

// A grid of the e-invoice data from "§"-separated rows of "|"-ended cells, from column start;
// at most 301 rows. False (the grid untouched) for an empty text.
bool FillGridFromText(documents::EInvoiceTable& grid, const QString& text, int start);
// The rows of the grid from column start, each row with a filled cell followed by "§"; empty
// when on is false.
QString GridToText(bool on, const documents::EInvoiceTable& grid, int start);

// The header record's fields into the header given and the e-invoice data of the document
// (the last header record read wins); the free answers and the deadlines included, a question
// the layout leaves blank by the kind's parameters given. The e-invoice data are the working
// copy (einvoice::CurrentEInvoiceData) loaded before, written into the header.
void ApplyHeaderRecordTo(documents::Rec_TestFatt2v& h, const documents::DocumentParameters& parameters,
                         const DocumentFieldSource& source, bool numericCleaning);
// One new line from a detail record, appended to the lines given.
void AppendDetailRecordTo(documents::LineChain lines, const DocumentFieldSource& source, bool numericCleaning);

// The text records of the document (header line first), each value followed by a tab. The
// document's e-invoice data are loaded as the e-invoice's current data to be read.
QStringList DocumentTextRecords(const documents::Document& document);
// Writes the document to the file (Windows-1252, CR LF) and notes it as exported; a file that
// cannot be written gets "Scrittura su " + path and a log line. True when written.
bool ExportDocumentCsv(const documents::Document& document, const QString& fileName);

// The default field layouts: field n at tab field n + 2, any length, read.
FieldLayout DefaultDocumentFieldLayout(int fieldCount, int kind);

}  // namespace exchange
