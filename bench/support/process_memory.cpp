/*
 * Finds the first status line starting with the key and turns its kB into bytes: "VmRSS: 2048 kB"
 * gives 2097152. The key has to include the colon, or the number parses as 0.
 */
#include "support/process_memory.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstring>

namespace bench_support {

qint64 ProcessStatusBytes(const char* key) {  // the status gives kB
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').first().toLongLong() * 1024;
  return -1;
}

}  // namespace bench_support
