/*
 * Fills the shared current document with lines computed from a running number and, for a whole
 * year, gives each number a header and lines before saving it. The values are purely arithmetic,
 * so repeated runs build the same documents. Since one document state serves them all, each
 * document is completed and saved before the next one clears it.
 */
#include "support/document_generator.h"

#include "documents/current_document.h"
#include "documents/document_series.h"
#include "documents/document_store.h"

namespace bench_support {

void AppendVariedDocumentLines(int lines, int first, std::span<const double> vatRates,
                               const std::function<void(documents::ARTC&, int)>& more) {
  for (int i = first; i < first + lines; ++i) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = QStringLiteral("ART%1").arg(i % 500);
    node->REC.DSCR = QStringLiteral("Articolo %1").arg(i);
    node->REC.QTA1 = 1 + i % 7;
    node->REC.PRZ = 3.15 + (i % 13) * 1.7;
    // The modulo needs at least one rate, and `first` must not be negative.
    node->REC.IVA3 = vatRates[size_t(i) % vatRates.size()];
    node->REC.SC1 = i % 3 == 0 ? 10 : 0;
    // Runs after the defaults and before the append, so the callback can override any value set
    // above.
    if (more) more(*node, i);
    documents::AppendDocumentLine(node);
  }
}

bool SaveYearOfDocuments(const YearOfDocuments& year) {
  constexpr double kVatRates[] = {22, 10, 4};
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = year.kind;
  d.CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
  for (int number = 1; number <= year.count; ++number) {
    d.CurrentDocNumber = number;
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    // With 400 clients, number 399 gets code 400 and number 400 gets code 1.
    h.NOMECLIFATT = 1 + number % year.clients;
    h.DestFattNom1 = QStringLiteral("Cliente %1 S.r.l.").arg(h.NOMECLIFATT);
    h.NUM_FATT = number;
    h.ALFN_FATT2 = QString::number(number);
    h.DGG = quint16(1 + number % 28);
    h.DMM = quint16(1 + number % 12);
    h.DAA = 2026;
    if (year.header) year.header(h, number);
    documents::FreeDocumentLines();
    // Line numbers don't overlap between documents: with 10 lines each, document 1 takes 10 to 19
    // and document 2 takes 20 to 29.
    AppendVariedDocumentLines(year.lines, number * year.lines, kVatRates, year.line);
    documents::PrepareNewDocumentKey();
    d.CurrentDocKey.REC.NOMECLIFATT = h.NOMECLIFATT;
    if (!documents::SaveCurrentDocument(true)) return false;
  }
  return true;
}

}  // namespace bench_support
