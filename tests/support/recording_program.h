#pragma once
// An outside program for the tests: a shell script the test writes into its own folder, which
// records each run (its working folder, how many arguments and each of them) in "<script>.record"
// beside it, and the wait for a started program to end, so a test reads the record without
// sleeping.
#include <QString>
#include <QStringList>

namespace testing_support {

class RecordingProgram {
 public:
  // Writes the script `name` into `folder` and makes it executable.
  RecordingProgram(const QString& folder, const QString& name);

  const QString& path() const { return path_; }
  bool written() const { return written_; }
  // The lines of the last run's record: "cartella=<folder>", "argomenti=<count>", then
  // "argomento=<text>" for each; empty when it never ran.
  QStringList record() const;

 private:
  QString path_;
  bool written_ = false;
};

// Waits at most `msecs` for the process to end (it need not be a child of the test: a program
// started on its own is not); true when it ended, or was already gone.
bool WaitForProcessEnd(qint64 processId, int msecs);

}  // namespace testing_support
