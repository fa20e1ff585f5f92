#include "support/recording_program.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "core/text_file.h"

namespace testing_support {

RecordingProgram::RecordingProgram(const QString& folder, const QString& name)
    : path_(folder.endsWith(u'/') ? folder + name : folder + u'/' + name) {
  // The record is written aside and renamed, so a reader never sees half of it.
  const QByteArray script =
      "#!/bin/sh\n"
      "out=\"$0.record\"\n"
      "{\n"
      "  printf 'cartella=%s\\n' \"$(pwd)\"\n"
      "  printf 'argomenti=%s\\n' \"$#\"\n"
      "  for a in \"$@\"; do printf 'argomento=%s\\n' \"$a\"; done\n"
      "} > \"$out.tmp\"\n"
      "mv \"$out.tmp\" \"$out\"\n";
  written_ = core::WriteFileBytes(path_, script) &&
             QFile::setPermissions(path_, QFile::permissions(path_) | QFile::ExeOwner | QFile::ExeUser);
}

QStringList RecordingProgram::record() const {
  QFile file(path_ + QStringLiteral(".record"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool WaitForProcessEnd(qint64 processId, int msecs) {
  if (processId <= 0) return false;
  // A process descriptor becomes readable when the process ends, whoever its parent is.
  const int fd = int(::syscall(SYS_pidfd_open, pid_t(processId), 0));
  if (fd < 0) return errno == ESRCH;
  pollfd waiting{fd, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&waiting, 1, msecs);
  } while (ready < 0 && errno == EINTR);
  ::close(fd);
  return ready > 0;
}

}  // namespace testing_support
