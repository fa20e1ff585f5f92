// The document status dialog: the meaning of each box by mode and kind, "Tutti" and "OK".
#include "entry/document_state_dialog.h"

#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"

namespace entry {

namespace {

// Turns the status bits of the current document into labelled boxes and packs the ticked boxes
// back into a number. ShowDocumentStateDialog drives the round: it prepares a choice from the
// value, passes it by reference to the installed window, and stores the repacked bits only when
// the window answers true. Box n stands for bit n throughout, so the order of the captions is tied
// to the stored value.
DocumentStateWindow* g_stateWindow = nullptr;

bool IsInvoiceKind(int kind) { return documents::IsDocumentKindIn(kind, {1, 5}); }

}  // namespace

void InstallDocumentStateWindow(DocumentStateWindow* window) { g_stateWindow = window; }

DocumentStateChoice PrepareDocumentState(int value, bool transferMode, const QString& referenceText) {
  const int kind = documents::Doc().CurrentDocKind;
  DocumentStateChoice c;
  if (!transferMode) {
    c.heading = QStringLiteral("Stato del documento:");
    c.captions = {QStringLiteral("Stampato"), QStringLiteral("Creato in PDF"), QStringLiteral("Inviato per email"),
                  core::SystemData().SendEInvoiceViaPortal ? QStringLiteral("Caricato sul portale")
                                                           : QStringLiteral("Inviato tramite pec"),
                  QString()};
    c.visible = {true, true, true, true, false};
  } else if (IsInvoiceKind(kind)) {
    c.heading = QStringLiteral("Aggiornamenti effettuati:");
    c.captions = {core::GetWarehouseWord(), QStringLiteral("Estatto conto"), QStringLiteral("Prima Nota contabile"),
                  QStringLiteral("Scadenze"), QString()};
    c.visible = {true, true, true, true, false};
  } else {
    c.heading = QStringLiteral("Documento trasferito");
    c.captions = {QStringLiteral("negli Ordini"), QStringLiteral("nei DdT"), QStringLiteral("nelle Fatture"),
                  QStringLiteral("nella Vendita al Dettaglio"), QStringLiteral("da non trasferire")};
    c.visible = {kind == documents::kQuote, true, true, documents::IsDocumentKindIn(kind, {3, 4}), true};
  }
  // These four bits tick their boxes even when hidden, so a bit the user cannot see survives "OK".
  for (int n = 0; n < 4; ++n) c.checked[std::size_t(n)] = (value >> n) & 1;
  // The fifth bit counts only where its box is shown: for an invoice, 17 left untouched comes back
  // as 1.
  c.checked[4] = c.visible[4] && ((value >> 4) & 1);
  c.reference = referenceText;
  c.referenceVisible = transferMode && core::IsFilled(referenceText) && value != 0;
  c.allButtonVisible = !transferMode || IsInvoiceKind(kind);
  return c;
}

void PressAllStates(DocumentStateChoice& choice) {
  // Flipped first, because the other boxes copy its new state; hidden ones end up unticked.
  choice.checked[1] = !choice.checked[1];
  for (std::size_t n : {0u, 2u, 3u, 4u}) choice.checked[n] = choice.checked[1] && choice.visible[n];
}

int DocumentStateValue(const DocumentStateChoice& choice) {
  int value = 0;
  for (int n = 0; n < 5; ++n)
    if (choice.checked[std::size_t(n)]) value += 1 << n;
  return value;
}

bool ShowDocumentStateDialog(quint8& value, bool transferMode, const QString& referenceText) {
  if (transferMode && documents::IsCurrentDocumentKindIn({2, 6})) {
    // Any value other than 1 becomes 1, so 0 and 4 both give 1.
    value = value == 1 ? 0 : 1;
    return true;
  }
  DocumentStateChoice choice = PrepareDocumentState(value, transferMode, referenceText);
  if (!g_stateWindow || !g_stateWindow->run(choice)) return false;
  value = quint8(DocumentStateValue(choice));
  return true;
}

}  // namespace entry
