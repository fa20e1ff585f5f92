#pragma once
// The access checks forms and commands make before they open or change data: the letter of
// the logged-in user for each of the 26 access modules ('L' free, 'P' password asked again,
// 'N' no changes, anything else blocked), partial accesses ("P01-P03" cash-book accounts,
// "BLOC", "DOC") and the modules of archive and document kinds.
#include <QString>

namespace core {

// The caption of module 1..26, following the archives' and documents' names.
QString GetModuleCaption(int module);
int GetArchiveAccessModule(int kind);
int GetStatementAccessModule(int kind);
int GetDocumentAccessModule(int kind);

// True when the logged-in user may open (change false) or change (change true) the module;
// "Accesso \"<caption>\" non autorizzato" when refused and showMessage.
bool CheckModuleAccess(int module, bool change, bool showMessage);
bool CheckPurchaseCostAccess();
bool CheckCashBookAccountAccess(int moduleForMessage, bool change, bool showMessage,
                                const QString& accountCode);
bool CheckDocumentAccess(bool showMessage);
bool CheckDocumentAccessSilently();
bool CheckDocumentAccessWithMessage();
bool CheckNoOwnDocumentsRestriction(bool showMessage);
bool IsInsertOnlyUser();

}  // namespace core
