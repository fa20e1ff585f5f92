// One libFuzzer target per reader of files that come from outside the program (reader_table.h):
// the input is written to a file of a new installation's data folder and handed to the reader,
// which must refuse it or read it without a crash, a leak or undefined behaviour (the target is
// built with AddressSanitizer and UndefinedBehaviorSanitizer). BRISOVAL_FUZZ_READER names the
// reader of the binary. Built only with -DBRISOVAL_FUZZ=ON (clang), run by scripts/fuzz.sh; the
// normal build replays the seeds and every kept reproducer through the same table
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
  if (fuzz_readers::FindReader(QStringLiteral(BRISOVAL_FUZZ_READER)) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  static const fuzz_readers::Reader& reader = *fuzz_readers::FindReader(QStringLiteral(BRISOVAL_FUZZ_READER));
  fuzz_readers::RunReader(reader, dir.path() + QLatin1Char('/'),
                          QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  return 0;
}
