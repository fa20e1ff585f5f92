// The account and card choosers, the sales posting settings and the supplier posting rows.
#include "accounts/cash_book_choosers.h"

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_windows.h"
#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_utils.h"

namespace accounts {

// Runs the choosers of the cash book and translates between what their windows show and what the
// program stores. Each chooser fills an answer from the current state, passes it to an installed
// window, and writes the state back only when the window returns true. Quick accounts are shown by
// name but stored by number, and a name that yields no positive number gives a disabled button.
// The posting settings travel as one bar-separated text, parsed into lines for editing and joined
// again afterwards.
QuickButton QuickButtonOf(const QString& name) {
  QuickButton b;
  b.name = name;
  b.number = AccountNumberFromLine(FindAccountLineByName(name)).toInt();
  b.caption = core::ShortenWithEllipsis(name, 15);
  b.enabled = b.number > 0;
  return b;
}

// Button 1 reads the first stored number and any other value the second. A stored 0 means no
// account and gives an empty name.
QString QuickAccountName(int button) {
  const int number = button == 1 ? core::Customisation().QuickAccount1 : core::Customisation().QuickAccount2;
  return number > 0 ? GetAccountNameByNumber(number) : QString();
}

void StoreQuickAccounts(const QString& name1, const QString& name2) {
  core::Customisation().QuickAccount1 = QuickButtonOf(name1).number;
  core::Customisation().QuickAccount2 = QuickButtonOf(name2).number;
}

void StepCardMonth(int& month, int& year, int delta) {
  // Months are counted from year 0 so that the year carries by itself: January 2024 back one is
  // 24288 - 1 = 24287, which gives year 2023 and month 12. The index must not be negative, or the
  // remainder would be negative too.
  const int index = (year * 12 + month - 1) + delta;
  year = index / 12;
  month = index % 12 + 1;
}

bool IsSingleFileAccountName(const QString& name) {
  const int number = AccountNumberFromLine(FindAccountLineByName(name)).toInt();
  // The number is tested first, so the kind is not looked up for a name without an account.
  return number > 0 && IsSingleFileKind(QString(GetAccountKindByNumber(number)));
}

bool ChooseActiveAccount(bool chooseActive) {
  if (!core::CheckModuleAccess(13, false, false)) return false;
  const auto& window = InstalledCashBookWindows().accountChooser;
  AccountChooserAnswer answer{core::Customisation().ActiveAccountName, QuickAccountName(1), QuickAccountName(2)};
  const QString caption = chooseActive ? QStringLiteral("Scelta Conto Attivo") : QStringLiteral("Conto da movimentare");
  // With no window installed or a choice not confirmed, the active account and the quick accounts
  // stay as they were.
  if (!window || !window(caption, answer)) return false;
  SelectAccountByName(answer.accountName);
  StoreQuickAccounts(answer.quickName1, answer.quickName2);
  return true;
}

bool ChooseCashBookCard(const QString& caption, bool withAccount) {
  const auto& window = InstalledCashBookWindows().cardChooser;
  ActiveCardState& card = ActiveCard();
  // The month is folded into 1 to 12 for the window: 0 gives 1, 12 stays 12 and 14 gives 2. The
  // year is passed as it stands.
  CardChooserAnswer answer{(qMax(card.ActiveCardMonth, 1) - 1) % 12 + 1, card.ActiveCardYear,
                           core::Customisation().ActiveAccountName, QuickAccountName(1), QuickAccountName(2)};
  if (!window || !window(caption.isEmpty() ? QStringLiteral("Visualizza scheda del") : caption, withAccount, answer))
    return false;
  card.ActiveCardMonth = answer.month;
  card.ActiveCardYear = answer.year;
  // Without the account choice, the account and quick names in the answer are ignored, and only
  // month and year are kept.
  if (withAccount) {
    SelectAccountByName(answer.accountName);
    StoreQuickAccounts(answer.quickName1, answer.quickName2);
  }
  return true;
}

PostingSettingsLines ParsePostingSettingsText(const QString& text) {
  QString rest = text;
  PostingSettingsLines lines;
  for (PostingSettingsLine& l : lines) {
    // An empty flag posts the row, as the posting string is read when posting.
    const QString flag = core::TakeBarField(rest).trimmed();
    l.ticked = flag.isEmpty() || core::IsYesText(flag);
    const QString first = core::TakeBarField(rest).trimmed();
    const QString second = core::TakeBarField(rest).trimmed();
    // Older texts gave the five-character code before the two-digit account.
    const bool older = first.size() >= 4 && second.size() < 4;
    // The lengths tell the two orders apart: "S|EIF01|04|" has 5 and 2 characters and is swapped,
    // while "S|04|EIF01|" is taken as it comes. Both give account 04 and code EIF01.
    l.account = older ? second : first;
    l.code = older ? first : second;
  }
  return lines;
}

// Writes the account before the code whichever order was parsed, so an older text comes out in the
// newer order.
QString PostingSettingsText(const PostingSettingsLines& lines) {
  QString text;
  for (const PostingSettingsLine& l : lines)
    text += core::MakeBarField(core::FlagToSN(l.ticked)) + core::MakeBarField(l.account) + core::MakeBarField(l.code);
  return text;
}

QString ShownPostingSettingsText(const QString& text) {
  // A text without a bar holds no posting fields and is treated like a blank one. The system
  // setting then takes its place, and the built-in string is used only if that is blank as well.
  if (!text.trimmed().isEmpty() && text.contains(QLatin1Char('|'))) return text;
  const QString setting = core::SystemData().InvoicePostingAccounts;
  return setting.trimmed().isEmpty() ? BuildDefaultSalesPostingSettings() : setting;
}

bool CheckCashBookAccounts(bool cashBookTicked, const PostingSettingsLines& lines) {
  if (!cashBookTicked) return true;
  // Every ticked line needs its account and code, and the cash book asked for needs a line.
  bool anyTicked = false, complete = true;
  for (const PostingSettingsLine& l : lines) {
    anyTicked = anyTicked || l.ticked;
    // Unticked lines may stay incomplete. One ticked line with account 04 and a blank code is
    // enough to bring up the question, and so is having no ticked line.
    if (l.ticked && (l.account.trimmed().isEmpty() || l.code.trimmed().isEmpty())) complete = false;
  }
  if (anyTicked && complete) return true;
  // "Sì" goes on to a run that refuses to post a line with no account: Invio stops here.
  return core::AskTranslatedYesNo(QStringLiteral("Conti Prima Nota non definiti. Continuo"), core::DefaultButton::No);
}

SupplierPostingsState& SupplierPostings() { return core::StateOf<SupplierPostingsState>(); }

bool EditSupplierPostings(QString& postings, const QString& supplierName) {
  const auto& window = InstalledCashBookWindows().supplierPostings;
  if (!window) return false;
  // Lives until the function returns, so it spans the whole time the window is open.
  ParkedActiveAccount parked;
  SupplierPostingsRequest request{postings, supplierName};
  const bool saved = window(request);
  // The caller's text can change even when the result is false, so a caller that needs the earlier
  // rows must keep its own copy.
  postings = request.postings;  // the frame's rows, also after "Annulla"
  return saved;
}

}  // namespace accounts
