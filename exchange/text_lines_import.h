#pragma once
// Detail lines of the open document from a delimited text file (one record a line, fields split
// by a separator) or from a file of one field a line: each record becomes a line completed from
// its article and priced by the caller's price list and discounts. The layout (field order,
// lines to skip, filling of empty fields) is the line-import settings'.
#include <QString>
#include <array>

#include "exchange/exchange_services.h"

namespace exchange {

// The field positions of the field order, in order: code, description, quantity, price, VAT,
// unit, discount 1, 2, 3, packages, additional columns 1 to 6.
inline constexpr int kLineImportFields = 16;
using LineFieldOrder = std::array<int, kLineImportFields>;  // column numbers, 0 leaves a field out

// The settings' field order ("1|3|2|..."); bad numbers read 0 and set error.
LineFieldOrder ParseLineFieldOrder(const QString& barList, bool& error);
// Field column (from 1) of a delimited record, split at every separator; a leading quote of
// either kind removes every quote of that kind; then trimmed and kept to codes 32 to 122.
QString LineRecordField(const QString& record, QChar separator, int column);

// Reads the file into the current document's lines; false when it could not be opened.
bool ReadDocumentLinesFromText(const LineTextImport& request);

}  // namespace exchange
