#pragma once
// What the master files open of the accounts above them: the statement of account of a party
// (and whether its window is open), a supplier's cash-book postings, the deadline ledgers, the
// code groups of the search and the collection or payment type. The accounts install them at
// start (accounts::RegisterSeams); one not installed answers as the accounts' placeholder does.
#include <QString>
#include <functional>

#include "storage/archive_types.h"

namespace masters {

struct AccountHooks {
  std::function<bool()> statementShowing;
  std::function<void(storage::PArchivio archive, storage::PuntElem party, bool editable)> statementOfAccount;
  std::function<bool(int partyCode, QString& postings, const QString& supplierName)> supplierPostings;
  std::function<void()> deadlineLedgers;
  std::function<bool(int archiveNumber)> hasSearchGroups;
  std::function<int(int setNumber, bool searchMode)> chooseCodeGroup;
  std::function<QString()> chosenCodeGroupPath;
  std::function<void(storage::PArchivio archive, bool clientSide, bool selectable, const QString& currentText,
                     QString& chosenText)>
      collectionPaymentType;
};
// Not part of the reset state: the hooks stay installed for the whole run.
AccountHooks& InstalledAccountHooks();

bool StatementWindowShowing();
// The statement of account of the party, with the document buttons.
void OpenStatementOfAccount(storage::PArchivio archive, storage::PuntElem party, bool editable);
// True when the user confirmed the edited postings.
bool EditSupplierPostings(int partyCode, QString& postings, const QString& supplierName);
void OpenDeadlineLedgers();
bool HasCodeGroups(int archiveNumber);
// The chosen group number, -1 for no choice, -3 when closed.
int ChooseSearchCodeGroup(int setNumber, bool searchMode);
QString ChosenSearchCodeGroupPath();
// The chosen text is left in chosenText (currentText when none was chosen).
void ChooseCollectionOrPaymentType(storage::PArchivio archive, bool clientSide, bool selectable,
                                   const QString& currentText, QString& chosenText);

}  // namespace masters
