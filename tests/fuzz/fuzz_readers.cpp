// One libFuzzer target per reader of files that come from outside the program (reader_table.h):
// the input is written to a file of a new installation's data folder and handed to the reader,
// which must refuse it or read it without a crash, a leak or undefined behaviour (the target is
// built with AddressSanitizer and UndefinedBehaviorSanitizer). kFuzzReader names the reader.
// Built for libFuzzer with -DBRISOVAL_FUZZ=ON (clang), a binary a reader, run by scripts/fuzz.sh;
// the normal build links the same entry into one plain program with a replay main
// (replay_main.cpp), and replays the seeds and every kept reproducer through the same table
// (reader_replay_test.cpp).
#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "core/seams.h"
#include "reader_table.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  core::RegisterAllSeams();
  if (fuzz_readers::FindReader(QLatin1String(fuzz_readers::kFuzzReader)) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  static const fuzz_readers::Reader& reader = *fuzz_readers::FindReader(QLatin1String(fuzz_readers::kFuzzReader));
  fuzz_readers::RunReader(reader, dir.path() + QLatin1Char('/'),
                          QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  return 0;
}
