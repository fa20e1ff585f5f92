// The archive export and restore window's logic: choices, controls, masks and the copy.
#include "exchange/archive_export.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/access_rights.h"
#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "exchange/archive_restore.h"
#include "exchange/backup_contents.h"
#include "exchange/backup_data_save.h"
#include "exchange/backup_run.h"
#include "exchange/restore_file_check.h"
#include "storage/archive_types.h"

namespace exchange {

namespace archive_export {

// Keeps the choices of the export and restore window, derives its controls from them and carries
// out the copy. OpenArchiveCopyWindow fills the window from the remembered settings, the choosing
// functions change it, and UpdateArchiveCopyWindow brings the dependent fields back in line.
// RunArchiveCopyButton checks the folders and then calls RunArchiveCopy, which copies by file
// masks or, with an "all" box ticked, the whole data folder. A restore goes through a staging
// folder and is committed only when no copy failed. The ticks, counter, tally and message lines in
// the window are the state that these steps share.
ArchiveCopyDialog*& Dialog() {
  static ArchiveCopyDialog* dialog = nullptr;  // the window, installed once for the run
  return dialog;
}

// An empty folder stays empty: adding the slash would turn "not set" into the root of the disk.
QString WithSlash(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The version folders of the family below the earlier installations' root.
struct VersionRow {
  // Both ends of the version range belong to it.
  int variant, first, last;
  const char* folder;  // "%1" is the version number
  // True when the version keeps its archives in an "Archivi" subfolder, which ChooseRestoreVersion
  // then appends to the folder.
  bool archives;
};
// The ranges of one variant do not overlap, so at most one row answers for a version. Variant 1,
// version 7 falls in the row from 6 to 9, whose "%1" becomes 7. NewestVersion repeats the highest
// number of each variant and must change together with this table.
const VersionRow kVersionRows[] = {
    {1, 1, 1, "Programmi/Quandor INFORMATICA/Pelmar win", false},
    {1, 2, 2, "Programmi/Quandor INFORMATICA/Pelmar win 2", false},
    {1, 3, 4, "Programmi/Quandor/Pelmar win %1", false},
    {1, 5, 5, "Programmi/Quandor/PelmarWin5", true},
    {1, 6, 9, "Quandor/Pelmar%1", true},
    {2, 3, 6, "Quandor/Ostrel%1", true},
    {3, 1, 1, "Programmi/Quandor/Dunvik", false},
    {3, 2, 2, "Programmi/Quandor/Dunvik 2", false},
    {3, 3, 3, "Quandor/Dunvik3", false},
    {3, 4, 5, "Quandor/Dunvik%1", true},
    {4, 1, 1, "Quandor/Lumbrace", true},
    {5, 1, 1, "Quandor/Brisoval", true},
};

// The document kinds of the boxes, in the run's order: quotes, DdT, invoices, purchase
// invoices, orders, supplier orders, purchase DdT.
const struct {
  int kind;
  ArchiveChoiceBox box;
} kRunKinds[] = {{4, kChoiceQuotes},           {2, kChoiceDdt},    {1, kChoiceInvoices},
                 {5, kChoicePurchaseInvoices}, {3, kChoiceOrders}, {7, kChoiceSupplierOrders},
                 {6, kChoicePurchaseDdt}};
// The order of the series list: quotes, orders, DdT, invoices, supplier orders, purchase DdT,
// purchase invoices.
const struct {
  int kind;
  ArchiveChoiceBox box;
} kSeriesKinds[] = {{4, kChoiceQuotes},          {3, kChoiceOrders},         {2, kChoiceDdt},
                    {1, kChoiceInvoices},        {7, kChoiceSupplierOrders}, {6, kChoicePurchaseDdt},
                    {5, kChoicePurchaseInvoices}};

const ArchiveChoiceBox kDocumentBoxes[] = {kChoiceQuotes,           kChoiceDdt,    kChoiceInvoices,
                                           kChoicePurchaseInvoices, kChoiceOrders, kChoiceSupplierOrders,
                                           kChoicePurchaseDdt};
// UpdateArchiveCopyWindow unticks these for variants from 5 up, whose window does not show the
// purchase choices.
const ArchiveChoiceBox kPurchaseBoxes[] = {kChoicePurchaseInvoices, kChoiceSupplierOrders, kChoicePurchaseDdt,
                                           kChoiceClientStatements, kChoiceSupplierStatements};

bool AnyDocument(const ArchiveCopyWindow& w) {
  for (ArchiveChoiceBox b : kDocumentBoxes)
    if (w.ticks[b]) return true;
  return false;
}

bool AnyChoice(const ArchiveCopyWindow& w) {
  // The series position is passed over because it holds a digit and not a tick; a chosen series
  // alone gives the run nothing to copy.
  for (int i = 0; i < kChoicePositions; ++i)
    if (i != kChoiceSeriesPosition && w.ticks[i]) return true;
  return false;
}

// Looks at both boxes, as each mode has its own; opening the window unticks the one that belongs
// to the other mode.
bool AllBox(const ArchiveCopyWindow& w) { return w.ticks[kChoiceRestoreAll] || w.ticks[kChoiceExportAll]; }

// Returns a reference, so the same function serves for reading the setting at opening and for
// writing it when the defaults are saved.
QString& RememberedFolder(ArchiveCopyMode mode) {
  core::CustomisationState& c = core::Customisation();
  return mode == ArchiveCopyMode::Export ? c.ArchiveExportFolder : c.ArchiveRestoreFolder;
}
// The export's choice text lives in line 281, the restore's in 309.
QString& RememberedChoice(ArchiveCopyMode mode) {
  core::CustomisationState& c = core::Customisation();
  return mode == ArchiveCopyMode::Export ? c.ArchiveExportSystemDataFolder : c.ArchiveRestoreChoice;
}

QString DataFolder() {
  const core::WorkingFoldersState& f = core::WorkingFolders();
  // The server folder wins when it is set; otherwise the archives are in the local data folder.
  return f.ServerFolder.isBlank() ? WithSlash(f.DataFolder) : f.ServerFolder.path();
}

void Line(ArchiveCopyWindow& w, const QString& text, bool counted = false) {
  w.lines << text;
  if (counted) ++w.counter;
}

// One mask from source to target; a call that copied something counts one. A restore leaves
// the backup's marker out of the company's folder.
void CopyMask(ArchiveCopyWindow& w, const QString& source, const QString& target, const QString& mask) {
  CopyOptions options = CopyOptions::FromSystemData();
  // The window's own choice replaces the one that came with the system data, for this copy only.
  options.onlyChanged = w.onlyChanged;
  const auto copy = w.mode == ArchiveCopyMode::Restore ? CopyFolderFilesUnmarked : CopyFolderFiles;
  if (copy(source, target, mask, WaitMessage::Off, SpareCopy::No, ProgressLines::Off, CopyKind::Full, options, w.tally))
    ++w.counter;
}

}  // namespace archive_export

using namespace archive_export;

ArchiveCopyFoldersState& ArchiveCopyFolders() { return core::StateOf<ArchiveCopyFoldersState>(); }

// Only the pointer is kept and nothing here deletes it, so the dialog must live as long as it is
// installed.
void InstallArchiveCopyDialog(ArchiveCopyDialog* dialog) { Dialog() = dialog; }
ArchiveCopyDialog* InstalledArchiveCopyDialog() { return Dialog(); }

QString ArchiveCopyWindow::caption() const {
  return mode == ArchiveCopyMode::Export ? QStringLiteral("Esporta Archivi per il programma Brisoval")
                                         : QStringLiteral("Importa e Ripristina Archivi");
}

// Reads the remembered choices by position, one character for each box. A text that is too short
// or empty is accepted: the positions it lacks are unticked.
void ReadArchiveChoiceText(const QString& text, ArchiveCopyWindow& w) {
  for (int i = 0; i < kChoicePositions; ++i) {
    if (i == kChoiceSeriesPosition) continue;
    const QChar c = i < text.size() ? text.at(i) : QChar();
    w.ticks[i] = c == QLatin1Char('S') || c == QLatin1Char('s');
  }
  w.ticks[kChoiceSeriesPosition] = false;
  const QChar digit = kChoiceSeriesPosition < text.size() ? text.at(kChoiceSeriesPosition) : QChar();
  // A missing or non-numeric character gives 0, the "Tutti" item of the series list.
  w.seriesIndex = digit.isDigit() ? digit.digitValue() : 0;
}

// Writes what ReadArchiveChoiceText reads, so the two must agree on the positions.
QString ArchiveChoiceText(const ArchiveCopyWindow& w) {
  QString text;
  for (int i = 0; i < kChoicePositions; ++i) {
    if (i == kChoiceSeriesPosition)
      text += QString::number(qBound(0, w.seriesIndex, 9));
    else
      text += w.ticks[i] ? QLatin1Char('S') : QLatin1Char('N');
  }
  return text;
}

// Returns the folder with a closing slash, or an empty text when the variant never had that
// version; archivesInSubfolder is false in that case.
QString VersionFolder(int variant, int version, bool& archivesInSubfolder) {
  archivesInSubfolder = false;
  for (const VersionRow& r : kVersionRows) {
    if (r.variant != variant || version < r.first || version > r.last) continue;
    const QString root = WithSlash(
        core::ResolveDataRelativeFolder(core::StoredPathToLocal(ArchiveCopyFolders().EarlierInstallationsRoot)));
    QString relative = QString::fromUtf8(r.folder);
    // The test comes first because arg() complains about a text that has no place marker.
    if (relative.contains(QStringLiteral("%1"))) relative = relative.arg(version);
    archivesInSubfolder = r.archives;
    return root + relative + QLatin1Char('/');
  }
  return {};
}

int NewestVersion(int variant) {
  switch (variant) {
    case 1: return 9;
    case 2: return 6;
    case 3: return 5;
    default: return 1;
  }
}
// The buttons count from 1 even where the table starts later: variant 2 shows six, and buttons 1
// and 2 find no folder, so ChooseRestoreVersion ignores them.
int VersionButtonCount(int variant) { return NewestVersion(variant); }

ArchiveCopyWindow OpenArchiveCopyWindow(ArchiveCopyMode mode, int variant) {
  ArchiveCopyWindow w;
  w.mode = mode;
  w.variant = variant;
  const core::CustomisationState& c = core::Customisation();
  w.folder = RememberedFolder(mode);
  w.systemFolder = c.ImportSystemDataFolder;
  w.firstYear = w.secondYear = core::TodayYear();  // the working year
  ReadArchiveChoiceText(RememberedChoice(mode), w);
  // Set aside here because the update below builds the series list for the first time, sees it
  // change and resets the index to 0.
  const int series = w.seriesIndex;
  if (mode == ArchiveCopyMode::Export) {
    w.onlyChanged = core::SystemData().BackupOnlyChanged;
    // The remembered text may carry a tick for the other mode's box, which would make AllBox true
    // in a window that does not offer it.
    w.ticks[kChoiceRestoreAll] = false;
  } else {
    w.onlyChanged = false;
    w.ticks[kChoiceExportAll] = false;
  }
  w.modeItem = 0;
  UpdateArchiveCopyWindow(w);
  // A remembered index past the end falls on the last item: 4 in a list of three becomes 2. The
  // list holds at least "Tutti", so the upper limit is never negative.
  w.seriesIndex = qBound(0, series, int(w.seriesItems.size()) - 1);
  return w;
}

void UpdateArchiveCopyWindow(ArchiveCopyWindow& w) {
  // The series list of the ticked kinds, item i + 1 holding the names of series i.
  QStringList items{QStringLiteral("Tutti")};
  for (const auto& k : kSeriesKinds) {
    if (!w.ticks[k.box]) continue;
    for (int i = 0; i < documents::SeriesCountOf(k.kind); ++i) {
      const QString name = documents::SeriesNameOf(k.kind, i);
      // Kinds with the same series number share an item. If quotes have series Q1 and Q2 and
      // orders O1, O2 and O3, the list reads Tutti, Q1/O1, Q2/O2, O3.
      if (i + 1 < items.size())
        items[i + 1] += QLatin1Char('/') + name;
      else
        items << name;
    }
  }
  // The index is reset only when the list differs, since the same position could then mean another
  // series; an unrelated tick leaves the user's choice alone.
  if (items != w.seriesItems) {
    w.seriesItems = items;
    w.seriesIndex = 0;
  }
  if (w.variant >= 5)
    for (ArchiveChoiceBox b : kPurchaseBoxes) w.ticks[b] = false;
  const ArchiveCopyControls c = ArchiveCopyControlsOf(w);
  // A hidden system data box must not stay on from an earlier choice. Mode item 1 is excepted, as
  // SetArchiveCopyModeItem sets the value itself.
  if (!c.systemDataVisible) w.systemData = w.modeItem == 1 ? w.systemData : false;
  if (w.mode == ArchiveCopyMode::Export) {
    w.fromBackups = w.fromVersions = false;
  }
}

// Works out what the window shows and enables from its state without changing it, so it can be
// called at any time.
ArchiveCopyControls ArchiveCopyControlsOf(const ArchiveCopyWindow& w) {
  ArchiveCopyControls c;
  const bool restore = w.mode == ArchiveCopyMode::Restore;
  // The run needs a folder, two years from 1 up and at least one ticked choice; whether the folder
  // exists is asked later, by RunArchiveCopyButton.
  c.runEnabled = !w.folder.trimmed().isEmpty() && w.firstYear >= 1 && w.secondYear >= 1 && AnyChoice(w);
  c.yearsVisible = AnyDocument(w);
  c.groupVisible = !AllBox(w);
  c.systemDataVisible = restore && w.ticks[kChoiceRestoreAll] && w.variant != 4;
  c.systemFolderVisible = c.systemDataVisible && w.systemData;
  // Versions and backups are two alternative sources: choosing one hides the other until it is
  // unticked.
  c.versionsVisible = restore && !w.fromBackups;
  c.backupsVisible = restore && !w.fromVersions;
  c.backupButtonsVisible = c.backupsVisible && w.fromBackups;
  c.versionButtons = c.versionsVisible && w.fromVersions ? VersionButtonCount(w.variant) : 0;
  c.purchaseVisible = w.variant < 5;
  c.sourceChoicesEnabled = w.modeItem == 0;
  const core::CustomisationState& cu = core::Customisation();
  // The backup folders are looked up only while their buttons are visible; otherwise three empty
  // names stand in for them.
  const std::array<QString, 3> saves =
      c.backupButtonsVisible ? BackupTargets(BackupRunSettings::FromProgram(true)) : std::array<QString, 3>{};
  for (int i = 0; i < 3; ++i) {
    c.backupExists[i] = HoldsWholeBackup(saves[i]);
    c.backupCaptions[i] = QStringLiteral("n. %1").arg(i + 1);
    // A stored date below 101 adds nothing, so the caption stays at "n. 1".
    if (cu.LastBackupDate[i] >= 101)
      c.backupCaptions[i] += QStringLiteral(" del ") + core::PackedDateText(cu.LastBackupDate[i]);
  }
  return c;
}

void SetArchiveCopyModeItem(ArchiveCopyWindow& w, int item) {
  w.modeItem = item;
  if (item == 1) {
    // Both "all" boxes are assigned, so exactly one is ticked, the one of the current mode.
    w.ticks[kChoiceRestoreAll] = w.mode == ArchiveCopyMode::Restore;
    w.ticks[kChoiceExportAll] = w.mode == ArchiveCopyMode::Export;
    w.systemData = w.mode == ArchiveCopyMode::Restore && w.variant != 4;
    w.fromBackups = w.fromVersions = false;
    w.folder = w.systemFolder = ExchangeRootFolder();
  }
  // Comes last because it reads the mode item and the ticks set above.
  UpdateArchiveCopyWindow(w);
}

// Backups are numbered from 1 to 3, their folders from 0. Any other number, or a backup that is
// not whole, leaves the window as it was.
void ChooseRestoreBackup(ArchiveCopyWindow& w, int backup) {
  if (backup < 1 || backup > 3) return;
  const QString folder = BackupTargets(BackupRunSettings::FromProgram(true))[backup - 1];
  if (!HoldsWholeBackup(folder)) return;  // only a save that exists is offered
  w.backup = backup;
  w.folder = folder;
}

void ChooseRestoreVersion(ArchiveCopyWindow& w, int version) {
  bool archives = false;
  const QString folder = VersionFolder(w.variant, version, archives);
  if (folder.isEmpty()) return;  // a button without a folder does nothing
  w.version = version;
  // The system data are taken from the version's own folder, the archives from its subfolder where
  // it has one.
  w.systemFolder = folder;
  w.folder = archives ? folder + QStringLiteral("Archivi/") : folder;
}

// Takes the archives folder without its "Archivi" ending, in either slash style and any letter
// case: "C:/Old/Archivi/" gives "C:/Old". A folder with another ending is copied as it is.
void CopyFolderToSystemFolder(ArchiveCopyWindow& w) {
  QString folder = w.folder;
  for (const QString& end : {QStringLiteral("\\Archivi\\"), QStringLiteral("\\Archivi"), QStringLiteral("/Archivi/"),
                             QStringLiteral("/Archivi")})
    if (folder.endsWith(end, Qt::CaseInsensitive)) {
      folder.chop(end.size());
      break;
    }
  w.systemFolder = folder;
}

// Folder and choices are remembered separately for export and restore, while the system data
// folder is one setting for both.
void SaveArchiveCopyDefaults(const ArchiveCopyWindow& w) {
  RememberedFolder(w.mode) = w.folder;
  RememberedChoice(w.mode) = ArchiveChoiceText(w);
  core::Customisation().ImportSystemDataFolder = w.systemFolder;
}

QString LastArchiveCopyText() {
  // The settings file's default (2000, a day of 1905) means never run.
  const double last = core::Customisation().ArchiveExportValue273;
  if (last <= 2000) return {};
  return QStringLiteral("Ultima esportazione: ") + core::DateTimeText(last) + QLatin1Char(' ') +
         core::TimeTextOfDateTime(last);
}

// Turns the ticks for everything but documents into file masks, grouped under the label that a
// restore shows in its closing message. The document masks depend on the year and come from
// DocumentMasks.
QList<ArchiveMaskGroup> ArchiveCopyMaskGroups(const ArchiveCopyWindow& w) {
  QList<ArchiveMaskGroup> groups;
  const QStringList extensions{QStringLiteral(".A1K"), QStringLiteral(".A1R"), QStringLiteral(".NCD"),
                               QStringLiteral(".DAT"), QStringLiteral("_m.Dat")};
  const QString contacts = core::Customisation().ContactsArchiveName;
  const struct {
    ArchiveChoiceBox box;
    QString name;
    QString label;
  } masters[] = {{kChoiceClients, QStringLiteral("CLIENTI"), QStringLiteral("file dei clienti")},
                 {kChoiceSuppliers, QStringLiteral("FORNITOR"), QStringLiteral("file dei fornitori")},
                 {kChoiceArticles, QStringLiteral("ARTICOLI"), QStringLiteral("file degli articoli")},
                 {kChoiceContacts, contacts, QStringLiteral("file dell'archivio ") + contacts}};
  for (const auto& m : masters) {
    if (!w.ticks[m.box]) continue;
    ArchiveMaskGroup group{m.label, {}};
    // Each master archive takes five masks, for clients from CLIENTI.A1K to CLIENTI_m.Dat.
    for (const QString& e : extensions) group.masks << m.name + e;
    groups << group;
  }
  // An archive that is not there counts as number 0 instead of being dereferenced. With archive
  // number 1 the statements mask is "EstCon1.*".
  const auto number = [](storage::PArchivio a) { return QString::number(a != nullptr ? a->NUMARCH : 0); };
  ArchiveMaskGroup statements{QStringLiteral("file degli estratti conto"), {}};
  if (w.ticks[kChoiceClientStatements])
    statements.masks << QStringLiteral("EstCon") + number(storage::ClientsArchive()) + ".*";
  if (w.ticks[kChoiceSupplierStatements])
    statements.masks << QStringLiteral("EstCon") + number(storage::SuppliersArchive()) + ".*";
  if (!statements.masks.isEmpty()) groups << statements;
  if (w.ticks[kChoiceLinkedData]) {
    ArchiveMaskGroup linked{QStringLiteral("file dei dati collegati all'anagrafica"),
                            {QStringLiteral("*.tab"), QStringLiteral("Note_*.key"), QStringLiteral("Note_*.rec")}};
    // The linked data follow the master choices too: the client files are added only with clients
    // ticked, the article files only with articles ticked.
    if (w.ticks[kChoiceClients]) linked.masks << QStringLiteral("ARTCL_*.*");
    if (w.ticks[kChoiceArticles])
      linked.masks << QStringLiteral("*.tbp") << QStringLiteral("LixCat_*.Lxc") << QStringLiteral("DbaseN_*.*");
    groups << linked;
  }
  return groups;
}

QStringList ArchiveCopyMasks(const ArchiveCopyWindow& w) {
  QStringList masks;
  for (const ArchiveMaskGroup& group : ArchiveCopyMaskGroups(w)) masks << group.masks;
  return masks;
}

namespace archive_export {

// The document masks of one year, in the run's order.
QStringList DocumentMasks(const ArchiveCopyWindow& w, int year) {
  QStringList masks;
  // Item 0 means every series and puts "?" in the letter's place; item 1 stands for the series
  // with index 0, hence the minus one.
  const QString series =
      w.seriesIndex > 0 ? QString(documents::SeriesLetterFromIndex(w.seriesIndex - 1)) : QStringLiteral("?");
  for (const auto& k : kRunKinds) {
    if (!w.ticks[k.box]) continue;
    masks << documents::DocumentTypeCodeOf(k.kind) + QLatin1Char('_') + documents::TwoDigitYearText(year) + series +
                 documents::PartyArchiveNumberTextOf(k.kind) + QStringLiteral(".*");
  }
  return masks;
}

// The files of source that the masks of the window's choices take.
QStringList FilesOfMasks(const ArchiveCopyWindow& w, const QString& source) {
  QStringList texts = ArchiveCopyMasks(w);
  // Both years are included. A first year later than the second yields no document masks at all,
  // here as in the run.
  for (int year = w.firstYear; year <= w.secondYear; ++year) texts << DocumentMasks(w, year);
  QList<FileMask> masks;
  for (const QString& text : texts) masks.append(FileMask(text));
  QStringList names;
  for (const QString& name : QDir(source).entryList(QDir::Files, QDir::Name))
    for (const FileMask& mask : masks)
      if (mask.matches(name)) {
        names << name;
        // One matching mask is enough; going on would list a file twice when two masks take it.
        break;
      }
  return names;
}

// What a whole restore brought back, for its closing message: ". Ripristinati: 111 file degli
// archivi, 16 file delle fatture elettroniche"; nothing for any other copy.
QString RestoredPartsText(const ArchiveCopyWindow& w) {
  QStringList parts;
  for (const ArchiveCopyWindow::RestoredPart& part : w.restored)
    parts << QString::number(part.files) + u' ' + part.label;
  return parts.isEmpty() ? QString() : QStringLiteral(". Ripristinati: ") + parts.join(QStringLiteral(", "));
}

}  // namespace archive_export

void RunArchiveCopy(ArchiveCopyWindow& w) {
  w.counter = 0;
  w.tally = {};
  w.restored.clear();
  w.lines = {w.caption()};
  core::ShowWaitMessage(w.caption());
  const QDateTime now = core::Now();
  // The moment is kept as one number, whole days plus the fraction of the day gone by: noon is
  // 43200000 / 86400000 = 0.5. LastArchiveCopyText reads it back.
  core::Customisation().ArchiveExportValue273 =
      core::DateTimeFromDate(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
  const bool exporting = w.mode == ArchiveCopyMode::Export;
  const QString data = DataFolder();
  const QString other = ArchiveCopyFolderPath(w.folder);
  // From here on both directions share the same copying steps; only source and target change
  // places.
  const QString source = exporting ? data : other;
  const QString target = exporting ? other : data;
  // An export with nowhere to go says so: its data are there, the folder cannot be made.
  if (exporting && !other.isEmpty() && !core::EnsureFolderExists(other)) {
    core::HideWaitMessage();
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Non si riesce a salvare su: "), other);
    return;
  }
  // A whole restore brings into the company's folders only the company's files of the backup.
  const BackupContents contents = BackupContents::FromProgram();
  const bool wholeRestore = !exporting && AllBox(w);
  const QStringList wholeFiles = wholeRestore ? RestoredCompanyFiles(source, contents) : QStringList();
  // ... and, into their own folders, the backup's e-invoices, PDF copies, HL files and photos.
  const QList<RestoredSubfolder> subfolders = wholeRestore ? RestoredSubfoldersIn(source) : QList<RestoredSubfolder>();
  // This program's data are checked before anything is staged: a damaged file refuses them all.
  if (!exporting && w.variant == 5) {
    // The check covers just the files this run would bring in, so damage in an archive that was
    // not chosen does not stop it.
    const DamagedRecordFile damaged =
        FindDamagedRecordFile(source, AllBox(w) ? wholeFiles : archive_export::FilesOfMasks(w, source));
    if (damaged.found()) {
      core::HideWaitMessage();
      w.counter = 0;
      ReportDamagedRecordFile(source, damaged);
      return;
    }
  }
  const core::WorkingFoldersState& f = core::WorkingFolders();
  const QString cashBook = f.CashBookFolder.isBlank() ? WithSlash(f.DataFolder) : f.CashBookFolder.path();
  // The paths are compared in cleaned form, since a closing slash alone would otherwise make one
  // folder look like two and copy it twice.
  const bool cashBookApart = QDir::cleanPath(cashBook) != QDir::cleanPath(data);
  // A restore writes into the data folders only what was copied whole: it copies into a
  // folder beside them first and moves the files in when nothing failed.
  RestoreStaging staging(exporting ? RestoreStaging::Direct : RestoreStaging::Staged);
  // Its journal names its folders before anything is staged: a restore stopped before its moves
  // has what it staged taken away at the next start, which says that no file changed.
  if (!exporting) {
    // Every folder that is staged into further down has to be listed here before begin() is
    // called.
    QStringList targets{target};
    if (AllBox(w)) {
      if (cashBookApart) targets.prepend(cashBook);
      targets << f.DataFolder;  // the company's identity
      // Several subfolders may lead into the same folder, which is named once.
      for (const RestoredSubfolder& sub : subfolders)
        if (!targets.contains(sub.into)) targets << sub.into;
    }
    if (!staging.begin(kRestoreRunName, targets)) {
      core::HideWaitMessage();
      // With the counter at 0 the window shows a run that copied nothing.
      w.counter = 0;
      return;
    }
  }
  // The company as it was at the backup: its files the backup does not hold are set aside.
  const auto setAside = [&](const QString& folder) {
    // When the source holds none of the company's files the list is empty and nothing is set
    // aside; otherwise every file of the folder would count as not held by the backup.
    if (!wholeFiles.isEmpty()) staging.setAside(folder, FilesToSetAside(folder, wholeFiles, contents));
  };
  if (!AllBox(w)) {
    const QString into = staging.folderFor(target);
    // A restore lists in its closing message what came back, group by group.
    const auto countRestored = [&w, exporting](const QString& label, int copiedBefore) {
      // The files of a group are the growth of the tally since it began: 120 before and 131 after
      // make 11. The counter would not do, as it rises by one for a whole mask.
      const int files = w.tally.copied - copiedBefore;
      if (exporting || files <= 0) return;
      // Groups with the same label are added up into one part of the message.
      for (ArchiveCopyWindow::RestoredPart& part : w.restored)
        if (part.label == label) {
          part.files += files;
          return;
        }
      w.restored.append({files, label});
    };
    for (const ArchiveMaskGroup& group : ArchiveCopyMaskGroups(w)) {
      const int before = w.tally.copied;
      for (const QString& mask : group.masks) {
        // The ".A1K" mask is the first of each master archive, so its name is shown once and the
        // other four masks pass in silence. Taking off four characters leaves "CLIENTI".
        if (mask.endsWith(QStringLiteral(".A1K"))) {
          Line(w, QStringLiteral("Copia di : ") + mask.chopped(4));
          core::ShowWaitMessage(QStringLiteral("Copia di : ") + mask.chopped(4));
        } else if (mask.startsWith(QStringLiteral("EstCon"))) {
          Line(w, QStringLiteral("Copia degli Estratti Conto"));
        }
        CopyMask(w, source, into, mask);
      }
      countRestored(group.label, before);
    }
    // Taken outside the loop over the years, so the documents of all years and kinds appear as a
    // single figure.
    const int documentsBefore = w.tally.copied;
    for (int year = w.firstYear; year <= w.secondYear; ++year)
      for (const QString& mask : DocumentMasks(w, year)) {
        Line(w, QStringLiteral("Copia dei Documenti"));
        CopyMask(w, source, into, mask);
      }
    countRestored(QStringLiteral("file dei documenti"), documentsBefore);
  } else {
    if (cashBookApart) {
      if (w.cashBookModule)
        core::ShowTranslatedWarning(
            QStringLiteral("La cartella Dati è diversa dalla cartella di Prima Nota, "
                           "questo può comportare una sovrapposizione dei dati copiati"));
      if (exporting) {
        CopyWholeDataFolder(w, cashBook, other);
      } else {
        // The source is the same folder as for the archives below, since a backup is one folder;
        // only the destination differs.
        CopyWholeDataFolder(w, other, staging.folderFor(cashBook), &wholeFiles);
        setAside(cashBook);
      }
    }
    // Remembers how far the counter had come with the cash book, so that the archives can be told
    // apart: 16 here and 127 later give 111 archive files.
    const int cashBookFiles = w.counter;
    CopyWholeDataFolder(w, source, staging.folderFor(target), exporting ? nullptr : &wholeFiles);
    if (!exporting) {
      StageInstallationFiles(w, staging, source);
      // Measured before the subfolders are staged, so that nothing they add to the counter is
      // taken for an archive file.
      if (w.counter > cashBookFiles)
        w.restored.append({w.counter - cashBookFiles, QStringLiteral("file degli archivi")});
      if (cashBookFiles > 0) w.restored.append({cashBookFiles, QStringLiteral("file nella cartella di prima nota")});
      StageRestoredSubfolders(w, staging, source, subfolders);
      setAside(target);
    }
  }
  // A backup holds no exchange folder (only a company's folder copied whole does): the user is
  // told that its files were not brought back.
  const bool exchangeLeft = wholeRestore && std::none_of(subfolders.begin(), subfolders.end(), [](const auto& sub) {
                              return sub.name == kExchangeSubfolder;
                            });
  const QString exchangeNote = exchangeLeft
                                   ? QStringLiteral(". La cartella di scambio ") + f.ExchangeFolder.path() +
                                         QStringLiteral(" non fa parte del salvataggio: i suoi file restano come erano")
                                   : QString();
  // commit() is told whether every copy succeeded, and what it could not complete is added to the
  // failed copies; a single failure on either side takes the run to the error message.
  const int notCopied = w.tally.failed + staging.commit(w.tally.failed == 0);
  // The closing steps work on the company's real folders, so they wait until the commit has gone
  // through, nothing has failed and at least something was copied.
  if (!exporting && !staging.refused() && notCopied == 0 && w.counter > 0) {
    if (AllBox(w)) FinishWholeRestore(w, target);
    RunConversionAfterRestore(w);
  }
  core::HideWaitMessage();
  // The order of the cases matters: refusal and failure both set the counter to 0, and tested
  // after "Dati non trovati" they would be reported as data not found.
  if (staging.refused()) {
    w.counter = 0;  // its refusal was the message: nothing was copied and nothing restored
  } else if (notCopied > 0) {
    w.counter = 0;  // nothing was restored: the data stay as they were
    QString detail = target + QStringLiteral(" (") + QString::number(notCopied) +
                     (notCopied == 1 ? QStringLiteral(" file non copiato)") : QStringLiteral(" file non copiati)"));
    if (!exporting) detail += QStringLiteral(". Nessun archivio è stato ripristinato: i dati restano come erano");
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Non si riesce a salvare su: "), detail);
  } else if (w.counter < 1) {
    core::ShowTranslatedWarning(QStringLiteral("Dati non trovati"));
  } else if (!staging.setAsideFolders().isEmpty()) {
    core::ShowTranslatedMessageParts(QStringLiteral("Copia Dati terminata") + RestoredPartsText(w) +
                                         QStringLiteral(". I file dell'azienda che il salvataggio non "
                                                        "contiene sono stati messi da parte (non cancellati) in: "),
                                     staging.setAsideFolders().join(QStringLiteral(", ")), exchangeNote);
  } else {
    core::ShowTranslatedMessage(QStringLiteral("Copia Dati terminata") + RestoredPartsText(w) + exchangeNote);
  }
}

// Gives the folder as the run uses it: absolute, cleaned and with a closing slash. A path still
// relative after the conversion is taken below the data folder, so "Copie/../Altri" becomes
// "Altri/" in there. Blank text gives an empty result and not the data folder.
QString ArchiveCopyFolderPath(const QString& text) {
  const QString local = core::ResolveDataRelativeFolder(core::StoredPathToLocal(text.trimmed()));
  if (local.isEmpty()) return {};
  const QString path = QDir::isAbsolutePath(local) ? local : WithSlash(core::WorkingFolders().DataFolder) + local;
  return WithSlash(QDir::cleanPath(path));
}

QString ArchiveCopyChooserFolder(const QString& text) {
  const QString named = ArchiveCopyFolderPath(text);
  if (!named.isEmpty() && QFileInfo(named).isDir()) return named;
  const std::array<QString, 3> saves = BackupTargets(BackupRunSettings::FromProgram(true));
  // Two passes, so that a whole backup in third place is preferred to a first folder that merely
  // exists. When neither pass finds one, the chooser opens on the general folder.
  for (const QString& save : saves)
    if (HoldsWholeBackup(save)) return save;
  for (const QString& save : saves)
    if (!save.isEmpty() && QFileInfo(save).isDir()) return save;
  return core::WorkingFolders().OthersFolder;
}

namespace archive_export {

// True when the folder is there, or the user goes on without it: the question names the folder
// as the run looks for it.
bool FolderThereOrGoOn(const QString& missing, const QString& text) {
  // The same conversion as in the run, so that the folder tested and shown is the one that will be
  // used.
  const QString folder = ArchiveCopyFolderPath(text);
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return true;
  const QString q = QStringLiteral("\"\"");
  const QString named = folder.isEmpty() ? QStringLiteral("(nessuna cartella indicata)") : folder;
  return core::AskTranslatedYesNoParts(missing, q + named + q, QStringLiteral("Continuo"));
}

}  // namespace archive_export

// False means that the user stopped at one of the questions and nothing was touched. True says
// only that the run took place; its result is in the window's counter and in the message already
// shown.
bool RunArchiveCopyButton(ArchiveCopyWindow& w) {
  if (!FolderThereOrGoOn(QStringLiteral("Cartella Origine non trovata"), w.folder)) return false;
  const ArchiveCopyControls c = ArchiveCopyControlsOf(w);
  // The system data folder is asked about only when the window shows it, as otherwise the user
  // could not correct it.
  if (c.systemFolderVisible && !FolderThereOrGoOn(QStringLiteral("Cartella Dati non trovata"), w.systemFolder))
    return false;
  w.restoreFlag = true;
  RunArchiveCopy(w);
  return true;
}

}  // namespace exchange
