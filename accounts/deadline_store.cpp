// The deadline ledgers and the ledger list.
#include "accounts/deadline_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/field_lists.h"
#include "core/file_change_journal.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/parameter_file.h"
#include "core/reference_date.h"
#include "core/sort_keys.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace accounts {

namespace {

// Turns ledger files into lists of deadlines and back, one field a line, and holds one current
// ledger at a time in a shared state. SetCurrentLedger picks the file, LoadDeadlineList parses and
// sorts it, and SaveDeadlineList writes it back, refusing when the last load ended as unreadable.
// Appends skip that state: they build records and add their lines straight to the numbered file.
// Appends, removals and the rewrite of all ledgers take the lock here, while a direct load or save
// takes none, so its caller must hold it.
const QString kLedgerMark = QStringLiteral("311");
const QString kLedgerLockLabel = QStringLiteral("Scadenze");

// A cursor over the lines of a ledger file; a missing line or a number that cannot be read
// marks the file damaged.
struct LedgerReader {
  // Held by reference: the list of lines must outlive the reader.
  const QStringList& lines;
  int at = 0;
  bool damaged = false;

  bool atEnd() const {
    // Looks at all the remaining lines, so blank lines at the end of a file don't start a deadline
    // that would then count as damaged.
    for (int i = at; i < lines.size(); ++i)
      if (!lines[i].trimmed().isEmpty()) return false;
    return true;
  }
  QString line() {
    if (at >= lines.size()) {
      damaged = true;
      return {};
    }
    return lines[at++];
  }
  int integer() {
    int v = 0;
    // Reading goes on after a bad number; ParseLedger checks the flag once per deadline.
    if (!ParseStoredInteger(line(), v)) damaged = true;
    return v;
  }
  double amount() {
    double v = 0;
    if (!ParseStoredAmount(line(), v)) damaged = true;
    return v;
  }
};

// Unmarked and Old333 files have no payment date or payment notes. Unmarked ones have no first
// line to skip and may switch to a longer record part way through.
enum class LedgerLayout { Unmarked, Old333, Current311 };

// Reads one deadline: seven lines when Unmarked or Old333, nine when Current311, ten when Unmarked
// and extended. The order of the reads is the file format.
RecGSCA ReadDeadline(LedgerReader& r, LedgerLayout layout, bool& extended) {
  RecGSCA d;
  d.SG = r.integer();
  d.SM = r.integer();
  d.SA = r.integer();
  d.IMPORTO = r.amount();
  d.Annotz = r.line();
  if (layout == LedgerLayout::Unmarked) {
    const QString field = r.line().left(5);
    // The marker stands where the type would be and moves the type to the next line. The flag
    // belongs to the caller, so every later deadline of the file is read in the long form too.
    if (field == QLatin1String("#<+>#")) extended = true;
    if (extended)
      d.TIPOSC = r.line();
    else
      d.TIPOSC = field;
  } else {
    d.TIPOSC = r.line();
  }
  const QString paid = r.line();
  // An empty line has no first character to take, so it counts as unpaid.
  d.Pagato = paid.isEmpty() ? QLatin1Char(' ') : paid.at(0);
  if (layout == LedgerLayout::Current311) {
    d.DataPag = r.integer();
    d.NotePag = r.line();
  }
  if (layout == LedgerLayout::Unmarked && extended) {
    // The long form ends with two more pieces of the description, read here because they come
    // after the paid mark.
    d.Annotz += QLatin1Char(' ') + r.line();
    d.Annotz += QLatin1Char(' ') + r.line();
  }
  return d;
}

bool ParseLedger(const QStringList& lines, QList<RecGSCA>& list) {
  LedgerReader r{lines};
  LedgerLayout layout = LedgerLayout::Unmarked;
  if (!lines.isEmpty()) {
    const QString first = lines.first().trimmed();
    if (first == kLedgerMark)
      layout = LedgerLayout::Current311;
    else if (first == QLatin1String("333"))
      layout = LedgerLayout::Old333;
    if (layout != LedgerLayout::Unmarked) r.at = 1;
  }
  bool extended = false;
  const int todayYear = core::TodayYear();
  while (!r.atEnd() && !r.damaged) {
    RecGSCA d = ReadDeadline(r, layout, extended);
    // A deadline cut short or with a bad number is dropped before it reaches the list.
    if (r.damaged) break;
    d.Annotz = core::ConvertRegistrationDescription(d.Annotz);
    // A yearly deadline from a past year jumps straight to this year and becomes unpaid: one of
    // 2021 read in 2024 becomes 2024, not 2022. This must come before the key is packed, or it
    // would sort under its old year.
    if (d.SA < todayYear && d.TIPOSC == QLatin1String("ANNUALE")) {
      d.SA = todayYear;
      d.Pagato = QLatin1Char(' ');
    }
    d.Rd = core::PackDateKey(d.SG, d.SM, d.SA);
    d.Nascondi3 = false;
    list.append(std::move(d));
  }
  return !r.damaged;
}

// Nine lines in the order ReadDeadline expects for Current311; change both together. Control
// characters go from description and type because a line break inside one would shift all the
// fields after it. Rd is not stored, as loading computes it again.
QStringList DeadlineLines(const RecGSCA& d) {
  return {QString::number(d.SG),
          QString::number(d.SM),
          QString::number(d.SA),
          StoredAmountText(d.IMPORTO),
          core::TrimThenRemoveControls(d.Annotz),
          core::TrimThenRemoveControls(d.TIPOSC),
          QString(d.Pagato),
          QString::number(d.DataPag),
          d.NotePag};
}

// Keeps the number within the four digits of the file name: 0 becomes 1, 12000 becomes 9999.
int ClampLedger(int ledger) { return std::clamp(ledger, 1, 9999); }

// Appends records to a ledger under its named lock; a new ledger starts with the layout mark.
bool AppendToLedger(int ledger, const QList<RecGSCA>& records) {
  // The path comes from the number passed, so an append leaves the current ledger and its loaded
  // list as they are.
  const QString path = DeadlineLedgerPath(ledger);
  core::ArchiveFileLock lock(path, kLedgerLockLabel);
  if (!lock) return false;
  QStringList lines;
  for (const RecGSCA& d : records) lines += DeadlineLines(d);
  return AppendTextLinesChecked(path, lines, {kLedgerMark});
}

}  // namespace

DeadlineStoreState& DeadlineStore() { return core::StateOf<DeadlineStoreState>(); }

QString DeadlineLedgerPath(int ledger) {
  return core::WorkingFolders().DeadlinesFolder.file(QStringLiteral("GSCA%1.DAT").arg(ledger, 4, 10, QLatin1Char('0')));
}

QString CurrentLedgerPath() {
  return core::WorkingFolders().DeadlinesFolder.file(QStringLiteral("GSCA") + DeadlineStore().CurrentLedgerNumber +
                                                     QStringLiteral(".DAT"));
}

namespace deadline_store {

constexpr int kDeadlinesModule = 14;  // "Scadenze"

// The ledgers of a new company; ledger 4 is where the document parameters put the withholding
// tax's deadlines by default.
QStringList DefaultDeadlineCodeLines() {
  // Number and name in turn, with no mark line, so LoadDeadlineCodes can read these lines just as
  // it reads an unmarked file.
  return {QStringLiteral("1"),         QStringLiteral("Clienti"), QStringLiteral("2"),
          QStringLiteral("Fornitori"), QStringLiteral("4"),       QStringLiteral("Ritenute d'acconto")};
}

}  // namespace deadline_store

using deadline_store::kDeadlinesModule;

void LoadDeadlineCodes() {
  DeadlineStoreState& s = DeadlineStore();
  s.DeadlineCodeList.clear();
  // A user who may not change the deadlines reads the default list without writing it.
  if (core::ModuleAllowsChange(kDeadlinesModule)) EnsureDefaultDeadlineCodes();
  QStringList lines;
  const QString path = core::WorkingFolders().DeadlinesFolder.file(QLatin1String(kDeadlineCodesFileName));
  const StoreRead read = ReadStoreLines(path, lines);
  // Without a file the defaults still fill the list in memory, also for a user who may not write
  // them.
  if (read == StoreRead::Missing) lines = deadline_store::DefaultDeadlineCodeLines();
  if (read != StoreRead::Read && read != StoreRead::Missing) return;
  bool error = false;
  QString lastBad;
  int at = 0;
  // Takes the next line as a number. A bad one doesn't stop the loading: its text is kept and the
  // last such text is reported once at the end.
  auto number = [&]() {
    const QString text = at < lines.size() ? lines[at++] : QString();
    int v = 0;
    if (!ParseStoredInteger(text, v)) {
      error = true;
      lastBad = text;
    }
    return v;
  };
  QString mark;
  // The mark decides the lines per ledger: two without one, five with 333, six with 312, which
  // adds Utente.
  if (!lines.isEmpty() &&
      (lines.first().trimmed() == QLatin1String("312") || lines.first().trimmed() == QLatin1String("333"))) {
    mark = lines.first().trimmed();
    at = 1;
  }
  while (at < lines.size()) {
    // Blank lines left at the end would otherwise become a ledger without number or name.
    if (lines.mid(at).join(QString()).trimmed().isEmpty()) break;
    CodS c;
    c.Codice = number();
    c.Descr = at < lines.size() ? lines[at++] : QString();
    if (!mark.isEmpty()) {
      c.AvvisoOk = number() > 0;
      c.ggPrima = number();
      c.ggDopo = number();
      if (mark == QLatin1String("312")) c.Utente = number();
    }
    s.DeadlineCodeList.append(c);
  }
  if (error) core::ReportNumericErrors(true, lastBad);
}

void FreeDeadlineCodes() { DeadlineStore().DeadlineCodeList.clear(); }

// The first match wins when a number occurs twice. The result is empty for an unknown number or
// when the list is not loaded.
QString GetDeadlineLedgerName(int number) {
  for (const CodS& c : DeadlineStore().DeadlineCodeList)
    if (c.Codice == number) return c.Descr;
  return {};
}

QString GetDeadlineCodeDescription(int number) { return GetDeadlineLedgerName(number); }

void EnsureDefaultDeadlineCodes() {
  const QString path = core::WorkingFolders().DeadlinesFolder.file(QLatin1String(kDeadlineCodesFileName));
  // Does nothing when the folder itself is missing; the file is not created in that case.
  if (QFile::exists(path) || !QFileInfo(path).dir().exists()) return;
  RewriteTextFileChecked(path, deadline_store::DefaultDeadlineCodeLines());
}

// Only selects: the list and the load result still belong to the previous ledger until
// LoadDeadlineList runs, so load before saving. Ledger 12 is kept as "0012", and leaving out the
// name clears the old one.
void SetCurrentLedger(int ledger, const QString& name) {
  DeadlineStoreState& s = DeadlineStore();
  s.CurrentLedgerNumber = QStringLiteral("%1").arg(ClampLedger(ledger), 4, 10, QLatin1Char('0'));
  s.CurrentLedgerName = name;
}

bool LoadDeadlineList() {
  DeadlineStoreState& s = DeadlineStore();
  s.DeadlineList.clear();
  QStringList lines;
  s.CurrentLedgerLoad = ReadStoreLines(CurrentLedgerPath(), lines);
  // A missing file is a ledger with no deadlines yet, so it returns true with an empty list.
  if (s.CurrentLedgerLoad != StoreRead::Read) return s.CurrentLedgerLoad == StoreRead::Missing;
  if (!ParseLedger(lines, s.DeadlineList)) {
    // A damaged ledger is left for the user to mend: nothing of it is kept for a save to write.
    s.DeadlineList.clear();
    // Makes SaveDeadlineList refuse; with the list just emptied, it would otherwise delete the
    // damaged file.
    s.CurrentLedgerLoad = StoreRead::Unreadable;
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Archivio scadenze danneggiato: "), CurrentLedgerPath());
    return false;
  }
  SortDeadlineList();
  return true;
}

bool SaveDeadlineList() {
  DeadlineStoreState& s = DeadlineStore();
  const QString path = CurrentLedgerPath();
  // Must stand before the empty-list test: a failed load also leaves the list empty, and that test
  // deletes the file.
  if (s.CurrentLedgerLoad == StoreRead::Unreadable) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Scadenze non salvate, il file non era leggibile: "), path);
    return false;
  }
  if (s.DeadlineList.isEmpty()) {
    if (!core::RemoveNotedFile(path)) {
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile cancellare il file "), path);
      return false;
    }
    return true;
  }
  // The copy has to be taken before the rewrite below replaces the contents.
  core::BackupParameterFile(path);
  QStringList lines{kLedgerMark};
  for (const RecGSCA& d : s.DeadlineList)
    if (core::IsFilled(d.Annotz)) lines += DeadlineLines(d);
  return RewriteTextFileChecked(path, lines);
}

void FreeDeadlineList() { DeadlineStore().DeadlineList.clear(); }

// Orders by Rd, then by description key. Rd must match the due dates, so call RefreshDeadlineKeys
// first if they were edited.
void SortDeadlineList() {
  QList<RecGSCA>& list = DeadlineStore().DeadlineList;
  // Each description's key made once: ledgers bunch on month ends, where most comparisons fall to
  // the descriptions.
  struct Keyed {
    int date;
    QString key;
    qsizetype at;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(size_t(list.size()));
  for (qsizetype i = 0; i < list.size(); ++i) keyed.push_back({list[i].Rd, core::MakeSortKey(list[i].Annotz), i});
  // Stable: entries equal on date and description keep their order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.date != b.date) return a.date < b.date;
    return a.key < b.key;
  });
  QList<RecGSCA> sorted;
  sorted.reserve(list.size());
  // Each index occurs once in keyed, so every deadline is moved out exactly once before the old
  // list is replaced.
  for (const Keyed& k : keyed) sorted.append(std::move(list[k.at]));
  list = std::move(sorted);
}

void RefreshDeadlineKeys() {
  for (RecGSCA& d : DeadlineStore().DeadlineList) d.Rd = core::PackDateKey(d.SG, d.SM, d.SA);
}

void RewriteAllDeadlineLedgers() {
  LoadDeadlineCodes();
  // A copy of the list, so the loop doesn't depend on the shared state that the calls inside it
  // change.
  const QList<CodS> ledgers = DeadlineStore().DeadlineCodeList;
  for (const CodS& c : ledgers) {
    // The current ledger changes with each turn and stays at the last one of the list; a caller
    // that needs another must select and load it again.
    SetCurrentLedger(c.Codice, c.Descr);
    core::ArchiveFileLock lock(CurrentLedgerPath(), kLedgerLockLabel);
    // A ledger that can't be locked is passed over and the rest are still rewritten.
    if (!lock) continue;
    if (LoadDeadlineList()) SaveDeadlineList();
  }
  FreeDeadlineCodes();
}

bool AppendDeadline(int ledger, int day, int month, int year, const QString& description, const QString& type,
                    double amount, bool paid, int paymentDate) {
  RecGSCA d;
  d.SG = day;
  d.SM = month;
  d.SA = year;
  d.Annotz = description;
  d.TIPOSC = type;
  d.IMPORTO = amount;
  d.Pagato = paid ? QLatin1Char('P') : QLatin1Char(' ');
  d.DataPag = paymentDate;
  return AppendToLedger(ClampLedger(ledger), {d});
}

QString FormatDocumentReference(const QString& number, int day, int month, int year) {
  return QStringLiteral(" F ") + number + QStringLiteral(" del ") + core::DateText(day, month, year);
}

namespace {

// Instalment index of count of a document, due on the date, with the amount as given.
RecGSCA InstalmentRecord(const DocumentInstalments& in, int index, int count, int day, int month, int year,
                         double amount) {
  const core::SystemDataState& sys = core::SystemData();
  // The description built from this name is what RemoveLedgerDeadlines later searches for party
  // and reference, so a change to its wording affects removals.
  const QString party = core::TrimControls(in.partyName);
  const QString reference = QString::number(index) + QLatin1Char('/') + QString::number(count) +
                            FormatDocumentReference(in.documentNumber, in.day, in.month, in.year);
  RecGSCA r;
  r.SG = day;
  r.SM = month;
  r.SA = core::ExpandYear(year);
  r.IMPORTO = amount;
  // For instalment 2 of 3 of document 15 the reference starts "2/3 F 15 del "; the setting decides
  // whether the party goes before or after it.
  r.Annotz = sys.DeadlineNameFirst ? party + QStringLiteral(" - ") + reference + in.suffix
                                   : reference + QLatin1Char(' ') + party + in.suffix;
  r.TIPOSC = (in.issued ? QStringLiteral("E.") : QStringLiteral("R.")) + in.documentNumber;
  // Replaces the document number set above: of three instalments the first two get "ACC." and the
  // third "SALDO", and a single one gets "SALDO".
  if (sys.RibaDataInDeadlines && in.issued)
    r.TIPOSC = index == count ? QStringLiteral("SALDO") : QStringLiteral("ACC.");
  r.Pagato = in.paid ? QLatin1Char('P') : QLatin1Char(' ');
  r.DataPag = in.paymentDate;
  r.NotePag = core::TrimThenRemoveControls(in.notes);
  return r;
}

// AppendToLedger doesn't clamp, so the number is brought into range here.
int InstalmentLedger(const DocumentInstalments& in) { return in.issued ? 1 : ClampLedger(in.ledger); }

}  // namespace

bool AppendDocumentInstalments(const DocumentInstalments& in) {
  QString rest = in.deadlinesText;
  // Each TakeBarField takes the leading field off rest: "2|date|amount|date|amount" gives 2 here
  // and one date and amount per turn below. A count that is no number reads as 0, and nothing to
  // append counts as success.
  const int count = core::TakeBarField(rest).trimmed().toInt();
  if (count < 1) return true;
  const int format = core::SystemData().DeadlineAmountFormat;
  QList<RecGSCA> records;
  for (int i = 1; i <= count; ++i) {
    const QString dateText = core::TakeBarField(rest);
    // The amount is taken before the date is tested, so a skipped instalment doesn't shift the
    // pairs after it.
    const QString amountText = core::TakeBarField(rest);
    quint16 d = 0, m = 0, y = 0;
    // A blank date would read as today's: it is no due date.
    if (core::IsBlank(dateText) || !core::ParseDateText(dateText, d, m, y)) continue;
    // Numbers follow the position in the text: with the second of three skipped, 1/3 and 3/3
    // remain. A sign of -1 turns 100 into -100.
    records.append(InstalmentRecord(in, i, count, d, m, y, core::TextToFloatDef0(amountText, format) * in.sign));
  }
  return AppendToLedger(InstalmentLedger(in), records);
}

bool AppendDocumentInstalmentRows(const DocumentInstalments& in, const QList<InstalmentDue>& dues) {
  const int count = int(dues.size());
  QList<RecGSCA> records;
  for (int i = 0; i < count; ++i) {
    // InstalmentRecord takes the paid flag from the document, so each instalment gets its own copy
    // with its own flag.
    DocumentInstalments row = in;
    row.paid = dues[i].paid;
    records.append(InstalmentRecord(row, i + 1, count, dues[i].day, dues[i].month, dues[i].year, dues[i].amount));
  }
  return AppendToLedger(InstalmentLedger(in), records);
}

documents::TakenBack RemoveLedgerDeadlines(int ledger, const QString& partyName, const QString& reference) {
  using documents::TakenBack;
  const QString name = core::TrimUpper(partyName);
  // Every description contains an empty text, so a blank name would match the deadlines of all
  // parties.
  if (name.isEmpty()) return TakenBack::NotFound;
  const QString ref = core::TrimUpper(reference);
  // Comes before the lock, whose path is built from the current ledger number. The caller's own
  // selection is replaced, and the loaded list is empty after a completed run.
  SetCurrentLedger(ledger);
  // The whole rewrite runs under the ledger's lock: an append of another station in between
  // would otherwise be lost.
  core::ArchiveFileLock lock(CurrentLedgerPath(), kLedgerLockLabel);
  if (!lock) return TakenBack::Failed;
  if (!LoadDeadlineList()) return TakenBack::Failed;
  QList<RecGSCA>& list = DeadlineStore().DeadlineList;
  const qsizetype before = list.size();
  list.removeIf([&](const RecGSCA& d) {
    // Name and reference are in capitals already, so the description is raised too and case
    // doesn't matter.
    const QString text = d.Annotz.toUpper();
    return text.contains(name) && text.contains(ref);
  });
  TakenBack taken = TakenBack::NotFound;
  // The file is written only if something was removed; when the last deadline goes,
  // SaveDeadlineList deletes the file.
  if (list.size() != before) taken = SaveDeadlineList() ? TakenBack::Removed : TakenBack::Failed;
  FreeDeadlineList();
  return taken;
}

}  // namespace accounts
