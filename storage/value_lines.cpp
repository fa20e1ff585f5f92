// Reading and writing the one-value-per-line files of an archive.
#include "storage/value_lines.h"

#include <QFile>

#include "core/io_check.h"
#include "core/number_format_parse.h"
#include "core/text_file.h"

namespace storage {

bool ValueLinesReader::open(const QString& path, const QString& label) {
  QStringList lines;
  const bool exists = QFile::exists(path);
  const bool read = exists && core::ReadTextLines(path, lines);
  core::SetIOResult(read ? 0 : exists ? core::IOAccessDenied : core::IOFileNotFound);
  if (!core::CheckReadIOResult(label)) return false;
  reader_ = core::SettingsReader(lines);
  realError_ = false;
  return true;
}

void ValueLinesReader::skip() {
  QString ignored;
  reader_.ReadRawLine(ignored);
}

int ValueLinesReader::integer() {
  int v = 0;
  reader_.ReadParameterInteger(v);
  return v;
}

bool ValueLinesReader::boolean() {
  bool v = false;
  reader_.ReadParameterBoolean(v);
  return v;
}

QString ValueLinesReader::text() {
  QString v;
  reader_.ReadParameterText(v);
  return v;
}

double ValueLinesReader::real() {
  QString line;
  if (!reader_.ReadRawLine(line)) return 0;
  bool error = false;
  const double v = core::ParseFloatWithExponent(line.trimmed(), error);
  realError_ = realError_ || error;
  return error ? 0 : v;
}

void ValueLinesReader::reportBadNumbers(const QString& fileName) {
  core::ReportNumericErrors(reader_.numericError() || realError_, fileName);
}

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
