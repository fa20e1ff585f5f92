// The archiving record of a received electronic document: its file and its recordings.
#include "einvoice/purchase_archiving_record.h"

#include <QFileInfo>
#include <array>

#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_system_links.h"
#include "einvoice/life_cycle_record.h"

namespace einvoice {
namespace purchase_archiving_detail {

// Keeps the archiving record of one purchase document as a text file and moves it through three
// phases: registration, received file, time validation. Everything passes through the single
// record in the shared state: preparing a document loads its file there, the fields are then
// changed, and a save writes them back. Preparing another document therefore replaces what was
// there, unsaved changes included. The window gets no arguments, so the header, the path and the
// state text it needs are left in the same shared state before it opens.
const QString kVersionTag = QStringLiteral("$cFA#1");
const QString kMarker = QStringLiteral("ScNfilVx9Ukj");
constexpr int kReservedLines = 30;
constexpr int kFieldLines = 11;  // lines 2 to 12
const QString kPhase2FileLabel = QStringLiteral("File documento Elettronico di acquisto");
const QString kPhase3FileLabel = QStringLiteral("File contenente la validazione temporale");

QString Flag(bool b) { return b ? QStringLiteral("1") : QString(); }

// The eleven fields in file order, the XML/P7M flag inverted as the file keeps it.
std::array<QString, kFieldLines> FieldTexts(const PurchaseArchivingRecord& r) {
  return {Flag(r.phase1Done), r.protocol,         r.number,     r.date,       r.supplier,       Flag(r.phase2Done),
          r.phase2File,       Flag(r.phase3Done), r.phase3File, r.phase3Date, Flag(!r.xmlOrP7m)};
}

PurchaseArchivingWindowOpener*& Opener() {
  static PurchaseArchivingWindowOpener* opener = nullptr;  // the window, installed once for the run
  return opener;
}

QString YearFolder() { return core::WorkingFolders().EInvoiceYearFolder.path(); }

}  // namespace purchase_archiving_detail

PurchaseArchivingState& PurchaseArchiving() { return core::StateOf<PurchaseArchivingState>(); }

QStringList PurchaseArchivingRecordLines(const PurchaseArchivingRecord& r) {
  core::SettingsWriter w;
  w.WriteRawLine(purchase_archiving_detail::kVersionTag);
  const auto fields = purchase_archiving_detail::FieldTexts(r);
  for (const QString& f : fields) w.WriteParameterText(f);
  w.WriteEmptyLines(purchase_archiving_detail::kReservedLines);
  w.WriteRawLine(purchase_archiving_detail::kMarker);
  return w.lines();
}

PurchaseArchivingRecordRead ParsePurchaseArchivingRecord(const QStringList& lines) {
  PurchaseArchivingRecordRead read;
  const auto line = [&lines](int n) { return n - 1 < lines.size() ? lines[n - 1] : QString(); };
  const QString tag = line(1);
  read.wrongVersion = !tag.isEmpty() && tag != purchase_archiving_detail::kVersionTag;
  PurchaseArchivingRecord& r = read.record;
  const QString one = QStringLiteral("1");
  r.phase1Done = line(2) == one;
  r.protocol = line(3);
  r.number = line(4);
  r.date = line(5);
  r.supplier = line(6);
  r.phase2Done = line(7) == one;
  r.phase2File = line(8);
  r.phase3Done = line(9) == one;
  r.phase3File = line(10);
  r.phase3Date = line(11);
  r.xmlOrP7m = line(12) != one;
  return read;
}

namespace purchase_archiving_detail {

void RefreshRegistrationDataOf(const documents::Rec_TestFatt2v& h, bool alphanumericNumbers) {
  PurchaseArchivingRecord& r = PurchaseArchiving().record;
  r.protocol = QString::number(h.NumDoc);
  r.number = documents::DocumentNumberTextOf(h, alphanumericNumbers);
  r.date = core::DateText(h.DGG, h.DMM, h.DAA);
  r.supplier = documents::DocumentPartyNameOf(h);
}

}  // namespace purchase_archiving_detail

void ClearPurchaseArchivingRecord() {
  PurchaseArchiving().record = PurchaseArchivingRecord{};
  PurchaseArchiving().loaded = false;
}

// Clears first, so a blank path leaves an empty record with loaded false rather than the previous
// document's data. A wrong version is told to the user, but the fields read are still taken.
void LoadPurchaseArchivingRecord(const QString& path) {
  ClearPurchaseArchivingRecord();
  if (path.trimmed().isEmpty()) return;
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) {
    core::SetIOResult(core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("CaricaDa"));
  }
  const PurchaseArchivingRecordRead read = ParsePurchaseArchivingRecord(lines);
  if (read.wrongVersion)
    core::ShowError(QStringLiteral("Versione File Archiviazione Fattura Elettronica Acquisti errato"));
  PurchaseArchiving().record = read.record;
  PurchaseArchiving().loaded = true;
}

bool SavePurchaseArchivingRecord(const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  if (core::WriteTextLines(path, PurchaseArchivingRecordLines(PurchaseArchiving().record))) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
  return false;
}

// Uses the header and numbering that ShowRecordOf stored, so it fits only the document last shown.
void RefreshShownPurchaseRegistrationData() {
  const PurchaseArchivingState& s = PurchaseArchiving();
  purchase_archiving_detail::RefreshRegistrationDataOf(s.header, s.alphanumericNumbers);
}

QString PreparePurchaseArchivingRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  return PreparePurchaseArchivingRecordOf(ref, h, documents::AlphanumericNumberingOf(ref.kind, ref.series));
}

QString PreparePurchaseArchivingRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                         bool alphanumericNumbers) {
  // Must come before YearFolder() is read, as the path below is built from the folder in force at
  // that moment.
  EnsureEInvoiceYearFolderOf(ref.year);
  const QString path = core::JoinPath(purchase_archiving_detail::YearFolder(),
                                      LifeCycleRecordName(DocumentKeyOf(ref, h, alphanumericNumbers)));
  LoadPurchaseArchivingRecord(path);
  PurchaseArchivingState& s = PurchaseArchiving();
  // A blank protocol is taken as a record with no registration yet, which is filled from the
  // header; a stored protocol keeps its four fields even if the header now differs.
  if (s.record.protocol.trimmed().isEmpty())
    purchase_archiving_detail::RefreshRegistrationDataOf(h, alphanumericNumbers);
  s.phase3Shown = core::SystemData().EInvoicePreservationStepEnabled;
  // With the preservation step off the phase is cleared in memory only; a later save of this
  // record writes it to the file as not done.
  if (!s.phase3Shown) s.record.phase3Done = false;
  return path;
}

void RecordImportedPurchaseEInvoiceOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                      bool alphanumericNumbers, const QString& xmlCopyPath, const QString& sourcePath) {
  const QString path = PreparePurchaseArchivingRecordOf(ref, h, alphanumericNumbers);
  PurchaseArchivingRecord& r = PurchaseArchiving().record;
  r.phase1Done = true;
  // Preparing fills these fields only when the protocol was blank; an import takes them from the
  // header every time.
  purchase_archiving_detail::RefreshRegistrationDataOf(h, alphanumericNumbers);
  QString last = CopyIntoYearFolder(xmlCopyPath);
  // The XML copy goes into the year folder in any case; when the source file exists it is copied
  // too, and its name is the one kept in phase2File.
  if (!sourcePath.trimmed().isEmpty() && QFileInfo::exists(sourcePath)) last = CopyIntoYearFolder(sourcePath);
  r.phase2Done = true;
  r.phase2File = last;
  SavePurchaseArchivingRecord(path);
}

// Joins all eleven fields into one text, used as a snapshot: ShowRecordOf keeps one and
// PurchaseArchivingUnchanged compares a new one with it.
QString PurchaseArchivingStateText(const PurchaseArchivingRecord& r) {
  QString text;
  for (const QString& f : purchase_archiving_detail::FieldTexts(r)) core::AppendTildeField(f, text);
  return text;
}

QString PurchaseArchivingSummaryOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                   bool alphanumericNumbers) {
  PreparePurchaseArchivingRecordOf(ref, h, alphanumericNumbers);
  const PurchaseArchivingRecord& r = PurchaseArchiving().record;
  QStringList done;
  const std::array<bool, 3> phases = {r.phase1Done, r.phase2Done, r.phase3Done};
  // Index 0 is phase 1: with the first two flags set the list holds 1 and 2, and the first field
  // reads "1-2".
  for (size_t i = 0; i < phases.size(); ++i)
    if (phases[i]) done.append(QString::number(i + 1));
  return core::MakeBarField(done.join(u'-')) + core::MakeBarField(QString()) + core::MakeBarField(r.phase2File);
}

PurchaseFileToPreserve PurchaseFileToPreserveOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                                bool alphanumericNumbers) {
  PurchaseFileToPreserve f;
  f.recordPath = PreparePurchaseArchivingRecordOf(ref, h, alphanumericNumbers);
  const PurchaseArchivingState& s = PurchaseArchiving();
  // Judged from the record alone; whether the file is still on disk is not checked here. When
  // false, filePath stays empty.
  f.found = s.loaded && s.record.phase2Done && !s.record.phase2File.trimmed().isEmpty();
  if (f.found) f.filePath = core::JoinFolderName(purchase_archiving_detail::YearFolder(), s.record.phase2File);
  f.phase3Done = s.loaded && s.record.phase3Done;
  return f;
}

bool ChoosePurchaseTimeValidationFile(const QString& startFolder) {
  PurchaseArchivingRecord& r = PurchaseArchiving().record;
  const ChosenCopy chosen = ChooseAndCopyIntoYearFolder(purchase_archiving_detail::kPhase3FileLabel, r.phase3File,
                                                        startFolder, QStringLiteral("File  |*.*"));
  r.phase3File = chosen.name;
  return chosen.chosen;
}

bool ChoosePurchaseReceivedFile(const QString& startFolder) {
  PurchaseArchivingRecord& r = PurchaseArchiving().record;
  const ChosenCopy chosen = ChooseAndCopyIntoYearFolder(purchase_archiving_detail::kPhase2FileLabel, r.phase2File,
                                                        startFolder, QStringLiteral("File  |*.*"));
  r.phase2File = chosen.name;
  // Looks for XML anywhere in the upper-cased name: "a.xml" and "a.xml.p7m" give true, "a.pdf"
  // gives false. Without a choice the flag keeps its value.
  if (chosen.chosen) r.xmlOrP7m = r.phase2File.toUpper().contains(QStringLiteral("XML"));
  return chosen.chosen;
}

// Loads straight from the path, without preparing the document, so the setting that hides phase 3
// does not clear the flag here. The shared record is replaced by this one, and a blank path ends
// in false.
bool RecordPurchaseTimeValidation(const QString& recordPath, const QString& fileName) {
  LoadPurchaseArchivingRecord(recordPath);
  PurchaseArchivingRecord& r = PurchaseArchiving().record;
  r.phase3Done = true;
  r.phase3Date = core::FormatReferenceDate();
  r.phase3File = fileName;
  return SavePurchaseArchivingRecord(recordPath);
}

// Only the pointer is kept and it is not deleted here, so the object must live as long as the
// window may be opened; null leaves the window unopened.
void SetPurchaseArchivingWindowOpener(PurchaseArchivingWindowOpener* opener) {
  purchase_archiving_detail::Opener() = opener;
}

namespace purchase_archiving_detail {

bool ShowRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, bool alphanumericNumbers) {
  PurchaseArchivingState& s = PurchaseArchiving();
  s.saved = false;
  const QString path = PreparePurchaseArchivingRecordOf(ref, h, alphanumericNumbers);
  s.header = h;
  s.alphanumericNumbers = alphanumericNumbers;
  // Taken after preparing, so registration data filled in from the header does not count as a
  // change by the user.
  s.stateTextAtShowing = PurchaseArchivingStateText(s.record);
  s.recordPath = path;
  if (PurchaseArchivingWindowOpener* opener = Opener()) opener->exec();
  return s.saved;
}

}  // namespace purchase_archiving_detail

bool ShowPurchaseArchivingRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  return purchase_archiving_detail::ShowRecordOf(ref, h, documents::AlphanumericNumberingOf(ref.kind, ref.series));
}

bool SavePurchaseArchivingWindowRecord() {
  PurchaseArchivingState& s = PurchaseArchiving();
  // What the disk refused is said so and not reported saved; the window keeps the entries.
  if (!SavePurchaseArchivingRecord(s.recordPath)) return ReportRecordNotWritten(s.recordPath);
  s.saved = true;
  return true;
}

// A saved record counts as unchanged without comparing. Otherwise the texts decide, so an entry
// typed and then put back is no change.
bool PurchaseArchivingUnchanged() {
  const PurchaseArchivingState& s = PurchaseArchiving();
  return s.saved || PurchaseArchivingStateText(s.record) == s.stateTextAtShowing;
}

}  // namespace einvoice
