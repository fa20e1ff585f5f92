#pragma once
// Detail lines of the open document from a delimited text file (one record a line, fields split
// by a separator) or from a file of one field a line: each record becomes a line completed from
// its article and priced by the caller's price list and discounts. The layout (field order,
// lines to skip, filling of empty fields) is the line-import settings'.
#include <QString>
#include <array>

namespace entry {

// The lines of a text or CSV file appended to the current line list, completed from their articles
// and priced by the caller's price list and discounts; the file then deleted as the settings ask.
struct LineTextImport {
  QString fileName;
  QString separator;  // blank: Tab
  int encoding = 0;   // 0 one field a line, else delimited
  double headerDiscount1 = 0;
  int priceList = 1;
  int headerDiscount2 = 0;
  int headerDiscount3 = 0;
  int discountMode = 0;         // the effective line-discount mode
  int discountModeSetting = 0;  // the kind's own setting
  bool salesSide = true;
  bool headerDiscountsSummed = false;
};
// False when nothing was imported.
bool ImportDocumentLinesFromText(const LineTextImport& request);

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

}  // namespace entry
