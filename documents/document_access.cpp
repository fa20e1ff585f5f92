// The access checks of documents over the core's access rights.
#include "documents/document_access.h"

#include "core/access_rights.h"
#include "core/messages.h"
#include "core/users.h"
#include "documents/document_kinds.h"
#include "documents/document_state.h"

namespace documents {

// Maps a document kind to its access module and decides whether the logged-in user may work on a
// document. The two checks on the current header go through CheckDocumentAccessOf, which adds the
// optional message to MayAccessDocument's answer.
int GetDocumentAccessModule(int kind) {
  static const int modules[] = {0, 6, 5, 19, 4, 9, 21, 20};
  if (kind >= 1 && kind <= 7) return modules[kind];
  return WarnUnknownDocumentKind(4);
}

bool MayAccessDocument(const Rec_TestFatt2v& h) {
  // The author matters only when access control is on and the user's "DOC" access is partial;
  // otherwise each document is allowed.
  if (!core::IsAccessControlOn() || !core::LoggedUserHasPartialAccess(QStringLiteral("DOC"))) return true;
  return h.NumUtenteIns5 == core::Users().LoggedUserNumber;
}

bool CheckDocumentAccessOf(const Rec_TestFatt2v& h, bool showMessage) {
  const bool allowed = MayAccessDocument(h);
  if (!allowed && showMessage) core::ShowTranslatedError(QStringLiteral("Accesso al documento non autorizzato"));
  return allowed;
}

bool CheckDocumentAccessSilently() { return CheckDocumentAccessOf(DocHeader(), false); }
bool CheckDocumentAccessWithMessage() { return CheckDocumentAccessOf(DocHeader(), true); }

}  // namespace documents
