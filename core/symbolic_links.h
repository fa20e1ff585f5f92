#pragma once
// Symbolic links met by the program's writes, copies and zips. A link in a data folder may lead
// anywhere somebody pointed it; the program follows one only where what it leads to lies inside
// the program's own folders: the installation's data folder (its Dati, Altri, Sys and Tmp
// folders) and the working folders the settings name outside it (the company's, the cash book's,
// the PDF, exchange, e-invoice and fiscal printer folders), and a company's file only into that
// company's own folder. Anywhere else a write is refused and says so.
#include <QString>
#include <QStringList>

namespace core {

// True when path itself is a symbolic link (the link is not followed).
bool IsSymbolicLink(const QString& path);
// Where the link at path finally leads, every link on the way followed; for a link to a file
// that is not there, that file's path in its folder (the folder resolved). Empty when it leads
// nowhere that can be named (a loop, a folder that is not there).
QString LinkDestination(const QString& path);
// The program's folders, resolved: no blank folder and never the file system's root. A working
// folder the settings place inside the data folder is the data folder's: a folder of it that is a
// link to elsewhere does not make elsewhere a folder of the program.
QStringList ProgramFolderRoots();
// True when the resolved path lies inside one of the program's folders, or inside `alsoInside`
// when that folder is given.
bool LiesInProgramFolders(const QString& resolvedPath, const QString& alsoInside = {});
// True when path is a symbolic link that leads nowhere that can be named or outside the
// program's folders (and outside `alsoInside`, when given).
bool LinkLeadsOutside(const QString& path, const QString& alsoInside = {});

// The companies' folders, as the company list names them (the list's owner sets them whenever it
// reads the list): a file in one of them is that company's. A folder of the data folder whose
// name starts with "archiv" is a company's too, listed or not.
void SetCompanyFolders(const QStringList& folders);

// Why a file the program names at one place and finds at another is not written there: it lies
// outside the program's folders, in another company's folder, or, for a company's file, outside
// its own company's folder.
enum class PlaceRefusal { None, Outside, OtherCompany, OutsideItsCompany };
// The rule of every write, given the file as the program names it (`intended`, absolute and
// clean) and as it really lies (`real`, every link followed, of its folders too): the same file;
// or, for a file meant for the program's folders, one that stays inside them, a company's file
// inside its own company's folder or a working folder (never among the data folder's shared
// files) and any other file in no company's but the one in use. A place outside them that the
// user chose (a stick) is written where its own folders lead; only a link at the file's own name must lead inside.
PlaceRefusal CheckWritePlace(const QString& intended, const QString& real);
// What a write refused for its place tells: the file, where it leads (`real`, when known) and why
// nothing was written.
QString PlaceRefusalText(const QString& path, const QString& real, PlaceRefusal why);

// How a refusal is told. Shown: every time, as an error (logged). OncePerRun: the first time for
// that file only, for a log, written often and never failing loudly.
enum class RefusalNotice { Shown, OncePerRun };
// A write refused by the checks, told as the notice says, never while another refusal is being
// told (the error log's own, met by that message).
void ReportWriteRefused(const QString& path, const QString& text, RefusalNotice notice = RefusalNotice::Shown);
// How many writes the checks refused in the run, told or not: a caller compares it with the count
// before its write to tell a refusal, whose reason was told, from a failure of the disk.
int WriteRefusalCount();
// What a caller tells after its write of `path` failed: the file, and the disk's likely reasons
// unless the checks refused the write since `refusalsBefore` (they told the real one).
QString WriteFailureText(const QString& path, int refusalsBefore);

// A path made absolute and clean, no link followed: the file as the program names it.
QString NamedPath(const QString& path);
// Where an open descriptor really lies, every link followed (/proc/self/fd; where the system
// cannot tell, `named` resolved when it is that same file); empty when it cannot be told.
QString RealPathOf(int fd, const QString& named);

// A folder a whole-file write makes its temporary file in and renames it in, held open from its
// check to the rename and its sync: a folder swapped for a link meanwhile changes nothing, as
// every step names the folder that was checked.
class WriteFolder {
 public:
  // The folder opened: null when it cannot be (errno says why).
  static std::shared_ptr<const WriteFolder> Open(const QString& folder);
  ~WriteFolder();
  WriteFolder(const WriteFolder&) = delete;
  WriteFolder& operator=(const WriteFolder&) = delete;

  int fd() const { return fd_; }
  const QString& path() const { return path_; }  // absolute and clean, as named
  // True when its file `name` may be written for the file the program names `intended`
  // (CheckWritePlace); a refusal is told.
  bool Admits(const QString& intended, const QString& name, RefusalNotice notice = RefusalNotice::Shown) const;

 private:
  WriteFolder(int fd, const QString& path, const QString& real) : fd_(fd), path_(path), real_(real) {}
  int fd_;
  QString path_;
  QString real_;  // where it really lies; empty when the system cannot tell
};

}  // namespace core
