// The portal CSV import: layouts, matching, the checks and the document update.
#include "einvoice/portal_data_import.h"

#include <QFile>
#include <QFileInfo>

#include "core/date_text_parse.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "documents/document_series.h"
#include "documents/document_store_history_archive.h"
#include "documents/document_texts.h"
#include "documents/einvoice_data_marks.h"
#include "einvoice/saved_sdi_data.h"

namespace einvoice {

// The order is also that of SdiValue and of the columns of kFieldOf. Moving a title alone would
// put values under the wrong heading.
QStringList SdiColumnTitles() {
  return {QStringLiteral("Tipo fat (SdI)"),       QStringLiteral("Tipo doc (SdI)"),
          QStringLiteral("Numero (SdI)"),         QStringLiteral("Data emissione (SdI)"),
          QStringLiteral("Identificativo (SdI)"), QStringLiteral("Imponibile (SdI)"),
          QStringLiteral("Imposta (SdI)"),        QStringLiteral("Sdi/file (SdI)"),
          QStringLiteral("Consegna (SdI)"),       QStringLiteral("Data Cons (SdI)")};
}

// "estero" is tested first, so a header holding both words gives 2.
int PortalLayoutOf(const QString& headerLine) {
  const QString lower = headerLine.toLower();
  if (lower.contains(QStringLiteral("estero"))) return 2;
  return lower.contains(QStringLiteral("denominazione")) ? 1 : 0;
}

namespace {

// These are indexes into the list PortalLineValues returns, from 0 to 9.
enum SdiValue { kType, kDocType, kNumber, kIssueDate, kPartyId, kTaxable, kTax, kFileRef, kDelivery, kDeliveryDate };

// Field position (1 = first) of each value by layout; 0 when the layout has none.
constexpr int kFieldOf[3][10] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {1, 2, 3, 4, 5, 7, 8, 9, 10, 11},
    {0, 2, 3, 4, 6, 8, 9, 12, 11, 0},
};

// Quotes go first, wherever they stand, so that blanks they enclosed can then be trimmed: "'00123
// '" becomes "00123". Control characters at the ends go too.
QString CleanField(QString field) {
  field.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
  qsizetype a = 0, b = field.size();
  while (a < b && field[a].unicode() <= ' ') ++a;
  while (b > a && field[b - 1].unicode() <= ' ') --b;
  return field.mid(a, b - a);
}

// Takes off every leading zero, even one before a decimal separator: "000120,50" becomes "120,50"
// and "0,50" becomes ",50".
QString WithoutLeadingZeros(QString text) {
  while (text.startsWith(QLatin1Char('0'))) text.remove(0, 1);
  return text;
}

// The title must match exactly. A missing column gives -1, which CellOf reads as an empty cell.
int ColumnOf(const SummaryGrid& grid, const QString& title) {
  return grid.rows.isEmpty() ? -1 : int(grid.rows[0].indexOf(title));
}

// The column may be -1 and the row may lie past the end, but the row must not be negative.
QString CellOf(const SummaryGrid& grid, int row, int column) {
  return column >= 0 && row < grid.rows.size() && column < grid.rows[row].size() ? grid.rows[row][column] : QString();
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Reports of one line: each adds "errore >>> " + message + the line's identity.
struct LineReporter {
  // Both members are references, so a reporter must not outlive the line's values or the result it
  // writes to.
  const QStringList& values;
  PortalFileImport& out;
  // Errors count reports, not lines: a line with three differing values adds three.
  void report(const QString& message) {
    out.results << QStringLiteral("errore >>> ") + message + QStringLiteral("   Doc.N. ") + values[kNumber] +
                       QStringLiteral(" del ") + values[kIssueDate] + QStringLiteral(" Rif.=") + values[kPartyId] +
                       QStringLiteral(" Imponibile=") + values[kTaxable] + QStringLiteral(" IVA=") + values[kTax];
    ++out.errors;
  }
  void compareText(const QString& program, const QString& sdi) {
    if (program != sdi)
      report(QStringLiteral("Dato diverso [Tab=") + Quoted(program) + QStringLiteral("] <> [SdI=") + Quoted(sdi) +
             QLatin1Char(']'));
  }
  void compareNumber(const QString& program, const QString& sdi) {
    // Amounts differ from one cent upwards: 100.00 against 100.01 is reported, a smaller rounding
    // difference is not.
    if (std::abs(core::TextToFloatDef0(program, 17) - core::TextToFloatDef0(sdi, 17)) > 0.009)
      report(QStringLiteral("Dato numerico diverso [Tab=") + Quoted(program) + QStringLiteral("] <> [SdI=") +
             Quoted(sdi) + QLatin1Char(']'));
  }
};

}  // namespace

QStringList PortalLineValues(const QString& line, int layout) {
  const QStringList fields = line.split(QLatin1Char(';'));
  const auto field = [&](int position) {
    // Position 0 and positions past the end give empty text, so even a short line yields ten
    // values.
    return position >= 1 && position <= fields.size() ? CleanField(fields[position - 1]) : QString();
  };
  QStringList v;
  // In layout 2 the taxable amount (index 5) is the 8th field; the type and the delivery date have
  // position 0 and come out empty. An unknown layout is clamped to 0..2.
  for (int i = 0; i < 10; ++i) v << field(kFieldOf[std::clamp(layout, 0, 2)][i]);
  // Layout 2 has no type field, so the text is built from field 5: "FR" gives "Estera, Paese FR".
  if (layout == 2) v[kType] = QStringLiteral("Estera, Paese ") + field(5);
  // Capitals are needed because the match against "Fatt" is exact and PortalWorkGrid puts those
  // cells in capitals.
  v[kNumber] = v[kNumber].trimmed().toUpper();
  v[kPartyId] = v[kPartyId].remove(QLatin1Char(' ')).toUpper();
  v[kTaxable] = WithoutLeadingZeros(v[kTaxable]);
  v[kTax] = WithoutLeadingZeros(v[kTax]);
  return v;
}

// The grid for ImportPortalLines should come from here: a "Fatt" cell left in lower case or with
// outer blanks would not match its line.
SummaryGrid PortalWorkGrid(const SummaryGrid& summary) {
  SummaryGrid grid = summary;
  const int fatt = ColumnOf(grid, QStringLiteral("Fatt"));
  if (fatt >= 0)
    for (int row = 1; row < grid.rows.size(); ++row)
      if (fatt < grid.rows[row].size()) grid.rows[row][fatt] = grid.rows[row][fatt].trimmed().toUpper();
  return grid;
}

// Changes the grid in place, and the new cells remain even when the document update then fails.
// The result counts as opened even if the file has no lines.
PortalFileImport ImportPortalLines(const QStringList& lines, SummaryGrid& grid, const PortalImportOptions& options,
                                   const PortalDocumentUpdate& update) {
  PortalFileImport out;
  out.opened = true;
  if (lines.isEmpty()) return out;
  const int layout = PortalLayoutOf(lines[0]);
  // Only blank lines at the end are dropped; one in the middle is handled as a document and
  // reported as not found.
  int last = int(lines.size()) - 1;
  while (last > 0 && lines[last].trimmed().isEmpty()) --last;
  const int fatt = ColumnOf(grid, QStringLiteral("Fatt")), data = ColumnOf(grid, QStringLiteral("Data"));
  const int status = ColumnOf(grid, QStringLiteral("Stato FE"));
  const int vat = ColumnOf(grid, QStringLiteral("Partita IVA")), tax = ColumnOf(grid, QStringLiteral("Codice Fiscale"));
  const int taxable = ColumnOf(grid, QStringLiteral("Imponibile")),
            taxAmount = ColumnOf(grid, QStringLiteral("Imposta"));
  QList<int> sdi;
  for (const QString& title : SdiColumnTitles()) sdi << ColumnOf(grid, title);
  for (int i = 1; i <= last; ++i) {
    const QStringList v = PortalLineValues(lines[i], layout);
    LineReporter reporter{v, out};
    // Number and date must both be equal as text, so the date has to be written the same way on
    // both sides. The first matching row is taken; later duplicates are left alone.
    int row = 1;
    while (row < grid.rows.size() &&
           !(CellOf(grid, row, fatt) == v[kNumber] && CellOf(grid, row, data) == v[kIssueDate]))
      ++row;
    // The empty number is checked apart because it could match a row whose "Fatt" cell is empty.
    if (row >= grid.rows.size() || v[kNumber].isEmpty()) {
      reporter.report(QStringLiteral("Documento non trovato nel riepilogo"));
      continue;
    }
    // A filled "Numero (SdI)" cell marks a row as imported before. With updatePrevious off such a
    // row is at most compared, never written.
    if (!options.updatePrevious && !CellOf(grid, row, sdi[kNumber]).isEmpty()) {
      if (options.checkPrevious)
        for (int k = 0; k < 10; ++k) reporter.compareText(CellOf(grid, row, sdi[k]), v[k]);
    } else {
      bool changed = false;
      for (int k = 0; k < 10; ++k)
        if (sdi[k] >= 0 && sdi[k] < grid.rows[row].size()) {
          // Only a real difference counts as a change, so importing the same file again does not
          // save the documents again.
          changed = changed || grid.rows[row][sdi[k]] != v[k];
          grid.rows[row][sdi[k]] = v[k];
        }
      bool statusSet = false;
      // Only an empty or "Scartata" status is replaced; any other one is kept. The 5 must agree
      // with the StatoFE that UpdateDocumentFromSummaryRow stores when statusSet is true.
      const QString state = CellOf(grid, row, status).trimmed();
      if (status >= 0 && status < grid.rows[row].size() && (state.isEmpty() || state == QStringLiteral("Scartata"))) {
        grid.rows[row][status] = documents::GetEInvoiceStatusName(5);
        statusSet = changed = true;
      }
      if (changed) {
        // A row that names no readable document is an error, not an update.
        if (const QString failure = update(grid, row, statusSet); failure.isEmpty()) {
          // The count rises inside this condition; the wait text changes only at updates 13, 26
          // and so on.
          if (++out.updated % 13 == 0) core::Ui().setWaitText(QStringLiteral("Importato il documento: ") + v[kNumber]);
        } else
          reporter.report(QStringLiteral("Documento non aggiornato: ") + failure);
      }
    }
    // Runs for each matched row, whether it was just written, only compared or failed to update.
    if (options.checkMismatch) {
      reporter.compareText(CellOf(grid, row, fatt), v[kNumber]);
      reporter.compareText(CellOf(grid, row, data), v[kIssueDate]);
      const QString vatCell = CellOf(grid, row, vat);
      // The party may be known by VAT number or by tax code, and either match is enough. If both
      // fail, the VAT number is tried once more without blanks, and a report shows that number.
      if (vatCell != v[kPartyId] && CellOf(grid, row, tax).remove(QLatin1Char(' ')).toUpper() != v[kPartyId])
        reporter.compareText(QString(vatCell).remove(QLatin1Char(' ')), v[kPartyId]);
      reporter.compareNumber(CellOf(grid, row, taxable), v[kTaxable]);
      reporter.compareNumber(CellOf(grid, row, taxAmount), v[kTax]);
    }
  }
  if (out.updated == 1)
    out.results << QStringLiteral("Aggiornato un solo documento");
  else if (out.updated > 1)
    out.results << QStringLiteral("Sono stati aggiornati i dati di %1 documenti").arg(out.updated);
  else
    out.results << QStringLiteral("Nessun documento Importato o Aggiornato");
  if (out.errors == 1)
    out.results << QStringLiteral("Segnalato un errore");
  else if (out.errors > 1)
    out.results << QStringLiteral("Segnalati %1 errori").arg(out.errors);
  return out;
}

PortalFileImport ImportPortalFile(const QString& path, SummaryGrid& grid, const PortalImportOptions& options,
                                  const PortalDocumentUpdate& update) {
  QStringList lines;
  // A file that cannot be read leaves opened false and adds a result line, but does not raise the
  // error count.
  if (!core::ReadTextLines(path, lines)) {
    PortalFileImport out;
    out.results << QStringLiteral("File [") + path + QStringLiteral("] non trovato");
    return out;
  }
  return ImportPortalLines(lines, grid, options, update);
}

QString UpdateDocumentFromSummaryRow(const SummaryGrid& grid, int row, bool statusSet) {
  // The document is looked up by the "Doc." number, not by the "Fatt" text used to match the line.
  const int number = int(core::TextToFloatDef0(CellOf(grid, row, ColumnOf(grid, QStringLiteral("Doc."))), 1));
  const int year = core::YearOfDateText(CellOf(grid, row, ColumnOf(grid, QStringLiteral("Data"))));
  const QString series = CellOf(grid, row, ColumnOf(grid, QStringLiteral("/B"))).trimmed();
  // Stops before any document is touched; the caller puts this text into its error report.
  if (number <= 0 || year <= 0) return QStringLiteral("numero o anno non leggibili");
  QStringList fields;
  // Reads the cells the import has just written. A missing column adds an empty text, so the other
  // values keep their place.
  for (const QString& title : SdiColumnTitles()) fields << CellOf(grid, row, ColumnOf(grid, title));
  const SavedChange changed = ChangeSavedSdiData(
      {grid.kind, year, documents::SeriesIndexFromText(series), number},
      [&](documents::Rec_TestFatt2v& h) {
        if (statusSet) h.StatoFE = 5;
        h.sDati_SdI = documents::ComposeSdiDataText(fields);
      },
      QStringLiteral("Aggiornati i Dati SdI"));
  // Only a failure gives a text; every other outcome returns empty, and ImportPortalLines counts
  // it as an update.
  return changed.outcome == SavedChangeOutcome::Failed ? changed.failure : QString();
}

}  // namespace einvoice
