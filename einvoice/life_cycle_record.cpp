// The life-cycle record of an issued electronic document: its file, its name and the
// operations that record each phase.
#include "einvoice/life_cycle_record.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/field_lists.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/help_files.h"
#include "core/io_check.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/parameter_file.h"
#include "core/reference_date.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_system_links.h"
#include "documents/document_texts_output_names.h"
#include "einvoice/einvoice_file_kinds.h"

namespace einvoice {
namespace life_cycle_record_detail {

// Written as the first line of a record. A different first line raises an error message on
// loading, but the remaining lines are still read in the same order.
const QString kVersionTag = QStringLiteral("$cFe#1");
const QString kMarker = QStringLiteral("ScNfilVx9Ukj");
// Empty lines written after the last header value. The reader jumps to the marker instead of
// counting them, so a new header value can take one of these lines without moving anything behind
// the marker.
constexpr int kReservedLines = 30;
constexpr int kRowTrailingLines = 10;
constexpr int kMarkerSearchLines = 1001;
// Blank rows added below the stored ones when a record is read, and the rows a cleared record
// starts with, so that there is room for new notifications.
constexpr int kSpareRows = 5;
constexpr int kMaxDataRows = 998;

// The position is the number stored as phase3Channel, so entries must keep their places:
// reordering them would change the meaning of records already saved. The last two places are valid
// but have no text.
constexpr std::array<const char*, kLifeCycleChannelCount> kChannels = {"Posta Elettronica Certificata (PEC)",
                                                                       "Invio tramite portale web",
                                                                       "Servizio SDICoop - Trasmissione",
                                                                       "Servizio SDIFTP",
                                                                       "Servizio SPCoop - Trasmissione",
                                                                       "Caricamento diretto sul SdI",
                                                                       "",
                                                                       ""};

// The notification stylesheets every year folder keeps, kinds 1 to 5 and 7 to 10.
constexpr std::array<int, 9> kFurnishedKinds = {1, 2, 3, 4, 5, 7, 8, 9, 10};

// Reads the lines one after the other; past the end every line is empty.
class LineCursor {
 public:
  // The cursor keeps a reference to the list, not a copy, so the list must outlive it.
  explicit LineCursor(const QStringList& lines) : lines_(lines) {}
  QString next() { return position_ < lines_.size() ? lines_[position_++] : QString(); }
  bool boolean() { return next() == QStringLiteral("1"); }
  int integer(bool& error) { return core::TextToIntFlag(next().trimmed(), error); }
  // Passes over whatever lies between the last value read and the marker, the marker included.
  // Where there is no marker it stops after 1001 lines or at the end, and the following reads go
  // on from there.
  void skipPastMarker() {
    for (int n = 0; n < kMarkerSearchLines && position_ < lines_.size(); ++n)
      if (next() == kMarker) return;
  }

 private:
  const QStringList& lines_;
  qsizetype position_ = 0;
};

void NumberRows(std::vector<NotificationRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) rows[i].number = QString::number(i + 1);
}

QString YearFolderFile(const QString& name) {
  return core::JoinPathIfNamed(core::WorkingFolders().EInvoiceYearFolder, name);
}

// A stylesheet missing from the help folder is skipped without a message, and one already in the
// year folder is overwritten. While the current year is 2015, the invoice stylesheet of level 0 is
// copied besides that of the current rules level.
void FurnishYearFolder(const QString& folder) {
  QStringList names = {GetInvoiceStylesheetName(QString::number(core::ReferenceDateGlobals().EInvoiceRulesLevel))};
  if (core::TodayYear() == 2015) names.append(GetInvoiceStylesheetName(QStringLiteral("0")));
  for (int kind : kFurnishedKinds) names.append(GetNotificationStylesheetName(kind));
  for (const QString& name : names) {
    const QString source = core::GetHelpFolderFile(name);
    if (QFileInfo::exists(source)) core::CopyFileOverwriting(source, core::JoinFolderName(folder, name));
  }
}

}  // namespace life_cycle_record_detail

LifeCycleKey DocumentKeyOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  return DocumentKeyOf(ref, h, documents::AlphanumericNumberingOf(ref.kind, ref.series));
}

// These eight parts make up the record's file name, so a later change of number, party, date, VAT
// number or tax code leads to another file. The date is joined without separators in the order
// day, month, year: day 5 and month 3 begin it with "0503".
LifeCycleKey DocumentKeyOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                           bool alphanumericNumbers) {
  LifeCycleKey k;
  k.typeCode = documents::DocumentTypeCodeOf(ref.kind);
  k.year = core::IntToTwoDigits(ref.year);
  k.seriesLetter = QString(documents::SeriesLetterFromIndex(ref.series));
  k.number = documents::DocumentNumberTextOf(h, alphanumericNumbers);
  k.clientName = documents::DocumentPartyNameOf(h);
  k.date = core::IntToTwoDigits(h.DGG) + core::IntToTwoDigits(h.DMM) + core::IntToTwoDigits(h.DAA);
  k.vatNumber = h.PartitaIva;
  k.taxCode = h.CodiceFisc;
  return k;
}

// Copies into the year folder currently set in the working folders, so EnsureEInvoiceYearFolderOf
// must have run for the document's year. The bare name is returned because the record stores
// names, to which the year folder is added again when a path is needed.
QString CopyIntoYearFolder(const QString& path) {
  const QString name = core::FileNameOfPath(path);
  core::CopyFileOverwriting(path, core::WorkingFolders().EInvoiceYearFolder.file(name));
  return name;
}

// When the user cancels, nothing is copied and the current name comes back with `chosen` false.
// Either way the name is stripped of its folder, so a full path passed in as the current name does
// not reach the record.
ChosenCopy ChooseAndCopyIntoYearFolder(const QString& title, const QString& currentName, const QString& startFolder,
                                       const QString& filter) {
  ChosenCopy r{currentName, false};
  if (core::ChooseFileToOpenFiltered(title, currentName, startFolder, QStringLiteral("*"), filter)) {
    r.chosen = true;
    r.name = CopyIntoYearFolder(core::FileDialogs().ChosenFileName);
  }
  r.name = core::FileNameOfPath(r.name);
  return r;
}

QString TransmissionChannelText(int index) {
  return index >= 0 && index < kLifeCycleChannelCount
             ? QString::fromUtf8(life_cycle_record_detail::kChannels[size_t(index)])
             : QString();
}

// The row number is left out of the test: NumberRows gives one to spare rows too, and counting it
// would make every spare row look filled.
bool NotificationRow::isBlank() const {
  return date.trimmed().isEmpty() && kind.trimmed().isEmpty() && file.trimmed().isEmpty() && note.trimmed().isEmpty();
}

// The functions below share this one state: the key, the record and the captions belong to the
// document prepared last. Preparing or loading another one replaces the contents behind any
// reference to the record that a caller still holds.
LifeCycleState& LifeCycle() { return core::StateOf<LifeCycleState>(); }

// The hyphen closes each part of the file name, so hyphens inside a part are turned into blanks
// first. An empty part still adds its hyphen, which keeps the later parts in their places.
QString CleanKeyPart(const QString& part) {
  QString text = part;
  text.replace(u'-', u' ');
  return core::TrimControls(core::KeepNameChars(text)) + u'-';
}

// The order of the parts and the cleaning are what finds a saved record again; changing either
// would leave the existing files under names that are no longer looked up.
QString LifeCycleRecordName(const LifeCycleKey& key) {
  QString name;
  for (const QString* part : {&key.typeCode, &key.year, &key.seriesLetter, &key.number, &key.clientName, &key.date,
                              &key.vatNumber, &key.taxCode})
    name += CleanKeyPart(*part);
  return name + QStringLiteral(".cdx");
}

// The values have no names in the file, so their order here must be the one ParseLifeCycleRecord
// reads. A new value belongs after phase5Date, in place of one reserved line, with the matching
// read added there.
QStringList LifeCycleRecordLines(const LifeCycleRecord& r) {
  core::SettingsWriter w;
  w.WriteRawLine(life_cycle_record_detail::kVersionTag);
  w.WriteParameterBoolean(r.phase1Done);
  for (const QString* text : {&r.phase1Number, &r.phase1Date, &r.phase1File}) w.WriteParameterText(*text);
  w.WriteParameterBoolean(r.phase2Done);
  w.WriteParameterText(r.phase2File);
  w.WriteParameterText(r.phase2Date);
  w.WriteParameterBoolean(r.phase3Done);
  w.WriteParameterText(r.phase3Date);
  w.WriteParameterInteger(r.phase3Channel);
  w.WriteParameterBoolean(r.phase4Done);
  w.WriteParameterBoolean(r.phase5Done);
  w.WriteParameterText(r.phase5File);
  w.WriteParameterText(r.phase5Date);
  w.WriteEmptyLines(life_cycle_record_detail::kReservedLines);
  w.WriteRawLine(life_cycle_record_detail::kMarker);
  // Spare rows below the last filled one are not written; blank rows above it are.
  int count = 0;
  // With rows 1 and 3 filled out of 5, the count is 3: the blank row 2 is written so that row 3
  // keeps its place, and rows 4 and 5 are dropped.
  for (size_t i = 0; i < r.rows.size(); ++i)
    if (!r.rows[i].isBlank()) count = int(i) + 1;
  count = std::min(count, life_cycle_record_detail::kMaxDataRows);
  w.WriteParameterInteger(count);
  for (int i = 0; i < count; ++i) {
    const NotificationRow& row = r.rows[size_t(i)];
    for (const QString* cell : {&row.number, &row.date, &row.kind, &row.file, &row.note}) w.WriteParameterText(*cell);
    w.WriteEmptyLines(life_cycle_record_detail::kRowTrailingLines);
    w.WriteRawLine(life_cycle_record_detail::kMarker);
  }
  return w.lines();
}

// Reads past the end give empty values, so a short file yields phases not done and empty texts
// instead of stopping. An empty list or an empty first line does not count as a wrong version.
LifeCycleRecordRead ParseLifeCycleRecord(const QStringList& lines) {
  LifeCycleRecordRead read;
  LifeCycleRecord& r = read.record;
  life_cycle_record_detail::LineCursor in(lines);
  const QString tag = in.next();
  read.wrongVersion = !lines.isEmpty() && !tag.isEmpty() && tag != life_cycle_record_detail::kVersionTag;
  r.phase1Done = in.boolean();
  r.phase1Number = in.next();
  r.phase1Date = in.next();
  r.phase1File = in.next();
  r.phase2Done = in.boolean();
  r.phase2File = in.next();
  r.phase2Date = in.next();
  r.phase3Done = in.boolean();
  r.phase3Date = in.next();
  r.phase3Channel = in.integer(read.numericError);
  r.phase4Done = in.boolean();
  r.phase5Done = in.boolean();
  r.phase5File = in.next();
  r.phase5Date = in.next();
  in.skipPastMarker();
  // A negative count is taken as 0 and one above 998 as 998. The spare rows are added within the
  // same limit: 3 stored rows give 8 in memory, 995 give 998.
  const int count = std::clamp(in.integer(read.numericError), 0, life_cycle_record_detail::kMaxDataRows);
  r.rows.assign(size_t(std::min(count + life_cycle_record_detail::kSpareRows, life_cycle_record_detail::kMaxDataRows)),
                NotificationRow{});
  // Numbering comes before the reading: stored rows then take the number found in the file, while
  // the spare rows below keep the one given here.
  life_cycle_record_detail::NumberRows(r.rows);
  for (int i = 0; i < count; ++i) {
    NotificationRow& row = r.rows[size_t(i)];
    for (QString* cell : {&row.number, &row.date, &row.kind, &row.file, &row.note}) *cell = in.next();
    in.skipPastMarker();
  }
  return read;
}

// Sets the year folder shared by the whole program, which the functions here use to build their
// paths. It stays set to this year even when the folder cannot be created; the error then shows in
// a message and in the folder field's text.
void EnsureEInvoiceYearFolderOf(int year) {
  core::WorkingFoldersState& wf = core::WorkingFolders();
  // An e-invoice folder never set is the data folder, not the working directory.
  const QString folder = wf.EInvoiceFolder.file(QStringLiteral("Anno_") + QString::number(year));
  wf.EInvoiceYearFolder = folder;
  const bool existed = QFileInfo(folder).isDir();
  const bool created = !existed && QDir().mkpath(folder);
  // AT_v1.1.xsl serves as the sign that the folder already has its stylesheets. They are copied
  // into a folder just created or into an existing one without that file, not at every call.
  if (created || (existed && !QFileInfo::exists(core::JoinFolderName(folder, QStringLiteral("AT_v1.1.xsl")))))
    life_cycle_record_detail::FurnishYearFolder(folder);
  LifeCycleState& s = LifeCycle();
  if (core::EnsureFolderExists(folder)) {
    s.folderFieldText = folder;
  } else {
    core::ShowError(QStringLiteral("Nella creazione della cartella ") + folder);
    s.folderFieldText = QStringLiteral("> > > Errore < < < ") + folder;
  }
}

// Type, year and series come from `ref`, but number, client, date, VAT number and tax code come
// from the shared key. The key must therefore be set for this same document first, and the year
// folder as well.
QString LifeCycleRecordPathOf(const documents::DocumentRef& ref) {
  LifeCycleKey key = LifeCycle().key;
  key.typeCode = documents::DocumentTypeCodeOf(ref.kind);
  key.year = core::IntToTwoDigits(ref.year);
  key.seriesLetter = QString(documents::SeriesLetterFromIndex(ref.series));
  return core::JoinPath(core::WorkingFolders().EInvoiceYearFolder, LifeCycleRecordName(key));
}

// Resets the record and its loaded flag but leaves the key, the captions and the folder text,
// which PrepareLifeCycleRecordOf sets before it loads.
void ClearLifeCycleRecord() {
  LifeCycleState& s = LifeCycle();
  s.record = LifeCycleRecord{};
  s.record.rows.assign(size_t(life_cycle_record_detail::kSpareRows), NotificationRow{});
  life_cycle_record_detail::NumberRows(s.record.rows);
  s.loaded = false;
}

// The state is cleared before the path is looked at, so a blank path leaves an empty, unloaded
// record instead of the previous document's.
void LoadLifeCycleRecord(const QString& path) {
  ClearLifeCycleRecord();
  if (path.trimmed().isEmpty()) return;
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) {
    core::SetIOResult(core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("CaricaDa"));
  }
  const LifeCycleRecordRead read = ParseLifeCycleRecord(lines);
  if (read.wrongVersion)
    core::ShowError(QStringLiteral("Versione File Archiviazione Fattura Elettronica Emessa errato"));
  LifeCycle().record = read.record;
  LifeCycle().loaded = true;
  core::ReportNumericErrors(read.numericError, path);
}

// A blank path gives false without a message, while a failed write is also reported through the
// I/O check. What is saved is the shared record, so `path` must be the one returned when that
// record was prepared.
bool SaveLifeCycleRecord(const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  if (core::WriteTextLines(path, LifeCycleRecordLines(LifeCycle().record))) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
  return false;
}

// The false it returns lets a caller show the message and fail in a single return statement.
bool ReportRecordNotWritten(const QString& path) {
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path);
  return false;
}

void RefreshEmissionDataOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  RefreshEmissionDataOf(ref, h, documents::AlphanumericNumberingOf(ref.kind, ref.series));
}

// The caption takes number and client from the shared key, so the key must already be this
// document's. A series index below 1 adds no suffix; from 1 on, the number is followed by "/" and
// the series letter.
void RefreshEmissionDataOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                           bool alphanumericNumbers) {
  LifeCycleState& s = LifeCycle();
  const QString seriesSuffix =
      ref.series < 1 ? QString() : QLatin1Char('/') + QString(documents::SeriesLetterFromIndex(ref.series));
  s.record.phase1Number = documents::DocumentNumberTextOf(h, alphanumericNumbers);
  s.record.phase1Date = core::DateText(h.DGG, h.DMM, h.DAA);
  s.phase1Caption = QStringLiteral("Fase 1 - Emissione del documento ") +
                    (h.FatturaPaOk ? QStringLiteral("digitale (Xml)") : QString()) + QStringLiteral(" N.") +
                    s.key.number + seriesSuffix + QStringLiteral(" Anno ") + QString::number(ref.year) +
                    QStringLiteral(" di ") + s.key.clientName;
}

QString PrepareLifeCycleRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  return PrepareLifeCycleRecordOf(ref, h, documents::AlphanumericNumberingOf(ref.kind, ref.series));
}

// The key is set first because the caption and the path are built from it, and the year folder
// before the path that lies in it. The returned path is the one to save to. The adjustments made
// after loading exist only in memory, but a later save writes them to the file.
QString PrepareLifeCycleRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                 bool alphanumericNumbers) {
  LifeCycle().key = DocumentKeyOf(ref, h, alphanumericNumbers);
  EnsureEInvoiceYearFolderOf(ref.year);
  RefreshEmissionDataOf(ref, h, alphanumericNumbers);
  const QString path = LifeCycleRecordPathOf(ref);
  LoadLifeCycleRecord(path);
  LifeCycleState& s = LifeCycle();
  LifeCycleRecord& r = s.record;
  const core::SystemDataState& sd = core::SystemData();
  if (sd.EInvoiceSignStepEnabled) {
    s.phase1FileLabel = QStringLiteral("File prima della firma digitale");
    s.phase2Caption = QStringLiteral("Fase 2 - Eventuale firma digitale del documento");
  } else {
    s.phase1FileLabel = QStringLiteral("File in Xml");
    s.phase2Caption = QStringLiteral("Fase 2 - Eventuale firma digitale del documento (non attivo)");
    // With the signing step off, phase 2 counts as done with the phase 1 file and date, so code
    // that looks for the phase 2 file finds the Xml. A phase 2 file already recorded is kept.
    if (r.phase2File.trimmed().isEmpty()) {
      r.phase2Done = true;
      r.phase2File = r.phase1File;
      r.phase2Date = r.phase1Date;
    }
  }
  s.phase3Caption = sd.EInvoicePecStepEnabled
                        ? QStringLiteral("Fase 3 - Trasmissione del documento al SdI (Sistema di Interscambio)")
                        : QStringLiteral("Fase 3 - Trasmissione del documento");
  s.phase5Shown = sd.EInvoicePreservationStepEnabled;
  // With the preservation step off, phase 5 reads as not done whatever the file says.
  if (!s.phase5Shown) r.phase5Done = false;
  return path;
}

// Preparing comes first because it sets the year folder the Xml is copied into and loads the
// phases recorded earlier, which the save would otherwise lose. The viewer page is a separate
// file, found from the Xml path and the title, so it needs a copy of its own for each destination.
void RecordEInvoiceEmissionOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                              bool alphanumericNumbers, const QString& xmlPath, const QString& documentTitle,
                              EmissionFlags flags) {
  const QString path = PrepareLifeCycleRecordOf(ref, h, alphanumericNumbers);
  const QString copy = CopyIntoYearFolder(xmlPath);
  const QString copyPath = life_cycle_record_detail::YearFolderFile(copy);
  if (flags.htmlViewerCopy)
    core::CopyFileOverwriting(core::GetViewerPageFile(xmlPath, documentTitle),
                              core::GetViewerPageFile(copyPath, documentTitle));
  LifeCycleRecord& r = LifeCycle().record;
  r.phase1Done = true;
  // Preparing has loaded the stored record over the number and date, so they are taken from the
  // header again before saving.
  RefreshEmissionDataOf(ref, h, alphanumericNumbers);
  r.phase1File = copy;
  // Where no signature is expected, the phase 2 file follows the new Xml, replacing the name kept
  // from an earlier emission.
  if (flags.privateRecipient || !core::SystemData().EInvoiceSignStepEnabled) r.phase2File = r.phase1File;
  SaveLifeCycleRecord(path);
  // With no exchange folder set there is nowhere to duplicate to (never the working folder).
  if (!core::SystemData().DuplicateEInvoicesToExchange || core::WorkingFolders().ExchangeFolder.isBlank()) return;
  const QString exchange = core::ResolveDataRelativeFolder(core::WorkingFolders().ExchangeFolder);
  const QString exchangeCopy = core::JoinFolderName(exchange, copy);
  core::CopyFileOverwriting(xmlPath, exchangeCopy);
  if (flags.htmlViewerCopy)
    core::CopyFileOverwriting(core::GetViewerPageFile(xmlPath, documentTitle),
                              core::GetViewerPageFile(exchangeCopy, documentTitle));
}

// Two files are kept: the Xml copy as the phase 1 file and the imported source, which may be a
// different file, as the phase 2 file.
void RecordImportedSalesEInvoiceOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                   bool alphanumericNumbers, const QString& xmlCopyPath, const QString& sourcePath) {
  const QString path = PrepareLifeCycleRecordOf(ref, h, alphanumericNumbers);
  LifeCycleRecord& r = LifeCycle().record;
  const QString copy = CopyIntoYearFolder(xmlCopyPath);
  r.phase1Done = true;
  RefreshEmissionDataOf(ref, h, alphanumericNumbers);
  r.phase1File = copy;
  r.phase2File = CopyIntoYearFolder(sourcePath);
  r.phase2Done = true;
  // Must follow the refresh above, which sets the phase 1 date copied here.
  r.phase2Date = r.phase1Date;
  SaveLifeCycleRecord(path);
}

// The record path is handed back because RecordEInvoiceSignatureOf needs it to save. The record of
// this document is left in the shared state, ready for that call.
QString EmissionFilePathOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, QString& recordPath) {
  recordPath = PrepareLifeCycleRecordOf(ref, h);
  return life_cycle_record_detail::YearFolderFile(core::FileNameOfPath(LifeCycle().record.phase1File));
}

// Both names are read after preparing, so with the signing step off and no signed file recorded,
// the two paths are the same.
void EmissionAndSignedFilePathsOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                  QString& emissionFile, QString& signedFile) {
  PrepareLifeCycleRecordOf(ref, h);
  emissionFile = life_cycle_record_detail::YearFolderFile(LifeCycle().record.phase1File);
  signedFile = life_cycle_record_detail::YearFolderFile(LifeCycle().record.phase2File);
}

// The filter is a chain of label and pattern pairs divided by "|". With a phase 1 file whose base
// name is "ABC", the pairs for "ABC*.p7m" and "ABC*.*" come first, so the files of this document
// are offered before the general patterns; without a name only the general ones remain.
ChosenCopy ChooseSignedFileIntoYearFolder(bool electronic, const QString& phase1File, const QString& phase2File) {
  const QString base = core::FileBaseName(phase1File);
  QString filter;
  if (!base.trimmed().isEmpty())
    filter =
        QStringLiteral("FatturaPA.p7m|") + base + QStringLiteral("*.p7m|FatturaPA.*|") + base + QStringLiteral("*.*|");
  filter += QStringLiteral("File p7m|*.p7m|Tutti *.*|*.*|File Xml|*.xml|File pdf|*.pdf");
  const QString start =
      electronic ? core::WorkingFolders().EInvoiceFolder.path() : core::WorkingFolders().PdfFolder.path();
  return ChooseAndCopyIntoYearFolder(QStringLiteral("File dopo l’eventuale firma digitale del documento"), phase2File,
                                     start, filter);
}

// Works on the record already in the shared state, so the document must have been prepared and
// `recordPath` must be its path. The file on disk changes only when a signed file was chosen.
bool RecordEInvoiceSignatureOf(const QString& recordPath, const documents::Rec_TestFatt2v& h) {
  LifeCycleState& s = LifeCycle();
  LifeCycleRecord& r = s.record;
  r.phase2Done = true;
  r.phase2Date = core::FormatReferenceDate();
  const ChosenCopy chosen = ChooseSignedFileIntoYearFolder(h.FatturaPaOk, r.phase1File, r.phase2File);
  r.phase2File = chosen.name;
  if (chosen.chosen) SaveLifeCycleRecord(recordPath);
  return chosen.chosen;
}

void RecordEInvoiceTransmissionOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  const QString path = PrepareLifeCycleRecordOf(ref, h);
  LifeCycleRecord& r = LifeCycle().record;
  r.phase3Done = true;
  r.phase3Date = core::FormatReferenceDate();
  // Channel 0 is the first entry of kChannels, the PEC.
  r.phase3Channel = 0;
  SaveLifeCycleRecord(path);
}

// Changes the record in memory only; saving it is left to the caller.
bool ChooseTimeValidationFile(const QString& startFolder) {
  LifeCycleRecord& r = LifeCycle().record;
  const ChosenCopy chosen =
      ChooseAndCopyIntoYearFolder(QStringLiteral("File contenente la validazione temporale"), r.phase5File, startFolder,
                                  QStringLiteral("Tutti *.*|*.*|File Xml|*.xml|File p7m|*.p7m|File pdf|*.pdf"));
  r.phase5File = chosen.name;
  return chosen.chosen;
}

// Loads the record afresh, so it does not depend on what the shared state held before. That load
// also drops a phase 5 name set in memory, which is why the file name is passed in.
bool RecordTimeValidation(const QString& recordPath, const QString& fileName) {
  LoadLifeCycleRecord(recordPath);
  LifeCycleRecord& r = LifeCycle().record;
  r.phase5Done = true;
  r.phase5Date = core::FormatReferenceDate();
  r.phase5File = fileName;
  return SaveLifeCycleRecord(recordPath);
}

// The phase 2 file is preferred; the phase 1 file is the fallback when signed files are not
// demanded. The file's presence on disk is not checked: `found` says that the record names a file
// for a phase marked done. Preparing replaces the shared record, so a caller going through many
// documents is left with the last one.
FileToPreserve FileToPreserveOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                bool alphanumericNumbers, bool signedOnly) {
  FileToPreserve f;
  f.recordPath = PrepareLifeCycleRecordOf(ref, h, alphanumericNumbers);
  const LifeCycleState& s = LifeCycle();
  const LifeCycleRecord& r = s.record;
  const QString folder = core::WorkingFolders().EInvoiceYearFolder.path();
  f.found = s.loaded && r.phase2Done && !r.phase2File.trimmed().isEmpty();
  if (f.found) f.filePath = core::JoinFolderName(folder, r.phase2File);
  if (!f.found && !signedOnly) {
    f.found = s.loaded && r.phase1Done && !r.phase1File.trimmed().isEmpty();
    if (f.found) f.filePath = core::JoinFolderName(folder, r.phase1File);
  }
  f.phase1File = r.phase1File;
  f.phase5Done = s.loaded && r.phase5Done;
  return f;
}

// Phases 1 and 3 done give "1-3"; none done gives an empty text.
QString LifeCycleStateText(const LifeCycleRecord& r) {
  QStringList done;
  const std::array<bool, 5> phases = {r.phase1Done, r.phase2Done, r.phase3Done, r.phase4Done, r.phase5Done};
  for (size_t i = 0; i < phases.size(); ++i)
    if (phases[i]) done.append(QString::number(i + 1));
  return done.join(u'-');
}

// Gives three bar fields in a fixed order: phases done, phase 1 file, phase 2 file. An empty value
// still takes its field, so the positions hold.
QString LifeCycleSummaryOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                           bool alphanumericNumbers) {
  PrepareLifeCycleRecordOf(ref, h, alphanumericNumbers);
  const LifeCycleState& s = LifeCycle();
  // An unloaded record has no phase done.
  const QString phases = s.loaded ? LifeCycleStateText(s.record) : QString();
  return core::MakeBarField(phases) + core::MakeBarField(s.record.phase1File) + core::MakeBarField(s.record.phase2File);
}

void DeleteEInvoiceFilesOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  DeleteEInvoiceFilesOf(ref, h, documents::AlphanumericNumberingOf(ref.kind, ref.series));
}

void DeleteEInvoiceFilesOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                           bool alphanumericNumbers) {
  // A blank file name must stop here: the paths below are built from it and would no longer point
  // to this document's files.
  if (!h.FatturaPaOk || !documents::IsEInvoiceDocumentKindOf(ref.kind) || h.nf_Xml.trimmed().isEmpty()) return;
  core::WorkingFoldersState& wf = core::WorkingFolders();
  if (wf.EInvoiceYearFolder.isBlank()) EnsureEInvoiceYearFolderOf(ref.year);
  const QString eInvoiceFolder = core::FolderOrDataFolder(wf.EInvoiceFolder);
  // The Xml may lie in the main folder and in the year folder, plain or signed, so each of the
  // three endings is tried in both; files that do not exist are passed over.
  for (const char* ext : {"xml", "p7m", "xml.p7m"}) {
    const QString name = core::AddExtensionIfMissing(h.nf_Xml, QString::fromLatin1(ext));
    core::DeleteFileIfExists(core::JoinFolderName(eInvoiceFolder, name));
    core::DeleteFileIfExists(wf.EInvoiceYearFolder.file(name));
  }
  // LifeCycleRecordPathOf reads the shared key, so without this line it would build the path of
  // the document handled before and delete that record.
  LifeCycle().key = DocumentKeyOf(ref, h, alphanumericNumbers);
  core::DeleteFileIfExists(LifeCycleRecordPathOf(ref));
  const QString title = documents::InvoiceFileStemOf(h);
  core::DeleteFileIfExists(core::GetViewerPageFile(core::JoinFolderName(eInvoiceFolder, h.nf_Xml), title));
  core::DeleteFileIfExists(core::GetViewerPageFile(wf.EInvoiceYearFolder.file(h.nf_Xml), title));
}

// Up to four files go: two spellings of the name in each of two folders. The name is rebuilt from
// the document and the parameters, so both must still be as they were when the copies were made.
void DeleteDocumentPdfCopiesOf(const documents::Document& document, const documents::DocumentParameters& params) {
  const QString base = documents::BuildDocumentOutputFileNameOf(document, 0, params);
  const core::WorkingFoldersState& wf = core::WorkingFolders();
  // The copies keep the padded name; the one proposed by "-> PDF" and a mail's attachment the
  // readable one.
  for (const core::WorkingFolder* folder : {&wf.ExchangeFolder, &wf.PdfFolder})
    for (const QString& name : {base, core::ReadableFileName(base)})
      core::DeleteFileIfExists(core::BuildFilePath(folder->path(), name, QStringLiteral("pdf")));
}

}  // namespace einvoice
