// Help folders, e-invoice print models, outside programs and the printouts' temporary files.
#include "core/help_files.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include "core/date_text.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/image_file.h"
#include "core/outside_programs.h"
#include "core/reference_date.h"
#include "core/shipped_files.h"
#include "core/system_data_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace core {

namespace help_files {

// The tag of the settings-search memos installed in Help_p.
const QString kMemoTag = QStringLiteral("B_");
const QString kRemoteAssistance = QStringLiteral("TeamViewerQS.exe");
const QString kCustomRemoteAssistance = QStringLiteral("TeamViewerQS_Assistenza.exe");
const QString kInvoiceViewer = QStringLiteral("VisualizzaFatture.exe");

// Days from 30/12/1899, as stored date-times are kept.
double DaysSinceEpoch(const QDateTime& moment) {
  static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
  // There are 86400000 milliseconds in a day, so the fraction is the time of day: noon on
  // 31/12/1899 gives 1.5.
  return epoch.msecsTo(moment) / 86400000.0;
}

}  // namespace help_files

QString GetHelpFolderFile(const QString& name) { return FindHelpFolderFile(QStringLiteral("Help"), name); }

QString GetHelpPFolderFile(const QString& name) { return FindHelpFolderFile(QStringLiteral("Help_p"), name); }

// Kind 1 gives "Memo_Cerca_SysFat_B_SyS.txt"; a kind outside 1 to 4 leaves the middle part out and
// still yields a name.
QString GetSettingsSearchFile(int kind) {
  QString part;
  switch (kind) {
    case 1: part = QStringLiteral("SysFat_"); break;
    case 2: part = QStringLiteral("SysDet_"); break;
    case 3: part = QStringLiteral("DatSyS_"); break;
    case 4: part = QStringLiteral("SysArc_"); break;
    default: break;
  }
  const QString name = QStringLiteral("Memo_Cerca_") + part + help_files::kMemoTag + QStringLiteral("SyS.txt");
  // The dialogs rewrite their memo when they close: it lives in the installation's own folder,
  // taken the first time from the copy shipped beside the program.
  const QString folder = WorkingFolders().OthersFolder + QStringLiteral("Help_p/");
  const QString file = FindFileNoCase(folder, name);
  const QString shipped = GetHelpPFolderFile(name);
  // An existing memo is never overwritten, which keeps what the dialogs saved, and the folder is
  // created only when there is a shipped copy to put in it. The path is returned even if nothing
  // was copied, so callers must expect a missing file.
  if (!QFileInfo(file).isFile() && QFileInfo(shipped).isFile() && QDir().mkpath(folder)) CopyWholeFile(shipped, file);
  return file;
}

QString GetHelpPageFile(const QString& prefix, int number) {
  // Pads but never cuts: 3 becomes "03" and 123 stays "123". The number is formatted on its own
  // before joining, so a "%1" within the prefix is left alone.
  return GetHelpFolderFile(prefix + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + QStringLiteral(".rtf"));
}

// Gives a bare file name, without the folder the neighbouring functions add. Level 2 gives
// "Formato_FatturaPA2.pdf", a level below 1 the name without a number; the simplified model
// ignores the level.
QString GetSpecificationFile(bool simplified) {
  if (simplified) return QStringLiteral("Formato_FatturaSemplificata.pdf");
  const int level = ReferenceDateGlobals().EInvoiceRulesLevel;
  if (level < 1) return QStringLiteral("Formato_FatturaPA.pdf");
  return QStringLiteral("Formato_FatturaPA") + QString::number(level) + QStringLiteral(".pdf");
}

QString GetRemoteAssistanceProgram() {
  const QString standard = GetHelpFolderFile(help_files::kRemoteAssistance);
  // The custom program also stands in when the standard one is missing, and its path is returned
  // without checking that it exists; RemoteAssistanceProgramRuns examines whichever was chosen.
  if (!QFileInfo::exists(standard) || CompanyNaming().ReservedCommandsEnabled)
    return GetHelpFolderFile(help_files::kCustomRemoteAssistance);
  return standard;
}

bool RemoteAssistanceProgramRuns() {
  return ProgramFileKindOf(GetRemoteAssistanceProgram()) == ProgramFileKind::Runnable;
}

QString GetInvoiceViewerProgram() { return GetHelpFolderFile(help_files::kInvoiceViewer); }

QString ChangeListDateText(const QString& path) {
  static const QRegularExpression created(QStringLiteral(R"(\\creatim\\yr(\d+)\\mo(\d+)\\dy(\d+))"));
  QByteArray bytes;
  if (!ReadFileBytes(path, bytes)) return {};
  // Only the first 4096 bytes are searched, so a creation date further on is not seen and the
  // last-write date is used. Latin-1 turns each byte into one character, so no byte can fail to
  // decode. The record runs year, month, day and is handed over reversed:
  // "\creatim\yr2024\mo3\dy7" becomes day 7, month 3, year 2024.
  if (const QRegularExpressionMatch m = created.match(QString::fromLatin1(bytes.left(4096))); m.hasMatch())
    return DateText(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  const QDate written = QFileInfo(path).lastModified().date();
  return DateText(written.day(), written.month(), written.year());
}

QString GetPrintNotesTempFile(QChar ch) {
  return WorkingFolders().TempFolder + QStringLiteral("Note") + ch + QStringLiteral("StGraf.tmp");
}

QString GetGraphTempFile() { return WorkingFolders().TempFolder + QStringLiteral("StGraf.tmp"); }

QString GetPassTelFilFile() { return WorkingFolders().ArchivesFolder.path() + QStringLiteral("_PassTelFil.dat"); }

QString GetExecutableSuffix() {
  return SystemData().OldWindowsMode ? QStringLiteral("_vp.exe") : QStringLiteral(".exe");
}

double GetFileDateTime(const QString& name) {
  const QFileInfo info(name);
  if (!info.exists()) return 0.0;
  return help_files::DaysSinceEpoch(info.lastModified());
}

QString FirstMatchingFileName(const QString& pattern, const QString& defaultName) {
  const QFileInfo info(pattern);
  // Sorting by name makes "first" the alphabetical first, not the oldest or newest. Folders are
  // left out, and the result is a name without its path, so the caller must add the folder again.
  // A pattern without a folder looks in the current one.
  const QStringList found = QDir(info.path()).entryList({info.fileName()}, QDir::Files, QDir::Name);
  return found.isEmpty() ? defaultName : found.first();
}

QString ConvertImageToBitmapFile(const QString& fileName) {
  const QString ext = FileExtension(fileName).toUpper();
  if (ext != QLatin1String("JPG") && ext != QLatin1String("JPEG") && ext != QLatin1String("PNG")) return fileName;
  // One fixed name serves all conversions: each overwrites the one before, so a caller must be
  // done with a picture before converting the next.
  const QString target = WorkingFolders().TempFolder + QStringLiteral("Tmp.bmp");
  QImage picture(fileName);
  // On failure the original name comes back, so a caller cannot take the result to be a bitmap
  // without looking at it.
  if (!WriteImageFile(picture, target, "bmp")) return fileName;
  return target;
}

QString EInvoiceRulesLevelText() { return QString::number(ReferenceDateGlobals().EInvoiceRulesLevel); }

}  // namespace core
