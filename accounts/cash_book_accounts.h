#pragma once
// The accounts of the cash and bank book ("Conti.Dat": a kind line ending with the two-digit
// number and a name line per account), the active account with its card month and year, and
// the parking of the active account while an operation works on another one.
#include <QChar>
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace accounts {

// What is active besides the code, name and kind that the customisation settings keep.
struct ActiveCardState {
  bool ActiveAccountSingleFile = false;
  int ActiveCardMonth = 0;  // 0: today's, set at first use
  int ActiveCardYear = 0;
  // The month the card took from the reference date: while the card stays on it, it follows the
  // month of a program left running; a month the user chose stays.
  int TodayCardMonth = 0;
  int TodayCardYear = 0;
};
ActiveCardState& ActiveCard();

inline constexpr char kAccountsFileName[] = "Conti.Dat";
QString GetAccountsFileName();
// A cash-book folder without an account list gets the new company's cash book
// (`WriteDefaultCashBook`) when the list is first read; an existing list is left byte for byte.
void EnsureDefaultAccounts();

QChar AccountKindFromLine(const QString& line);
QString AccountNumberFromLine(const QString& text);
bool IsAccountListed(const QString& line);
bool IsSingleFileKind(const QString& text);
QString FindAccountLineByName(const QString& name);
QString GetAccountNameByNumberText(const QString& text);
QString GetAccountNameByNumber(int number);
QChar GetAccountKindByNumber(int number);
// The accounts offered to the user: "nn  name" of every listed account.
QStringList CashBookAccountNames();

// The active account.
QString ActiveAccountCode();
QChar ActiveAccountKind();
void SetActiveAccount(const QString& line, const QString& name);
void SetActiveAccountKind(QChar kind);
void SelectAccountByName(const QString& name);
QString StripAccountNumberPrefix(const QString& text);
void SelectAccountFromComboText(const QString& text);
// Makes account (1..99) active for the month files (code and kind from the list; the name is
// left as it is); withKind false keeps the month files whatever the kind.
void ActivateAccountNumber(int account, bool withKind);

// The active account parked in TSaveContoAttivo.
struct TSaveContoAttivo {
  QString NumContoAttivo2;
  QString DesContoAttivo2;
  QChar TipContoAttivo2;
  qint32 Controllo = 0;
  int MeseAttivo2 = 0, AnnoAttivo2 = 0;
  bool SchedaUnicaOk2 = false;
};
void SaveActiveAccount(TSaveContoAttivo& state);
void RestoreActiveAccount(const TSaveContoAttivo& state);

// Parks the active account for one scope and brings it back on every way out.
class [[nodiscard]] ParkedActiveAccount {
 public:
  ParkedActiveAccount() { SaveActiveAccount(state_); }
  ~ParkedActiveAccount() { RestoreActiveAccount(state_); }
  ParkedActiveAccount(const ParkedActiveAccount&) = delete;
  ParkedActiveAccount& operator=(const ParkedActiveAccount&) = delete;

 private:
  TSaveContoAttivo state_;
};

// Posting files of the active account.
QString GetMovementCodeFileName();
// "M" + mm + "000" + nn + "." + yy, or "Msc000" + nn + ".Unc" for a single-file account.
QString GetPostingFileName(int month, int year);
// "SLD000" + code + "." + yy.
QString GetBalanceFileName(const QString& code, int year);
QString GetCardTransferFileName();

}  // namespace accounts
