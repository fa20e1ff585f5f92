// Whole-file text and byte reads and atomic writes.
#include "core/text_file.h"

#include <QFile>
#include <QSaveFile>

#include "core/ansi_codec.h"

namespace core {

QStringList SplitTextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

bool ReadFileBytes(const QString& path, QByteArray& bytes) {
  bytes.clear();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  bytes = f.readAll();
  return f.error() == QFileDevice::NoError;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool ReadTextLines(const QString& path, QStringList& lines) {
  lines.clear();
  QByteArray bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  lines = SplitTextLines(DecodeAnsi(bytes));
  return true;
}

bool WriteTextLines(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  qsizetype size = 0;
  for (const QString& l : lines) size += l.size() + 2;
  bytes.reserve(size);
  for (const QString& l : lines) {
    bytes.append(EncodeAnsi(l));
    bytes.append("\r\n", 2);
  }
  return WriteFileBytes(path, bytes);
}

}  // namespace core
