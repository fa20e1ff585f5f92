#pragma once
// The deadline ledgers ("scadenzari"): the ledger list GSCACODS.DAT and one ledger file
// "GSCA" + four digits + ".DAT" per ledger in the deadlines folder; the deadlines of the
// current ledger held in memory, and the appends and removals of a document's instalments
// under the named lock "Scadenze".
#include <QChar>
#include <QList>
#include <QString>

#include "accounts/text_append.h"
#include "core/state.h"
#include "documents/posting_hooks.h"

namespace accounts {

// One deadline of a ledger.
struct RecGSCA {
  int SG = 0, SM = 0, SA = 0;  // due day, month, four-digit year
  int Rd = 0;                  // ordering key of the due date, computed after loading
  QString Annotz;              // description; a deadline with a blank one is not saved
  double IMPORTO = 0;
  QString TIPOSC;                   // "E." / "R." + number, "ACC.", "SALDO", "ANNUALE", ...
  QChar Pagato = QLatin1Char(' ');  // 'P' paid
  int DataPag = 0;                  // packed payment date, 0 none
  QString NotePag;
  bool Nascondi3 = false;
};

// One deadline ledger of the ledger list.
struct CodS {
  int Codice = 0;
  int ggPrima = 0, ggDopo = 0, Utente = 0;
  bool AvvisoOk = false;
  QString Descr;
};

struct DeadlineStoreState {
  QList<RecGSCA> DeadlineList;
  QList<CodS> DeadlineCodeList;
  QString CurrentLedgerNumber = QStringLiteral("0001");
  QString CurrentLedgerName;
  // How the current ledger was last loaded: a save never writes or deletes a ledger whose load
  // failed.
  StoreRead CurrentLedgerLoad = StoreRead::Missing;
};
DeadlineStoreState& DeadlineStore();

inline constexpr char kDeadlineCodesFileName[] = "GSCACODS.DAT";
// "GSCA" + the ledger number in four digits + ".DAT" in the deadlines folder.
QString DeadlineLedgerPath(int ledger);
QString CurrentLedgerPath();

// Ledger list.
void LoadDeadlineCodes();
void FreeDeadlineCodes();
QString GetDeadlineLedgerName(int number);
// The name of ledger number from the loaded list (the document parameters show it).
QString GetDeadlineCodeDescription(int number);
// A data folder without a ledger list gets one (at the first load) with ledgers 1 "Clienti", 2 "Fornitori"
// and 4 "Ritenute d'acconto" (the withholding tax's deadlines); an existing list is left as it is.
void EnsureDefaultDeadlineCodes();

// The current ledger (set CurrentLedgerNumber / Name first).
void SetCurrentLedger(int ledger, const QString& name = {});
// False when the file is there but unreadable or damaged (reported).
bool LoadDeadlineList();
// Writes the list back ("Old"/"Sv" copies first); an empty list deletes the file. False, after
// a message, when it could not be written or when the last load of the ledger failed.
bool SaveDeadlineList();
void FreeDeadlineList();
void SortDeadlineList();
void RefreshDeadlineKeys();
// Every ledger of the list loaded and written back in the current layout, each under "Scadenze".
void RewriteAllDeadlineLedgers();

// One deadline appended to a ledger (clamped to 1..9999); false when nothing was written.
bool AppendDeadline(int ledger, int day, int month, int year, const QString& description, const QString& type,
                    double amount, bool paid, int paymentDate);

// " F " + number + " del " + the date.
QString FormatDocumentReference(const QString& number, int day, int month, int year);

// A document's instalments: the deadline text "count|date|amount|date|amount|...".
struct DocumentInstalments {
  QString deadlinesText;
  QString partyName;
  QString documentNumber;
  QString suffix;
  QString notes;
  int sign = 1;
  int day = 0, month = 0, year = 0;
  bool issued = false;  // issued to a client: always the clients' ledger 1
  bool paid = false;
  int ledger = 1;
  int paymentDate = 0;
};
bool AppendDocumentInstalments(const DocumentInstalments& d);
// One instalment as typed: its due date, its amount as given (no sign applied), paid or not.
struct InstalmentDue {
  int day = 0, month = 0, year = 0;
  double amount = 0;
  bool paid = false;
};
// The instalments given, numbered 1 to n of n, written into the ledger in one append: all of them
// or, on a failure (told), none. The deadline text, the sign and the paid flag of d are not used.
bool AppendDocumentInstalmentRows(const DocumentInstalments& d, const QList<InstalmentDue>& dues);

// Removes the deadlines of the ledger whose description holds the party name and the
// reference; Failed when the ledger could not be locked, read or written.
documents::TakenBack RemoveLedgerDeadlines(int ledger, const QString& partyName, const QString& reference);

}  // namespace accounts
