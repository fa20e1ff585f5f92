#pragma once
// A device that cuts one write part-way, as a disk or a share that fails in the middle of a
// write: while a CutWrite lives, the `nth` write(2) into a file under `folder` made while a
// posting run's journal is open (the journal and its copies apart: the run's data writes) puts
// only its first `bytes` bytes on the file, and the next write into that file fails with EIO (or
// what AfterCut says); every other write goes through. The test binary's own `write` stands in front of the C
// library's, so the program's stores and Qt's files meet the fault where they write. With `nth`
// 0 nothing is cut and `writes()` counts the data writes a run makes. With AnyChange every write
// into a file under `folder` counts, with or without a posting run.
#include <QString>
#include <QStringList>

namespace testing_support {

// The writes a CutWrite counts: a posting run's data writes, every data write into the folder (a
// save of several files cut part-way), or every write into the folder, the journals' included (a
// save killed at any of its writes).
enum class CutWritesOf { PostingRun, AnyChange, EveryWrite };

// What follows the cut write: the next write into its file fails; every later write into the
// folder fails, the journals' too (a share that drops, a disk turned read-only), until the CutWrite
// goes; or the process ends there, its write torn (killed, the power cut).
enum class AfterCut { NextWriteFails, EveryWriteFails, ProcessEnds };

class CutWrite {
 public:
  CutWrite(const QString& folder, int nth, int bytes = 7, CutWritesOf writes = CutWritesOf::PostingRun,
           AfterCut after = AfterCut::NextWriteFails);
  ~CutWrite();
  CutWrite(const CutWrite&) = delete;
  CutWrite& operator=(const CutWrite&) = delete;
  // The data writes seen so far, and whether the cut one was made.
  int writes() const;
  bool met() const;
  // The files the data writes went to, in order (a file written whole shows its folder's
  // temporary file).
  QStringList paths() const;
};

}  // namespace testing_support
