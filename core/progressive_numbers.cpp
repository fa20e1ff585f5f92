// Progressive-number files shared by the stations, taken under an OS lock.
#include "core/progressive_numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/control_file.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace core {

namespace progressive_numbers_detail {

QString InDocumentsFolder(const QString& name, const QString& extension) {
  const QString folder = WorkingFolders().DocumentsFolder.path();
  return FindFileNoCase(folder, QFileInfo(name).completeBaseName() + extension);
}

// What went wrong under the lock, told to the user once the lock is released, so that a box
// left open never holds up the other stations.
enum class Fault { None, Lock, Read, Empty, Number, Write };

void Report(Fault fault, const QString& name) {
  const QString path = ProgressiveNumberFilePath(name);
  switch (fault) {
    case Fault::None: break;
    case Fault::Lock:
      ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile bloccare il file "), ProgressiveNumberLockPath(name));
      break;
    case Fault::Read: ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile leggere il file "), path); break;
    case Fault::Empty:
      ShowTranslatedErrorWithDetail(QStringLiteral("File dei numeri vuoto o danneggiato, nessun numero assegnato: "),
                                    path);
      break;
    case Fault::Number: ReportNumericErrors(true, QFileInfo(path).fileName()); break;
    case Fault::Write: ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file "), path); break;
  }
}

// Writes the number; the caller holds the lock.
Fault WriteNumber(const QString& path, int value) {
  const bool written = WriteTextLines(path, {QString::number(value)});
  SetIOResult(written ? 0 : IOWriteFault);
  CheckWriteIOResult(QStringLiteral("SaveProgressiveNumber"));
  return written ? Fault::None : Fault::Write;
}

// Reads the number; the caller holds the lock. A missing file gives 1; a file that is there
// but holds no number (emptied by a full disk, say) is damage: starting again from 1 would give
// numbers already given.
Fault ReadNumber(const QString& path, int& number) {
  number = 1;
  if (!QFile::exists(path)) return Fault::None;
  QStringList lines;
  if (!ReadTextLines(path, lines)) return Fault::Read;
  if (lines.isEmpty() || lines.first().trimmed().isEmpty()) return Fault::Empty;
  SettingsReader reader(lines);
  reader.ReadParameterInteger(number);
  return reader.numericError() ? Fault::Number : Fault::None;
}

Fault TakeUnderLock(int& number, const QString& name) {
  // Read, step and write under one lock: no other station reads the same number in between.
  ControlFile lock(ProgressiveNumberLockPath(name), 1, true);
  if (!lock.isOpen()) return Fault::Lock;
  const QString path = ProgressiveNumberFilePath(name);
  Fault fault = ReadNumber(path, number);
  // A damaged file is left for the user to correct rather than overwritten.
  if (fault == Fault::None) fault = WriteNumber(path, number + 1);
  return fault;
}

Fault SaveUnderLock(int value, const QString& name) {
  ControlFile lock(ProgressiveNumberLockPath(name), 1, true);
  if (!lock.isOpen()) return Fault::Lock;
  return WriteNumber(ProgressiveNumberFilePath(name), value);
}

}  // namespace progressive_numbers_detail

namespace pnd = progressive_numbers_detail;

QString ProgressiveNumberFilePath(const QString& name) { return pnd::InDocumentsFolder(name, QStringLiteral(".dat")); }

QString ProgressiveNumberLockPath(const QString& name) { return pnd::InDocumentsFolder(name, QStringLiteral(".LCK")); }

bool TakeNextProgressiveNumber(int& number, const QString& name) {
  int taken = 0;
  const pnd::Fault fault = pnd::TakeUnderLock(taken, name);
  pnd::Report(fault, name);
  number = fault == pnd::Fault::None ? taken : 0;
  return fault == pnd::Fault::None;
}

bool SaveProgressiveNumber(int value, const QString& name) {
  const pnd::Fault fault = pnd::SaveUnderLock(value, name);
  pnd::Report(fault, name);
  return fault == pnd::Fault::None;
}

}  // namespace core
