#pragma once
// The one-value-per-line files of an archive (schema, default names, options, activation):
// a line missing at the end of the file reads as empty, 0 or false; bad numbers read 0 and are
// reported once per file. Built on the settings line readers and writers of the core.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "core/settings_file.h"

namespace storage {

class ValueLinesReader {
 public:
  // Reads the whole file; false (after the IO check with `label`) when it cannot be read.
  bool open(const QString& path, const QString& label);
  bool atEnd() const { return position_ >= bytes_.size(); }
  void skip();
  int integer();
  bool boolean();
  QString text();
  double real();  // exponent notation accepted
  // "Dati numerici errati" with the file name, when a number could not be read.
  void reportBadNumbers(const QString& fileName);
  // A number read so far could not be read.
  bool badNumbers() const { return badNumbers_; }

 private:
  // The next line's bytes without its end (CR, LF or CR LF); empty past the end of the file.
  QByteArrayView take();
  int integerOf(QByteArrayView line);

  // The file as stored, read line by line where it lies: a line becomes a string only when it
  // is read as text (a schema has hundreds of numbers).
  QByteArray bytes_;
  qsizetype position_ = 0;
  bool badNumbers_ = false;
};

class ValueLinesWriter {
 public:
  void number(int value);           // decimal, "0" for zero
  void integer(int value);          // decimal, an empty line for zero
  void boolean(bool value);         // "1" or an empty line
  void text(const QString& value);  // trimmed, control characters removed
  void real(double value);          // " 2.10000000000000E+0007"
  // Writes the file whole (temporary file and rename); false after the IO check when it failed.
  bool save(const QString& path, const QString& label) const;
  const QStringList& lines() const { return writer_.lines(); }

 private:
  core::SettingsWriter writer_;
};

// The real number in the exponent form of the stored files: a blank or "-", one digit, ".",
// 14 digits, "E", a sign and 4 digits.
QString StoredRealText(double value);

}  // namespace storage
