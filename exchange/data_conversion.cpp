// The conversion run of data of earlier versions: the files, the question, the log.
#include "exchange/data_conversion.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "core/clock.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/program_log.h"
#include "core/question_box.h"
#include "core/reference_date.h"
#include "core/routine_calls.h"
#include "core/text_file.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_series.h"
#include "documents/header_packing.h"
#include "einvoice/einvoice_services.h"
#include "exchange/data_conversion_layouts.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/warehouse_services.h"

namespace exchange {

namespace data_conversion {

// Rewrites the data files of earlier versions into the current layouts and leaves a log of what
// was converted. RunConversion drives the steps, which end in ConvertRecordFile, where an old file
// is streamed through a record converter, or in CopyOldFile, where the bytes stay as they are. One
// ConversionRun is passed by reference through the steps, so an answer given to one rewrite
// question, or a cancel, governs the files after it. Order matters for the oldest journals and
// bills of materials: they are first brought to an intermediate file, whose name the main step
// then reads as its old file.
constexpr int kOldestYear = 1994;

// The path found is also used for files about to be written, as the price lists do with their new
// names, so an existing target is met under whatever letter case it has.
QString Documents(const QString& name) {
  return core::FindFileNoCase(core::WorkingFolders().DocumentsFolder.path(), name);
}
QString Journals(const QString& name) {
  return core::FindFileNoCase(core::WorkingFolders().WarehouseJournalFolder.path(), name);
}
// A null archive gives 0, so the file names built from it still have a number in them.
int ArchiveNumber(storage::PArchivio archive) { return archive != nullptr ? archive->NUMARCH : 0; }

// What the FatturaPA form does in its conversion mode: the old file read into the data record,
// then the record written as the header's data text.
bool ReadEInvoiceDataFile(const QString& path, QString& data) {
  // Cleared before the read, so a failed read hands back an empty text and not what the caller's
  // string held before.
  data.clear();
  if (!einvoice::ReadLegacyEInvoiceData(path)) return false;
  einvoice::WriteDocumentEInvoiceData(data);
  return true;
}

// The mirror extension: '_' as third letter.
QString Mirror(const QString& extension) { return extension.left(2) + QLatin1Char('_'); }

}  // namespace data_conversion

using namespace data_conversion;

void ConversionRun::log(const QString& line) const {
  // An empty log name makes every log call a no-op. The two routines for the oldest files rely on
  // this when they run with a fresh ConversionRun.
  if (!logFile.isEmpty()) core::AppendLogLine(line, logFile, true);
}

void StartConversionLog(ConversionRun& run) {
  // Hours, minutes and seconds are joined by '_' because a colon is not allowed in a Windows file
  // name.
  const QString stamp = core::KeepNameChars(core::Now().toString(QStringLiteral("dd-MM-yyyy HH_mm_ss")));
  run.logFile =
      core::WorkingFolders().ArchivesFolder.file(QStringLiteral("LogTrasf-") + stamp + QStringLiteral(".dat"));
  // Lines are only ever appended, so a file already there with the same stamp has to go first.
  QFile::remove(run.logFile);
  run.log(
      QStringLiteral("Inizio della trasformazione dei dati della versione precedente del programma. "
                     "Elenco degli archivi trasformati:"));
}

void FinishConversionLog(const ConversionRun& run) {
  // The count covers files that could not be read, written or copied. Files skipped by an answer
  // are not in it.
  if (run.notConverted > 0)
    run.log(QStringLiteral(">>> File non trasformati (i vecchi file restano): %1").arg(run.notConverted));
  run.log(QString());
  run.log(QStringLiteral("> > > > > >   Fine    Trasformazione   < < < < < < "));
}

// Works on the run as well as on the one file: "Tutti" and "Annulla" change flags that the later
// calls read. With AskBeforeRewrite off an existing file is allowed at once, but the rewrite is
// still logged.
bool AllowRewrite(ConversionRun& run, const QString& newPath, const QString& itemName) {
  if (!QFileInfo::exists(newPath)) return true;
  bool allowed = true;
  if (run.AskBeforeRewrite) {
    // The wait window is taken away while the question is open; ConvertRecordFile shows it again
    // after a yes.
    core::HideWaitMessage();
    switch (core::AskQuestion(QStringLiteral("Trasformazione Archivi"),
                              QStringLiteral("Confermi riscrittura ") + itemName, true, true,
                              core::DefaultButton::No)) {
      case 1: break;
      case 3: run.AskBeforeRewrite = false; break;
      case 2: allowed = false; break;
      // Any answer other than 1, 2 or 3 counts as a cancel, which also refuses the present file.
      default: allowed = false; run.ConversionCancelled = true;
    }
  }
  run.log(QStringLiteral(">>> Riscrittura archivio esistente ") + itemName);
  return allowed;
}

FileStep ConvertRecordFile(ConversionRun& run, const QString& oldPath, int oldRecordSize, const QString& newPath,
                           const RecordConverter& convert, const QString& itemName, const QString& waitText,
                           RewriteQuestion question) {
  // A cancelled run reports Missing, the same as an absent old file, so callers need no separate
  // test to do nothing.
  if (run.ConversionCancelled || !QFileInfo::exists(oldPath)) return FileStep::Missing;
  // The question comes before either file is opened, so a refusal leaves both as they were.
  if (question == RewriteQuestion::Ask && !AllowRewrite(run, newPath, itemName)) return FileStep::Skipped;
  if (!waitText.isEmpty()) core::ShowWaitMessage(waitText);
  QFile in(oldPath);
  if (!in.open(QIODevice::ReadOnly)) {
    ++run.notConverted;
    run.log(QStringLiteral(">>> Non si riesce a leggere: ") + QFileInfo(oldPath).fileName());
    return FileStep::Failed;
  }
  // One read and one write a record, streamed: a year of documents never sits in memory whole.
  const qint64 records = in.size() / oldRecordSize;
  qint64 done = 0;
  QByteArray pending;
  qsizetype taken = 0;
  // Fills the writer's buffer from converted records, which need not fit it evenly. With 50-byte
  // new records and a capacity of 120, three records make 150 bytes: 120 are handed out and 30
  // wait in pending for the next call. It returns 0 once all records are done and pending is used
  // up, and -1 when a read fails.
  const core::WholeFileWrite::ChunkSource next = [&](char* buffer, qint64 capacity) -> qint64 {
    // Bytes handed out by the previous call are dropped only now, so taken must go back to 0
    // together with the removal.
    pending.remove(0, taken);
    taken = 0;
    // The record count is a whole division, so a tail shorter than one record is not converted:
    // 100 bytes of 33-byte records give 3 records and the last byte is left out.
    while (pending.size() < capacity && done < records) {
      const QByteArray bytes = in.read(oldRecordSize);
      // A short read inside the counted records means the old file could not be read to its end.
      // The -1 makes the whole file fail, so the old one is kept.
      if (bytes.size() != oldRecordSize) return -1;
      ++done;
      pending += convert(core::BinaryRecord(bytes));
    }
    const qint64 n = qMin<qint64>(capacity, pending.size() - taken);
    std::memcpy(buffer, pending.constData() + taken, size_t(n));
    taken += n;
    return n;
  };
  core::WholeFileWrite out(newPath);
  const bool whole = out.WriteFrom(next) && out.Commit();
  // Closed before the possible removal below, because Windows refuses to delete a file that is
  // still open.
  in.close();
  if (!whole) {
    ++run.notConverted;
    run.log(QStringLiteral(">>> Non si riesce a scrivere: ") + QFileInfo(newPath).fileName());
    return FileStep::Failed;
  }
  // Reached only after Commit succeeded, so the old data is never deleted before its replacement
  // is complete.
  if (run.DeleteOldFiles) QFile::remove(oldPath);
  return FileStep::Converted;
}

// Asks no rewrite question. Otherwise it follows the same rules as ConvertRecordFile: a failure is
// counted and logged, and the old file goes only after a full copy.
FileStep CopyOldFile(ConversionRun& run, const QString& oldPath, const QString& newPath) {
  if (run.ConversionCancelled || !QFileInfo::exists(oldPath)) return FileStep::Missing;
  if (!core::CopyWholeFile(oldPath, newPath)) {
    ++run.notConverted;
    run.log(QStringLiteral(">>> Non si riesce a copiare: ") + QFileInfo(oldPath).fileName());
    return FileStep::Failed;
  }
  if (run.DeleteOldFiles) QFile::remove(oldPath);
  return FileStep::Converted;
}

// Converts one combination of kind, year and series in a fixed order: keys, headers, lines, then
// the files copied as they are. The layout supplies the record sizes and converters, so nothing
// here depends on the record contents.
void ConvertDocumentFiles(ConversionRun& run, const OldDocumentLayout& l) {
  if (run.ConversionCancelled) return;
  const QString name = l.itemName;
  auto old = [&](const QString& extension) { return Documents(l.oldBase + QLatin1Char('.') + extension); };
  // The new files are named for the kind, year and series converted, as the documents subsystem names them.
  auto current = [&](const QString& extension, bool mirror) {
    return documents::DocumentFileNameOf(l.files, extension, mirror);
  };
  // Keys first: without a key file nothing else of this combination is converted.
  bool keysOpened = false;
  // Each file may have a mirror, whose old extension ends in '_': "KEY" becomes "KE_". For the new
  // name the plain extension and the flag are passed on instead.
  for (bool mirror : {false, true}) {
    const QString ext = mirror ? Mirror(QStringLiteral("KEY")) : QStringLiteral("KEY");
    const FileStep step = ConvertRecordFile(run, old(ext), l.keySize, current(QStringLiteral("KEY"), mirror), l.key,
                                            name, QStringLiteral("Trasformo Key ") + name);
    // A failed key counts as well, because it proves that the old combination exists. A key that
    // was absent or refused does not.
    if (step == FileStep::Converted || step == FileStep::Failed) keysOpened = true;
  }
  // Most combinations tried by RunConversion end here without a log line, as they have no old
  // files. Refusing the key rewrite also ends here, so headers and lines are not renewed under
  // keys that were kept.
  if (!keysOpened) return;
  for (bool mirror : {false, true}) {
    const QString ext = mirror ? Mirror(QStringLiteral("TST")) : QStringLiteral("TST");
    ConvertRecordFile(run, old(ext), l.headerSize, current(QStringLiteral("TST"), mirror), l.header, name,
                      QStringLiteral("Trasformo Testata ") + name);
  }
  const struct {
    const char* extension;
    bool mirror;
  } lines[] = {{"DTT", false}, {"DTT", true}, {"DSV", false}};
  // The three files share one record size and one converter. "DSV" is listed without a mirror.
  for (const auto& f : lines) {
    const QString ext = QString::fromLatin1(f.extension);
    ConvertRecordFile(run, old(f.mirror ? Mirror(ext) : ext), l.lineSize, current(ext, f.mirror), l.line, name,
                      QStringLiteral("Trasformo Dettaglio ") + name);
  }
  for (const char* e : {"NID", "DAT"})
    for (bool mirror : {false, true}) {
      const QString ext = QString::fromLatin1(e);
      CopyOldFile(run, old(mirror ? Mirror(ext) : ext), current(ext, mirror));
    }
  run.log(name);
}

QString OldDocumentCode(int kind) {
  static const char* const codes[] = {"FT", "DT", "OC", "PR", "FF", "DF", "OF"};
  // Kinds count from 1 and the table from 0, so kind 5 reads codes[4], "FF". A kind outside 1..7
  // gives an empty string.
  return kind >= 1 && kind <= 7 ? QString::fromLatin1(codes[kind - 1]) : QString();
}

// Builds the layout for one combination and hands it on. The old and the new names come from the
// same kind, year and series, but by different rules: oldBase is put together here, while the new
// names are left to the documents subsystem.
void ConvertOldDocuments(ConversionRun& run, int kind, int year, int series) {
  OldDocumentLayout l;
  l.files = {.kind = kind, .year = year, .series = series};
  const QString suffix = documents::TwoDigitYearText(year) + documents::SeriesLetterFromIndex(series) +
                         documents::PartyArchiveNumberTextOf(kind);
  l.oldBase = OldDocumentCode(kind) + suffix;
  l.itemName = documents::GetDocumentKindTitle(kind) + QStringLiteral(" anno ") + documents::TwoDigitYearText(year);
  l.keySize = kOldKeySize;
  l.headerSize = kOldHeaderSize;
  l.lineSize = kOldLineSize;
  l.key = ConvertOldKeyRecord;
  l.line = ConvertOldLineRecord;
  const QString ddxBase = QStringLiteral("FT") + suffix + QLatin1Char('-');
  // Runs once for each old header record, in the main file and in its mirror. It holds run by
  // reference, which works because ConvertDocumentFiles calls it before this function returns.
  l.header = [&run, kind, year, ddxBase](const core::BinaryRecord& old) {
    documents::FileRec_TestFatt2v record = ConvertOldHeader(old, kind, run.QuestionsNewLayout);
    documents::Rec_TestFatt2v& h = record.REC;
    // Needs the header already converted, since the dates and amounts are computed from its
    // document date and total.
    h.sScadDoc = ConvertedInstalmentText(h, OldHeaderPaymentCode(old));
    if (kind == 1 && year >= 2014) {
      // The data file belongs to one document and carries its number: document 27 is looked for
      // under ddxBase followed by "27.ddx".
      const QString ddx = Documents(ddxBase + QString::number(record.NumDoc) + QStringLiteral(".ddx"));
      QString data;
      // A reader set in the run replaces the standard one. The header is marked only when the file
      // exists and the reader returns true.
      const auto read = run.readEInvoiceData ? run.readEInvoiceData : ReadEInvoiceDataFile;
      if (QFileInfo::exists(ddx) && read(ddx, data)) {
        h.FatturaPaOk = true;
        h.sFattutaPa = data;
      }
    }
    const QByteArray bytes = documents::PackHeaderRecord(record);
    // Read after packing, because nothing in the conversion of the header sets LungStrDoc.
    run.LongestDocumentText = qMax(run.LongestDocumentText, int(h.LungStrDoc));
    return bytes;
  };
  ConvertDocumentFiles(run, l);
}

void ConvertWarehouseJournals(ConversionRun& run, int year) {
  const struct {
    char letter;
    const char* label;
    warehouse::JournalKind kind;
  } journals[] = {{'a', "Prima Nota Magazzino", warehouse::JournalKind::Warehouse},
                  {'q', "Movimenti Quantità Attuale", warehouse::JournalKind::StockQuantity}};
  for (const auto& j : journals) {
    const QString target =
        core::WorkingFolders().WarehouseJournalFolder.file(warehouse::GetJournalFileName(year, j.kind));
    const QString item = QString::fromUtf8(j.label) + QStringLiteral(" anno ") + documents::TwoDigitYearText(year);
    // The old name has the journal letter before the year, so the warehouse journal of 2003 is
    // "PnotaMag.a03".
    const FileStep step = ConvertRecordFile(
        run, Journals(QStringLiteral("PnotaMag.") + QLatin1Char(j.letter) + documents::TwoDigitYearText(year)),
        kOldJournalSize, target, warehouse::ConvertJournalRecord, item, QStringLiteral("Trasformo ") + item);
    // The list names what was converted: a current journal kept or only found there is not.
    if (step == FileStep::Converted) run.log(item);
  }
}

// The old pair "ARTCL" + n becomes "ARTCL_" + n, so both can lie in the same folder. The data file
// decides: if it is not converted, the key is not touched and the old pair stays together.
void ConvertPriceLists(ConversionRun& run) {
  const QString n = QString::number(ArchiveNumber(storage::ClientsArchive()));
  const QString item = QStringLiteral("Listini Personalizzati");
  const QString oldKey = Documents(QStringLiteral("ARTCL") + n + QStringLiteral(".KEY"));
  const QString oldData = Documents(QStringLiteral("ARTCL") + n + QStringLiteral(".DTT"));
  const bool deleteOld = run.DeleteOldFiles;
  run.DeleteOldFiles = false;  // both old files go together once both new ones are whole
  const FileStep data = ConvertRecordFile(run, oldData, kOldPriceListSize,
                                          Documents(QStringLiteral("ARTCL_") + n + QStringLiteral(".DTT")),
                                          ConvertPriceListRecord, item, QStringLiteral("Trasformo ") + item);
  // Restored before the key is copied, so CopyOldFile deletes the old key itself when deletion was
  // asked for.
  run.DeleteOldFiles = deleteOld;
  if (data != FileStep::Converted) return;
  const FileStep key = CopyOldFile(run, oldKey, Documents(QStringLiteral("ARTCL_") + n + QStringLiteral(".KEY")));
  run.log(item);
  // The old data goes last and stays if the key copy failed. An absent old key does not hold it
  // back.
  if (deleteOld && key != FileStep::Failed) QFile::remove(oldData);
}

void ConvertBillsOfMaterials(ConversionRun& run) {
  if (run.ConversionCancelled) return;
  const QString n = QString::number(ArchiveNumber(storage::ArticlesArchive()));
  const QString item = QStringLiteral("Distinta Base");
  auto current = [](const QString& extension) { return warehouse::GetBomFileName(extension); };
  const QString old = QStringLiteral("DbaseN") + n + QLatin1Char('.');
  // "DTT" and "dbd" hold records of the same old size and go through the same converter, while the
  // key file is copied unchanged.
  ConvertRecordFile(run, Documents(old + QStringLiteral("DTT")), kOldBomSize, current(QStringLiteral("DTT")),
                    warehouse::ConvertBomRecord, item, QStringLiteral("Trasformo ") + item);
  CopyOldFile(run, Documents(old + QStringLiteral("KEY")), current(QStringLiteral("KEY")));
  ConvertRecordFile(run, Documents(old + QStringLiteral("dbd")), kOldBomSize, current(QStringLiteral("dbd")),
                    warehouse::ConvertBomRecord, item, QStringLiteral("Trasformo ") + item);
  run.log(item);
}

// The caller's run keeps its settings, and afterwards holds the log name and the counters. After a
// cancel the loops still go round, but their steps return at once, and the log is closed in the
// usual way.
void RunConversion(ConversionRun& run) {
  core::ShowWaitMessage(QStringLiteral("Inizio della trasformazione dei dati"));
  StartConversionLog(run);
  const int working = core::TodayYear();
  for (int year = working; year >= kOldestYear; --year) ConvertWarehouseJournals(run, year);
  ConvertPriceLists(run);
  // A data folder whose first start passed before the oldest bills were converted gets them here.
  ConvertOldBillsOfMaterials();
  ConvertBillsOfMaterials(run);
  // Reset here so that the figure logged below covers only the documents of this run.
  run.LongestDocumentText = 0;
  for (int year = working; year >= kOldestYear; --year)
    for (int series = 0; series <= 5; ++series)
      for (int kind = 1; kind <= 7; ++kind) ConvertOldDocuments(run, kind, year, series);
  run.log(QStringLiteral(">>> Max string doc >>> ") + QString::number(run.LongestDocumentText));
  FinishConversionLog(run);
  core::HideWaitMessage();
}

void RunConversion(bool deleteOldFiles) {
  ConversionRun run;
  run.DeleteOldFiles = deleteOldFiles;
  RunConversion(run);
  // The log is shown only after the run has written its closing lines.
  core::calls::ShowLogFile(
      {.caption = QStringLiteral("Trasformazione dati Versione Precedente"), .fileName = run.logFile});
}

// Produces "PnotaMag.a" + yy, the very name ConvertWarehouseJournals reads as its old file, so it
// has to come before that step.
void ConvertOldestWarehouseJournals() {
  const ArticleLookup lookup = [](const QString& code, QString& description, QString& unit) {
    const storage::PuntElem article = documents::FindArticle(code, 1);
    if (article == nullptr) return false;
    description = storage::GetElementRawPredefinedField(storage::ArticlesArchive(), article, storage::kArtDescription);
    unit = storage::GetElementRawPredefinedField(storage::ArticlesArchive(), article, storage::kArtUnit);
    return true;
  };
  ConversionRun run;  // no question, no log: the intermediate file is new
  for (int year = core::TodayYear(); year >= kOldestYear; --year) {
    const QString oldest = Journals(QStringLiteral("PnotaMag.") + documents::TwoDigitYearText(year));
    const QString target = Journals(QStringLiteral("PnotaMag.a") + documents::TwoDigitYearText(year));
    // An existing target means the year is already done, so repeated calls do no work and
    // overwrite nothing.
    if (!QFileInfo::exists(oldest) || QFileInfo::exists(target)) continue;
    // The records go to a temporary name first, so the target name appears only through the rename
    // of a finished file.
    const QString temporary = Journals(QStringLiteral("PnotaMag.s") + documents::TwoDigitYearText(year));
    const FileStep step = ConvertRecordFile(
        run, oldest, kOldestJournalSize, temporary,
        [&lookup](const core::BinaryRecord& old) { return ConvertOldestJournalRecord(old, lookup); }, QString(),
        QStringLiteral("Trasformo Prima Nota Magazzino anno ") + documents::TwoDigitYearText(year),
        RewriteQuestion::DontAsk);
    // If the rename fails the temporary file is removed. The oldest file is still there, so the
    // next call can try the year again.
    if (step == FileStep::Converted && !QFile::rename(temporary, target)) QFile::remove(temporary);
  }
  core::HideWaitMessage();
}

bool ConvertOldBillsOfMaterials() {
  const QString n = QString::number(ArchiveNumber(storage::ArticlesArchive()));
  const QString oldKey = Documents(QStringLiteral("Dbase") + n + QStringLiteral(".KEY"));
  const QString oldData = Documents(QStringLiteral("Dbase") + n + QStringLiteral(".DTT"));
  const QString newKey = Documents(QStringLiteral("DbaseN") + n + QStringLiteral(".KEY"));
  const QString newData = Documents(QStringLiteral("DbaseN") + n + QStringLiteral(".DTT"));
  // Key and data are useful only as a pair, so both old files must exist, and either new one is
  // enough to stop.
  if (!QFileInfo::exists(oldKey) || !QFileInfo::exists(oldData)) return false;
  if (QFileInfo::exists(newKey) || QFileInfo::exists(newData)) return false;
  ConversionRun run;  // old files kept
  if (CopyOldFile(run, oldKey, newKey) != FileStep::Converted) return false;
  const FileStep step = ConvertRecordFile(run, oldData, kOldestBomSize, newData, ConvertOldestBomRecord, QString(),
                                          QString(), RewriteQuestion::DontAsk);
  if (step != FileStep::Converted) {
    QFile::remove(newKey);  // a half conversion would stop the next try
    return false;
  }
  return true;
}

}  // namespace exchange
