// The exchange-system data of a saved document changed as a value.
#include "einvoice/saved_sdi_data.h"

#include "core/number_format.h"
#include "core/program_log.h"
#include "core/tables_state.h"
#include "documents/document_access.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_numbers.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"

namespace einvoice {

QString SavedDocumentDescriptor(const documents::Document& document) {
  const documents::DocumentRef& ref = document.ref;
  const documents::Rec_TestFatt2v& h = document.head();
  QString title = documents::GetDocumentKindTitle(ref.kind);
  if (documents::IsDocumentKindIn(ref.kind, {documents::kSalesInvoice, documents::kPurchaseInvoice}))
    title +=
        (h.TipoDocForn2 == 3 || h.TipoDocForn2 == 11) ? QStringLiteral(" Immediata") : QStringLiteral(" Differita");
  const QChar letter = documents::SeriesLetterFromIndex(ref.series);
  const QString suffix = ref.series < 1 ? QString() : QLatin1Char('/') + QString(letter);
  return QStringLiteral(" [") + title + QStringLiteral(" ND=") + core::FormatInteger(ref.number) + suffix +
         QLatin1Char('/') + QString::number(ref.year) + QStringLiteral(" NF=") + documents::DocumentNumberTextOf(h) +
         QStringLiteral(" - ") + documents::DocumentPartyNameOf(h) + QLatin1Char(']') + QStringLiteral("->") +
         documents::DocumentTypeCodeOf(ref.kind) + documents::TwoDigitYearText(ref.year) + QString::number(ref.number) +
         letter + QStringLiteral(" {PN=") + QString::number(core::Tables().NextCashBookEntryNumber - 1) +
         QLatin1Char('}');
}

SavedChange ChangeSavedSdiData(const documents::DocumentRef& ref,
                               const std::function<void(documents::Rec_TestFatt2v&)>& change, const QString& logText) {
  documents::DocumentReadResult read = documents::ReadDocument(ref);
  if (!read) return {SavedChangeOutcome::Failed, read.failure};
  documents::Rec_TestFatt2v& h = read.document->head();
  if (!documents::MayAccessDocument(h)) return {SavedChangeOutcome::NotAllowed, {}};
  change(h);
  if (!documents::SaveReadDocumentHeader(read))
    return {SavedChangeOutcome::Failed,
            QStringLiteral("Il documento N.") + QString::number(ref.number) + QStringLiteral(" non è stato salvato")};
  core::AddModuleLog(2, logText + SavedDocumentDescriptor(*read.document), 38);
  return {SavedChangeOutcome::Saved, {}};
}

}  // namespace einvoice
