// "Visualizza in tabella" of the master-data import: the records read into a table, the field
// lengths checked against the archive's, nothing written.
#include <QElapsedTimer>

#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "exchange/master_data_import.h"
#include "exchange/master_field_reader.h"

namespace exchange {

namespace master_import_preview {

// Builds the table of records an import would read. PreviewMasterImport pulls records from a
// TextRecordReader, drops those the filter refuses and turns each remaining one into a row through
// a single MasterFieldReader, whose run state lasts for the whole loop and can end it.
// MarkFieldLengths then works on the finished table, and the text it leaves there decides whether
// the closing warning appears. Column 0 of titles and rows is the running number, so layout row r
// belongs to column r + 1.
inline constexpr int kPreviewRowLimit = 1000;

// "[L.C./longest]" after each read field's title, "#" before it when the values are too long.
void MarkFieldLengths(const MasterImportParameters& p, MasterPreviewTable& table) {
  QString tooLong;
  for (int row = 0; row < p.layout.rows.size() && row + 1 < table.titles.size(); ++row) {
    const int archiveLength = core::TextToIntDef0(p.layout.cell(row, LayoutColumn::ArchiveLength).trimmed());
    if (!IsLayoutFieldRead(p.layout, row) || archiveLength <= 0) continue;
    // Starts at 1, so a column whose values are empty throughout still shows 1.
    int longest = 1;
    for (const QStringList& values : std::as_const(table.rows))
      longest = qMax(longest, int(values.value(row + 1).size()));
    QString& title = table.titles[row + 1];
    // Copied before the suffix goes on: a field "Nome" of length 10 with a value of 14 gets the
    // title "#Nome [10/14]", while the warning says "NomeL=10/14".
    const QString former = title;
    title += QStringLiteral(" [") + QString::number(archiveLength) + u'/' + QString::number(longest) + u']';
    if (longest > archiveLength) {
      title.prepend(u'#');
      tooLong += former + QStringLiteral("L=") + QString::number(archiveLength) + u'/' + QString::number(longest) +
                 QStringLiteral(";   ");
    }
  }
  table.tooLong = tooLong;
}

}  // namespace master_import_preview

MasterPreviewTable PreviewMasterImport(storage::PArchivio archive, const MasterImportParameters& p,
                                       const QStringList& previewLines, const QStringList& fieldNames,
                                       bool firstThousand) {
  using namespace master_import_preview;
  MasterPreviewTable table;
  if (archive == nullptr) return table;
  const int skip = p.skipFirst ? qMax(0, p.options.skipLines) : 0;
  // Counts lines, not accepted records: 50 lines with 2 skipped give 49 here and a rangeTo of 48,
  // however many the filter drops.
  int rows = qMax(1, int(previewLines.size()) - skip + 1);
  if (firstThousand) rows = qMin(rows, kPreviewRowLimit + 3);
  table.rangeTo = rows - 1;
  table.titles << QStringLiteral("N.");
  for (int field = 1; field <= archive->Arita; ++field) table.titles << fieldNames.value(field - 1);

  WarnBadPriceNumbers(p);
  const bool wait = previewLines.size() > kMasterWaitLines;
  if (wait) core::OpenWaitWindowTranslated(QStringLiteral("Leggo i dati"), true);
  TextLayoutOptions options = p.options;
  options.skipLines = skip;
  TextRecordReader reader(previewLines, options);
  MasterFieldReader fields(archive, p);
  QString record;
  // The flag is tested between records, so a row during which the run is stopped is still
  // completed and added.
  while (!fields.run().stopped && reader.next(record)) {
    if (!LinePassesFilter(p, record)) continue;
    const int q = int(table.rows.size()) + 1;
    fields.run().previewLine = q;
    QStringList values{QString::number(q)};
    // Each branch adds exactly one value; a branch without one would shift the later columns away
    // from their titles.
    for (int field = 1; field <= archive->Arita; ++field) {
      if (IsLayoutFieldRead(p.layout, field - 1))
        values << fields.read(record, field);
      else if (p.import && IsLayoutFieldInitialised(p.layout, field - 1))
        values << p.layout.cell(field - 1, LayoutColumn::Value);
      else
        values << QString();
    }
    table.rows << values;
    if (wait && q % 100 == 0)
      core::UpdateWaitProgress(QStringLiteral("Leggo i dati"), reader.lineNumber(), int(previewLines.size()));
    if (firstThousand && q >= kPreviewRowLimit) break;
  }
  if (wait) core::HideWaitMessage();
  MarkFieldLengths(p, table);
  if (!table.tooLong.isEmpty())
    core::ShowTranslatedWarningParts(QStringLiteral("Campi con lunghezze importati maggiori: "), table.tooLong,
                                     QString());
  return table;
}

}  // namespace exchange
