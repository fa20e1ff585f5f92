#pragma once
// The values of the document import's fields read through the layout: the text of a field
// (read from the record, or the fixed value of an initialised field) and its conversions into
// an integer, a real, a yes/no flag and a date. Bad numbers read 0 and set the run's value
// error, reported once when the run ends.
#include <QString>

#include "exchange/text_layouts.h"

namespace exchange {

// One record of a run of the document import: the record, the grid, the file's options and the
// run's flags.
struct DocumentFieldSource {
  const QString& record;
  const FieldLayout& layout;
  const TextLayoutOptions& options;
  LayoutRunState& run;
  bool& valueError;
};

// A field read and initialised takes the text read when its position is above 0, the value
// otherwise; a field only initialised its value; any other field is empty.
QString ReadDocumentField(const DocumentFieldSource& source, int row, bool numericCleaning);
// The field's parameter: its value cell when the field has no initial value (a date format, the
// "yes" text of a flag).
QString DocumentFieldParameter(const FieldLayout& layout, int row);
// numericCleaning: the field is one of those whose text keeps only digits, signs and separators.
int ReadDocumentIntField(const DocumentFieldSource& source, int row, bool numericCleaning = false);
double ReadDocumentRealField(const DocumentFieldSource& source, int row, bool numericCleaning = false);  // code 17
bool ReadDocumentFlagField(const DocumentFieldSource& source, int row);
// The date's digits rearranged by the field's format ("25/12/2020" for "AAAAMMGG" and 20201225).
QString ReadDocumentDateText(const DocumentFieldSource& source, int row);
// False (and the date untouched) when the field holds no date.
bool ReadDocumentDate(const DocumentFieldSource& source, int row, quint16& day, quint16& month, quint16& year);
// The run's bad values, once: "Dati numerici errati -> Leggi Documento in csv [text]".
void ReportDocumentValueErrors(bool valueError);

}  // namespace exchange
