#pragma once
// File names as the stored data knows them: folders end with "/", a stored path may be
// written with "\" and a drive letter, and names are found without regard to case, as the
// file system the data came from did.
#include <QString>
#include <memory>

namespace core {

namespace file_lookup_cache {
class FolderNameIndex;
}

// A stored path ("C:\Dati\Ditta1\", "\\server\share\x.dat") read as a path here: "\" becomes "/".
// A drive letter is kept as the first component ("C:/Dati/") unless a mapping is given; the
// path is then resolved against the data folder by the caller.
QString StoredPathToLocal(const QString& stored);

// The same text with "/" ended, as every folder text of the program is.
QString WithTrailingSlash(const QString& folder);

// The existing entry of `folder` whose name equals `name` without regard to case, as a full
// path; when none exists, folder + name in the given case (so a new file is created in its
// documented case). An exact match wins over a case-insensitive one. The names of a folder are
// listed once and kept until the folder changes (its modification time), so many lookups of
// missing names cost one listing.
QString FindFileNoCase(const QString& folder, const QString& name);

// FindFileNoCase applied to each component of a relative path under `base`.
QString ResolvePathNoCase(const QString& base, const QString& relative);

// True when `name` names an entry of `folder` without regard to case.
bool FileExistsNoCase(const QString& folder, const QString& name);

// The names of a folder without regard to case, from one look at the folder (the kept listing
// while the folder is unchanged): for many names asked at once.
class FolderNamesNoCase {
 public:
  explicit FolderNamesNoCase(const QString& folder);
  bool contains(const QString& name) const;

 private:
  std::shared_ptr<const file_lookup_cache::FolderNameIndex> names_;
};

}  // namespace core
