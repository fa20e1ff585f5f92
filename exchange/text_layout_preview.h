#pragma once
// What the text imports show of the data file beside the field layout: the number of records to
// read, the fields of a sample record by position (those that the layout uses marked "<"), the
// sample value after each field's name, and the "Riga"/"Colonna" aid for fixed-width files.
#include <QList>
#include <QString>
#include <QStringList>

#include "exchange/text_layouts.h"

namespace exchange {

// n + " righe da leggere" (suffix " righe") or n + " " + the archive's plural name + " da
// leggere": n the lines less those skipped, divided by the lines of a record in "invio" mode;
// blank when n is 0.
QString RecordsToReadText(int lineCount, const TextLayoutOptions& options, const QString& elementsName);

// One row of the position grid: "Pos." (with "<" when a layout row uses it), the sample's field.
struct PositionSample {
  QString position;
  QString value;
  QString fieldName;  // the field of the header line (master data: the line before the sample)
  bool used = false;
};
// The delimited positions of the record that starts at line startLine (from 1).
QList<PositionSample> PositionSamples(const QStringList& lines, const TextLayoutOptions& options, int startLine,
                                      const FieldLayout& layout);
// "Ricava posizione": every position cleared, then each sample's field name (the file's line of
// names) gives its position to the first field, in field order, whose name contains it (any case);
// a later name may take the same field again.
void DeriveFieldPositions(FieldLayout& layout, const QList<PositionSample>& samples);
// "Nome campo" while the position grid is shown: name + " - <" + sample + ">" (the name alone
// for a blank sample).
QString NameWithSample(const QString& name, const QString& sample);
// The "Riga"/"Colonna" aid: line r (from 1) and, for c >= 1, ">" + up to 99 characters from c.
QString RowColumnAidText(const QStringList& lines, int row, int column);

}  // namespace exchange
