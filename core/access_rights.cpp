// Access checks of modules, cash-book accounts and documents.
#include "core/access_rights.h"

#include "core/login_prompt.h"
#include "core/messages.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "core/users.h"

namespace core {

namespace access_rights_detail {

// Turns the logged-in user's rights into yes or no answers. Each module has one letter in
// AccessType, found by its number from 1; no user, or a number outside the string, yields a blank,
// which ends as a refusal. CheckModuleOpening maps the letter to a ModuleAccess, and
// CheckModuleAccess and the checks built on it narrow that to a bool. ModuleAllowsChange reads the
// letter directly, so it never asks for a password. Captions come from a source installed at run
// time.
QChar LoggedUserLetter(int module) {
  const UserRecord* user = GetLoggedUser();
  if (user == nullptr || module < 1 || module > user->AccessType.size()) return QLatin1Char(' ');
  return user->AccessType[module - 1];
}

std::function<ModuleCaptionNames()>& NamesSource() {
  static std::function<ModuleCaptionNames()> source;  // installed once for the run
  return source;
}

}  // namespace access_rights_detail

using namespace access_rights_detail;

void SetModuleCaptionNamesSource(std::function<ModuleCaptionNames()> source) { NamesSource() = std::move(source); }

void ShowModuleAccessRefusal(int module) {
  ShowTranslatedErrorParts(QStringLiteral("Accesso \""), GetModuleCaption(module),
                           QStringLiteral("\" non autorizzato"));
}

// Doesn't look at whether access control is on: the DOC and BLOC checks test that first, and the
// cash-book checks get here only after the module was refused, which can't happen with control
// off.
bool LoggedUserHasPartialAccess(const QString& text) {
  const UserRecord* user = GetLoggedUser();
  return user != nullptr && user->PartialAccesses.contains(text);
}

QString GetModuleCaption(int module) {
  // Without a source the struct's default names apply. The local copy keeps the strings alive for
  // the references below.
  const ModuleCaptionNames names = NamesSource() ? NamesSource()() : ModuleCaptionNames{};
  const QString& clients = names.clients;
  const QString& suppliers = names.suppliers;
  switch (module) {
    case 1: return QStringLiteral("Anagrafica ") + clients;
    case 2: return QStringLiteral("Anagrafica ") + suppliers;
    case 3: return QStringLiteral("Anagrafica ") + names.articles;
    case 4: return names.quotes;
    case 5: return names.ddts;
    case 6: return names.invoices;
    case 7: return QStringLiteral("Vendite al Dettaglio");
    case 8: return QStringLiteral("Incassi e Pagamenti");
    case 9: return QStringLiteral("Fatture ") + suppliers;
    case 10: return QStringLiteral("E/C ") + clients;
    case 11: return QStringLiteral("E/C ") + suppliers;
    case 12: return GetWarehouseWord();
    case 13: return QStringLiteral("Prima Nota");
    case 14: return QStringLiteral("Scadenze");
    case 15: return QStringLiteral("Analisi Dati");
    case 16: return QStringLiteral("Archivi");
    case 17: return QStringLiteral("Parametri");
    case 18: return QStringLiteral("Produzione");
    case 19: return names.clientOrders;
    case 20: return QStringLiteral("Ordini ") + suppliers;
    case 21: return QStringLiteral("DdT ") + suppliers;
    case 22: return QStringLiteral("Sblocca Archivi");
    case 23: return QStringLiteral("Anagrafica Personalizzata");
    case 24: return QStringLiteral("Costi di Acquisto");
    case 25: return QStringLiteral("Modifica Distina Base");
    case 26: return QStringLiteral("Esporta Modifica Archivi");
    default: return {};
  }
}

int GetArchiveAccessModule(int kind) {
  switch (kind) {
    case 0: return 3;
    case 1: return 1;
    case 2: return 2;
    default: return 23;
  }
}

// Differs from GetArchiveAccessModule only for kinds 1 and 2, which go to the E/C modules 10 and
// 11.
int GetStatementAccessModule(int kind) {
  switch (kind) {
    case 0: return 3;
    case 1: return 10;
    case 2: return 11;
    default: return 23;
  }
}

ModuleAccess CheckModuleOpening(int module, bool showMessage) {
  // Returns before the letter is read, so a P module asks for no password here.
  if (!IsAccessControlOn() || Users().AdministratorBoxTicked) return ModuleAccess::Change;
  ModuleAccess access = ModuleAccess::Refused;
  switch (LoggedUserLetter(module).unicode()) {
    // A failed confirmation refuses the module outright; it doesn't fall back to read-only.
    case 'P': access = ConfirmCurrentUser() ? ModuleAccess::Change : ModuleAccess::Refused; break;
    case 'N': access = ModuleAccess::ReadOnly; break;
    case 'L': access = ModuleAccess::Change; break;
    default: break;
  }
  if (access == ModuleAccess::Refused && showMessage) ShowModuleAccessRefusal(module);
  return access;
}

bool CheckModuleAccess(int module, bool change, bool showMessage) {
  // The message is held back here because CheckModuleOpening knows nothing of change: an N letter
  // gives ReadOnly, which is no refusal there but is one when change is true. Reporting below
  // covers both cases once.
  const ModuleAccess access = CheckModuleOpening(module, false);
  const bool allowed = change ? access == ModuleAccess::Change : access != ModuleAccess::Refused;
  if (!allowed && showMessage) ShowModuleAccessRefusal(module);
  return allowed;
}

bool CheckPurchaseCostAccess() { return CheckModuleAccess(kPurchaseCostModule, true, false); }

bool CheckCashBookAccountAccess(int moduleForMessage, bool change, bool showMessage, const QString& accountCode) {
  bool allowed = CheckModuleAccess(13, change, false);
  // A code needs at least 3 characters, as in P01, to be looked up; a match grants viewing and
  // changing alike.
  if (!allowed && accountCode.size() > 2) allowed = LoggedUserHasPartialAccess(accountCode);
  if (!allowed && showMessage) ShowModuleAccessRefusal(moduleForMessage);
  return allowed;
}

bool ModuleAllowsChange(int module) {
  if (!IsAccessControlOn() || Users().AdministratorBoxTicked) return true;
  const QChar letter = LoggedUserLetter(module);
  return letter == QLatin1Char('L') || letter == QLatin1Char('P');
}

bool CashBookAccountAllowsChange(const QString& accountCode) {
  return ModuleAllowsChange(13) || (accountCode.size() > 2 && LoggedUserHasPartialAccess(accountCode));
}

QString ReadOnlyTitle(const QString& caption) { return caption + QStringLiteral(" (sola lettura)"); }

bool CheckNoOwnDocumentsRestriction(bool showMessage) {
  // Here the entry takes a right away: a user holding DOC gets false, one without it true.
  if (!IsAccessControlOn() || !LoggedUserHasPartialAccess(QStringLiteral("DOC"))) return true;
  if (showMessage) ShowTranslatedError(QStringLiteral("Accesso non autorizzato"));
  return false;
}

bool IsInsertOnlyUser() { return IsAccessControlOn() && LoggedUserHasPartialAccess(QStringLiteral("BLOC")); }

}  // namespace core
