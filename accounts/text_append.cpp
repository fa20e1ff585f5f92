// Appends and checked rewrites of the accounts' text files.
#include "accounts/text_append.h"

#include <QFile>

#include "core/file_change_journal.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/write_opening.h"
#include "storage/value_lines.h"

namespace accounts {

namespace {

void ReportWriteFailure(const QString& path) {
  core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file "), path);
}

}  // namespace

bool AppendTextLinesChecked(const QString& path, const QStringList& lines, const QStringList& headerIfNew) {
  if (!QFile::exists(path)) return RewriteTextFileChecked(path, headerIfNew + lines);
  if (!core::NoteFileAppend(path)) {
    ReportWriteFailure(path);
    return false;
  }
  QFile file(path);
  const QByteArray bytes = core::TextLinesBytes(lines);
  // Unbuffered: a write the disk refuses part-way leaves nothing pending, so the file can be cut
  // back to its old end (a buffered file would flush the rest again first, and refuse the cut).
  const core::WriteOpening opening =
      core::OpenForWriting(file, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
  if (opening.refused()) return false;  // told, naming where the file leads
  bool ok = bool(opening);
  const qint64 before = ok ? file.size() : 0;
  if (ok) ok = file.write(bytes) == bytes.size() && file.flush();
  if (!ok && file.isOpen()) file.resize(before);  // no half record left behind
  if (file.isOpen()) file.close();
  if (!ok) ReportWriteFailure(path);
  return ok;
}

bool RewriteTextFileChecked(const QString& path, const QStringList& lines) {
  if (core::WriteTextLines(path, lines)) return true;
  ReportWriteFailure(path);
  return false;
}

StoreRead ReadStoreLines(const QString& path, QStringList& lines) {
  lines.clear();
  if (!QFile::exists(path)) return StoreRead::Missing;
  if (core::ReadTextLines(path, lines)) return StoreRead::Read;
  core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile leggere il file "), path);
  return StoreRead::Unreadable;
}

QString StoredAmountText(double value) { return storage::StoredRealText(value); }

bool ParseStoredAmount(const QString& line, double& value) {
  bool ok = false;
  value = line.trimmed().toDouble(&ok);
  if (!ok) value = 0;
  return ok;
}

bool ParseStoredInteger(const QString& line, int& value) {
  bool ok = false;
  value = line.trimmed().toInt(&ok);
  if (!ok) value = 0;
  return ok;
}

}  // namespace accounts
