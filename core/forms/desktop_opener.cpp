// xdg-open run on each target and watched to its end; its failure is reported to the caller.
#include "core/forms/desktop_opener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace core {

namespace desktop_opener {

// The openers still running. One is never destroyed while it runs, since that kills it and, with
// it, the viewer it may still hold open: made once for the run and never freed.
std::vector<QProcess*>& Running() {
  static auto* running = new std::vector<QProcess*>;
  return *running;
}

void Forget(QProcess* process) {
  std::vector<QProcess*>& running = Running();
  running.erase(std::remove(running.begin(), running.end(), process), running.end());
}

bool IsAddress(const QString& target) {
  return target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
}

}  // namespace desktop_opener

bool OpenOnDesktop(const QString& target, std::function<void()> nothingOpened) {
  const bool address = desktop_opener::IsAddress(target);
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return QDesktopServices::openUrl(address ? QUrl(target) : QUrl::fromLocalFile(target));
  auto* process = new QProcess;
  process->setProgram(opener);
  // A whole path, so that no file name is read as one of the opener's options.
  process->setArguments({address ? target : QFileInfo(target).absoluteFilePath()});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process,
                   [process, nothingOpened = std::move(nothingOpened)](int code, QProcess::ExitStatus status) {
                     desktop_opener::Forget(process);
                     process->deleteLater();
                     if (status == QProcess::NormalExit && code != 0 && nothingOpened) nothingOpened();
                   });
  process->start();
  if (!process->waitForStarted()) {
    delete process;
    return false;
  }
  desktop_opener::Running().push_back(process);
  return true;
}

bool WaitForDesktopOpeners(int msecs) {
  const QDeadlineTimer deadline(msecs);
  const std::vector<QProcess*> running = desktop_opener::Running();
  for (QProcess* process : running)
    if (process->state() != QProcess::NotRunning) process->waitForFinished(int(deadline.remainingTime()));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return desktop_opener::Running().empty();
}

}  // namespace core
