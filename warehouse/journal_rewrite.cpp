// The journal rewrite: read whole, filtered, sorted, written whole and switched in one rename.
#include "warehouse/journal_rewrite.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "core/binary_record.h"
#include "core/messages.h"
#include "core/number_format_rounding.h"
#include "core/packed_date.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace warehouse {

namespace journal_rewrite {

struct Kept {
  double key = 0;
  int position = 0;  // record number in the old file
};

bool Matches(const REC_PNOT2v& p, const JournalRewriteCriteria& c, const QString& party) {
  if (c.CheckBox1 && p.TpMovPN != c.RadioGroup2) return false;
  if (c.CheckBox6 && p.nBolFat.trimmed().toUpper() != c.Edit4.trimmed().toUpper()) return false;
  return p.ForCli.trimmed().toUpper() == party.trimmed().toUpper();
}

void ShowFileError(const QString& prefix, const QString& path) { core::ShowTranslatedErrorWithDetail(prefix, path); }

}  // namespace journal_rewrite

using namespace journal_rewrite;

JournalRewriteCriteria& TFormCanPnM() { return core::StateOf<JournalRewriteCriteria>(); }

double JournalSortKey(const REC_PNOT2v& p, int& runningMaximum) {
  bool isNumber = false;
  const int n = qAbs(p.nBolFat.trimmed().left(9).toInt(&isNumber));
  const int number = isNumber ? n : 0;
  if (number > runningMaximum) runningMaximum = number + 1;
  return core::PackDateKey(p.PNG, p.PNM, p.PNA) + core::SafeDivide(number, runningMaximum);
}

RewriteOutcome RewriteJournalFile(const JournalRewriteCriteria& c, JournalKind kind, const QString& partyText) {
  core::LockSlotGuard lock(core::JournalLockSlot(c.SpinEdit1), core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!lock) return RewriteOutcome::Failed;
  const core::WorkingFolder& folder = core::WorkingFolders().WarehouseJournalFolder;
  const QString path = folder.file(GetJournalFileName(c.SpinEdit1, kind));
  if (!QFileInfo::exists(path)) return RewriteOutcome::NoJournal;
  QByteArray old;
  if (!core::ReadFileBytes(path, old)) {
    ShowFileError(QStringLiteral("Impossibile leggere il file "), path);
    return RewriteOutcome::Failed;
  }
  const int count = int(old.size() / kJournalRecordSize);

  // From the last record down to record 1, as the running maximum of the keys is taken.
  std::vector<Kept> kept;
  kept.reserve(size_t(qMax(count, 0)));
  int matched = 0;
  int runningMaximum = 0;
  for (int n = count - 1; n >= 1; --n) {
    const REC_PNOT2v p = UnpackJournalRecord(old.mid(qsizetype(n) * kJournalRecordSize, kJournalRecordSize));
    const bool match = c.CheckBox4 && Matches(p, c, partyText);
    if (match) ++matched;
    if (p.CodArt3.trimmed().isEmpty() || match) continue;
    kept.push_back({JournalSortKey(p, runningMaximum), n});
  }
  // Equal keys keep their order in the file.
  std::sort(kept.begin(), kept.end(),
            [](const Kept& a, const Kept& b) { return a.key != b.key ? a.key < b.key : a.position < b.position; });

  QByteArray rebuilt;
  rebuilt.reserve(qsizetype(kept.size() + 1) * kJournalRecordSize);
  rebuilt += BlankJournalRecord();
  int number = 0;
  for (const Kept& k : kept) {
    core::BinaryRecord r(old.mid(qsizetype(k.position) * kJournalRecordSize, kJournalRecordSize));
    r.setI32(0, ++number);
    rebuilt += r.bytes();
  }
  // The old journal stays in place until the new one is whole on disk; the working copy keeps
  // it as it was before this rewrite.
  core::WholeFileWrite write(path);
  if (!write.Write(rebuilt) || !core::CopyWholeFile(path, folder.file(JournalRewriteCopyName())) || !write.Commit()) {
    ShowFileError(QStringLiteral("Impossibile scrivere il file "), path);
    return RewriteOutcome::Failed;
  }
  lock.release();
  if (matched == 0)
    core::ShowTranslatedError(kind == JournalKind::Warehouse
                                  ? QStringLiteral("Registrazioni di prima nota magazzino non trovate")
                                  : QStringLiteral("Movimenti non trovati"));
  return RewriteOutcome::Rewritten;
}

}  // namespace warehouse
