#pragma once
// The restore side of the archive copy: the files copied first into a folder beside each
// target and moved in only when all were copied whole, what follows a whole restore (system
// data, files of another product, deadline files) and the conversion the source asks for.
#include <QString>
#include <QStringList>

#include "exchange/archive_export.h"

namespace exchange {

// Where a copy writes: the target itself (export), or a staging folder inside it whose files
// are moved into the target by commit (restore). The destructor removes staging folders left.
class RestoreStaging {
 public:
  enum Kind { Direct, Staged };
  explicit RestoreStaging(Kind kind) : kind_(kind) {}
  ~RestoreStaging();
  RestoreStaging(const RestoreStaging&) = delete;
  RestoreStaging& operator=(const RestoreStaging&) = delete;

  QString folderFor(const QString& target);
  // whole: every staged file moved into its target; otherwise everything staged is dropped.
  // The number of files that could not be moved.
  int commit(bool whole);

 private:
  Kind kind_;
  QStringList targets_;
};

inline const QString kRestoreStagingName = QStringLiteral("Ripristino.tmp");

// After a whole restore: system data, the files another product leaves behind, deadlines.
void FinishWholeRestore(ArchiveCopyWindow& window, const QString& target);
// The conversion of "Importa da versioni precedenti".
void RunConversionAfterRestore(ArchiveCopyWindow& window);

// The conversions the restore calls, replaceable by the tests.
struct RestoreConversionHooks {
  void (*oldestJournals)() = nullptr;
  void (*conversion)(bool deleteOldFiles) = nullptr;
  void (*variant4)(bool deleteOldFiles) = nullptr;
};
RestoreConversionHooks& RestoreConversions();

// The entries of the menu items.
void ShowArchiveExportWindow();
bool ShowArchiveRestoreWindow(int variant);

}  // namespace exchange
