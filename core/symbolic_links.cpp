// Where a symbolic link leads, and whether the program may write there.
#include "core/symbolic_links.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdio>

#include "core/messages.h"
#include "core/state.h"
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

// A folder as named, absolute and clean, no link followed; empty for a blank one.
QString NamedFolder(const QString& folder) {
  if (folder.trimmed().isEmpty()) return {};
  return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool Inside(const QString& root, const QString& path) {
  return !root.isEmpty() && (path == root || path.startsWith(root + u'/'));
}

bool InsideAny(const QStringList& roots, const QString& path) {
  for (const QString& root : roots)
    if (Inside(root, path)) return true;
  return false;
}

// The program's folders, as the settings name them and as they really lie, and the folders that
// tell one company's files from another's.
struct Places {
  QStringList named, real;
  QString serverNamed, serverReal, dataNamed, dataReal;
  // The base folders and the working folders, resolved: a company's file may lead into a working
  // folder, never into the base folders' shared files.
  QStringList baseReal, workingReal;
};

// False for a folder named that is not there (yet).
bool AddPlace(Places& p, const QString& folder) {
  // The root of the file system would take in every file.
  const QString named = NamedFolder(folder);
  if (!named.isEmpty() && named != QLatin1String("/") && !p.named.contains(named)) p.named << named;
  const QString real = ResolvedFolder(folder);
  if (!real.isEmpty() && real != QLatin1String("/") && !p.real.contains(real)) p.real << real;
  return named.isEmpty() || !real.isEmpty();
}

// The program's folders, named and resolved, made afresh.
Places ResolvePlaces(const WorkingFoldersState& f, bool& whole) {
  Places p;
  whole = true;
  // A folder that is not there yet is resolved again at the next check, when it may be.
  const auto add = [&p, &whole](const QString& folder) { whole = AddPlace(p, folder) && whole; };
  for (const QString* base : {&f.BaseFolder, &f.DataFolder, &f.SysFolder, &f.OthersFolder, &f.TempFolder}) add(*base);
  // The working folders are read against the data folder: without one, none of them is known.
  if (f.DataFolder.trimmed().isEmpty()) return p;
  const QStringList bases = p.named;
  p.baseReal = p.real;
  for (const WorkingFolder* w : {&f.ServerFolder, &f.CashBookFolder, &f.PdfFolder, &f.ExchangeFolder, &f.EInvoiceFolder,
                                 &f.FiscalPrinterFolder}) {
    if (!InsideAny(bases, NamedFolder(w->path()))) add(w->path());
    // A blank one stands for a base folder: it takes in no shared file.
    const QString real = ResolvedFolder(w->path());
    const bool holdsABase =
        std::any_of(p.baseReal.begin(), p.baseReal.end(), [&real](const QString& base) { return Inside(real, base); });
    if (!real.isEmpty() && real != QLatin1String("/") && !holdsABase) p.workingReal << real;
  }
  p.serverNamed = NamedFolder(f.ServerFolder.path());
  p.serverReal = ResolvedFolder(f.ServerFolder.path());
  p.dataNamed = NamedFolder(f.DataFolder);
  p.dataReal = ResolvedFolder(f.DataFolder);
  return p;
}

// The folders the places were resolved from, as the settings name them.
QStringList PlacesKey(const WorkingFoldersState& f) {
  return {f.BaseFolder,
          f.DataFolder,
          f.SysFolder,
          f.OthersFolder,
          f.TempFolder,
          f.ServerFolder.storedText(),
          f.CashBookFolder.storedText(),
          f.PdfFolder.storedText(),
          f.ExchangeFolder.storedText(),
          f.EInvoiceFolder.storedText(),
          f.FiscalPrinterFolder.storedText()};
}

// The places resolved for the working folders as they stood, kept for the run: resolving them
// follows every link of up to eleven folders, which a write through a linked data folder would
// otherwise pay at every opening.
struct ResolvedPlaces {
  QStringList key;
  Places places;
  bool whole = false;  // every folder named was there: nothing to resolve again
};

const Places& ProgramPlaces() {
  const WorkingFoldersState& f = WorkingFolders();
  ResolvedPlaces& kept = StateOf<ResolvedPlaces>();
  QStringList key = PlacesKey(f);
  if (!kept.whole || kept.key != key) {
    kept.places = ResolvePlaces(f, kept.whole);
    kept.key = std::move(key);
  }
  return kept.places;
}

// The companies' folders of the list, as named and as they really lie (resolved when set; one not
// there yet is resolved when asked).
struct CompanyFolders {
  QStringList named, real;
};

QString ResolvedCompanyFolder(const CompanyFolders& c, qsizetype i) {
  return c.real.value(i).isEmpty() ? ResolvedFolder(c.named.value(i)) : c.real.value(i);
}

// The company folder that holds path: the company in use for its working folder, a company of
// the list for the files in its folder, a folder of the data folder named as a company's
// ("Archivi", "Archivi_01", ...) for the files in it, else none.
QString CompanyFolderOf(const QString& path, const Places& p) {
  const QString server = p.serverReal.isEmpty() ? p.serverNamed : p.serverReal;
  if (Inside(p.serverNamed, path) || Inside(p.serverReal, path)) return server;
  const CompanyFolders& listed = StateOf<CompanyFolders>();
  for (qsizetype i = 0; i < listed.named.size(); ++i) {
    const QString real = ResolvedCompanyFolder(listed, i);
    if (real == server) continue;  // the one in use, told above
    if (Inside(listed.named[i], path) || Inside(real, path)) return real.isEmpty() ? listed.named[i] : real;
  }
  for (const QString& data : {p.dataNamed, p.dataReal}) {
    if (data.isEmpty() || !path.startsWith(data + u'/')) continue;
    const QString rest = path.mid(data.size() + 1);
    const qsizetype slash = rest.indexOf(u'/');
    if (slash > 0 && rest.startsWith(QLatin1String("archiv"), Qt::CaseInsensitive))
      return (p.dataReal.isEmpty() ? data : p.dataReal) + u'/' + rest.left(slash);
  }
  return {};
}

// The name of a folder of the data folder named as a company's ("Archivi", "Archivi_01" ...),
// directly inside it; empty for any other folder.
QString DefaultCompanyFolderIn(const QString& folder, const QString& data) {
  if (data.isEmpty() || !folder.startsWith(data + u'/')) return {};
  const QString name = folder.mid(data.size() + 1);
  return !name.contains(u'/') && name.startsWith(QLatin1String("archiv"), Qt::CaseInsensitive) ? name : QString();
}

// Whether the folder of the company in use is a link to another company's folder: one of the
// list under another name, or, for a company in a folder of the data folder named as a company's,
// another folder so named. Its files would be the other company's: nothing is written there.
bool ServerIsAnotherCompanysFolder(const Places& p) {
  if (p.serverReal.isEmpty() || p.serverReal == p.serverNamed) return false;
  const CompanyFolders& listed = StateOf<CompanyFolders>();
  for (qsizetype i = 0; i < listed.named.size(); ++i)
    if (listed.named[i] != p.serverNamed && ResolvedCompanyFolder(listed, i) == p.serverReal) return true;
  const QString own = DefaultCompanyFolderIn(p.serverNamed, p.dataNamed);
  const QString other = DefaultCompanyFolderIn(p.serverReal, p.dataReal);
  return !own.isEmpty() && !other.isEmpty() && own.compare(other, Qt::CaseInsensitive) != 0;
}

// The refusals told so far: the logs told once are not told again in the run, and a refusal met
// while one is being told (the error log of its own message) is not told at all.
struct RefusalsTold {
  QSet<QString> once;
  bool telling = false;
  int met = 0;  // every refusal, told or not
};

// The nearest folder on the way to path (its own folder first) that is a symbolic link; empty
// when none is.
QString LinkedFolderOnTheWay(const QString& path) {
  for (QString folder = QFileInfo(path).absolutePath(); folder.size() > 1; folder = QFileInfo(folder).absolutePath())
    if (IsSymbolicLink(folder)) return folder;
  return {};
}

// The working folders the user sets in "Dati di Sistema", with the field that holds each.
struct FolderSetting {
  const WorkingFolder WorkingFoldersState::*folder;
  const char* field;
};
constexpr FolderSetting kFolderSettings[] = {
    {&WorkingFoldersState::ServerFolder, "Cartella Dati"},
    {&WorkingFoldersState::CashBookFolder, "Cartella prima nota"},
    {&WorkingFoldersState::PdfFolder, "Cartella doc. in Pdf"},
    {&WorkingFoldersState::EInvoiceFolder, "Cartella Fatture El."},
    {&WorkingFoldersState::ExchangeFolder, "Cartella di scambio"},
};

// Where the user puts the real path of a working folder kept elsewhere through a link: empty when
// the folder is none of the settings'.
QString SettingAdvice(const QString& folder, const QString& where) {
  const WorkingFoldersState& f = WorkingFolders();
  for (const FolderSetting& s : kFolderSettings)
    if (NamedFolder((f.*s.folder).path()) == folder)
      return QStringLiteral(" Per tenere la cartella in ") + where +
             QStringLiteral(", indicare questo percorso in \"Dati di Sistema\" > \"Archivi\" > \"Cartelle\" > \"") +
             QString::fromUtf8(s.field) + QStringLiteral("\".");
  return {};
}

QString Joined(const QString& folder, const QString& name) {
  return folder == QLatin1String("/") ? folder + name : folder + u'/' + name;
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

void SetCompanyFolders(const QStringList& folders) {
  CompanyFolders& c = StateOf<CompanyFolders>();
  c = {};
  for (const QString& folder : folders) {
    const QString named = NamedFolder(folder);
    if (named.isEmpty() || named == QLatin1String("/") || c.named.contains(named)) continue;
    const QString real = ResolvedFolder(folder);
    c.named << named;
    c.real << (real == QLatin1String("/") ? QString() : real);
  }
}

QStringList ProgramFolderRoots() { return ProgramPlaces().real; }

bool LiesInProgramFolders(const QString& resolvedPath, const QString& alsoInside) {
  if (resolvedPath.isEmpty()) return false;
  const QString also = ResolvedFolder(alsoInside);
  if (also != QLatin1String("/") && Inside(also, resolvedPath)) return true;
  return InsideAny(ProgramFolderRoots(), resolvedPath);
}

bool LinkLeadsOutside(const QString& path, const QString& alsoInside) {
  return IsSymbolicLink(path) && !LiesInProgramFolders(LinkDestination(path), alsoInside);
}

PlaceRefusal CheckWritePlace(const QString& intended, const QString& real) {
  if (!real.isEmpty() && real == intended) return PlaceRefusal::None;
  const Places& p = ProgramPlaces();
  const bool meantInside = InsideAny(p.named, intended) || InsideAny(p.real, intended);
  if (!meantInside && !IsSymbolicLink(intended)) return PlaceRefusal::None;
  if (real.isEmpty() || !InsideAny(p.real, real)) return PlaceRefusal::Outside;
  // A company's file stays in its own folder or a working folder, never among the installation's
  // shared files; any other file of the program in no company's folder but the one in use.
  const QString company = CompanyFolderOf(real, p);
  const QString meant = CompanyFolderOf(intended, p);
  if (company.isEmpty())
    return !meant.isEmpty() && InsideAny(p.baseReal, real) && !InsideAny(p.workingReal, real)
               ? PlaceRefusal::OutsideItsCompany
               : PlaceRefusal::None;
  const QString server = p.serverReal.isEmpty() ? p.serverNamed : p.serverReal;
  const QString expected = meant.isEmpty() ? server : meant;
  if (company != expected) return PlaceRefusal::OtherCompany;
  return company == server && ServerIsAnotherCompanysFolder(p) ? PlaceRefusal::OtherCompany : PlaceRefusal::None;
}

QString PlaceRefusalText(const QString& path, const QString& real, PlaceRefusal why) {
  const QString reason = why == PlaceRefusal::OtherCompany ? QStringLiteral(", nella cartella di un'altra azienda")
                         : why == PlaceRefusal::OutsideItsCompany
                             ? QStringLiteral(", fuori dalla cartella della sua azienda")
                             : QStringLiteral(", fuori dalle cartelle del programma");
  // A folder on the way that is a link is what the user made, and what to mend: it is named.
  const QString named = NamedPath(path);
  const QString folder = IsSymbolicLink(named) ? QString() : LinkedFolderOnTheWay(named);
  if (!folder.isEmpty()) {
    QString where = LinkDestination(folder);
    if (where.isEmpty()) where = QStringLiteral("un percorso che non si raggiunge");
    // Another company's folder is no place to keep this one's: the advice would point there.
    const QString advice = why == PlaceRefusal::OtherCompany
                               ? QStringLiteral(
                                     " Ogni azienda tiene i suoi archivi in una cartella sua: sostituire il "
                                     "collegamento con una cartella propria dell'azienda.")
                               : SettingAdvice(folder, where);
    return QStringLiteral("Il file ") + path + QStringLiteral(" non è stato scritto: la cartella ") + folder +
           QStringLiteral(" è un collegamento a ") + where + reason + u'.' + advice;
  }
  QString where = real.isEmpty() ? ReadLinkText(path) : real;
  if (where.isEmpty()) where = QStringLiteral("un percorso che non si raggiunge");
  return QStringLiteral("Il file ") + path + QStringLiteral(" è un collegamento a ") + where + reason +
         QStringLiteral(": non è stato scritto");
}

void ReportWriteRefused(const QString& path, const QString& text, RefusalNotice notice) {
  RefusalsTold& told = StateOf<RefusalsTold>();
  ++told.met;
  if (told.telling) return;
  if (notice == RefusalNotice::OncePerRun) {
    if (told.once.contains(path)) return;
    told.once.insert(path);
  }
  told.telling = true;
  ShowError(text);
  told.telling = false;
}

int WriteRefusalCount() { return StateOf<RefusalsTold>().met; }

QString WriteFailureText(const QString& path, int refusalsBefore) {
  const QString text = QStringLiteral("Impossibile scrivere il file ") + path;
  return WriteRefusalCount() > refusalsBefore ? text
                                              : text + QStringLiteral(" (disco pieno o cartella non scrivibile)");
}

QString NamedPath(const QString& path) {
  // The program's paths are absolute and clean already: taken as they are, at every open.
  const bool clean = path.startsWith(u'/') && !path.contains(QLatin1String("//")) &&
                     !path.contains(QLatin1String("/./")) && !path.contains(QLatin1String("/../")) &&
                     !path.endsWith(QLatin1String("/.")) && !path.endsWith(QLatin1String("/..")) &&
                     (path.size() == 1 || !path.endsWith(u'/'));
  return clean ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString RealPathOf(int fd, const QString& named) {
  char self[32];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink(self, buffer, sizeof buffer);
  if (n > 0 && size_t(n) < sizeof buffer && buffer[0] == '/') return QFile::decodeName(QByteArray(buffer, n));
  struct stat st {
  }, there{};
  const QString resolved = QFileInfo(named).canonicalFilePath();
  if (resolved.isEmpty() || ::fstat(fd, &st) != 0 || ::stat(QFile::encodeName(resolved).constData(), &there) != 0)
    return {};
  return there.st_dev == st.st_dev && there.st_ino == st.st_ino ? resolved : QString();
}

std::shared_ptr<const WriteFolder> WriteFolder::Open(const QString& folder) {
  const QString named = NamedPath(folder);
  int fd;
  do {
    fd = ::open(QFile::encodeName(named).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  return std::shared_ptr<const WriteFolder>(new WriteFolder(fd, named, RealPathOf(fd, named)));
}

WriteFolder::~WriteFolder() { ::close(fd_); }

bool WriteFolder::Admits(const QString& intended, const QString& name, RefusalNotice notice) const {
  const QString real = real_.isEmpty() ? QString() : Joined(real_, name);
  const PlaceRefusal why = real.isEmpty() ? PlaceRefusal::Outside : CheckWritePlace(intended, real);
  if (why == PlaceRefusal::None) return true;
  ReportWriteRefused(intended, PlaceRefusalText(intended, real, why), notice);
  return false;
}

}  // namespace core
