// The statement-of-account store.
#include "accounts/statement_store.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "accounts/journal_counters.h"
#include "accounts/statement_chain_ends.h"
#include "accounts/statement_chains.h"
#include "accounts/statement_party_totals.h"
#include "core/date_text.h"
#include "core/folder_checks.h"
#include "core/library_routines.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "core/text_utils.h"
#include "documents/posting_journal.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"

namespace accounts {

namespace {

constexpr int kStatementDescriptionLength = 72;
constexpr int kStatementReferenceLength = 15;

bool IsDigitsOnly(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// A movement of before document numbers: its document taken from its reference.
void ConvertOldMovement(StatementMovementData& d) {
  if (d.documentNumber > 0 || d.progressive > 0 || d.year > 2005) return;
  d.documentNumber = DocumentNumberFromReference(d.reference);
  d.documentYear = d.year;
  d.series = 0;
  d.progressive = 0;
}

void ConvertOldStatementMovements() {
  for (StatementItem& item : StatementStore().StatementMovements) ConvertOldMovement(item.data);
}

// The description as a load shows it: in the company's case, cut to its length.
QString LoadedDescription(const QString& description) {
  return core::ConvertRegistrationDescription(description).left(kStatementDescriptionLength);
}

// What a save fills in: a numeric reference as the document number, the movement's year as the document's.
void CompleteSavedMovement(StatementMovementData& d) {
  if (d.documentNumber == 0 && IsDigitsOnly(d.reference.trimmed())) d.documentNumber = d.reference.trimmed().toInt();
  if (d.documentYear == 0) d.documentYear = d.year;
}

// A movement as a load of its chain and a save after it write it back.
StatementMovementData ReloadedMovement(StatementMovementData d) {
  d.description = LoadedDescription(d.description);
  ConvertOldMovement(d);
  CompleteSavedMovement(d);
  return d;
}

// True when a load and a save of the party's chain would write the record back as it is (and keep it).
bool ReadsBackUnchanged(const QByteArray& bytes, qint32 party) {
  const StatementMovementRecord r = DecodeStatementMovement(bytes);
  const StatementMovementData d = ReloadedMovement(r.data);
  return !d.description.trimmed().isEmpty() && EncodeStatementMovement({d, r.next, party, 'N'}) == bytes;
}

// Asked once per load when a record of the chain belongs to another party.
bool ConfirmForeignRecord(storage::PArchivio archive, storage::ELEM* party, const StatementMovementRecord& r) {
  const StatementMovementData& d = r.data;
  const int format = core::SystemData().StatementAmountFormat;
  QString text = QStringLiteral("Dati errati di: ") + storage::GetElementMainName(archive, party) +
                 QStringLiteral(" [") + core::FormatIntegerBlankZero(party->CodiceInt) +
                 QStringLiteral("]\nOperazione: [") + core::FormatIntegerBlankZero(r.party) + QStringLiteral("] ") +
                 core::DateText(d.day, d.month, d.year) + QLatin1Char(' ') + d.description + QLatin1Char(' ') +
                 d.reference + QLatin1Char(' ') + core::FormatNumber(format, false, d.debit) + QStringLiteral("-D  ") +
                 core::FormatNumber(format, false, d.credit) + QStringLiteral("-A\nConfermi lettura");
  const bool load = core::AskTranslatedYesNo(text);
  core::LogArchiveError(load ? text + QStringLiteral(" *** Caricato ***") : text);
  return load;
}

// Asked when a posting finds no movement file of an archive that never had one.
bool AskToCreateMovementFile() {
  const bool yes = core::AskTranslatedYesNo(QStringLiteral("Archivio E/C Vuoto, Lo creo"));
  core::AddModuleLog(3,
                     QStringLiteral("Domanda: [Archivio E/C Vuoto, Lo creo]. Risposta ") +
                         (yes ? QStringLiteral("Si") : QStringLiteral("No")),
                     yes ? 21 : 22);
  return yes;
}

// The named lock of one party's statement: "RecEsC" + archive kind + party code.
core::ArchiveFileLock PartyLock(const StatementMovement& m) {
  return core::ArchiveFileLock(
      storage::MakeElementFileName(QStringLiteral("RecEsC"), int(m.archive->TipoArc7), m.party->CodiceInt),
      QStringLiteral("Estratti Conto"));
}

// The movement as a posting or a removal gives it: "-" for a blank description, a long
// reference cut.
void PrepareTexts(QString& description, QString& reference) {
  if (core::IsBlank(description)) description = QStringLiteral("-");
  if (reference.size() > kStatementReferenceLength) SplitLongReference(description, reference);
  reference = reference.left(kStatementReferenceLength);
}

}  // namespace

StatementStoreState& StatementStore() { return core::StateOf<StatementStoreState>(); }

namespace {

// The chain as the last load read it, for the save of a posting or removal that holds the
// party's named lock from load to save: no other station can change the chain in between, so
// it is not read a second time.
struct LoadedChain {
  storage::ELEM* party = nullptr;
  qint32 first = kNoMovement;
  QList<qint32> positions;
  QList<QByteArray> records;
};
LoadedChain& LastLoadedChain() { return core::StateOf<LoadedChain>(); }

bool SaveChain(storage::PArchivio archive, storage::ELEM* party, bool chainKnown);

}  // namespace

bool LoadStatementMovements(storage::PArchivio archive, storage::ELEM* party) {
  FreeStatementMovements();
  LastLoadedChain() = {};
  if (archive == nullptr || party == nullptr) return false;
  const qint32 first = ReadStatementHead(archive, party);
  QList<qint32> positions;
  QList<QByteArray> records;
  {
    core::LockSlotGuard lock(StatementLockSlot(archive), core::SlotUse::Read);
    if (!lock) return false;
    StatementFile movements = MovementFile(archive);
    if (!movements.open({.wait = true})) return false;
    archive->DAT.CreatoEC_Ok = true;
    ReadChain(movements, first, positions, records);
  }
  LastLoadedChain() = {party, first, positions, records};
  bool asked = false;
  QList<StatementItem>& list = StatementStore().StatementMovements;
  for (const QByteArray& bytes : records) {
    const StatementMovementRecord r = DecodeStatementMovement(bytes);
    if (core::CompanyNaming().ReservedCommandsEnabled && r.party != party->CodiceInt && !asked) {
      asked = true;
      if (!ConfirmForeignRecord(archive, party, r)) continue;
    }
    StatementItem item;
    item.data = r.data;
    item.data.description = LoadedDescription(item.data.description);
    list.append(item);
  }
  SortStatementMovements();
  ConvertOldStatementMovements();
  return true;
}

bool SaveStatementMovements(storage::PArchivio archive, storage::ELEM* party) {
  if (documents::PostingJournal::Running() != nullptr) return SaveChain(archive, party, false);
  // The party's totals are written before the movements: a save the disk stops half-way puts the
  // totals back, so that they never count movements that were not saved.
  documents::PostingJournal journal;
  journal.NoteRunName(QStringLiteral("Estratto Conto di ") +
                          (party != nullptr ? storage::GetElementMainName(archive, party).trimmed() : QString()),
                      QStringLiteral("Salva dell'Estratto Conto"));
  if (!journal.Begin()) return false;
  if (!SaveChain(archive, party, false)) {
    journal.Undo();
    return false;
  }
  return journal.Finish();
}

namespace {

bool SaveChain(storage::PArchivio archive, storage::ELEM* party, bool chainKnown) {
  if (archive == nullptr || party == nullptr) return false;
  QList<StatementItem>& list = StatementStore().StatementMovements;
  list.removeIf([](const StatementItem& i) { return i.data.description.trimmed().isEmpty(); });
  SortStatementMovements();
  // The party's totals are part of the save: not written, the movements are not either.
  if (!UpdatePartyTotalsIfEnabled(archive, party)) return false;
  // The totals a whole read of the chain as saved gives, kept with its end for the postings after it.
  std::optional<PartyTotalsRun> savedTotals = StartPartyTotals(archive);
  const qint32 oldFirst = ReadStatementHead(archive, party);
  qint32 newFirst = kNoMovement;
  const QString path = StatementFilePath(archive, StatementFileKind::Movements);
  ChainEnd kept;
  {
    core::LockSlotGuard lock(StatementLockSlot(archive), core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
    if (!lock) return false;
    StatementFile movements = MovementFile(archive);
    if (!movements.open({.write = true, .create = true, .wait = true})) {
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file "), path);
      return false;
    }
    archive->DAT.CreatoEC_Ok = true;
    MovementFileAsLeft(movements);  // the chain ends kept go when another station changed the file
    QList<qint32> positions;
    QList<QByteArray> old;
    const LoadedChain& known = LastLoadedChain();
    if (chainKnown && known.party == party && known.first == oldFirst) {
      positions = known.positions;
      old = known.records;
    } else {
      ReadChain(movements, oldFirst, positions, old);
    }
    // The old chain's records are reused in order, the surplus is appended after the end.
    const qint32 end = movements.count();
    auto positionOf = [&](qsizetype i) {
      return i < positions.size() ? positions[i] : qint32(end + i - positions.size());
    };
    std::vector<ChainWrite> writes;
    // The chain's end is kept for the postings after this save when every record before it would
    // read back as it is written: a posting after the end then leaves them alone, as this save would.
    bool endKept = !list.isEmpty();
    for (qsizetype i = 0; i < list.size(); ++i) {
      StatementMovementData& d = list[i].data;
      CompleteSavedMovement(d);
      const StatementMovementRecord r{d, i + 1 < list.size() ? positionOf(i + 1) : kNoMovement, party->CodiceInt, 'N'};
      QByteArray bytes = EncodeStatementMovement(r);
      if (savedTotals) savedTotals->add(DecodeStatementMovement(bytes).data);
      if (i + 1 < list.size())
        endKept = endKept && ReadsBackUnchanged(bytes, party->CodiceInt);
      else
        kept.lastBytes = bytes;
      // A record that reads back the same is not written again.
      if (i < old.size() && old[i] == bytes) continue;
      writes.push_back({positionOf(i), std::move(bytes), true});
    }
    for (qsizetype i = list.size(); i < old.size(); ++i) {
      StatementMovementRecord r = DecodeStatementMovement(old[i]);
      r.next = kNoMovement;
      r.status = 'A';
      writes.push_back({positions[i], EncodeStatementMovement(r), false});
    }
    if (!WriteChainRecords(movements, writes)) {
      ForgetChainEnds(path);
      return false;
    }
    NoteMovementFileLeft(movements);
    if (!list.isEmpty()) newFirst = positionOf(0);
    kept.first = newFirst;
    kept.last = endKept ? positionOf(list.size() - 1) : kNoMovement;
    if (savedTotals && savedTotals->inOrder) kept.totals = std::move(savedTotals);
  }
  LastLoadedChain() = {};
  const bool saved =
      (newFirst == oldFirst && party->NREC_FILE1 != kNoMovement) || WriteStatementKey(archive, party, newFirst);
  if (saved && kept.last != kNoMovement)
    KeepChainEnd(path, party->CodiceInt, std::move(kept));
  else
    ForgetChainEnd(path, party->CodiceInt);
  return saved;
}

}  // namespace

void FreeStatementMovements() { StatementStore().StatementMovements.clear(); }

int CountStatementMovements() { return int(StatementStore().StatementMovements.size()); }

void SortStatementMovements() {
  QList<StatementItem>& list = StatementStore().StatementMovements;
  for (StatementItem& i : list) i.dateKey = core::PackDateKey(i.data.day, i.data.month, i.data.year);
  std::stable_sort(list.begin(), list.end(), [](const StatementItem& a, const StatementItem& b) {
    return a.dateKey != b.dateKey ? a.dateKey < b.dateKey : a.data.progressive < b.data.progressive;
  });
}

void GroupMovementsByDocument() {
  QList<StatementItem>& list = StatementStore().StatementMovements;
  for (StatementItem& i : list) {
    i.residualCredit = i.data.credit;
    i.residualDebit = i.data.debit;
    if (i.data.documentYear == 0) i.data.documentYear = i.data.year;
    if (i.data.documentNumber == 0 && !i.data.reference.isEmpty())
      i.data.documentNumber = DocumentNumberFromReference(i.data.reference);
  }
  for (qsizetype a = 0; a < list.size(); ++a) {
    for (qsizetype b = a + 1; b < list.size(); ++b) {
      StatementItem& later = list[b];
      const StatementMovementData& d = list[a].data;
      if (core::IsZero(later.residualCredit) && core::IsZero(later.residualDebit)) continue;
      if (later.data.documentYear != d.documentYear || later.data.documentNumber != d.documentNumber ||
          later.data.series != d.series)
        continue;
      list[a].residualCredit += later.residualCredit;
      list[a].residualDebit += later.residualDebit;
      later.residualCredit = 0;
      later.residualDebit = 0;
    }
  }
}

int StatementBalanceSign() { return core::SystemData().StatementBalanceCreditMinusDebit ? 1 : -1; }

int DocumentNumberFromReference(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  const qsizetype open = t.indexOf(QLatin1Char('['));
  const qsizetype close = open < 0 ? -1 : t.indexOf(QLatin1Char(']'), open);
  if (close > open) {
    const int value = t.mid(open + 1, close - open - 1).trimmed().toInt();
    if (value > 0) return value;
  }
  QString digits;
  for (QChar c : t)
    if (c.isDigit() && digits.size() < 8) digits += c;
  return digits.toInt();
}

void SplitLongReference(QString& description, QString& reference) {
  const qsizetype dash = reference.left(16).lastIndexOf(QLatin1Char('-'));
  const qsizetype cut = dash >= 0 ? dash + 1 : kStatementReferenceLength;
  const QString overflow = reference.mid(cut).left(100);
  reference = reference.left(cut);
  if (overflow.size() + 1 + description.size() <= kStatementDescriptionLength) {
    description = overflow + QLatin1Char(' ') + description;
  } else if (kStatementDescriptionLength - description.size() > 9) {
    description = core::ShortenWithEllipsis(overflow, int(71 - description.size())) + QLatin1Char(' ') + description;
  }
}

namespace {

enum class ChainEndPosting { Appended, NotThere, Failed };

// The posting of a movement dated after the party's last one, when the end of the party's chain
// is kept: its record appended and linked from the last one, as a load and save of the whole chain
// would write them, and the party's fields kept from its statement refreshed from the sums kept
// with the end and the new movement. NotThere when the chain must be read (no end kept, the file or
// the chain changed since, a movement that sorts before the end, the party's fields kept from its
// statement without their sums kept on today's dates).
ChainEndPosting AppendAtChainEnd(storage::PArchivio archive, storage::ELEM* party, StatementMovementData d) {
  const QString path = StatementFilePath(archive, StatementFileKind::Movements);
  ChainEnd end;
  if (party->NREC_FILE1 == kNoMovement || !KnownChainEnd(path, party->CodiceInt, end)) return ChainEndPosting::NotThere;
  std::optional<PartyTotalsRun> totals = StartPartyTotals(archive);
  if (totals) {
    if (!end.totals || !end.totals->sameStart(*totals)) return ChainEndPosting::NotThere;
    // As the whole read's save adds the movement posted: last, as it sorts after the others.
    totals = end.totals;
    totals->add(d);
    if (!totals->inOrder) return ChainEndPosting::NotThere;
  }
  CompleteSavedMovement(d);
  const StatementMovementRecord last = DecodeStatementMovement(end.lastBytes);
  const StatementMovementData lastData = ReloadedMovement(last.data);
  // The new movement goes after the last only when it sorts after it; among equals a save puts the
  // new one first.
  auto key = [](const StatementMovementData& m) {
    return std::pair(core::PackDateKey(m.day, m.month, m.year), m.progressive);
  };
  if (d.description.trimmed().isEmpty() || lastData.description.trimmed().isEmpty() ||
      lastData.progressive != last.data.progressive || !(key(lastData) < key(d)))
    return ChainEndPosting::NotThere;
  if (ReadStatementHead(archive, party) != end.first) return ChainEndPosting::NotThere;
  QByteArray added = EncodeStatementMovement({d, kNoMovement, party->CodiceInt, 'N'});
  qint32 at = kNoMovement;
  {
    core::LockSlotGuard lock(StatementLockSlot(archive), core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
    if (!lock) return ChainEndPosting::Failed;
    StatementFile movements = MovementFile(archive);
    if (!movements.open({.write = true, .wait = true}) || !MovementFileAsLeft(movements) ||
        movements.read(end.last) != end.lastBytes)
      return ChainEndPosting::NotThere;
    archive->DAT.CreatoEC_Ok = true;
    at = movements.count();
    const std::vector<ChainWrite> writes = {
        {end.last, EncodeStatementMovement({lastData, at, party->CodiceInt, 'N'}), true}, {at, added, true}};
    if (!WriteChainRecords(movements, writes)) {
      ForgetChainEnds(path);
      return ChainEndPosting::Failed;
    }
    NoteMovementFileLeft(movements);
  }
  // Out of the statements' slot, as a whole save writes them before taking it; a failed write
  // leaves the posting done, as there.
  if (totals) {
    WritePartyTotals(archive, party, *totals);
    // The sums a whole read will find: the movement as its record reads back.
    end.totals->add(DecodeStatementMovement(added).data);
    if (!end.totals->inOrder) end.totals.reset();
  } else {
    end.totals.reset();
  }
  if (ReadsBackUnchanged(added, party->CodiceInt))
    KeepChainEnd(path, party->CodiceInt, {end.first, at, std::move(added), std::move(end.totals)});
  else
    ForgetChainEnd(path, party->CodiceInt);
  return ChainEndPosting::Appended;
}

}  // namespace

bool PostStatementMovement(const StatementMovement& m) {
  if (m.archive == nullptr || m.party == nullptr) {
    core::ShowError(QStringLiteral("Aggiornamento E/C"));
    return false;
  }
  storage::PArchivio archive = m.archive;
  core::ArchiveFileLock named = PartyLock(m);
  if (!named) return false;
  MapStatementKeys(archive, false);
  StatementItem item;
  StatementMovementData& d = item.data;
  d.progressive = NextJournalProgressive(false);
  QString description = m.description;
  QString reference = m.reference;
  PrepareTexts(description, reference);
  d.day = m.day;
  d.month = m.month;
  d.year = m.year;
  d.reference = reference;
  d.description = core::ShortenWithEllipsis(description, kStatementDescriptionLength).left(kStatementDescriptionLength);
  d.debit = m.debit;
  d.credit = m.credit;
  if (m.number > 0) {
    d.documentNumber = m.number;
    d.documentYear = m.documentYear;
    d.series = m.series;
  } else {
    d.documentNumber = DocumentNumberFromReference(reference);
    d.documentYear = m.year;
  }
  FreeStatementMovements();
  LastLoadedChain() = {};
  if (const ChainEndPosting atEnd = AppendAtChainEnd(archive, m.party, d); atEnd != ChainEndPosting::NotThere)
    return atEnd == ChainEndPosting::Appended;
  if (!LoadStatementMovements(archive, m.party)) {
    // A chain that was not read is never replaced.
    if (QFile::exists(StatementFilePath(archive, StatementFileKind::Movements))) return false;
    if (!archive->DAT.CreatoEC_Ok && !AskToCreateMovementFile()) return false;
  }
  StatementStore().StatementMovements.prepend(item);
  const bool saved = SaveChain(archive, m.party, true);
  FreeStatementMovements();
  return saved;
}

documents::TakenBack RemoveStatementMovement(const StatementMovement& m) {
  using documents::TakenBack;
  if (m.archive == nullptr || m.party == nullptr) return TakenBack::NotFound;
  // Under the party's lock, as a posting: a posting of another station in between is not lost.
  core::ArchiveFileLock named = PartyLock(m);
  if (!named) return TakenBack::Failed;
  MapStatementKeys(m.archive, false);
  QString description = m.description;
  QString reference = m.reference;
  PrepareTexts(description, reference);
  // No statement file yet holds no movement; one there that cannot be read is not passed over.
  if (!LoadStatementMovements(m.archive, m.party))
    return QFileInfo::exists(StatementFilePath(m.archive, StatementFileKind::Movements)) ? TakenBack::Failed
                                                                                         : TakenBack::NotFound;
  description = core::TrimUpper(description);
  QList<StatementItem>& list = StatementStore().StatementMovements;
  const auto match = std::find_if(list.begin(), list.end(), [&](const StatementItem& i) {
    const StatementMovementData& d = i.data;
    const bool byText = core::TrimUpper(d.description) == description && d.day == m.day && d.month == m.month &&
                        d.year == m.year && d.reference == reference;
    const bool byDocument = d.documentNumber > 0 && d.documentYear == m.documentYear && d.documentNumber == m.number &&
                            d.series == m.series;
    return byText || byDocument;
  });
  if (match == list.end()) {
    FreeStatementMovements();
    return TakenBack::NotFound;
  }
  list.erase(match);
  const bool saved = SaveChain(m.archive, m.party, true);
  FreeStatementMovements();
  return saved ? TakenBack::Removed : TakenBack::Failed;
}

}  // namespace accounts
