// The cash-book accounts and the active account.
#include "accounts/cash_book_accounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "accounts/default_cash_book.h"
#include "accounts/text_append.h"
#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/number_format_parse.h"
#include "core/reference_date.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace accounts {

namespace {

// Looks up the cash-book accounts and keeps track of the active one. Lookups read the list from
// disk again as pairs of lines, so account n has its kind line at index 2*(n-1) and its name right
// after. The active code, name and kind live in the customisation settings, the card month, year
// and single-file flag in ActiveCardState. The posting and movement-code file names are built from
// that shared state, so an account must be activated before they are asked for, and parked first
// if the change is temporary.
constexpr qint32 kParkedMarker = 0x5C0A7710;

// The pairs of lines of the account list (empty when it cannot be read).
QStringList AccountLines() {
  EnsureDefaultAccounts();
  QStringList lines;
  // An unreadable list counts as empty, so callers fall back to kind C, the text they were given
  // or no names.
  if (ReadStoreLines(GetAccountsFileName(), lines) != StoreRead::Read) return {};
  return lines;
}

// A last line without its partner is not counted: five lines make two accounts.
int AccountCount(const QStringList& lines) { return int(lines.size() / 2); }

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The second modulo keeps a negative year within 0..99: -1 gives "99", 2024 gives "24".
QString YearDigits(int year) { return TwoDigits(((year % 100) + 100) % 100); }

}  // namespace

ActiveCardState& ActiveCard() {
  ActiveCardState& s = core::StateOf<ActiveCardState>();
  if (s.ActiveCardMonth == 0)
    s.ActiveAccountSingleFile = IsSingleFileKind(QString(core::Customisation().ActiveAccountKind));
  // The card is compared with the month it last took from the reference date, not with the present
  // one. Taken in March, it still matches when the date reaches April and moves on; a card set to
  // January differs and stays.
  const bool onTodays =
      s.ActiveCardMonth == 0 || (s.ActiveCardMonth == s.TodayCardMonth && s.ActiveCardYear == s.TodayCardYear);
  if (onTodays && (s.ActiveCardMonth != core::TodayMonth() || s.ActiveCardYear != core::TodayYear())) {
    s.ActiveCardMonth = s.TodayCardMonth = core::TodayMonth();
    s.ActiveCardYear = s.TodayCardYear = core::TodayYear();
  }
  return s;
}

QString GetAccountsFileName() { return core::WorkingFolders().CashBookFolder.file(QLatin1String(kAccountsFileName)); }

void EnsureDefaultAccounts() {
  const QString path = GetAccountsFileName();
  // A missing folder is not created here.
  if (QFile::exists(path) || !QFileInfo(path).dir().exists()) return;
  // Written for a user who may change the cash book (module 13); another reads none.
  if (!core::ModuleAllowsChange(13)) return;
  WriteDefaultCashBook(QFileInfo(path).path());
}

QChar AccountKindFromLine(const QString& line) {
  // The added C guarantees a character after trimming: an empty or blank start gives C, "b" gives
  // B.
  const QString first = (line.left(1) + QLatin1Char('C')).trimmed().toUpper();
  const QChar k = first.at(0);
  return QStringLiteral("BCNPRS").contains(k) ? k : QLatin1Char('C');
}

QString AccountNumberFromLine(const QString& text) {
  const QString t = core::TrimControls(text);
  return t.size() > 2 ? t.right(2) : t;
}

// An N in second place hides the account; a shorter line counts as listed.
bool IsAccountListed(const QString& line) {
  const QString t = core::TrimUpper(line);
  return !(t.size() > 1 && t.at(1) == QLatin1Char('N'));
}

bool IsSingleFileKind(const QString& text) { return !text.isEmpty() && QStringLiteral("NRS").contains(text.at(0)); }

// The name must match exactly, case included, and the first of equal names wins.
QString FindAccountLineByName(const QString& name) {
  if (core::IsBlank(name)) return {};
  const QStringList lines = AccountLines();
  for (int i = 0; i + 1 < lines.size(); i += 2)
    if (lines[i + 1] == name) return lines[i];
  return {};
}

QString GetAccountNameByNumberText(const QString& text) {
  double value = 0;
  if (!core::ParseNumber(AccountNumberFromLine(text), value, 0)) return text;
  const int n = int(std::lround(value));
  const QStringList lines = AccountLines();
  if (n > 0 && AccountCount(lines) >= n) return lines[2 * n - 1];
  return text;
}

QString GetAccountNameByNumber(int number) { return GetAccountNameByNumberText(QString::number(number)); }

QChar GetAccountKindByNumber(int number) {
  if (number >= 100 || number < 1) return QLatin1Char('C');
  const QStringList lines = AccountLines();
  if (AccountCount(lines) < number) return QLatin1Char('C');
  return AccountKindFromLine(lines[2 * (number - 1)]);
}

QStringList CashBookAccountNames() {
  QStringList names;
  const QStringList lines = AccountLines();
  for (int i = 0; i + 1 < lines.size(); i += 2)
    if (IsAccountListed(lines[i])) names << TwoDigits(i / 2 + 1) + QStringLiteral("  ") + lines[i + 1];
  return names;
}

QString ActiveAccountCode() { return core::Customisation().ActiveAccountCode; }
QChar ActiveAccountKind() { return core::Customisation().ActiveAccountKind; }

// Kind and single-file flag change together, because GetPostingFileName looks only at the flag.
void SetActiveAccountKind(QChar kind) {
  core::Customisation().ActiveAccountKind = kind;
  ActiveCard().ActiveAccountSingleFile = IsSingleFileKind(QString(kind));
}

void SetActiveAccount(const QString& line, const QString& name) {
  // An unknown name arrives as an empty line and leaves the previous account active.
  if (core::IsBlank(line.left(5))) return;
  core::Customisation().ActiveAccountCode = AccountNumberFromLine(line);
  core::Customisation().ActiveAccountName = name;
  SetActiveAccountKind(AccountKindFromLine(line));
}

void SelectAccountByName(const QString& name) { SetActiveAccount(FindAccountLineByName(name), name); }

// "05  Banca" gives "Banca"; a text without the number would lose its first two letters.
QString StripAccountNumberPrefix(const QString& text) { return text.mid(2).trimmed(); }

void SelectAccountFromComboText(const QString& text) { SelectAccountByName(StripAccountNumberPrefix(text)); }

void ActivateAccountNumber(int account, bool withKind) {
  core::Customisation().ActiveAccountCode = TwoDigits(account % 100);
  if (withKind) {
    SetActiveAccountKind(GetAccountKindByNumber(account));
  } else {
    core::Customisation().ActiveAccountName.clear();
    // The kind is left alone, so the flag is cleared by hand to get the monthly file names.
    ActiveCard().ActiveAccountSingleFile = false;
  }
}

void SaveActiveAccount(TSaveContoAttivo& state) {
  const core::CustomisationState& c = core::Customisation();
  const ActiveCardState& a = ActiveCard();
  // The values follow the field order of TSaveContoAttivo; reordering its fields would mix them
  // up.
  state = {c.ActiveAccountCode, c.ActiveAccountName, c.ActiveAccountKind,      kParkedMarker,
           a.ActiveCardMonth,   a.ActiveCardYear,    a.ActiveAccountSingleFile};
}

void RestoreActiveAccount(const TSaveContoAttivo& state) {
  // A state that was never saved holds 0 here and must not overwrite the active account.
  if (state.Controllo != kParkedMarker) return;
  core::CustomisationState& c = core::Customisation();
  c.ActiveAccountCode = state.NumContoAttivo2;
  c.ActiveAccountName = state.DesContoAttivo2;
  SetActiveAccountKind(state.TipContoAttivo2);
  ActiveCardState& a = ActiveCard();
  // Has to follow SetActiveAccountKind, which derives the flag from the kind; the parked flag may
  // differ after an activation without kind.
  a.ActiveAccountSingleFile = state.SchedaUnicaOk2;
  a.ActiveCardMonth = state.MeseAttivo2;
  a.ActiveCardYear = state.AnnoAttivo2;
}

// Kinds B and N share one code file, P and R have one per account, such as "Conto_07.cmv", and the
// rest use the cash file.
QString GetMovementCodeFileName() {
  const QChar kind = ActiveAccountKind().toUpper();
  QString name = QStringLiteral("CodCassa.cmv");
  if (kind == QLatin1Char('B') || kind == QLatin1Char('N'))
    name = QStringLiteral("CodBanca.cmv");
  else if (kind == QLatin1Char('P') || kind == QLatin1Char('R'))
    name = QStringLiteral("Conto_") + ActiveAccountCode() + QStringLiteral(".cmv");
  return core::WorkingFolders().CashBookFolder.file(name);
}

// Account "05" in March 2024 gives "M0300005.24"; as a single file it gives "Msc00005.Unc" and
// month and year are ignored.
QString GetPostingFileName(int month, int year) {
  const QString code = ActiveAccountCode();
  const QString name =
      ActiveCard().ActiveAccountSingleFile
          ? QStringLiteral("Msc000") + code + QStringLiteral(".Unc")
          : QLatin1Char('M') + TwoDigits(month) + QStringLiteral("000") + code + QLatin1Char('.') + YearDigits(year);
  return core::WorkingFolders().CashBookFolder.file(name);
}

// Takes the code from the caller, so no account needs activating first.
QString GetBalanceFileName(const QString& code, int year) {
  return core::WorkingFolders().CashBookFolder.file(QStringLiteral("SLD000") + code + QLatin1Char('.') +
                                                    YearDigits(year));
}

QString GetCardTransferFileName() { return core::WorkingFolders().ExchangeFolder.file(QStringLiteral("SchedaPn.tmp")); }

}  // namespace accounts
