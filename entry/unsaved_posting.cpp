// A posted document whose save failed: the notice and the way out of the editor.
#include "entry/unsaved_posting.h"

#include <QStringList>
#include <utility>

#include "core/messages.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_state.h"
#include "documents/document_value.h"
#include "documents/posting_cancellation.h"
#include "entry/header_editor.h"
#include "entry/posting_bits.h"

namespace entry {

// Names the books that hold a document's posting, warns when the save after posting failed, and
// settles the matter when the user leaves the editor. The posting bits in the header's
// ScaricatoMag are the shared state: the warning and both questions turn them into text, and the
// take-back chooses from them which books to reverse. ResolveUnsavedPosting offers saving first
// and cancelling second, so TakeBackSessionPosting runs only after No and then Yes.
QString PostedBooksText(quint8 postingState) {
  const std::pair<PostingBit, const char*> books[] = {{kPostedWarehouse, "magazzino"},
                                                      {kPostedStatement, "estratto conto"},
                                                      {kPostedDeadlines, "scadenze"},
                                                      {kPostedCashBook, "prima nota"}};
  QStringList names;
  for (const auto& [bit, name] : books)
    if ((postingState & bit) != 0) names << QString::fromLatin1(name);
  // The names follow the order of the table: the warehouse and cash book bits give "magazzino,
  // prima nota". With no bit set the text is empty, which both callers test before building their
  // sentence.
  return names.join(QStringLiteral(", "));
}

void TellUnsavedPosting() {
  const QString books = PostedBooksText(documents::DocHeader().ScaricatoMag);
  core::ShowWarning(QStringLiteral("Il documento è stato contabilizzato ma non è stato salvato: ") +
                    (books.isEmpty() ? QString() : books + QStringLiteral(" contengono già la contabilizzazione. ")) +
                    QStringLiteral("Salvare di nuovo il documento; uscendo senza salvarlo sarà chiesto se annullare "
                                   "la contabilizzazione, che altrimenti verrebbe ripetuta."));
}

namespace {

// The session's posting taken back as the cancellation takes back a saved document's.
bool TakeBackSessionPosting() {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  const documents::DocumentRef ref = documents::CurrentDocumentRef();
  documents::PostingCancellation c;
  c.kind = ref.kind;
  c.series = ref.series;
  c.year = ref.year;
  c.number = ref.number;
  c.postingsOnly = true;
  // Each flag mirrors one posting bit, so a book that never received this document is not asked to
  // give anything back.
  c.warehouse = (h.ScaricatoMag & kPostedWarehouse) != 0;
  c.statement = (h.ScaricatoMag & kPostedStatement) != 0;
  c.cashBook = (h.ScaricatoMag & kPostedCashBook) != 0;
  c.deadlines = (h.ScaricatoMag & kPostedDeadlines) != 0;
  c.rows =
      documents::ParseCashBookPostingRows(documents::PostingSettingsTextOf(ref.kind, h), documents::IsClientDocument());
  // A failed take-back leaves before the two resets below, so the header still says which books
  // hold the document and leaving can be tried again.
  if (!documents::TakeBackPostingOfUnsavedDocument(c, documents::CurrentDocumentValue())) return false;
  h.ScaricatoMag = 0;
  HeaderEditor().HeaderUnloadedValue = 0;
  return true;
}

}  // namespace

UnsavedPostingChoice ResolveUnsavedPosting() {
  const QString books = PostedBooksText(documents::DocHeader().ScaricatoMag);
  const QString held = books.isEmpty() ? QString() : QStringLiteral(" (") + books + u')';
  if (core::AskYesNo(QStringLiteral("Il documento contabilizzato") + held +
                         QStringLiteral(" non è stato salvato. Salvo di nuovo il documento"),
                     core::DefaultButton::No))
    return UnsavedPostingChoice::SaveAgain;
  if (!core::AskYesNo(QStringLiteral("Annullo la contabilizzazione del documento") + held +
                          QStringLiteral(" senza salvarlo (No: si torna al documento)"),
                      core::DefaultButton::No))
    return UnsavedPostingChoice::BackToEditor;
  // Failure has the same outcome as answering No: the user returns to the document, and the
  // closing message is shown only after a successful take-back.
  if (!TakeBackSessionPosting()) return UnsavedPostingChoice::BackToEditor;
  core::ShowMessageText(QStringLiteral("Contabilizzazione annullata: il documento non è stato salvato"));
  return UnsavedPostingChoice::TakenBack;
}

}  // namespace entry
