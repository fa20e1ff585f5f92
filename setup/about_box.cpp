// The about box's contents and the choice to show it at start, kept in a one-line file of this
// workstation's settings folder ("1" shown, anything else not).
#include "setup/about_box.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/command_routines.h"
#include "core/file_lookup.h"
#include "core/help_files.h"
#include "core/letterhead.h"
#include "core/messages.h"
#include "core/outside_programs.h"
#include "core/program_version.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "core/web_pages.h"
#include "core/working_folders.h"
#include "setup/setup_services.h"

namespace setup {

namespace about_box {

// Supplies the about box with its texts, addresses and memory figures, and remembers whether it
// opens at start. Texts and addresses are fetched from the core services at each call, so nothing
// is cached here. Saving and loading the choice go through the one path given by AtStartFile, and
// ShowAboutBoxAtStart opens the box when the load answers true.
QString AtStartFile() {
  return core::FindFileNoCase(core::WorkingFolders().SysFolder, QStringLiteral("wiVersione.dat"));
}

}  // namespace about_box

QString MakerWebSite() { return core::ResolveCommandArgument(QStringLiteral("@Web:sito")); }
QString MakerInfoEmail() { return core::WebPages().InformationMail.trimmed(); }
QString MakerUpdatesPage() { return core::ResolveCommandArgument(QStringLiteral("@Web:aggiornamenti")); }
QString MakerVideoCoursesPage() { return core::ResolveCommandArgument(QStringLiteral("@Web:videocorsi")); }

QString InformationMailUrl() {
  const QString subject =
      QStringLiteral("\"Richiesta Informazioni: ") + core::Letterhead().UserDataLines[0] + QStringLiteral("\"");
  // The subject is encoded because its quotes and blanks may not stand bare in an address: they
  // become %22 and %20.
  return QStringLiteral("mailto:") + MakerInfoEmail() + QStringLiteral("?subject=") +
         QString::fromUtf8(QUrl::toPercentEncoding(subject));
}

AboutBoxTexts AboutBoxContents() {
  AboutBoxTexts t;
  t.productName = QStringLiteral("Brisoval");
  t.version = QStringLiteral("Versione ") + core::ProgramVersionText();
  t.comments = QStringLiteral("Aggiornata al ") + GetExecutableDateText();
  t.iconFile = core::FindProgramFolderFile(QStringLiteral("BRV3.jpg"));
  t.remoteAssistance = core::RemoteAssistanceProgramRuns();
  return t;
}

QStringList MemoryTexts() {
  QFile info(QStringLiteral("/proc/meminfo"));
  qint64 total = 0, available = 0;
  if (info.open(QIODevice::ReadOnly)) {
    // Read in one go: files under /proc report size 0, so a loop that stops at the end of the file
    // could stop before its first line.
    for (const QByteArray& line : info.readAll().split('\n')) {
      // The kernel pads its columns with blanks; simplified() leaves one, so parts[0] is the label
      // with its colon and parts[1] the number.
      const QList<QByteArray> parts = line.simplified().split(' ');
      if (parts.size() < 2) continue;
      if (parts[0] == "MemTotal:") total = parts[1].toLongLong();
      if (parts[0] == "MemAvailable:") available = parts[1].toLongLong();
    }
  }
  // The kernel counts in kB: 16384000 / 1024 gives 16000 MB. If the file cannot be opened both
  // lines show 0.
  return {QStringLiteral("Totale %1 MB").arg(total / 1024), QStringLiteral("Libera %1 MB").arg(available / 1024)};
}

bool StartRemoteAssistanceProgram() {
  return core::StartOutsideProgram({.program = core::GetRemoteAssistanceProgram()});
}

bool LoadShowAboutAtStart() {
  QStringList lines;
  const QString file = about_box::AtStartFile();
  // A missing, unreadable or empty file means the box is not shown.
  if (!QFileInfo(file).isFile() || !core::ReadTextLines(file, lines) || lines.isEmpty()) return false;
  return lines.first().trimmed() == QStringLiteral("1");
}

bool SaveShowAboutAtStart(bool show) {
  return core::WriteTextLines(about_box::AtStartFile(), {show ? QStringLiteral("1") : QStringLiteral("0")});
}

void ShowAboutBoxAtStart() {
  if (LoadShowAboutAtStart()) ShowAboutBox();
}

}  // namespace setup
