// The preservation lot's document search, time-stamp recording and stray records.
#include "einvoice/preservation_search.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/date_text.h"
#include "core/globals.h"
#include "core/number_format.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/document_access.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/header_packing.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/purchase_archiving_record.h"

namespace einvoice {

// Searches a kind's documents series by series, builds the package grid and check list, and later
// works on the record files that grid names. A key record leads to a header record, which
// RowOfDocument turns into cells with the file and state found by StateOfDocument. Grid row
// numbers tie the steps together: list items start with them, and time stamping goes back through
// them to the record path. Stamping and the stray check therefore need the grid of the same
// search. This test picks sales or purchase handling, and a kind outside its list counts as a
// purchase.
bool IsSalesSide(int kind) { return documents::IsDocumentKindIn(kind, {1, 2, 3, 4, 30}); }

namespace {

// The file to preserve of the document and whether it is preserved already.
struct PreservedState {
  QString filePath, recordPath, phase1File;
  bool found = false, preserved = false;
};
// Brings two result types to one shape. A sales document counts as preserved once phase 5 is done,
// a purchase once phase 3 is, and purchases have no phase 1 file. The file path is blanked when
// nothing was found but the record path is kept, so the stray check still sees that record as
// owned.
PreservedState StateOfDocument(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, bool sales,
                               bool alphanumericNumbers, bool publicAdministration) {
  PreservedState s;
  if (sales) {
    const FileToPreserve f = FileToPreserveOf(ref, h, alphanumericNumbers, publicAdministration);
    s = {f.found ? f.filePath : QString(), f.recordPath, f.phase1File, f.found, f.phase5Done};
  } else {
    const PurchaseFileToPreserve f = PurchaseFileToPreserveOf(ref, h, alphanumericNumbers);
    s = {f.found ? f.filePath : QString(), f.recordPath, QString(), f.found, f.phase3Done};
  }
  return s;
}

// A live document of the key file: its number and the record of its header.
struct ListedKey {
  int number = 0;
  qint32 headerRecord = 0;
};

// The live documents of the searched numbers in the key file of the kind, year and series, in
// the order of their key records. The caller holds the files' lock.
QList<ListedKey> ListedKeysOf(const PreservationSearch& search, int series) {
  QList<ListedKey> keys;
  QFile file;
  if (!documents::OpenDocumentFileAt(
          file, documents::DocumentFileNameFor(search.kind, search.year, series, QStringLiteral("KEY"), false),
          QIODevice::ReadOnly))
    return keys;
  // Document numbers serve directly as record positions in the key file. With 50 records and a
  // search from 10 to 99999999, the loop runs from 10 to 49. An empty file gives -1 and no turns
  // at all.
  const qint64 last = std::min<qint64>(documents::RecordCountOf(file, documents::kKeyRecordSize) - 1, search.toNumber);
  documents::FILEKEY_TESTFATT2f key;
  for (qint64 r = std::max(0, search.fromNumber); r <= last; ++r)
    if (documents::ReadDocumentKeyRecord(file, r, key) && key.REC.NOMECLIFATT >= 0 &&
        documents::IsLiveState(key.STATO1))
      keys.append({key.NumDocu, key.REC.NUMRECTEST});
  return keys;
}

// The grid row of a document as its header record holds it, numbered as its kind's parameters say.
QStringList RowOfDocument(int row, bool sales, const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                          bool alphanumericNumbers, PreservedState& state) {
  const core::Globals& g = core::G();
  // A credit note shows its total, taxable amount and tax as negative: 122 is written as -122. The
  // stored header values are not changed.
  const double sign = h.NotaCreditoOk ? -1 : 1;
  const int totals = core::SystemData().TotalsFormat;
  bool person = false, publicAdministration = false;
  // This has to come before the state lookup, which needs the public administration flag for sales
  // documents.
  RecipientKindOf(h, person, publicAdministration);
  state = StateOfDocument(ref, h, sales, alphanumericNumbers, publicAdministration);
  QString surname, firstName;
  if (person) {
    documents::SplitSurnameAndName(h.DestFattNom1, h.DestFattNom2, surname, firstName);
  } else {
    // A recipient that is not a person has its whole name in the first name column and an empty
    // surname. The seller's cells below follow the same convention, and the XML index copies both
    // as they are.
    firstName = (h.DestFattNom1 + QLatin1Char(' ') + h.DestFattNom2).trimmed();
  }
  // With the setting on, a taxable amount of 100 and a TOT_NON_SOGG of 20 show as 120; with it
  // off, as 100.
  const double taxable = h.TOT_IMPONIBILE + (core::SystemData().ExemptInTaxableTotal ? h.TOT_NON_SOGG : 0);
  QStringList cells(kPresColumnCount);
  cells[kPresRow] = core::FormatInteger(row);
  cells[kPresNumber] = documents::DocumentNumberTextOf(h, alphanumericNumbers);
  cells[kPresDate] = core::DateText(h.DGG, h.DMM, h.DAA);
  cells[kPresXml] = h.FatturaPaOk ? QStringLiteral("Si") : QString();
  cells[kPresRecipient] = h.DestFattNom1;
  cells[kPresDocumentFile] = sales ? state.phase1File : QString();
  cells[kPresTotal] = core::FormatNumber(totals, true, h.TOT_FATTURA * sign);
  cells[kPresFile] = state.filePath;
  cells[kPresRecord] = state.recordPath;
  cells[kPresSellerSurname] = g.SellerIsPerson ? g.SellerSurname : QString();
  cells[kPresSellerFirstName] = g.SellerIsPerson ? g.SellerFirstName : g.SellerCompanyName;
  cells[kPresSellerId] = g.SellerVatNumber;
  cells[kPresRecipientSurname] = surname;
  cells[kPresRecipientFirstName] = firstName;
  // The tax code stands in only when the VAT number is blank, spaces included.
  cells[kPresRecipientId] = h.PartitaIva.trimmed().isEmpty() ? h.CodiceFisc : h.PartitaIva;
  cells[kPresTaxable] = core::FormatNumber(totals, true, taxable * sign);
  cells[kPresTax] = core::FormatNumber(totals, true, h.TOT_IMPOSTA * sign);
  cells[kPresInternalNumber] = core::FormatInteger(h.NumDoc);
  cells[kPresSeries] = QString(documents::SeriesLetterFromIndex(ref.series));
  return cells;
}

}  // namespace

PreservationSearchResult SearchPreservationDocuments(const PreservationSearch& search) {
  PreservationSearchResult result;
  // The titles take index 0, so a document's row number equals its index in the grid.
  result.grid.append(PreservationGridTitles());
  // The key and header files of each series are read by their names and the headers passed down
  // as they are: the document being edited, its kind, year and series stay as they were.
  const bool sales = IsSalesSide(search.kind);
  for (const QChar letter : search.seriesLetters) {
    // "A" gives 0 and "C" gives 2; characters outside "A" to "L" are pulled to the nearer end, so
    // the index stays between 0 and 11.
    const int series = std::clamp(letter.unicode() - 'A', 0, 11);
    // The guard lives until the end of this turn of the loop and so covers both the header file
    // opened here and the key file read by ListedKeysOf. A series that cannot be locked or opened
    // adds no rows, and the search goes on with the next.
    const core::LockSlotGuard lock = documents::HoldDocumentSlot(
        documents::DocumentLockSlotFor(search.kind, series, search.year), core::SlotUse::Read);
    if (!lock) continue;
    QFile file;
    if (!documents::OpenDocumentFileAt(
            file, documents::DocumentFileNameFor(search.kind, search.year, series, QStringLiteral("TST"), false),
            QIODevice::ReadOnly))
      continue;
    const qint64 records = documents::RecordCountOf(file, documents::kHeaderRecordSize);
    const bool alphanumericNumbers = documents::AlphanumericNumberingOf(search.kind, series);
    for (const ListedKey& key : ListedKeysOf(search, series)) {
      // The position comes from the key file, so it is checked against the header file's own size:
      // with 30 headers, only 0 to 29 are read.
      if (key.headerRecord < 0 || key.headerRecord >= records) continue;
      documents::FileRec_TestFatt2v record;
      if (!documents::ReadDocumentHeaderRecord(file, key.headerRecord, record) || record.Stato2 != 'N') continue;
      // A document the user may not access leaves neither a row nor a list item.
      if (!documents::MayAccessDocument(record.REC)) continue;
      // The size before the append is the index the new row will get: 1 while only the titles are
      // there.
      const int row = int(result.grid.size());
      PreservedState state;
      result.grid.append(RowOfDocument(row, sales, {search.kind, search.year, series, key.number}, record.REC,
                                       alphanumericNumbers, state));
      // This filter comes after the append on purpose: a document that is not electronic keeps its
      // grid row, and with it the claim on its record file, but gets no list item and is left out
      // of both counts.
      if (!record.REC.FatturaPaOk && search.onlyElectronic) continue;
      const QStringList& cells = result.grid.last();
      // A missing file outranks the preserved state, so a document preserved earlier whose file is
      // gone is shown as irregular and counted in notRegular.
      const QString stateText = !state.found      ? QStringLiteral(" >>> non regolare <<<")
                                : state.preserved ? QStringLiteral(" >>> già conservato <<<")
                                                  : QString();
      const bool ticked = state.found && !state.preserved;
      // The text must begin with the row and a bar, as RowOfPreservationItem reads it back from
      // there. A regular document in row 3 gives "3 | doc. 12/A del 05/03/2021 di Rossi".
      result.items.append({row,
                           QString::number(row) + QStringLiteral(" |") + stateText + QStringLiteral(" doc. ") +
                               cells[kPresNumber] + QLatin1Char('/') + cells[kPresSeries] + QStringLiteral(" del ") +
                               cells[kPresDate] + QStringLiteral(" di ") + cells[kPresRecipient],
                           ticked});
      if (!state.found) ++result.notRegular;
      if (ticked) ++result.toPreserve;
    }
  }
  return result;
}

PreservationSearchTexts PreservationSearchCaptions(const PreservationSearchResult& r) {
  PreservationSearchTexts t;
  // The title row is taken off. The count covers the whole grid, including documents that the
  // electronic filter kept off the check list.
  const int rows = int(r.grid.size()) - 1;
  if (rows < 1)
    t.warning = QStringLiteral("Nessun documento elettronico trovato");
  else if (r.notRegular == 1)
    t.warning = QStringLiteral("Attenzione! Manca un documento");
  else if (r.notRegular > 1)
    t.warning = QStringLiteral("Attenzione! Mancano %1 documenti").arg(r.notRegular);
  t.gridTitle = rows < 1 ? QStringLiteral(" Nessun documento trovato ")
                         : QStringLiteral(" Elenco documenti trovati (%1) ").arg(rows);
  // A single document has its own wording, used only if it is still to be preserved; 9 such
  // documents out of 12 give "9/12".
  if (rows < 2)
    t.listTitle = r.toPreserve == 1 ? QStringLiteral(" 1/1 documento da Conservare ")
                                    : QStringLiteral(" Non esistono documenti da Conservare ");
  else
    t.listTitle = QStringLiteral(" %1/%2 documenti, scegliere quelli di cui si vuole creare il lotto ")
                      .arg(r.toPreserve)
                      .arg(rows);
  return t;
}

// Text without a leading number gives 0, the title row, which the package writers and the time
// stamping both refuse.
int RowOfPreservationItem(const QString& text) { return text.section(QLatin1Char('|'), 0, 0).trimmed().toInt(); }

// Each row ends in exactly one of the two lists, and a failure does not stop the rows after it.
// Both texts can be filled: with rows 1, 2 and 3 and a failure on 2, the message names "1 + 3" and
// the error "2". The sales flag must match the side the grid was searched for, as it selects which
// kind of record is updated.
TimeStampRecording RecordPreservationTimeStamp(bool sales, const PreservationGrid& grid, const QList<int>& rows,
                                               const QString& fileName) {
  TimeStampRecording r;
  for (int row : rows) {
    // A row outside the grid or without a record path is reported as failed, not skipped.
    const QString record = row >= 1 && row < grid.size() ? grid[row][kPresRecord].trimmed() : QString();
    if (record.isEmpty()) {
      r.failed.append(row);
      continue;
    }
    // A record that could not be written is not told as archived.
    const bool recorded =
        sales ? RecordTimeValidation(record, fileName) : RecordPurchaseTimeValidation(record, fileName);
    (recorded ? r.done : r.failed).append(row);
  }
  if (!r.failed.isEmpty())
    r.error = QStringLiteral("Per i seguenti numeri progressivi (") + JoinRowNumbers(r.failed, QStringLiteral(" - ")) +
              QStringLiteral(") non è stato possibile aggiornare il file archiviazione");
  if (r.done.size() >= 2)
    r.message = QStringLiteral("Archiviazione terminata. Archiviati i documenti: ") +
                JoinRowNumbers(r.done, QStringLiteral(" + "));
  else if (r.done.size() == 1)
    r.message = QStringLiteral("Archiviazione terminata. Archiviato un solo documento");
  else
    r.message = QStringLiteral(">>> Nessun documento Archiviato <<<");
  return r;
}

QStringList FindStrayRecordFiles(const QString& yearFolder, const QString& typeCode, int year,
                                 const QString& seriesLetters, const PreservationGrid& grid) {
  QStringList owned;
  // Both sides of the comparison are cleaned and put in capitals, so a difference in separators or
  // letter case does not make an owned record look stray. The cells must hold full paths, since
  // they are matched against absolute ones.
  for (int row = 1; row < grid.size(); ++row) owned << QDir::cleanPath(grid[row][kPresRecord].trimmed()).toUpper();
  QStringList patterns;
  for (const QChar letter : seriesLetters)
    patterns << CleanKeyPart(typeCode) + CleanKeyPart(QString::number(year)) + CleanKeyPart(QString(letter)) +
                    QStringLiteral("*.cdx");
  const QDir dir(yearFolder);
  QStringList strays;
  // The listing gives bare names, which are made absolute only to compare them. Bare names are
  // also what is returned, ready for DeleteStrayRecordFiles to join to the same folder.
  for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Name))
    if (!owned.contains(QDir::cleanPath(dir.absoluteFilePath(name)).toUpper())) strays << name;
  return strays;
}

// Goes on after a failure. A file that has already disappeared counts as not deleted too, because
// its removal fails.
QStringList DeleteStrayRecordFiles(const QString& yearFolder, const QStringList& names) {
  QStringList left;
  for (const QString& name : names)
    if (!QFile::remove(QDir(yearFolder).absoluteFilePath(name))) left << name;
  return left;
}

}  // namespace einvoice
