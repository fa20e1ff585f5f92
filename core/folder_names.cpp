// Joining folders and file names, data-relative folders and file extensions.
#include "core/folder_names.h"

#include <QDir>

#include "core/char_filters.h"
#include "core/file_lookup.h"
#include "core/messages.h"
#include "core/number_format_prepare.h"
#include "core/text_utils.h"
#include "core/word_case.h"
#include "core/working_folders.h"

namespace core {
namespace folder_names_detail {

// Builds paths and takes them apart, mostly as plain text. JoinPath and its variants go through
// JoinChecked, which replaces a blank name, turns backslashes into slashes and resolves the
// folder; JoinFolderName is the plainer join, with no warning and no resolving. Extensions are
// found by ExtensionDotPosition, except in ChangeExtension and SafeFileStem, which look for the
// dot by rules of their own. The WorkingFolder overloads hand the stored text to the QString ones,
// so both forms follow the same rules.
constexpr int kMaxExtensionLength = 7;

// Both kinds are recognised because some callers, such as FileNameOfPath, search a path that has
// not been through StoredPathToLocal.
bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Index of the last folder separator (or drive colon when withColon), -1 when none.
qsizetype LastSeparator(const QString& path, bool withColon) {
  // An empty path starts at -1 and skips the loop. Callers that add one to the result then get 0,
  // which makes the whole text the file name.
  for (qsizetype i = path.size() - 1; i >= 0; --i)
    if (IsSeparator(path.at(i)) || (withColon && path.at(i) == u':')) return i;
  return -1;
}

// A colon anywhere in the name counts, not only one after a drive letter.
bool IsQualified(const QString& name) { return name.contains(u':') || (!name.isEmpty() && IsSeparator(name.at(0))); }

bool IsNameChar(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ' || c == u'-' ||
         c == u'_';
}

// The order of the tests decides the result. A name with a separator stands alone only when the
// caller asks for that; otherwise a folder that is given goes in front of any name, and only with
// an empty folder does it matter whether the name is qualified.
QString JoinChecked(const QString& folder, const QString& name, bool keepNamesWithSeparator) {
  QString file = name;
  if (IsBlank(file)) {
    ShowTranslatedWarningWithDetail(QStringLiteral("Nome File Vuoto"), QStringLiteral(" \"") + folder + u'"');
    // After the warning the join goes on, so the result still ends in a file name instead of being
    // a bare folder.
    file = QStringLiteral("Temp");
  }
  file = StoredPathToLocal(file);
  if (keepNamesWithSeparator && (name.contains(u'\\') || name.contains(u'/'))) return file;
  if (!folder.isEmpty()) return WithTrailingSlash(ResolveDataRelativeFolder(folder)) + file;
  if (IsQualified(file)) return file;
  return InDataFolder(file);
}

}  // namespace folder_names_detail

QString JoinPath(const QString& folder, const QString& name) {
  return folder_names_detail::JoinChecked(folder, name, false);
}

QString JoinPathUnlessQualified(const QString& folder, const QString& name) {
  return folder_names_detail::JoinChecked(folder, name, true);
}

QString JoinPathIfNamed(const QString& folder, const QString& name) {
  return IsBlank(name) ? QString() : JoinPath(folder, name);
}

// Folder and extension of the name are dropped first: "a/b.txt" with "pdf" gives "b.pdf" in the
// folder. A blank name stays blank through ReplaceExtension, so JoinPath warns and uses "Temp"
// without the extension.
QString BuildFilePath(const QString& folder, const QString& name, const QString& extension) {
  return JoinPath(folder, ReplaceExtension(FileBaseName(name), extension));
}

// A blank name is accepted here and gives the folder with its slash. Only the folder has its
// backslashes turned; the name is added as it is.
QString JoinFolderName(const QString& folder, const QString& name) {
  return folder.isEmpty() ? name : WithTrailingSlash(StoredPathToLocal(folder)) + name;
}

QString InProgramFolder(const QString& name) { return JoinFolderName(WorkingFolders().ProgramFolder, name); }
QString InOthersFolder(const QString& name) { return JoinFolderName(WorkingFolders().OthersFolder, name); }
QString InTempFolder(const QString& name) { return JoinFolderName(WorkingFolders().TempFolder, name); }
QString InDataFolder(const QString& name) { return JoinFolderName(WorkingFolders().DataFolder, name); }
QString InSysFolder(const QString& name) { return JoinFolderName(WorkingFolders().SysFolder, name); }

QString ResolvedSysFolder() { return FolderOrDataFolder(WorkingFolders().SysFolder); }

QString FolderOfFileOrDefault(const QString& folder, const QString& fileName) {
  return IsFilled(fileName) ? FolderOfPath(fileName) : FolderOrDataFolder(folder);
}

QString SubFolder(const QString& folder, const QString& sub) {
  const QString f = ResolveDataRelativeFolder(folder);
  const QString s = StoredPathToLocal(sub);
  // A slash is added only when both parts have text and neither brings one, so an empty folder
  // gives "Pdf" and not "/Pdf".
  const bool joined = f.isEmpty() || s.isEmpty() || f.endsWith(u'/') || s.startsWith(u'/');
  return joined ? f + s : f + u'/' + s;
}

QString PdfSubFolder(const QString& folder) { return SubFolder(folder, QStringLiteral("Pdf")); }
QString XmlSubFolder(const QString& folder) { return SubFolder(folder, QStringLiteral("Xml")); }
QString DocPdfSubFolder(const QString& folder) { return SubFolder(folder, QStringLiteral("DocPdf")); }

// "/a/b.dat" gives "/a", "C:b.dat" gives "C:" and "b.dat" gives an empty text. The closing slash
// is missing from an ordinary result, so join it through a function that puts one back.
QString FolderOfPath(const QString& path) {
  const QString p = StoredPathToLocal(path);
  const qsizetype i = folder_names_detail::LastSeparator(p, true);
  QString dir = p.left(i + 1);
  // A root ("/", "C:/") keeps its separator.
  if (dir.size() > 1 && folder_names_detail::IsSeparator(dir.back()) &&
      !folder_names_detail::IsSeparator(dir.at(dir.size() - 2)) && dir.at(dir.size() - 2) != u':')
    dir.chop(1);
  return dir;
}

QString BeforeLastBackslash(const QString& path) {
  const QString t = StoredPathToLocal(TrimControls(path));
  if (t.isEmpty()) return {};
  // The last character is left out of the search, so a closing separator does not count: "C:\A\B\"
  // and "C:\A\B" both give "C:/A/". The slash is kept here, unlike in FolderOfPath.
  const qsizetype i = folder_names_detail::LastSeparator(t.left(t.size() - 1), false);
  return i < 0 ? QString() : t.left(i + 1);
}

QString FileNameOfPath(const QString& path) { return path.mid(folder_names_detail::LastSeparator(path, true) + 1); }

QString FileBaseName(const QString& path) { return StripExtension(FileNameOfPath(path)); }

QString SafeFileStem(const QString& path) {
  QString stem = path.mid(folder_names_detail::LastSeparator(path, false) + 1).left(255);
  // The first dot ends the stem, not the last: "a.b.pdf" gives "a", where StripExtension would
  // give "a.b".
  const qsizetype dot = stem.indexOf(u'.');
  if (dot >= 0) stem.truncate(dot);
  return KeepNameChars(stem);
}

// Only ASCII letters, digits, blank, "-" and "_" pass, so "Caffè n.1" becomes "Caff n1". Dots go
// too: pass the name without its extension and add that afterwards.
QString KeepNameChars(const QString& text) {
  QString out;
  for (QChar c : TrimControls(text))
    if (folder_names_detail::IsNameChar(c)) out.append(c);
  return out;
}

// A document's name pads its number with blanks, so that its copies in a folder sort by it: the
// name someone reads shows one blank, so that numbers 1 and 12 do not look alike.
QString ReadableFileName(const QString& name) { return KeepNameChars(name).simplified(); }

// Blanks must go last, because they mark the words to capitalise.
QString CompactTitleName(const QString& text) { return RemoveBlanks(KeepNameChars(CapitalizeWords(text))); }

QString FileNameCutTo(const QString& path, int maxLength) {
  const QString name = FileNameOfPath(path);
  if (name.size() <= maxLength) return name;
  const QString ext = FileExtension(name);
  if (ext.isEmpty()) return name.left(std::max(maxLength, 0));
  // One character is set aside for the dot: "fattura.pdf" cut to 8 keeps 4 letters and gives
  // "fatt.pdf". The extension is kept whole, so a limit shorter than the extension and its dot is
  // exceeded.
  const int keep = std::max(maxLength - int(ext.size()) - 1, 0);
  return StripExtension(name).left(keep) + u'.' + ext;
}

// The position counts from one, so 0 is free to mean none and the value is also the index where
// the extension starts: "a.dat" gives 2, mid(2) is "dat" and left(1) is "a".
int ExtensionDotPosition(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0 || dot < folder_names_detail::LastSeparator(name, true)) return 0;  // a dot of a folder is no extension
  // A longer tail is taken as part of the name: "verbale.definitivo" has no extension.
  if (name.size() - (dot + 1) > folder_names_detail::kMaxExtensionLength) return 0;
  return int(dot) + 1;
}

QString FileExtension(const QString& name) {
  const int p = ExtensionDotPosition(name);
  return p == 0 ? QString() : name.mid(p);
}

QString FileExtensionOrDefault(const QString& name, const QString& defaultExtension) {
  const QString ext = FileExtension(name);
  return ext.isEmpty() ? defaultExtension : ext;
}

// The extension is given without its dot; case does not matter.
bool HasExtension(const QString& name, const QString& extension) {
  return SameFileName(FileExtension(name), extension);
}

QString StripExtension(const QString& name) {
  const int p = ExtensionDotPosition(name);
  return p == 0 ? name : name.left(p - 1);
}

// A tail too long to be an extension stays: "verbale.definitivo" with "pdf" gives
// "verbale.definitivo.pdf".
QString ReplaceExtension(const QString& name, const QString& extension) {
  if (IsBlank(name)) return {};
  return StripExtension(name) + u'.' + extension;
}

QString AddExtensionIfMissing(const QString& name, const QString& extension) {
  if (IsFilled(name) && FileExtension(name).isEmpty()) return name + u'.' + extension;
  return name;
}

// Here whatever follows the last dot of the file name is replaced, however long:
// "verbale.definitivo" with "pdf" gives "verbale.pdf". An empty name gives ".pdf", where
// ReplaceExtension gives an empty text.
QString ChangeExtension(const QString& name, const QString& extension) {
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString stem = (dot >= 0 && dot > folder_names_detail::LastSeparator(name, true)) ? name.left(dot) : name;
  return stem + u'.' + extension;
}

bool SameFileName(const QString& a, const QString& b) { return TrimUpper(a) == TrimUpper(b); }

QString ChooseExistingFolder(const QString& folder, const QString& fallback) {
  if (IsBlank(folder)) return fallback;
  // The folder is resolved only for the test; the caller gets it back as given.
  return QDir(ResolveDataRelativeFolder(folder)).exists() ? folder : fallback;
}

QString FolderOfPathOrDefault(const QString& path, const QString& defaultFolder) {
  if (IsBlank(path)) return defaultFolder;
  const QString folder = FolderOfPath(path);
  // A bare file name such as "x.dat" belongs to the data folder; the default serves only a blank
  // path.
  return IsBlank(folder) ? WorkingFolders().DataFolder : folder;
}

QString MakeDataRelativeFolder(const QString& path, bool relative) {
  return relative ? MakeDataRelativeFolder(path) : path;
}

QString MakeDataRelativeFolderAlways(const QString& path) { return MakeDataRelativeFolder(path); }

QString GetViewerPageFile(const QString& path, const QString& tag) {
  const QString prefix =
      IsFilled(tag) ? QStringLiteral("Visualizza_") + tag + QStringLiteral(" _") : QStringLiteral("Visualizza_");
  // The page lies beside the file: "/d/a.pdf" gives "/d/Visualizza_a.html", and with tag "T"
  // "/d/Visualizza_T _a.html".
  return JoinFolderName(FolderOfPath(path), prefix + FileBaseName(path) + QStringLiteral(".html"));
}

QString GetFileTitleCapitalized(const QString& path) {
  return path.isEmpty() ? QString() : CapitalizeAsAddress(FileBaseName(path));
}

// The stored text is passed on unresolved, since JoinChecked does the resolving.
QString JoinPath(const WorkingFolder& folder, const QString& name) { return JoinPath(folder.storedText(), name); }

QString JoinPathUnlessQualified(const WorkingFolder& folder, const QString& name) {
  return JoinPathUnlessQualified(folder.storedText(), name);
}

QString JoinPathIfNamed(const WorkingFolder& folder, const QString& name) {
  return JoinPathIfNamed(folder.storedText(), name);
}

QString BuildFilePath(const WorkingFolder& folder, const QString& name, const QString& extension) {
  return BuildFilePath(folder.storedText(), name, extension);
}

QString SubFolder(const WorkingFolder& folder, const QString& sub) { return SubFolder(folder.storedText(), sub); }

}  // namespace core
