// The transfer ties of saved documents, the question before deleting tied documents and the
// taking back of the sources' marks.
#include "documents/document_links.h"

#include <QFile>
#include <map>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/question_box.h"
#include "documents/current_document.h"
#include "documents/document_cancellation.h"
#include "documents/document_file_locks.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_files.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "documents/header_packing.h"

namespace documents {

namespace document_links {

// How a source kind is marked as transferred into a target kind: the DdT flag, or the state
// byte holding the target kind's bit.
struct SourceMark {
  int sourceKind;
  int stateBit;  // 0: the DdT's transferred flag
};
// The bit stands for the target: 1 for a client order, 2 for a DdT, 4 for an invoice. A quote
// turned into an invoice therefore carries bit 4. Kinds without a case here have no sources, and
// FindDocumentLinksOf then looks for none.
std::vector<SourceMark> SourceMarksOf(int targetKind) {
  switch (targetKind) {
    case kSalesInvoice: return {{kSalesDdt, 0}, {kClientOrder, 4}, {kQuote, 4}};
    case kSalesDdt: return {{kClientOrder, 2}, {kQuote, 2}};
    case kClientOrder: return {{kQuote, 1}};
    case kPurchaseInvoice: return {{kPurchaseDdt, 0}, {kSupplierOrder, 4}};
    case kPurchaseDdt: return {{kSupplierOrder, 2}};
    default: return {};
  }
}

bool IsDdtKind(int kind) { return kind == kSalesDdt || kind == kPurchaseDdt; }

bool IsMarkedTransferred(int kind, const FILEKEY_TESTFATT2f& key, const Rec_TestFatt2v& h) {
  // Invoices and retail sales are not sources of a transfer. A zero ImpIncasso means that no
  // target number is recorded, so there is nothing to report.
  if (kind == kSalesInvoice || kind == kPurchaseInvoice || kind == kRetailSale || h.ImpIncasso == 0) return false;
  // The mask 7 covers the three target bits 1, 2 and 4. A state of 6 counts as transferred, while
  // 8 does not.
  return IsDdtKind(kind) ? key.TrasfIncass : (h.ScaricatoMag & 7) != 0;
}

QString KindLabel(int kind) {
  switch (kind) {
    case kSalesDdt: return GetDdtLabel();
    case kClientOrder: return GetOrderLabel();
    case kQuote: return GetQuoteLabel();
    case kPurchaseDdt: return QStringLiteral("DdT di acquisto");
    case kSupplierOrder: return QStringLiteral("Ordine fornitore");
    default: return QStringLiteral("Doc.");
  }
}

QString NumberWithSeries(int number, const QString& letter) {
  // Number 12 with letter A gives "12/A"; without a letter it gives "12".
  return QString::number(number) + (letter.isEmpty() ? QString() : QStringLiteral("/") + letter);
}

// Runs `each` on every live document (key and header) of the files' kind, year and series from
// first to last whose key passes `wanted`, under the files' shared lock.
template <typename Wanted, typename Each>
void ForEachDocument(const DocumentRef& files, int first, int last, Wanted wanted, Each each) {
  // The guard keeps the lock until the function returns, so both files are read under it. Without
  // the lock or either file, no document is visited.
  const core::LockSlotGuard lock = HoldDocumentFilesOf(files, core::SlotUse::Read);
  if (!lock) return;
  QFile keys, headers;
  if (!OpenDocumentFileAt(keys, DocumentFileNameOf(files, QStringLiteral("KEY"), false), QIODevice::ReadOnly) ||
      !OpenDocumentFileAt(headers, DocumentFileNameOf(files, QStringLiteral("TST"), false), QIODevice::ReadOnly))
    return;
  // Records are addressed by document number and record 0 is not a document, hence the minus 1 and
  // the start at 1. With 51 records, a last of 99999999 ends at 50, which lets callers ask for the
  // whole file.
  const qint64 top = qMin<qint64>(last, RecordCountOf(keys, kKeyRecordSize) - 1);
  for (qint64 n = qMax(first, 1); n <= top; ++n) {
    FILEKEY_TESTFATT2f key;
    FileRec_TestFatt2v header;
    if (!ReadDocumentKeyRecord(keys, n, key) || !IsLiveState(key.STATO1) || key.REC.NOMECLIFATT < 0) continue;
    // The key is tested before the header is read, so a long scan reads headers only for documents
    // that may matter.
    if (!wanted(key)) continue;
    // The header's position comes from the key, not from the document number.
    if (!ReadDocumentHeaderRecord(headers, key.REC.NUMRECTEST, header)) continue;
    each(int(n), key, header.REC);
  }
}

}  // namespace document_links

using namespace document_links;

DocumentLinks FindDocumentLinks(int first, int last) { return FindDocumentLinksOf(CurrentDocumentRef(), first, last); }

// Looks in both directions. Marks on the range's own documents tell where they went, and a scan of
// the possible source kinds tells where they came from. Both add text to lines, but only the
// second fills sources, since those are the documents whose marks can be taken back.
DocumentLinks FindDocumentLinksOf(const DocumentRef& files, int first, int last) {
  DocumentLinks links;
  const int kind = files.kind, year = files.year, series = files.series;
  // Sources store the series letter of their target, and this is the value to compare it with; a
  // kind with a single series has none.
  const QString letter = IsSingleSeriesOf(kind) ? QString() : QString(SeriesLetterFromIndex(series));
  // Where each document of the range went.
  const auto any = [](const FILEKEY_TESTFATT2f&) { return true; };
  ForEachDocument(files, first, last, any, [&](int n, const FILEKEY_TESTFATT2f& key, const Rec_TestFatt2v& h) {
    if (!IsMarkedTransferred(kind, key, h)) return;
    links.lines << QStringLiteral("Doc. N. %1: il documento è stato trasferito nel doc. N. ").arg(n) +
                       NumberWithSeries(int(h.ImpIncasso), h.TipoIncasso.trimmed()) + QStringLiteral(" il ") +
                       core::DateText(h.IncG, h.IncM, h.IncA);
  });
  // Which documents were transferred into one of the range: their marks name it. Sources are
  // looked for in the same year and the one before, transferred in this year.
  std::map<int, QStringList> generatedFrom;
  for (const SourceMark& mark : SourceMarksOf(kind)) {
    // A source may be from the previous year: a 2023 DdT can be invoiced in 2024, so for 2024 both
    // years are scanned.
    for (int sourceYear : {year - 1, year}) {
      for (int s = 0; s < SeriesCountOf(kind); ++s) {
        const auto marked = [&](const FILEKEY_TESTFATT2f& key) {
          return mark.stateBit == 0 ? bool(key.TrasfIncass) : (key.ScaricatoMag & mark.stateBit) != 0;
        };
        ForEachDocument({mark.sourceKind, sourceYear, s, 0}, 1, 99999999, marked,
                        [&](int n, const FILEKEY_TESTFATT2f&, const Rec_TestFatt2v& h) {
                          const int target = int(h.ImpIncasso);
                          // The number alone is not enough, as 12/A and 12/B are different
                          // documents; the letter must match as well.
                          if (target < first || target > last || h.TipoIncasso.trimmed() != letter) return;
                          // Numbers repeat from year to year. A 2023 source transferred to number
                          // 12 during 2023 belongs to that year's document 12, so it is skipped
                          // when 2024 is examined.
                          if (sourceYear != year && h.IncA < year) return;
                          links.sources.push_back({mark.sourceKind, sourceYear, s, n, target});
                          generatedFrom[target] << KindLabel(mark.sourceKind) + QStringLiteral(" N. ") +
                                                       NumberWithSeries(n, QString(SeriesLetterFromIndex(s))) +
                                                       QStringLiteral(" del ") + QString::number(sourceYear);
                        });
      }
    }
  }
  // The map is ordered by target number, so there is one line for each target in ascending order,
  // with all its sources joined.
  for (const auto& [target, sources] : generatedFrom)
    links.lines << QStringLiteral("Doc. N. %1: il documento è stato generato da ").arg(target) +
                       sources.join(QStringLiteral(", "));
  return links;
}

bool ConfirmDeletingLinkedDocuments(int first, int last, LinkedDeletion& choice) {
  return ConfirmDeletingLinkedDocumentsOf(CurrentDocumentRef(), first, last, choice);
}

bool ConfirmDeletingLinkedDocumentsOf(const DocumentRef& files, int first, int last, LinkedDeletion& choice) {
  // The caller's choice is cleared first, so every early return leaves no marks to take back.
  choice = {};
  const DocumentLinks links = FindDocumentLinksOf(files, first, last);
  if (links.lines.isEmpty()) return true;
  constexpr int kShownLines = 20;
  // Long lists are cut for the message only: with 25 ties, 20 lines and "..." are shown, while the
  // sources are kept in full.
  QStringList shown = links.lines.mid(0, kShownLines);
  if (links.lines.size() > kShownLines) shown << QStringLiteral("...");
  const QString text = QStringLiteral("Attenzione, documenti collegati da trasferimenti:\r\n") +
                       shown.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  // When the documents were only transferred onwards there are no source marks to decide on, and a
  // plain yes or no is enough.
  if (links.sources.empty())
    return core::AskYesNo(text + QStringLiteral("Confermi la cancellazione"), core::DefaultButton::No);
  const int answer = core::AskQuestion(
      QString(),
      text + QStringLiteral("Togliere la spunta di trasferito ai documenti di origine, così che possano essere "
                            "trasferiti di nuovo? (No: cancella lasciandoli come sono)"),
      false, true, core::DefaultButton::No);
  // There are three outcomes: 0 stops the deletion, 1 deletes and takes the marks back, and any
  // other answer deletes but leaves the sources marked.
  if (answer == 0) return false;
  choice.takeBackMarks = answer == 1;
  choice.sources = links.sources;
  return true;
}

// Must run after the deletion, because it relies on the numbers that DocumentCancellation() then
// holds.
void FinishLinkedDeletion(const LinkedDeletion& choice) {
  if (!choice.takeBackMarks) return;
  const QList<int> deleted = DocumentCancellation().MarkedNumbers;
  for (const LinkedDocument& s : choice.sources) {
    // A target that is not among those numbers still exists, so its source stays marked as
    // transferred.
    if (!deleted.contains(s.target)) continue;
    // The header goes back to disk: read, and logged, by its own kind's parameters.
    const DocumentParameters params = ReadDocumentParametersOf(s.kind, s.series);
    DocumentReadResult read = ReadDocument({s.kind, s.year, s.series, s.number}, params);
    if (!read) {
      // A source gone meanwhile has no mark to take back; one that cannot be read is told.
      if (!read.missing) core::ShowError(read.failure);
      continue;
    }
    Rec_TestFatt2v& h = read.document->head();
    // The source is checked again as read now: if it is no longer live, or points to 15 where the
    // search had found 12, its marks belong to something else and stay.
    if (!IsLiveState(read.document->key.STATO1) || int(h.ImpIncasso) != s.target) continue;
    // The key's copies of the marks follow the header at the save.
    if (IsDdtKind(s.kind))
      h.TrasfIncass = false;
    else
      h.ScaricatoMag = 0;
    // The target's number, letter and date are cleared together with the mark. IsMarkedTransferred
    // treats a zero number as not transferred.
    h.ImpIncasso = 0;
    h.TipoIncasso.clear();
    h.IncG = h.IncM = h.IncA = 0;
    // The event is logged only when the header was saved, so the log does not report a change that
    // failed.
    if (SaveReadDocumentHeader(read))
      LogDocumentEventOf(read.document->ref, h,
                         QStringLiteral("Tolta la spunta da Trasferito") + DocumentLinkTagOf(read.document->ref),
                         params.DocAlphanumericNumber);
  }
}

void DeleteDocumentRangeWithLinks(int first, int last, bool deleteEInvoiceFiles) {
  DeleteDocumentRangeWithLinksOf(CurrentDocumentRef(), first, last, deleteEInvoiceFiles);
}

// The question comes first because it gathers the sources, and refusing it leaves everything as it
// was. The deletion follows, and the marks are taken back last, only for targets that are really
// gone. The choice carries the answer and the sources from the first step to the last.
void DeleteDocumentRangeWithLinksOf(const DocumentRef& files, int first, int last, bool deleteEInvoiceFiles) {
  LinkedDeletion choice;
  if (!ConfirmDeletingLinkedDocumentsOf(files, first, last, choice)) return;
  DeleteDocumentRangeOf(files, first, last, deleteEInvoiceFiles);
  FinishLinkedDeletion(choice);
}

}  // namespace documents
