// The document import's field values through the layout.
#include "exchange/text_layout_values.h"

#include "core/date_text_parse.h"
#include "core/number_format_parse.h"
#include "core/text_utils.h"

namespace exchange {

// Gives the document import its field values, from the record or from the layout's fixed value,
// and converts them. The typed readers all start from ReadDocumentField; a failed number
// conversion sets the shared valueError and the run goes on. A field both read and initialised is
// read even at position 0, but its fixed value is then returned. The value cell has two uses:
// fixed value for an initialised field, otherwise the format or "yes" text that flags and dates
// need.
QString ReadDocumentField(const DocumentFieldSource& source, int row, bool numericCleaning) {
  const FieldLayout& layout = source.layout;
  const bool initialised = IsLayoutFieldInitialised(layout, row);
  if (IsLayoutFieldRead(layout, row)) {
    const QString read = ReadLayoutField(source.record, layout, row, source.options, numericCleaning,
                                         LayoutQuestion::Documents, source.run);
    if (!initialised || core::TextToIntDef0(layout.cell(row, LayoutColumn::Position).trimmed()) > 0) return read;
  }
  return initialised ? layout.cell(row, LayoutColumn::Value) : QString();
}

QString DocumentFieldParameter(const FieldLayout& layout, int row) {
  return IsLayoutFieldInitialised(layout, row) ? QString() : layout.cell(row, LayoutColumn::Value);
}

int ReadDocumentIntField(const DocumentFieldSource& source, int row, bool numericCleaning) {
  return core::TextToIntFlag(ReadDocumentField(source, row, numericCleaning), source.valueError);
}

double ReadDocumentRealField(const DocumentFieldSource& source, int row, bool numericCleaning) {
  return core::TextToFloatFlag(ReadDocumentField(source, row, numericCleaning), 17, source.valueError);
}

bool ReadDocumentFlagField(const DocumentFieldSource& source, int row) {
  // No numeric cleaning here: it would strip the letters of a "yes" text.
  return LayoutFlagValue(ReadDocumentField(source, row, false), DocumentFieldParameter(source.layout, row));
}

QString ReadDocumentDateText(const DocumentFieldSource& source, int row) {
  return RearrangeDateDigits(ReadDocumentField(source, row, false), DocumentFieldParameter(source.layout, row));
}

bool ReadDocumentDate(const DocumentFieldSource& source, int row, quint16& day, quint16& month, quint16& year) {
  const QString text = ReadDocumentDateText(source, row);
  if (core::IsBlank(text)) return false;
  // Parsed into locals, so that a text that is no date leaves the caller's day, month and year as
  // they were.
  quint16 d = 0, m = 0, y = 0;
  if (!core::ParseDateText(text, d, m, y)) return false;
  day = d;
  month = m;
  year = y;
  return true;
}

void ReportDocumentValueErrors(bool valueError) {
  core::ReportNumericErrors(valueError, QStringLiteral("Leggi Documento in csv"));
}

}  // namespace exchange
