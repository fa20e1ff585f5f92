// The preview of a text import's data file.
#include "exchange/text_layout_preview.h"

#include "core/number_format_parse.h"
#include "core/text_utils.h"

namespace exchange {

namespace text_layout_preview {

// Works out what a text import shows of its data file, without changing the file's lines.
// PositionSamples cuts one record into numbered fields, each paired with the name found at the
// same place in the record before it. DeriveFieldPositions takes that list and writes the matching
// positions back into the layout. The other functions build short texts for the window.
constexpr int kMaxPositions = 300;

// Field count of a delimited record (1 for "niente").
int DelimitedFieldCount(const QString& record, const TextLayoutOptions& options) {
  const QString d = options.delimiter();
  // Fields are one more than delimiters: "a;b;c" has 2 and gives 3. The cap keeps the grid at 300
  // rows for a very long record.
  return d.isEmpty() ? 1 : qMin(kMaxPositions, int(record.count(d)) + 1);
}

}  // namespace text_layout_preview

using namespace text_layout_preview;

QString RecordsToReadText(int lineCount, const TextLayoutOptions& options, const QString& elementsName) {
  int n = qMax(0, lineCount - qMax(0, options.skipLines));
  // Whole division, so an incomplete last record is not counted: 11 lines less 1 skipped, at 3
  // lines per record, give 3.
  if (options.invio()) n /= qMax(1, options.linesPerRecord);
  if (n == 0) return {};
  return elementsName.isEmpty() ? QString::number(n) + QStringLiteral(" righe da leggere")
                                : QString::number(n) + QLatin1Char(' ') + elementsName + QStringLiteral(" da leggere");
}

QList<PositionSample> PositionSamples(const QStringList& lines, const TextLayoutOptions& options, int startLine,
                                      const FieldLayout& layout) {
  TextLayoutOptions from = options;
  from.skipLines = qMax(0, startLine - 1);
  TextRecordReader reader(lines, from);
  QString sample;
  if (!reader.next(sample)) return {};
  QString header;
  if (startLine >= 2) {
    TextLayoutOptions before = options;
    before.skipLines = startLine - 2;
    TextRecordReader headerReader(lines, before);
    headerReader.next(header);
  }
  QList<int> used;
  for (int row = 0; row < layout.rows.size(); ++row)
    if (core::IsFilled(layout.cell(row, LayoutColumn::Position)))
      used << core::TextToIntDef0(layout.cell(row, LayoutColumn::Position).trimmed());
  QList<PositionSample> samples;
  for (int p = 1, n = DelimitedFieldCount(sample, options); p <= n; ++p) {
    PositionSample s;
    // Marks the position if any layout row already reads from it.
    s.used = used.contains(p);
    s.position = QString::number(p) + (s.used ? QStringLiteral("<") : QString());
    s.value = ExtractDelimitedField(sample, p, options.delimiter(), options.qualifier);
    s.fieldName =
        header.isEmpty() ? QString() : ExtractDelimitedField(header, p, options.delimiter(), options.qualifier);
    samples << s;
  }
  return samples;
}

void DeriveFieldPositions(FieldLayout& layout, const QList<PositionSample>& samples) {
  for (int row = 0; row < layout.rows.size(); ++row) layout.setCell(row, LayoutColumn::Position, QString());
  for (int i = 0; i < samples.size(); ++i) {
    const QString sample = samples.at(i).fieldName.trimmed().toUpper();
    // A blank name is passed over, since every field name contains the empty text, but it still
    // counts as a position.
    if (sample.isEmpty()) continue;
    for (int row = 0; row < layout.rows.size(); ++row)
      if (layout.cell(row, LayoutColumn::Name).toUpper().contains(sample)) {
        // Samples are in position order, so index 0 is position 1.
        layout.setCell(row, LayoutColumn::Position, QString::number(i + 1));
        break;
      }
  }
}

QString NameWithSample(const QString& name, const QString& sample) {
  return core::IsBlank(sample) ? name : name + QStringLiteral(" - <") + sample + QLatin1Char('>');
}

QString RowColumnAidText(const QStringList& lines, int row, int column) {
  if (lines.isEmpty()) return QStringLiteral("-");
  // A row outside the file shows nothing, while a file without lines shows "-".
  if (row < 1 || row > lines.size()) return {};
  const QString& line = lines.at(row - 1);
  return column >= 1 ? QStringLiteral(">") + line.mid(column - 1, 99) : line;
}

}  // namespace exchange
