#pragma once
// The readers of files that come from outside the program (received invoices, Euritmo files,
// layout, label and parameter files, zips), each with the name its input gets in a new
// installation's data folder: the libFuzzer targets (fuzz_readers.cpp, built apart) and the
// replay test of the normal build (reader_replay_test.cpp) run the same table.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace fuzz_readers {

struct Reader {
  const char* name;
  const char* fileName;  // the name the input gets in the data folder
  std::function<void(const QString& path, const QByteArray& bytes)> read;
};

const std::vector<Reader>& Readers();
// The reader the fuzz entry runs: a libFuzzer target's, named by its generated unit, or the one
// the replay program is asked for (its first argument), set before the entry starts.
extern const char* kFuzzReader;
const Reader* FindReader(const QString& name);

// The folders of a new installation in the data folder `data` (ends with '/'), as the tests make
// them; every state reset first.
void UseNewInstallation(const QString& data);

// Writes `bytes` as the reader's file in a new installation in `data` and hands it to the reader,
// which must refuse it or read it; false when the file could not be written.
bool RunReader(const Reader& reader, const QString& data, const QByteArray& bytes);

// The seed files of each reader (tests/fuzz/seeds.txt: "<reader> <path from the source tree>",
// a path may hold * in its file name), as paths under `sourceRoot`.
QStringList SeedFiles(const QString& sourceRoot, const QString& reader);

}  // namespace fuzz_readers
