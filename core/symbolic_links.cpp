// Where a symbolic link leads, and whether the program may follow it there.
#include "core/symbolic_links.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/messages.h"
#include "core/working_folders.h"

namespace core {

namespace symbolic_links {

// As the kernel, which gives up after 40 links in a row.
constexpr int kMostLinksFollowed = 40;

// What the link at path holds, as written; empty when it is no link.
QString ReadLinkText(const QString& path) {
  QByteArray buffer(PATH_MAX, Qt::Uninitialized);
  const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer.data(), size_t(buffer.size()));
  if (n <= 0 || n >= buffer.size()) return {};
  buffer.truncate(n);
  return QFile::decodeName(buffer);
}

// A folder resolved (every link in it followed), "/" as it is, or empty when it is not there.
QString ResolvedFolder(const QString& folder) {
  if (folder.trimmed().isEmpty()) return {};
  return QFileInfo(folder).canonicalFilePath();
}

bool Inside(const QString& root, const QString& path) {
  return !root.isEmpty() && (path == root || path.startsWith(root + u'/'));
}

}  // namespace symbolic_links

using namespace symbolic_links;

bool IsSymbolicLink(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString LinkDestination(const QString& path) {
  QString current = QFileInfo(path).absoluteFilePath();
  for (int followed = 0; IsSymbolicLink(current); ++followed) {
    const QString text = ReadLinkText(current);
    if (text.isEmpty() || followed == kMostLinksFollowed) return {};
    current = QDir::cleanPath(QDir(QFileInfo(current).absolutePath()).absoluteFilePath(text));
  }
  const QFileInfo end(current);
  if (end.exists()) return end.canonicalFilePath();
  // A link to a file that is not there yet: the file as it would be made, in its folder.
  const QString folder = ResolvedFolder(end.absolutePath());
  if (folder.isEmpty()) return {};
  return (folder == QLatin1String("/") ? folder : folder + u'/') + end.fileName();
}

QStringList ProgramFolderRoots() {
  const WorkingFoldersState& f = WorkingFolders();
  QStringList folders{f.BaseFolder, f.DataFolder, f.SysFolder, f.OthersFolder, f.TempFolder};
  // The working folders are read against the data folder: without one, none of them is known.
  if (!f.DataFolder.trimmed().isEmpty())
    for (const WorkingFolder* w : {&f.ServerFolder, &f.CashBookFolder, &f.PdfFolder, &f.ExchangeFolder,
                                   &f.EInvoiceFolder, &f.FiscalPrinterFolder})
      folders << w->path();
  QStringList roots;
  for (const QString& folder : folders) {
    const QString root = ResolvedFolder(folder);
    // The root of the file system would take in every file.
    if (root.isEmpty() || root == QLatin1String("/") || roots.contains(root)) continue;
    roots << root;
  }
  return roots;
}

bool LiesInProgramFolders(const QString& resolvedPath, const QString& alsoInside) {
  if (resolvedPath.isEmpty()) return false;
  const QString also = ResolvedFolder(alsoInside);
  if (also != QLatin1String("/") && Inside(also, resolvedPath)) return true;
  for (const QString& root : ProgramFolderRoots())
    if (Inside(root, resolvedPath)) return true;
  return false;
}

bool LinkLeadsOutside(const QString& path, const QString& alsoInside) {
  return IsSymbolicLink(path) && !LiesInProgramFolders(LinkDestination(path), alsoInside);
}

void ReportLinkedFileRefused(const QString& path) {
  const QString destination = LinkDestination(path);
  const QString where = destination.isEmpty() ? ReadLinkText(path) : destination;
  ShowError(QStringLiteral("Il file ") + path + QStringLiteral(" è un collegamento a ") + where +
            QStringLiteral(", fuori dalle cartelle del programma: non è stato scritto"));
}

}  // namespace core
