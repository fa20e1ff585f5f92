// Reading and writing the one-value-per-line files of an archive.
#include "storage/value_lines.h"

#include <QFile>

#include "core/ansi_codec.h"
#include "core/io_check.h"
#include "core/number_format_parse.h"
#include "core/text_file.h"

namespace storage {

bool ValueLinesReader::open(const QString& path, const QString& label) {
  position_ = 0;
  badNumbers_ = false;
  // One open: whether the file is missing or refused is asked only when it could not be read.
  const bool read = core::ReadFileBytes(path, bytes_);
  if (!read) bytes_.clear();
  core::SetIOResult(read ? 0 : QFile::exists(path) ? core::IOAccessDenied : core::IOFileNotFound);
  return core::CheckReadIOResult(label);
}

QByteArrayView ValueLinesReader::take() {
  const qsizetype n = bytes_.size();
  if (position_ >= n) return {};
  const char* data = bytes_.constData();
  qsizetype end = position_;
  while (end < n && data[end] != '\r' && data[end] != '\n') ++end;
  const QByteArrayView line(data + position_, end - position_);
  position_ = end + (end + 1 < n && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
  return line;
}

int ValueLinesReader::integerOf(QByteArrayView line) {
  // Most lines are empty (a zero) or plain digits: read here, without a string.
  if (line.size() <= 9) {
    int v = 0;
    bool digits = true;
    for (const char c : line) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      v = v * 10 + (c - '0');
    }
    if (digits) return v;
  }
  // Anything else (a sign, blanks, a damaged line) as the settings files' reader reads it.
  core::SettingsReader one(QStringList{core::DecodeAnsi(line.data(), line.size())});
  int v = 0;
  one.ReadParameterInteger(v);
  badNumbers_ = badNumbers_ || one.numericError();
  return v;
}

void ValueLinesReader::skip() { take(); }

int ValueLinesReader::integer() { return integerOf(take()); }

bool ValueLinesReader::boolean() { return integerOf(take()) > 0; }

QString ValueLinesReader::text() {
  const QByteArrayView line = take();
  return core::DecodeAnsi(line.data(), line.size());
}

double ValueLinesReader::real() {
  const QString line = text();
  bool error = false;
  const double v = core::ParseFloatWithExponent(line.trimmed(), error);
  badNumbers_ = badNumbers_ || error;
  return error ? 0 : v;
}

void ValueLinesReader::reportBadNumbers(const QString& fileName) { core::ReportNumericErrors(badNumbers_, fileName); }

void ValueLinesWriter::number(int value) { writer_.WriteRawLine(QString::number(value)); }
void ValueLinesWriter::integer(int value) { writer_.WriteParameterInteger(value); }
void ValueLinesWriter::boolean(bool value) { writer_.WriteParameterBoolean(value); }
void ValueLinesWriter::text(const QString& value) { writer_.WriteParameterText(value); }
void ValueLinesWriter::real(double value) { writer_.WriteRawLine(StoredRealText(value)); }

bool ValueLinesWriter::save(const QString& path, const QString& label) const {
  const bool written = core::WriteTextLines(path, writer_.lines());
  core::SetIOResult(written ? 0 : core::IOWriteFault);
  return core::CheckWriteIOResult(label) && written;
}

QString StoredRealText(double value) {
  // "%.14E" gives "2.10000000000000E+07"; the stored form has a sign place and 4 exponent digits.
  QString t = QString::asprintf("%.14E", value);
  const qsizetype e = t.indexOf(QLatin1Char('E'));
  const QChar sign = t.at(e + 1);
  const QString digits = t.mid(e + 2).rightJustified(4, QLatin1Char('0'));
  t = t.left(e + 1) + sign + digits;
  return value < 0 ? t : QLatin1Char(' ') + t;
}

}  // namespace storage
