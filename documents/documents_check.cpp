// The check and the update of the data of a range of documents, and the check of the key,
// header and line-chain files that the archive integrity check runs over every kind.
#include "documents/documents_check.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <functional>

#include "core/clock.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/program_log.h"
#include "core/progress_log.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/wait_window.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_file_locks.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/document_value.h"
#include "documents/documents_services.h"
#include "documents/header_packing.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace documents {

namespace documents_check {

// Predefined fields copied by the update of the analysis data.
constexpr int kClientCategories[] = {22, 23, 24};  // "Categoria A", "B", "C"
// The suppliers' fields for the same three header codes: CopyAnalysisData takes this table for a
// kind that is not a client one and fills CodCli1 to CodCli3 from it.
constexpr int kSupplierCategories[] = {38, 39, 40};
constexpr int kArticleCategories[] = {16, 17, 18, 19};  // into CodProd0..CodProd3
constexpr int kPartyTotalTurnover = 15;                 // "Fatturato Complessivo"
constexpr int kPartyCurrentTurnover = 12;               // "Fatturato Attuale"

// The live documents of a range read one by one as values, the user's access tested; the
// number of the last one reached names the run in its log line.
class LiveDocuments {
 public:
  // For a run that has no parameters of its own at hand: they are read here from the range's kind
  // and series and passed to the other constructor.
  explicit LiveDocuments(const DocumentsRange& range)
      : LiveDocuments(range, ReadDocumentParametersOf(range.kind, range.series)) {}
  // The same read by the parameters of their kind given (a run that saves them back).
  LiveDocuments(const DocumentsRange& range, const DocumentParameters& kindParams)
      : range_(range), reader_(range.kind, range.year, range.series, kindParams), reached_(qMax(range.first, 1)) {}
  // The document n, when it is there, live and the user may see it; a read that failed for
  // another reason than its absence is told.
  DocumentReadResult read(int n) {
    // Noted before any test, so lastReached gives the last number tried, even one that is absent
    // or refused: a range 1 to 50 with documents up to 40 ends at 50.
    reached_ = n;
    // Internal numbers start at 1, so a lower one gives an empty result without asking the reader
    // and without an error message.
    if (n < 1) return {};
    DocumentReadResult read = reader_.read(n);
    if (!read) {
      if (!read.missing) core::ShowError(read.failure);
      return read;
    }
    // The document is dropped from the result, so that the caller's one test of the result skips a
    // dead or refused document just like an absent one.
    if (!IsLiveState(read.document->key.STATO1) || !CheckDocumentAccessOf(read.document->head(), false))
      read.document.reset();
    return read;
  }
  DocumentRef lastReached() const { return {range_.kind, range_.year, range_.series, reached_}; }

 private:
  DocumentsRange range_;
  DocumentFilesReader reader_;
  // The number last passed to read; until the first read it is the start of the range, raised to 1
  // if lower.
  int reached_;
};

int IntegerField(storage::PArchivio archive, storage::PuntElem element, int predefined) {
  return core::TextToIntDef0(storage::GetElementPredefinedField(archive, element, predefined).trimmed());
}

// The party's and the articles' analysis codes into the header and the lines; false when the
// party is not in its archive.
bool CopyAnalysisData(Document& document) {
  Rec_TestFatt2v& h = document.head();
  const bool sales = IsClientDocumentKind(document.ref.kind);
  storage::PArchivio archive = sales ? storage::ClientsArchive() : storage::SuppliersArchive();
  // The party is looked up before anything is written, so a false result leaves the document as it
  // was read.
  const storage::PuntElem party = storage::FindElementByCode(archive->PE, h.NOMECLIFATT);
  if (!party) return false;
  // The party found stays the archive's PElemtr after the return; the former one is not put back.
  archive->PElemtr = party;
  const int* fields = sales ? kClientCategories : kSupplierCategories;
  h.CodCli1 = IntegerField(archive, party, fields[0]);
  h.CodCli2 = IntegerField(archive, party, fields[1]);
  h.CodCli3 = IntegerField(archive, party, fields[2]);
  const QString total = storage::GetElementPredefinedField(archive, party, kPartyTotalTurnover).trimmed();
  // True when the total is blank or reads the same as the current turnover: 1500 and 1500 give
  // true, 2000 and 1500 give false. Trimmed texts are compared, not amounts, so 1500 and 1500,00
  // count as different.
  h.NuovoCli =
      total.isEmpty() || total == storage::GetElementPredefinedField(archive, party, kPartyCurrentTurnover).trimmed();
  storage::PArchivio articles = storage::ArticlesArchive();
  for (ARTC* node = document.lines.first(); node; node = node->Pasucc) {
    const storage::PuntElem article = GetLineArticle(node);
    // A line for which no article is found keeps the codes it already had.
    if (!article) continue;
    // Pointers into this line's record, paired by position with kArticleCategories: field 16 goes
    // to CodProd0 and field 19 to CodProd3. The two lists must keep the same order and length.
    qint32* codes[] = {&node->REC.CodProd0, &node->REC.CodProd1, &node->REC.CodProd2, &node->REC.CodProd3};
    for (int i = 0; i < 4; ++i) *codes[i] = IntegerField(articles, article, kArticleCategories[i]);
  }
  return true;
}

// Questions are used from index 1 up to kHeaderQuestions, and index 0 is left alone. The result
// tells whether at least one text differed; it decides only whether the document is counted, not
// whether it is saved.
bool ReplaceQuestions(Rec_TestFatt2v& h, const DocumentParameters& parameters) {
  bool changed = false;
  for (int i = 1; i <= kHeaderQuestions; ++i) {
    const QString& question = parameters.DocParamQuestions[i];
    if (h.DOMANDE3[i] != question) changed = true;
    h.DOMANDE3[i] = question;
  }
  return changed;
}

bool ReplaceInAnswers(Rec_TestFatt2v& h, const DocumentsDataUpdate& update) {
  // QString::replace finds an empty search text at every position, which would scatter the
  // replacement through all the answers.
  if (update.find.isEmpty()) return false;
  bool changed = false;
  for (QString& answer : h.RISPOSTE3) {
    const QString before = answer;
    answer.replace(update.find, update.replace);
    // Comparing with the text before, instead of searching it, means that replacing a word by
    // itself is not counted as a change.
    changed = changed || answer != before;
  }
  return changed;
}

QString FindingsSummary(int count) {
  return count == 1 ? QStringLiteral("Trovato un solo errore") : QStringLiteral("Trovati %1 errori").arg(count);
}

// Shows the error log file as it stands, heading included, so the caller must have written its
// summary line to it beforehand.
void ShowErrorLog(const QString& title) {
  QStringList lines;
  core::ReadTextLines(core::GetArchiveErrorLogFile(), lines);
  core::ShowProgressLog(title);
  for (const QString& line : lines) core::AddProgressLogLine(line);
}

// Every live key of the open key file against its header (its number) and its line chain; the
// header and line files may be closed (missing). A line file open for writing has a broken
// chain cut where it went wrong; one open for reading is left as it is.
struct KeyFileWalk {
  // Called for each fault with the key record, true for a header mismatch or false for a broken
  // chain, and a text that starts with a blank so that it can follow the record number directly.
  std::function<void(qint64 record, bool header, const QString& text)> finding;
  // Called once for each live key, after its findings, with the last record number so that
  // progress can be shown.
  std::function<void(qint64 record, qint64 last)> checked;
};
void WalkKeyFile(QFile& keys, QFile& headers, QFile& lines, const KeyFileWalk& walk) {
  // Record 0 is passed over and documents start at record 1: a file of 11 records gives last = 10,
  // and one with a single record runs no pass at all.
  const qint64 last = RecordCountOf(keys, kKeyRecordSize) - 1;
  for (qint64 r = 1; r <= last; ++r) {
    FILEKEY_TESTFATT2f key;
    // A key that cannot be read ends the walk; neither callback is called for it or for the
    // records after it.
    if (!ReadDocumentKeyRecord(keys, r, key)) break;
    // A negative party or a state that is not live means there is no document to check here, so
    // the record is not counted either.
    if (key.REC.NOMECLIFATT < 0 || !IsLiveState(key.STATO1)) continue;
    FileRec_TestFatt2v header;
    // A header that cannot be read is replaced by a new one, so the comparison below works on
    // defined values and not on the remains of a failed read.
    if (!headers.isOpen() || !ReadDocumentHeaderRecord(headers, key.REC.NUMRECTEST, header))
      header = NewDocumentHeader();
    if (key.NumDocu != header.REC.NumDoc)
      walk.finding(r, true,
                   QStringLiteral(" nella Testata (Key=%1) - (Test=%2)").arg(key.NumDocu).arg(header.REC.NumDoc));
    if (key.REC.NUMRECDETT3 != kNoRecord && lines.isOpen()) {
      // Reading the chain is itself the check. The nodes belong to this local value and are freed
      // at the end of the block, so memory does not grow with the number of documents.
      DocumentLines read;
      const QString errorText = ReadLineChainAt(lines, key, read.chain());
      if (!errorText.isEmpty()) walk.finding(r, false, QLatin1Char(' ') + errorText);
    }
    walk.checked(r, last);
  }
}

// One set of files of the integrity check: every live key of the open key file against its
// header and its line chain. Returns the documents checked.
int CheckOneKeyFile(const DocumentRef& files, QFile& keys, bool& errorFound, QDateTime& lastShown) {
  // These counters are shared and go on adding up over files and kinds, while the local count
  // returned at the end covers this set alone.
  DocumentFilesCheckCounters& counters = DocumentCheckCounters();
  const QString kindTitle = GetDocumentKindTitle(files.kind);
  const QString yearAndSeries = QString::number(files.year) + QLatin1Char('/') + SeriesLetterFromIndex(files.series);
  const QString prefix =
      QStringLiteral(" - ") + kindTitle + QStringLiteral(" Anno ") + yearAndSeries + QStringLiteral(" k=");
  QFile headers, lines;
  // The result is not tested: if the open fails, the file stays closed and WalkKeyFile compares
  // each key with a new header instead.
  OpenDocumentFileAt(headers, DocumentFileNameOf(files, QStringLiteral("TST"), false), QIODevice::ReadOnly);
  // Opened for writing when it can be, so that a broken chain can be cut.
  const QString linesName = DocumentFileNameOf(files, QStringLiteral("DTT"), false);
  // Opened for reading only, the chains can still be checked but not cut; if this fails too, the
  // walk leaves the chains out.
  if (!OpenDocumentFileAt(lines, linesName, QIODevice::ReadWrite))
    OpenDocumentFileAt(lines, linesName, QIODevice::ReadOnly);
  int checked = 0;
  // Both callbacks capture locals by reference, which holds because WalkKeyFile uses them only
  // before it returns.
  WalkKeyFile(keys, headers, lines,
              {.finding =
                   [&](qint64 r, bool header, const QString& text) {
                     // The conditional yields the counter itself and not a copy, so the increment
                     // reaches the right one.
                     ++(header ? counters.headerErrors : counters.detailErrors);
                     // For record 7 of year 2024, series index 0, the line ends in "Anno 2024/A
                     // k=7 nella Testata (Key=7) - (Test=9)" when the header holds number 9.
                     core::LogArchiveError(prefix + QString::number(r) + text);
                     // Only raised here and not cleared, so a fault found in an earlier file or
                     // kind is kept for the caller.
                     errorFound = true;
                   },
               .checked =
                   [&](qint64 r, qint64 last) {
                     ++counters.checked;
                     ++checked;
                     const QDateTime now = core::Now();
                     // At most one message a second, the first one at once because lastShown
                     // starts invalid. The time belongs to the caller, so the interval runs on
                     // across years and series.
                     if (!lastShown.isValid() || lastShown.msecsTo(now) >= 1000) {
                       lastShown = now;
                       core::UpdateWaitMessage(QStringLiteral("Controllo -> ") + kindTitle + QStringLiteral(": Anno ") +
                                               yearAndSeries + QStringLiteral(" (%1/%2)").arg(r).arg(last));
                     }
                   }});
  return checked;
}

}  // namespace documents_check

using namespace documents_check;

// Sales and purchase kinds of the same sort share a word, used in the number findings of
// CheckDocumentsData; a kind not listed gets "Preventivo".
QString DocumentKindWord(int kind) {
  switch (kind) {
    case kSalesInvoice:
    case kPurchaseInvoice: return QStringLiteral("Fattura");
    case kSalesDdt:
    case kPurchaseDdt: return QStringLiteral("DdT");
    case kClientOrder:
    case kSupplierOrder: return QStringLiteral("Ordine");
    default: return QStringLiteral("Preventivo");
  }
}

int CheckDocumentsData(const DocumentsRange& range, const DocumentsDataChecks& checks) {
  const QString kindTitle = GetDocumentKindTitle(range.kind);
  core::Ui().setBusyCursor(true);
  // The log starts afresh because ShowErrorLog later shows the whole file, which should hold this
  // run's lines only.
  QFile::remove(core::GetArchiveErrorLogFile());
  QStringList names;
  if (checks.vatNumber) names << QStringLiteral("Partita IVA");
  if (checks.number) names << QStringLiteral("N. doc.");
  if (checks.date) names << QStringLiteral("Data doc.");
  // The heading is logged directly and not through the lambda below, which would count it as a
  // finding.
  core::LogArchiveError(core::LogDateTimeText() + QStringLiteral(" - Controllo ") + kindTitle +
                        QStringLiteral(" anno ") + QString::number(range.year) + QStringLiteral(" bollettario ") +
                        SeriesLetterFromIndex(range.series) + QStringLiteral(" (") +
                        names.join(QStringLiteral("  - ")) + QLatin1Char(')'));
  int findings = 0;
  const auto log = [&findings](const QString& text) {
    core::LogArchiveError(text);
    ++findings;
  };
  const QString word = DocumentKindWord(range.kind);
  LiveDocuments documents(range);
  // Zero lets the first document read pass the date check, as there is nothing before it to
  // compare with.
  int previousDate = 0;
  QString previousDateText;
  core::OpenWaitWindow(QStringLiteral("Controllo documenti"), true);
  for (int n = range.first; n <= range.last; ++n) {
    core::UpdateWaitBar(n - range.first, range.last - range.first + 1);
    const DocumentReadResult read = documents.read(n);
    if (!read) continue;
    const Rec_TestFatt2v& h = read.document->head();
    const QString number = QString::number(n);
    // A header with a negative party gets this one finding and no other check, and the date kept
    // for comparison stays that of the document before it.
    if (h.NOMECLIFATT < 0) {
      log(QStringLiteral("Il documento N. ") + number + QStringLiteral(" è inesistente"));
      continue;
    }
    // Either code is enough: only a party with both the VAT number and the tax code blank is
    // reported.
    if (checks.vatNumber && h.PartitaIva.trimmed().isEmpty() && h.CodiceFisc.trimmed().isEmpty())
      log(QStringLiteral("Il Cliente ") + DocumentPartyNameOf(h) +
          QStringLiteral(" è senza Partita IVA e Codice Fiscale nel doc. ") + number);
    // The internal number n, which names the record, is expected to equal the document number in
    // the header.
    if (checks.number && n != h.NUM_FATT)
      log(QStringLiteral("Il documento N. ") + number + QStringLiteral(" ha il numero ") + word +
          QStringLiteral(" non corrispondente (N. ") + word + QStringLiteral(" = ") + QString::number(h.NUM_FATT) +
          QLatin1Char(')'));
    const int date = core::PackDate(h.DGG, h.DMM, h.DAA);
    const QString dateText = core::PackedDateText(date);
    if (checks.date && date < previousDate)
      log(QStringLiteral("Il documento N. ") + number + QStringLiteral(" ha la data non in successione (doc. ") +
          QString::number(n - 1) + QLatin1Char(' ') + previousDateText + QStringLiteral("   doc. ") + number +
          QLatin1Char(' ') + dateText + QLatin1Char(')'));
    // Taken over even when it is out of order, so each date is compared with the one read just
    // before and not with the latest so far. With dates of 10, 9 and 9 March only the second
    // document is reported, since equal dates pass.
    previousDate = date;
    previousDateText = dateText;
  }
  core::HideWaitMessage();
  core::Ui().setBusyCursor(false);
  if (findings == 0) {
    core::ShowMessageText(QStringLiteral("Fine controllo documenti. Nessun errore trovato."));
    return 0;
  }
  const QString summary = FindingsSummary(findings);
  // Written to the log before ShowErrorLog reads the file back, so the total appears as the last
  // line of the list.
  core::LogArchiveError(summary);
  ShowErrorLog(QStringLiteral("Controllo documenti, elenco errori trovati."));
  core::AddModuleLog(2,
                     QStringLiteral("Controllo documenti, ") + summary + QStringLiteral(" (") + kindTitle +
                         QStringLiteral(") ") + DocumentLinkTagOf(documents.lastReached()),
                     28);
  return findings;
}

int UpdateDocumentsData(const DocumentsRange& range, const DocumentsDataUpdate& update) {
  // Read once for the whole run: the reader works with these parameters, and ReplaceQuestions
  // takes the new question texts from them.
  const DocumentParameters parameters = ReadDocumentParametersOf(range.kind, range.series);
  core::Ui().setBusyCursor(true);
  core::OpenWaitWindow(QStringLiteral("Aggiornamento documenti"), true);
  LiveDocuments documents(range, parameters);
  int count = 0;
  for (int n = range.first; n <= range.last; ++n) {
    core::UpdateWaitBar(n - range.first, range.last - range.first + 1);
    DocumentReadResult read = documents.read(n);
    if (!read) continue;
    Document& document = *read.document;
    bool counted = false;
    switch (update.item) {
      case 0:
        // This continue belongs to the for loop, not to the switch: a document whose party is not
        // found is neither saved nor counted.
        if (!CopyAnalysisData(document)) continue;
        counted = true;
        break;
      case 1: counted = ReplaceQuestions(document.head(), parameters); break;
      default: counted = ReplaceInAnswers(document.head(), update); break;
    }
    // Reached by documents whose texts did not change too; they are saved but not counted. A
    // failed save ends the run, and the documents saved before it keep their new data.
    if (!SaveReadDocument(read)) break;
    if (counted) ++count;
  }
  core::HideWaitMessage();
  core::Ui().setBusyCursor(false);
  if (count == 0) {
    core::ShowMessageText(QStringLiteral("Nessun documento trovato"));
    return 0;
  }
  const QString text = QStringLiteral("Fine Aggiornamento dati. Aggiornati N. %1 doc.").arg(count);
  core::ShowMessageText(text);
  core::AddModuleLog(2,
                     text + QStringLiteral(" (") + GetDocumentKindTitle(range.kind) + QStringLiteral(") ") +
                         DocumentLinkTagOf(documents.lastReached()),
                     28);
  return count;
}

// Runs the same walk on files given by name, all opened for reading, so a broken chain is reported
// but not cut. Findings come back as texts such as "k=7 nella Testata (Key=7) - (Test=9)", and the
// shared counters and the error log are not touched.
QStringList CheckDocumentFileSet(const QString& keyFile, const QString& headerFile, const QString& lineFile) {
  QFile keys(keyFile), headers(headerFile), lines(lineFile);
  // Without a readable key file there is nothing to walk, and the result is the same empty list as
  // for a set with no findings.
  if (!keys.open(QIODevice::ReadOnly)) return {};
  // A set without its header or line file reads them as empty (nothing is opened by no name).
  if (!headerFile.isEmpty()) headers.open(QIODevice::ReadOnly);
  if (!lineFile.isEmpty()) lines.open(QIODevice::ReadOnly);
  QStringList findings;
  WalkKeyFile(keys, headers, lines,
              {.finding = [&](qint64 r, bool,
                              const QString& text) { findings << QStringLiteral("k=") + QString::number(r) + text; },
               .checked = [](qint64, qint64) {}});
  return findings;
}

void CheckDocumentFiles(int kind, int fromYear, int toYear, bool& errorFound) {
  if (toYear < fromYear) return;
  const QString title = GetDocumentKindTitle(kind);
  core::OpenWaitWindow(QStringLiteral("Controllo -> ") + title, false);
  // Series index 0 alone is enough only when the range is just the current year and the kind has a
  // single series; a range such as last year to this year goes through all twelve.
  const bool onlyFirst = fromYear == core::TodayYear() && toYear == fromYear && IsSingleSeriesOf(kind);
  DocumentFilesCheckCounters& counters = DocumentCheckCounters();
  bool kindNamed = false;
  // Declared outside both loops so that the one-second interval of the progress message carries
  // over from one file set to the next.
  QDateTime lastShown;
  for (int series = 0; series < (onlyFirst ? 1 : 12); ++series) {
    for (int year = fromYear; year <= toYear; ++year) {
      const DocumentRef files{kind, year, series, 0};
      // Taken anew for each year and series and released by the guard at the end of the pass, so
      // only one set of files is held at a time.
      const core::LockSlotGuard lock = HoldDocumentFilesOf(files, core::SlotUse::Read);
      QFile keys;
      const QString keyFile = DocumentFileNameOf(files, QStringLiteral("KEY"), false);
      if (!lock || !OpenDocumentFileAt(keys, keyFile, QIODevice::ReadOnly)) {
        // A year with no documents has no key file; one there and not read was not checked.
        if (QFileInfo::exists(keyFile)) ++counters.unreadable;
        continue;
      }
      const int checked = CheckOneKeyFile(files, keys, errorFound, lastShown);
      // The title is put in only before the kind's first file read, giving a text such as " -
      // Title 2023/A(12) 2024/A(7) " with the documents checked in brackets. A kind with no file
      // read adds nothing.
      if (!kindNamed) counters.checkedFiles += QStringLiteral(" - ") + title + QLatin1Char(' ');
      kindNamed = true;
      counters.checkedFiles += QString::number(year) + QLatin1Char('/') + SeriesLetterFromIndex(series) +
                               QStringLiteral("(%1) ").arg(checked);
    }
  }
  core::HideWaitMessage();
}

}  // namespace documents
