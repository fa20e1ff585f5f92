#pragma once
// What the accounts keep for the run: the long party words' switch, whether the statement window
// is open, the code group chosen last (read from other folders through accounts_services.h).
#include <QString>

namespace accounts {

struct AccountsServicesState {
  // Collection and payment descriptions use "Cliente"/"Fornitore" in place of "Cl"/"For".
  bool LongPartyWordsInCollections = false;
  // The statement-of-account window is open (the master-record form then offers no "E/C").
  bool StatementOfAccountShowing = false;
  // The path of the group chosen in the last ChooseCodeGroup, empty when none.
  QString ChosenGroupPath;
};
AccountsServicesState& AccountsServices();

}  // namespace accounts
