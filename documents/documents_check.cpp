// The check and the update of the data of a range of documents, and the check of the key,
// header and line-chain files that the archive integrity check runs over every kind.
#include "documents/documents_check.h"

#include <QFile>
#include <QStringList>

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
#include "documents/document_choice.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/document_texts_keys.h"
#include "documents/documents_services.h"
#include "documents/header_packing.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace documents {

namespace documents_check {

// Predefined fields copied by the update of the analysis data.
constexpr int kClientCategories[] = {22, 23, 24};  // "Categoria A", "B", "C"
constexpr int kSupplierCategories[] = {38, 39, 40};
constexpr int kArticleCategories[] = {16, 17, 18, 19};  // into CodProd0..CodProd3
constexpr int kPartyTotalTurnover = 15;                 // "Fatturato Complessivo"
constexpr int kPartyCurrentTurnover = 12;               // "Fatturato Attuale"

void MakeRangeCurrent(const DocumentsRange& range) {
  MakeDocumentCurrent(range.kind, range.series, range.year, range.first);
}

// The document n read with its lines; false when it is deleted or the user may not see it.
bool ReadLiveDocument(int n) {
  DocumentState& d = Doc();
  d.CurrentDocNumber = n;
  if (!ReadCurrentDocument()) return false;
  return IsLiveState(d.CurrentDocKey.STATO1) && CheckDocumentAccessSilently();
}

int IntegerField(storage::PArchivio archive, storage::PuntElem element, int predefined) {
  return core::TextToIntDef0(storage::GetElementPredefinedField(archive, element, predefined).trimmed());
}

// The party's and the articles' analysis codes into the header and the lines; false when the
// party is not in its archive.
bool CopyAnalysisData() {
  Rec_TestFatt2v& h = DocHeader();
  const bool sales = IsClientDocument();
  storage::PArchivio archive = sales ? storage::ClientsArchive() : storage::SuppliersArchive();
  const storage::PuntElem party = storage::FindElementByCode(archive->PE, h.NOMECLIFATT);
  if (!party) return false;
  archive->PElemtr = party;
  const int* fields = sales ? kClientCategories : kSupplierCategories;
  h.CodCli1 = IntegerField(archive, party, fields[0]);
  h.CodCli2 = IntegerField(archive, party, fields[1]);
  h.CodCli3 = IntegerField(archive, party, fields[2]);
  const QString total = storage::GetElementPredefinedField(archive, party, kPartyTotalTurnover).trimmed();
  h.NuovoCli =
      total.isEmpty() || total == storage::GetElementPredefinedField(archive, party, kPartyCurrentTurnover).trimmed();
  storage::PArchivio articles = storage::ArticlesArchive();
  for (ARTC* node = Doc().CurrentDocLines; node; node = node->Pasucc) {
    const storage::PuntElem article = GetLineArticle(node);
    if (!article) continue;
    qint32* codes[] = {&node->REC.CodProd0, &node->REC.CodProd1, &node->REC.CodProd2, &node->REC.CodProd3};
    for (int i = 0; i < 4; ++i) *codes[i] = IntegerField(articles, article, kArticleCategories[i]);
  }
  return true;
}

bool ReplaceQuestions() {
  Rec_TestFatt2v& h = DocHeader();
  bool changed = false;
  for (int i = 1; i <= kHeaderQuestions; ++i) {
    const QString& question = DocParams().DocParamQuestions[i];
    if (h.DOMANDE3[i] != question) changed = true;
    h.DOMANDE3[i] = question;
  }
  BuildQuestionIndex(false);
  return changed;
}

bool ReplaceInAnswers(const DocumentsDataUpdate& update) {
  if (update.find.isEmpty()) return false;
  bool changed = false;
  for (QString& answer : DocHeader().RISPOSTE3) {
    const QString before = answer;
    answer.replace(update.find, update.replace);
    changed = changed || answer != before;
  }
  return changed;
}

QString FindingsSummary(int count) {
  return count == 1 ? QStringLiteral("Trovato un solo errore") : QStringLiteral("Trovati %1 errori").arg(count);
}

void ShowErrorLog(const QString& title) {
  QStringList lines;
  core::ReadTextLines(core::GetArchiveErrorLogFile(), lines);
  core::ShowProgressLog(title);
  for (const QString& line : lines) core::AddProgressLogLine(line);
}

// One file of the integrity check: every live key of the open key file against its header and
// its line chain. Returns the documents checked.
int CheckOneKeyFile(QFile& keys, int year, bool& errorFound, QDateTime& lastShown) {
  DocumentState& d = Doc();
  DocumentFilesCheckCounters& counters = DocumentCheckCounters();
  const QString prefix = QStringLiteral(" - ") + GetDocumentKindTitle() + QStringLiteral(" Anno ") +
                         QString::number(year) + QLatin1Char('/') + GetCurrentSeriesLetter() + QStringLiteral(" k=");
  const qint64 last = RecordCountOf(keys, kKeyRecordSize) - 1;
  int checked = 0;
  for (qint64 r = 1; r <= last; ++r) {
    FILEKEY_TESTFATT2f key;
    if (!ReadDocumentKeyRecord(keys, r, key)) break;
    if (key.REC.NOMECLIFATT < 0 || !IsLiveState(key.STATO1)) continue;
    d.CurrentDocKey = key;
    d.CurrentDocNumber = int(r);
    ReadDocumentHeader({});
    if (key.NumDocu != d.CurrentDocHeader.REC.NumDoc) {
      ++counters.headerErrors;
      core::LogArchiveError(
          prefix + QString::number(r) +
          QStringLiteral(" nella Testata (Key=%1) - (Test=%2)").arg(key.NumDocu).arg(d.CurrentDocHeader.REC.NumDoc));
      errorFound = true;
    }
    QString errorText;
    ReadDocumentLines({.clearFirst = true}, errorText);
    ++counters.checked;
    ++checked;
    if (!errorText.isEmpty()) {
      ++counters.detailErrors;
      core::LogArchiveError(prefix + QString::number(r) + QLatin1Char(' ') + errorText);
      errorFound = true;
    }
    const QDateTime now = core::Now();
    if (!lastShown.isValid() || lastShown.msecsTo(now) >= 1000) {
      lastShown = now;
      core::UpdateWaitMessage(QStringLiteral("Controllo -> ") + GetDocumentKindTitle() + QStringLiteral(": Anno ") +
                              QString::number(year) + QLatin1Char('/') + GetCurrentSeriesLetter() +
                              QStringLiteral(" (%1/%2)").arg(r).arg(last));
    }
  }
  FreeDocumentLines();
  return checked;
}

}  // namespace documents_check

using namespace documents_check;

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
  MakeRangeCurrent(range);
  core::Ui().setBusyCursor(true);
  QFile::remove(core::GetArchiveErrorLogFile());
  QStringList names;
  if (checks.vatNumber) names << QStringLiteral("Partita IVA");
  if (checks.number) names << QStringLiteral("N. doc.");
  if (checks.date) names << QStringLiteral("Data doc.");
  core::LogArchiveError(core::LogDateTimeText() + QStringLiteral(" - Controllo ") + GetDocumentKindTitle() +
                        QStringLiteral(" anno ") + QString::number(range.year) + QStringLiteral(" bollettario ") +
                        GetCurrentSeriesLetter() + QStringLiteral(" (") + names.join(QStringLiteral("  - ")) +
                        QLatin1Char(')'));
  int findings = 0;
  const auto log = [&findings](const QString& text) {
    core::LogArchiveError(text);
    ++findings;
  };
  const QString word = DocumentKindWord(range.kind);
  DocumentState& d = Doc();
  int previousDate = 0;
  QString previousDateText;
  core::OpenWaitWindow(QStringLiteral("Controllo documenti"), true);
  for (int n = range.first; n <= range.last; ++n) {
    core::UpdateWaitBar(n - range.first, range.last - range.first + 1);
    d.CurrentDocNumber = n;
    ReadCurrentDocumentHeader();
    if (!IsLiveState(d.CurrentDocKey.STATO1) || !CheckDocumentAccessSilently()) continue;
    const Rec_TestFatt2v& h = DocHeader();
    const QString number = QString::number(n);
    if (h.NOMECLIFATT < 0) {
      log(QStringLiteral("Il documento N. ") + number + QStringLiteral(" è inesistente"));
      continue;
    }
    if (checks.vatNumber && h.PartitaIva.trimmed().isEmpty() && h.CodiceFisc.trimmed().isEmpty())
      log(QStringLiteral("Il Cliente ") + GetDocumentPartyName() +
          QStringLiteral(" è senza Partita IVA e Codice Fiscale nel doc. ") + number);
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
  core::LogArchiveError(summary);
  ShowErrorLog(QStringLiteral("Controllo documenti, elenco errori trovati."));
  core::AddModuleLog(2,
                     QStringLiteral("Controllo documenti, ") + summary + QStringLiteral(" (") + GetDocumentKindTitle() +
                         QStringLiteral(") ") + FormatDocumentLinkTag(),
                     28);
  return findings;
}

int UpdateDocumentsData(const DocumentsRange& range, const DocumentsDataUpdate& update) {
  MakeRangeCurrent(range);
  LoadCurrentDocumentParameters();
  core::Ui().setBusyCursor(true);
  core::OpenWaitWindow(QStringLiteral("Aggiornamento documenti"), true);
  int count = 0;
  for (int n = range.first; n <= range.last; ++n) {
    core::UpdateWaitBar(n - range.first, range.last - range.first + 1);
    Doc().CurrentDocYear = range.year;
    if (!ReadLiveDocument(n)) continue;
    bool counted = false;
    switch (update.item) {
      case 0:
        if (!CopyAnalysisData()) continue;
        counted = true;
        break;
      case 1: counted = ReplaceQuestions(); break;
      default: counted = ReplaceInAnswers(update); break;
    }
    if (!SaveCurrentDocument(false)) break;
    if (counted) ++count;
  }
  FreeDocumentLines();
  core::HideWaitMessage();
  core::Ui().setBusyCursor(false);
  if (count == 0) {
    core::ShowMessageText(QStringLiteral("Nessun documento trovato"));
    return 0;
  }
  const QString text = QStringLiteral("Fine Aggiornamento dati. Aggiornati N. %1 doc.").arg(count);
  core::ShowMessageText(text);
  core::AddModuleLog(
      2, text + QStringLiteral(" (") + GetDocumentKindTitle() + QStringLiteral(") ") + FormatDocumentLinkTag(), 28);
  return count;
}

void CheckDocumentFiles(int kind, int fromYear, int toYear, bool& errorFound) {
  if (toYear < fromYear) return;
  DocumentState& d = Doc();
  RecParamDocAus context;
  SaveDocumentContext(context);
  d.CurrentDocKind = kind;
  const QString title = GetDocumentKindTitle();
  core::OpenWaitWindow(QStringLiteral("Controllo -> ") + title, false);
  const bool onlyFirst = fromYear == core::TodayYear() && toYear == fromYear && IsSingleSeries();
  DocumentFilesCheckCounters& counters = DocumentCheckCounters();
  bool kindNamed = false;
  QDateTime lastShown;
  for (int series = 0; series < (onlyFirst ? 1 : 12); ++series) {
    SetCurrentSeriesIndex(series);
    for (int year = fromYear; year <= toYear; ++year) {
      d.CurrentDocYear = year;
      const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Read);
      QFile keys;
      if (!lock || !OpenDocumentFileForRead(keys, QStringLiteral("KEY"), false)) continue;
      const int checked = CheckOneKeyFile(keys, year, errorFound, lastShown);
      if (!kindNamed) counters.checkedFiles += QStringLiteral(" - ") + title + QLatin1Char(' ');
      kindNamed = true;
      counters.checkedFiles +=
          QString::number(year) + QLatin1Char('/') + GetCurrentSeriesLetter() + QStringLiteral("(%1) ").arg(checked);
    }
  }
  core::HideWaitMessage();
  RestoreDocumentContext(context);
}

}  // namespace documents
