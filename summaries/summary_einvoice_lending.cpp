// The e-invoice steps of a summary's list with the summary's kind and year lent to the session.
#include "summaries/summary_einvoice_lending.h"

#include "documents/document_state.h"
#include "documents/documents_services.h"
#include "einvoice/einvoice_services.h"

namespace summaries {

namespace {

// The summary's kind and year in the session for one step; the session's context put back after.
class SummaryKindAndYearLent {
 public:
  explicit SummaryKindAndYearLent(const SummaryScope& scope) {
    documents::Doc().CurrentDocKind = scope.kind;
    documents::Doc().CurrentDocYear = scope.year;
  }

 private:
  const documents::DocumentContextGuard keep_;
};

}  // namespace

bool ImportSdiPortalDataOf(const SummaryScope& scope, const QList<QStringList>& rows) {
  const SummaryKindAndYearLent lent(scope);
  return einvoice::ImportSdiPortalDataFromSummary(rows);
}

bool OpenPecReaderOf(const SummaryScope& scope, const QList<QStringList>& rows) {
  const SummaryKindAndYearLent lent(scope);
  return einvoice::OpenPecReaderFromSummary(rows);
}

}  // namespace summaries
