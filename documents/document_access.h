#pragma once
// The access checks of documents: the access module of a document kind, and a user limited to
// his own documents ("DOC" among his partial accesses) kept to the documents he entered.
#include "documents/document_records.h"

namespace documents {

// The access module of document kind 1..7 (6 invoices, 5 transport documents, ...); another
// kind is warned about and counts as quotes (4).
int GetDocumentAccessModule(int kind);
// True when the logged-in user may work on the document of the header given; "Accesso al documento
// non autorizzato" when refused and showMessage.
bool CheckDocumentAccessOf(const Rec_TestFatt2v& h, bool showMessage);
// The check of the document on screen, silent or with the message.
bool CheckDocumentAccessSilently();
bool CheckDocumentAccessWithMessage();
// The check of a header given, silent (a document read as a value).
bool MayAccessDocument(const Rec_TestFatt2v& h);

}  // namespace documents
