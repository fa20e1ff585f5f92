#pragma once
// The small choosers of the cash book: the active account ("Scelta Conto Attivo") and the card's
// month and year ("Visualizza scheda del") with their two quick buttons, and the posting rows
// kept with a supplier.
#include <QString>

#include "core/state.h"

namespace accounts {

// A quick button for an account name: its number (0 none), caption and whether it is enabled.
struct QuickButton {
  QString name;
  int number = 0;
  QString caption;
  bool enabled = false;
};
QuickButton QuickButtonOf(const QString& name);
// The names the two buttons show when a chooser opens (QuickAccount1 / QuickAccount2).
QString QuickAccountName(int button);
// Stores the numbers of the two buttons' names.
void StoreQuickAccounts(const QString& name1, const QString& name2);
// One month back or forward across the years.
void StepCardMonth(int& month, int& year, int delta);
// The named account keeps its postings in a single file ("Scheda Unica").
bool IsSingleFileAccountName(const QString& name);

// False without access to module 13 (no window); true when confirmed.
bool ChooseActiveAccount(bool chooseActive);
bool ChooseCashBookCard(const QString& caption, bool withAccount);

// The sales posting settings of the "Prima Nota" page are services (accounts_services.h).

struct SupplierPostingsState {
  bool EditingTicked = false;  // "Modifica" as the supplier form was last closed
};
SupplierPostingsState& SupplierPostings();
// "Registrazione di prima nota associate al fornitore"; true on "Salva" (postings then edited).
bool EditSupplierPostings(QString& postings, const QString& supplierName);

}  // namespace accounts
