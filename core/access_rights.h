#pragma once
// The access checks forms and commands make before they open or change data: the letter of
// the logged-in user for each of the 26 access modules ('L' free, 'P' password asked again,
// 'N' no changes, anything else blocked), partial accesses ("P01-P03" cash-book accounts,
// "BLOC", "DOC") and the modules of archive and document kinds.
// The document checks (the current document's owner, the modules of document kinds) are the
// document model's: documents/document_access.h.
#include <QString>
#include <functional>

namespace core {

// The names the captions follow: the archives' and the documents' own, kept above core and
// given by the program at start (until then the standard names).
struct ModuleCaptionNames {
  QString clients = QStringLiteral("Clienti");
  QString suppliers = QStringLiteral("Fornitori");
  QString articles = QStringLiteral("Articoli");
  QString quotes = QStringLiteral("Preventivi");
  QString clientOrders = QStringLiteral("Ordini Clienti");
  QString ddts = QStringLiteral("DdT Clienti");          // or the kind's own name ("Fatture Proforma")
  QString invoices = QStringLiteral("Fatture Clienti");  // or the invoices' own name
};
void SetModuleCaptionNamesSource(std::function<ModuleCaptionNames()> source);

// The caption of module 1..26, following the archives' and documents' names.
QString GetModuleCaption(int module);
int GetArchiveAccessModule(int kind);
int GetStatementAccessModule(int kind);
// True when the logged-in user's partial accesses hold the text ("BLOC", "DOC", "P01", ...).
bool LoggedUserHasPartialAccess(const QString& text);

// The modules the roads of several subsystems ask.
inline constexpr int kRetailSaleModule = 7;       // "Vendite al Dettaglio"
inline constexpr int kCollectionsModule = 8;      // "Incassi e Pagamenti"
inline constexpr int kArchivesModule = 16;        // "Archivi"
inline constexpr int kParametersModule = 17;      // "Parametri"
inline constexpr int kArchiveChangesModule = 26;  // "Esporta Modifica Archivi"

// True when the logged-in user may open (change false) or change (change true) the module;
// "Accesso \"<caption>\" non autorizzato" when refused and showMessage.
bool CheckModuleAccess(int module, bool change, bool showMessage);
// What a window opened on a module may do: a "No modifica" right opens it to look only.
enum class ModuleAccess { Refused, ReadOnly, Change };
// CheckModuleAccess for a window that changes what it shows: refused (told when showMessage),
// read only with a "No modifica" right, else change ("Protetto" asks the password once, here).
ModuleAccess CheckModuleOpening(int module, bool showMessage);
// The refusal message of CheckModuleAccess alone, for a refusal already decided.
void ShowModuleAccessRefusal(int module);
// "Costi di Acquisto": who may see purchase costs.
inline constexpr int kPurchaseCostModule = 24;
bool CheckPurchaseCostAccess();
bool CheckCashBookAccountAccess(int moduleForMessage, bool change, bool showMessage, const QString& accountCode);
bool CheckNoOwnDocumentsRestriction(bool showMessage);
// Whether a module the user has opened may be changed, asking nothing: a free module, or a
// protected one (its password asked at the opening); "No modifica" opens it read-only.
bool ModuleAllowsChange(int module);
// The same for a cash-book account ("P" + its two digits): the module, or the account among the
// user's partial accesses.
bool CashBookAccountAllowsChange(const QString& accountCode);
// The title of a window opened read-only: it says so.
QString ReadOnlyTitle(const QString& caption);
bool IsInsertOnlyUser();

}  // namespace core
