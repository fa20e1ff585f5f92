// The row actions of the document summary.
#include "summaries/summary_row_actions.h"

#include <QDate>

#include "core/messages.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_cancellation.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "documents/document_transfer.h"
#include "documents/documents_services.h"
#include "documents/transfer_settings.h"

namespace summaries {

bool MakeRowDocumentCurrent(int kind, const SummaryDocumentRef& ref) {
  if (ref.number <= 0 || ref.year <= 0) return false;
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = kind;
  d.CurrentDocYear = ref.year;
  documents::SetCurrentSeriesIndex(ref.series);
  d.CurrentDocNumber = ref.number;
  documents::ReadCurrentDocumentHeader();
  return true;
}

bool ChangeDocumentMark(int kind, MarkButton button, MarkInvert invert, MarkAuto autoMode) {
  const bool transport = kind == 2 || kind == 6;
  const bool inverted = invert == MarkInvert::On;
  const bool viaTransfer = button == MarkButton::NotTransferred || transport;
  // "No Trasf." and the transport documents set with "Inverti"; "Confermato" sets without it.
  const bool set = viaTransfer ? inverted : !inverted;
  if (viaTransfer && autoMode == MarkAuto::Ask &&
      !core::AskYesNo(QStringLiteral("Imposto il documento come \"") +
                      (set ? QStringLiteral("Trasferito") : QStringLiteral("Non Trasferito")) + u'"'))
    return false;
  documents::ReadCurrentDocumentHeader();
  if (!documents::CheckDocumentAccessSilently()) return false;
  documents::Rec_TestFatt2v& h = documents::Doc().CurrentDocHeader.REC;
  bool changed = false;
  if (transport || button == MarkButton::Confirmed) {
    changed = h.TrasfIncass != set;
    h.TrasfIncass = set;
  } else if (set && h.ScaricatoMag == 0) {
    h.ScaricatoMag = 4;
    changed = true;
  } else if (!set && h.ScaricatoMag != 0) {
    h.ScaricatoMag = 0;
    changed = true;
  }
  if (!changed || !documents::SaveCurrentDocumentHeader()) return false;
  if (button == MarkButton::NotTransferred)
    documents::LogDocumentEvent(set ? QStringLiteral("Inserita la spunta a Trasferito")
                                    : QStringLiteral("Tolta la spunta da Trasferito"));
  return true;
}

void DeleteRowDocument(int kind, const SummaryDocumentRef& ref, DeleteScope scope, const QString& partyName) {
  if (ref.number <= 0 || ref.year <= 0) return;
  const bool onlyUpdates = scope == DeleteScope::OnlyUpdates;
  if (kind == 1 || kind == 5) {
    documents::ShowDeleteInvoice(kind, onlyUpdates, true, ref.series, ref.year, ref.number);
  } else if (kind == 2 || kind == 6) {
    documents::ShowDeleteTransportDocument(kind, onlyUpdates, true, ref.series, ref.year, ref.number);
  } else if (!onlyUpdates &&
             core::AskYesNo(QStringLiteral("Confermi la cancellazione del documento N.") + QString::number(ref.number) +
                            QStringLiteral(" di ") + partyName)) {
    MakeRowDocumentCurrent(kind, ref);
    documents::DeleteDocumentRange(ref.number, ref.number, false);
  }
}

QString OtherYearWarning(int documentYear, int todayYear) {
  if (documentYear == todayYear) return {};
  return QStringLiteral("Il nuovo documento verrà creato nel contenitore dei documenti relativi all’anno ") +
         QString::number(todayYear);
}

bool TransferRowDocument(int code, TransferOperation operation, const SummaryDocumentRef& ref, int targetSeries,
                         int todayYear) {
  if (ref.number <= 0 || ref.year <= 0 || code < 0) return false;
  const QString warning = OtherYearWarning(ref.year, todayYear);
  if (!warning.isEmpty()) core::ShowWarning(warning);
  documents::TransferSettings s;
  s.mode = code;
  s.partial = operation == TransferOperation::Partial;
  s.byNumber = true;
  s.byDate = false;
  s.sourceSeries = ref.series;
  s.targetSeries = targetSeries;
  s.year = ref.year;
  s.fromNumber = s.toNumber = ref.number;
  s.stateFilter = documents::TransferStateFilter::All;
  const QDate today = QDate::currentDate();
  s.newDay = today.day();
  s.newMonth = today.month();
  s.newYear = todayYear;
  return documents::ExecuteDocumentTransfer(s, false);
}

}  // namespace summaries
