// The fuzz entry (fuzz_readers.cpp) as a plain program, for the normal build where libFuzzer is
// not linked: `fuzz_replay <reader> [file ...]` runs the entry for that reader over each file
// named, as libFuzzer runs a target over the files it is given, or over the reader's seeds
// (tests/fuzz/seeds.txt) when none is named; the empty input first, as libFuzzer starts. So CI
// compiles the entry of every fuzz target, and ctest replays each reader's seeds through it.
// Exit status 1 for an unknown reader or a file that cannot be read.
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <cstdint>
#include <cstdio>

#include "reader_table.h"

namespace fuzz_readers {
const char* kFuzzReader = "";
}  // namespace fuzz_readers

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  if (argc < 2 || fuzz_readers::FindReader(QString::fromLocal8Bit(argv[1])) == nullptr) {
    std::fprintf(stderr, "usage: fuzz_replay <reader> [file ...]; the readers are in tests/fuzz/reader_table.cpp\n");
    return 1;
  }
  fuzz_readers::kFuzzReader = argv[1];
  LLVMFuzzerInitialize(&argc, &argv);
  QStringList files;
  for (int i = 2; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
  if (files.isEmpty())
    files = fuzz_readers::SeedFiles(QStringLiteral(BRISOVAL_SOURCE_DIR), QLatin1String(fuzz_readers::kFuzzReader));
  LLVMFuzzerTestOneInput(nullptr, 0);
  for (const QString& name : files) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s: cannot read %s\n", fuzz_readers::kFuzzReader, qPrintable(name));
      return 1;
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
  }
  std::printf("%s: %lld inputs replayed\n", fuzz_readers::kFuzzReader, static_cast<long long>(files.size() + 1));
  return 0;
}
