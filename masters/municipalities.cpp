/*
 * Finds an Italian town in a list of fixed-size records by binary search, and reads, sorts and
 * rewrites those lists. A lookup picks the list file, tries an exact match, then a match on the
 * part before a dash, and turns to the installed window when neither gives a single hit. Input and
 * results travel through the shared Municipalities() state, so FoundTown must be set before a
 * search, which replaces it on success. The search works only on a list sorted by
 * MunicipalitySearchKey, the order in which saving writes it.
 */
#include "masters/municipalities.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/ansi_codec.h"
#include "core/binary_record.h"
#include "core/char_filters.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "storage/check_characters.h"

namespace masters {

MunicipalitiesState& Municipalities() { return core::StateOf<MunicipalitiesState>(); }

namespace {

// Not owned. While it is null, a lookup can succeed only through a single hit in the file.
MunicipalityDialog* gMunicipalityDialog = nullptr;

// "+" stays in the key: the lists are ordered by keys that keep it (it stands for a blank a
// list's maker wanted kept in the order).
const QString kKeyChars = QStringLiteral("+0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// One record's text split into its fixed positions.
struct ListRecord {
  // Still padded with blanks and possibly holding "+"; it goes through ShownTown before it is
  // shown.
  QString name;  // characters 1..W as stored
  QString province;
  QString code;
  bool live = true;
};

// A record is a 4-byte number, a status byte, a length byte and the text: 4+1+1+50 = 56 bytes, or
// 4+1+1+100 = 106 in the new format. The text is padded to full length first, so that name,
// province and code can be cut at fixed positions even from a short string.
ListRecord DecodeListRecord(const QByteArray& bytes, const MunicipalityListFile& file) {
  core::BinaryRecord r(bytes);
  const QString text = r.shortString(5, file.textLength()).leftJustified(file.textLength(), QLatin1Char(' '));
  ListRecord out;
  // An "A" in either case takes the record out of the rows read for the window; saving writes "N".
  out.live = r.u8(4) != 'A' && r.u8(4) != 'a';
  out.name = text.left(file.nameWidth());
  out.province = text.mid(file.nameWidth(), 2);
  out.code = text.mid(file.nameWidth() + 2, 5);
  return out;
}

QString ShownTown(const QString& stored) {
  return QString(stored).replace(QLatin1Char('+'), QLatin1Char(' ')).trimmed();
}

// Text without a dash comes back whole. A blank before the dash is kept, so comparisons need a
// trim.
QString BeforeDash(const QString& text) {
  const qsizetype dash = text.indexOf(QLatin1Char('-'));
  return dash < 0 ? text : text.left(dash);
}

// Random access to the records of an open list, counting every read.
class ListReader {
 public:
  // Keeps references only: the open file and the list description must outlive the reader.
  ListReader(QFile& f, const MunicipalityListFile& file) : f_(f), file_(file) {}
  // The integer division leaves out an incomplete record at the end.
  qint64 count() const { return f_.size() / file_.recordSize(); }
  ListRecord at(qint64 n) {
    ++Municipalities().RecordsRead;
    QByteArray bytes;
    if (f_.seek(n * file_.recordSize())) bytes = f_.read(file_.recordSize());
    // After a failed or short read the record is filled with zeros, so decoding always gets a full
    // one.
    if (bytes.size() < file_.recordSize()) bytes.resize(file_.recordSize(), '\0');
    return DecodeListRecord(bytes, file_);
  }

 private:
  QFile& f_;
  const MunicipalityListFile& file_;
};

// Each part is padded and also cut to its width, since one character too many in the name or
// province would shift everything after it.
QByteArray EncodeListRecord(int number, const MunicipalityRow& row, const MunicipalityListFile& file) {
  const QString name = core::TrimUpper(ShownTown(row.town)).simplified();
  const QString text = name.leftJustified(file.nameWidth(), QLatin1Char(' '), true) +
                       core::TrimUpper(row.province).leftJustified(2, QLatin1Char(' '), true) +
                       row.code.trimmed().leftJustified(5, QLatin1Char(' '), true);
  core::BinaryRecord r(file.recordSize());
  r.setI32(0, number);
  r.setU8(4, 'N');
  r.setShortString(5, file.textLength(), text.leftJustified(file.textLength(), QLatin1Char(' '), true));
  return r.bytes();
}

}  // namespace

MunicipalityListFile ChooseMunicipalityFile(bool postcodeList) {
  const QStringList names = postcodeList ? QStringList{QStringLiteral("Cap2021.cap"), QStringLiteral("Cap2014.cap"),
                                                       QStringLiteral("Cap2009.cap"), QStringLiteral("Cap2001.cap"),
                                                       QStringLiteral("Cap2001.arc")}
                                         : QStringList{QStringLiteral("Capcf02.cap"), QStringLiteral("Capcf02.arc")};
  // The names run from the preferred list to the oldest, and the first one found wins.
  for (const QString& name : names) {
    const QString found = core::FindShippedFile(name);
    // The record format is told from the file name alone, not from the contents.
    if (!found.isEmpty()) return {found, name == QStringLiteral("Cap2021.cap")};
  }
  // This path is not checked for existence; when the file cannot be opened, the search leaves
  // searchRan unset.
  return {core::WorkingFolders().OthersFolder + names.last(), false};
}

QString MunicipalitySearchKey(const QString& town) { return core::KeepCharsInSet(core::TrimUpper(town), kKeyChars); }

// searchRan is only ever set, never cleared, so the caller starts it at false. A miss changes no
// Found field.
bool SearchMunicipality(const MunicipalityListFile& file, MunicipalitySearchMode mode, bool& searchRan) {
  MunicipalitiesState& m = Municipalities();
  const QString key = MunicipalitySearchKey(m.FoundTown);
  if (key.isEmpty()) return false;
  QFile f(file.path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  searchRan = true;
  ListReader reader(f, file);
  qint64 low = 0;
  qint64 high = reader.count() - 1;
  qint64 hit = -1;
  ListRecord found;
  // With 8 records the first probe is record 3, then 1 or 5. The string comparison must order keys
  // as the sort in OrderAndWriteRows does.
  while (low <= high && hit < 0) {
    const qint64 middle = (low + high) / 2;
    // Kept on a miss too: it tells the window where the search ended.
    m.LastProbedRecord = int(middle);
    const ListRecord r = reader.at(middle);
    const QString recordKey = MunicipalitySearchKey(r.name);
    // In Dash mode "BOLZANO - BOZEN" answers to the key "BOLZANO", though its own key is
    // "BOLZANOBOZEN".
    if ((mode == MunicipalitySearchMode::Dash && BeforeDash(r.name).trimmed() == key) || key == recordKey) {
      hit = middle;
      found = r;
    } else if (key > recordKey) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  // Equal keys lie next to each other in a sorted list, so looking at the two neighbours of the
  // hit is enough to find a namesake.
  if (hit < 0) return false;
  // Two towns of the same name: the user chooses.
  for (const qint64 twin : {hit - 1, hit + 1})
    if (twin >= 0 && twin < reader.count() && MunicipalitySearchKey(reader.at(twin).name) == key) return false;
  m.FoundTownCode = found.code;
  m.FoundProvince = found.province;
  m.FoundTown = ShownTown(found.name);
  if (mode == MunicipalitySearchMode::Dash) m.FoundTown = BeforeDash(m.FoundTown);
  m.FoundRegion = storage::RegionFromProvince(m.FoundProvince);
  return true;
}

bool ReadMunicipalityRows(const MunicipalityListFile& file, std::vector<MunicipalityRow>& rows) {
  rows.clear();
  QByteArray bytes;
  if (!core::ReadFileBytes(file.path, bytes)) return false;
  // Bytes left after the last full record are ignored: 120 bytes of 56-byte records give two rows.
  for (qsizetype at = 0; at + file.recordSize() <= bytes.size(); at += file.recordSize()) {
    const ListRecord r = DecodeListRecord(bytes.mid(at, file.recordSize()), file);
    if (r.live) rows.push_back({ShownTown(r.name), r.province, r.code});
  }
  return true;
}

namespace municipalities {

// The rows ordered for the search and written whole, the old list kept as ".Bak"; the wait
// window shows "Ordino Tabella", then "Salvo Tabella" with the busy cursor, and goes whichever
// way the write ends.
bool OrderAndWriteRows(const MunicipalityListFile& file, std::vector<MunicipalityRow>& rows) {
  struct WaitWhileSaving {
    WaitWhileSaving() { core::ShowWaitMessage(QStringLiteral("Ordino Tabella")); }
    ~WaitWhileSaving() {
      core::Ui().setBusyCursor(false);
      core::HideWaitMessage();
    }
  } wait;
  // The order of the search: by key ("+" kept, blanks dropped), names of one key by their text.
  std::stable_sort(rows.begin(), rows.end(), [](const MunicipalityRow& a, const MunicipalityRow& b) {
    const QString ka = MunicipalitySearchKey(a.town);
    const QString kb = MunicipalitySearchKey(b.town);
    return ka != kb ? ka < kb : core::TrimUpper(a.town) < core::TrimUpper(b.town);
  });
  core::UpdateWaitMessageTranslated(QStringLiteral("Salvo Tabella"));
  core::Ui().setBusyCursor(true);
  QByteArray bytes;
  bytes.reserve(qsizetype(rows.size()) * file.recordSize());
  // Records are numbered again from 1 in the sorted order at each save.
  for (size_t i = 0; i < rows.size(); ++i) bytes += EncodeListRecord(int(i + 1), rows[i], file);
  core::WholeFileWrite write(file.path);
  if (!write.Write(bytes)) return false;
  // The old list stays as ".Bak" once the new one is whole on disk; without a whole ".Bak" the
  // old list is not replaced.
  if (QFileInfo::exists(file.path)) {
    // "Cap2021.cap" gives "Cap2021.Bak" in the same folder.
    const QString backup = QFileInfo(file.path).path() + QLatin1Char('/') + QFileInfo(file.path).completeBaseName() +
                           QStringLiteral(".Bak");
    if (!core::CopyWholeFile(file.path, backup)) return false;
  }
  return write.Commit();
}

}  // namespace municipalities

// The rows are taken by value, so dropping and sorting them leaves the caller's own untouched.
bool SaveMunicipalityRows(const MunicipalityListFile& file, std::vector<MunicipalityRow> rows) {
  std::erase_if(rows, [](const MunicipalityRow& r) { return core::TrimUpper(r.town).isEmpty(); });
  if (!municipalities::OrderAndWriteRows(file, rows)) {
    core::ShowError(QStringLiteral("Impossibile salvare l'elenco dei comuni [") + file.path +
                    QStringLiteral("]: l'elenco precedente resta invariato"));
    return false;
  }
  core::ShowMessageText(QStringLiteral("Salvataggio CAP effettuato"));
  return true;
}

void InstallMunicipalityDialog(MunicipalityDialog* dialog) { gMunicipalityDialog = dialog; }

// After a false answer the Found fields may still hold a match, when a forced window was
// cancelled, so callers go by the result.
bool LookUpMunicipality(const QString& town, bool postcodeList, bool forceDialog) {
  MunicipalitiesState& m = Municipalities();
  m.Confirmed = false;
  m.FoundTownCode.clear();
  m.FoundProvince.clear();
  m.FoundRegion.clear();
  m.FoundTown = town;
  m.GridSearchPhrase = core::TrimUpper(town);
  m.LastProbedRecord = -1;
  const MunicipalityListFile file = ChooseMunicipalityFile(postcodeList);
  bool searchRan = false;
  // The second search runs only if the first fails, and can reuse FoundTown because a miss leaves
  // it as typed.
  const bool found = SearchMunicipality(file, MunicipalitySearchMode::Exact, searchRan) ||
                     SearchMunicipality(file, MunicipalitySearchMode::Dash, searchRan);
  if (found && !forceDialog) return true;
  // No window opens for a blank town or a list that could not be opened.
  if (!searchRan || gMunicipalityDialog == nullptr) return false;
  std::vector<MunicipalityRow> rows;
  if (!ReadMunicipalityRows(file, rows)) return false;
  const int chosen = gMunicipalityDialog->run(file, rows, m.LastProbedRecord);
  // The window may change the rows it is given, so the index is checked against their size after
  // it closes.
  if (chosen < 0 || chosen >= int(rows.size())) return false;
  // Set only for a choice made in the window; a direct hit leaves it false.
  m.Confirmed = true;
  const MunicipalityRow& row = rows[size_t(chosen)];
  m.FoundTown = BeforeDash(ShownTown(row.town)).trimmed();
  m.FoundTownCode = row.code;
  m.FoundProvince = row.province;
  m.FoundRegion = storage::RegionFromProvince(row.province);
  return true;
}

}  // namespace masters
