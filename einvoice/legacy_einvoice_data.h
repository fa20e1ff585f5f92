#pragma once
// The per-document e-invoice data files of earlier versions (".ddx": one value a line, then
// the page's tables, each row closed by the section marker), read into the data page so that
// the conversion of old data can store them as the document's e-invoice data text.
#include <QString>

namespace einvoice {

// The page starts clean (nothing of a previous document or conversion stays), then takes the
// file. False, with the page left clean, when the path is blank or the file cannot be read.
// Bad numbers select the first entry of their list and are reported once at the end.
bool ReadLegacyEInvoiceData(const QString& path);

// Row by row from the old payment columns to today's (columns 17 to 21 and 0 keep their
// place), for the rows up to the last one with an amount in the old column 6.
void ConvertLegacyPaymentGrid();

}  // namespace einvoice
