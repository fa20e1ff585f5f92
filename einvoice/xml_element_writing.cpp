// FatturaPA elements and the entries of the error list. "&", "<" and ">" are escaped, so a value
// can never break the markup; the length of a value is counted on its escaped text.
#include "einvoice/xml_element_writing.h"

#include <algorithm>

#include "core/text_utils.h"
#include "einvoice/fatturapa_text.h"

namespace einvoice {

namespace {

// Only the three characters that would break the markup; letters stay letters (a general
// escaper writes "à" as "&#xE0;", which the format's lengths would count as six characters).
QString EscapeXmlText(const QString& plain) {
  if (!plain.contains(QLatin1Char('&')) && !plain.contains(QLatin1Char('<')) && !plain.contains(QLatin1Char('>')))
    return plain;
  QString escaped;
  escaped.reserve(plain.size() + 16);
  for (const QChar c : plain) {
    if (c == QLatin1Char('&'))
      escaped += QLatin1String("&amp;");
    else if (c == QLatin1Char('<'))
      escaped += QLatin1String("&lt;");
    else if (c == QLatin1Char('>'))
      escaped += QLatin1String("&gt;");
    else
      escaped += c;
  }
  return escaped;
}

void CheckLengths(XmlWriterContext& ctx, const QString& name, const QString& prepared, int maximum, int minimum) {
  const auto entry = [&](const QString& message) {
    AddXmlError(ctx, QStringLiteral("%1 -> %2 (%3) [%4...%5]").arg(message, name, prepared).arg(minimum).arg(maximum));
  };
  if (prepared.size() < minimum) entry(QStringLiteral("Dimensione minima errata"));
  if (prepared.size() > maximum) entry(QStringLiteral("Dimensione max errata"));
  if (maximum < minimum) entry(QStringLiteral("Dimensioni min > max"));
}

const QString kLineEnd = QStringLiteral("\r\n");

const QString kBlanks(32, QLatin1Char(' '));

// Appended, never resized: a resize gives the text no room to grow and the next append copies it.
void AppendIndent(QString& text, int indent) {
  for (int left = qMax(indent, 0); left > 0; left -= int(kBlanks.size()))
    text.append(QStringView(kBlanks).left(qMin(left, int(kBlanks.size()))));
}

// The indented line "<name>value</name>", appended in place: a file has thousands.
void AppendElementLine(XmlWriterContext& ctx, int indent, const QString& name, const QString& value) {
  AppendIndent(ctx.text, indent);
  ctx.text.append(QLatin1Char('<')).append(name).append(QLatin1Char('>')).append(value);
  ctx.text.append(QLatin1String("</")).append(name).append(QLatin1Char('>')).append(kLineEnd);
}

}  // namespace

void AddXmlLine(XmlWriterContext& ctx, int indent, const QString& text) {
  AppendIndent(ctx.text, indent);
  ctx.text.append(text).append(kLineEnd);
}

void OpenXmlBlock(XmlWriterContext& ctx, int indent, const QString& openingTag, const QString& blockNumber) {
  AddXmlLine(ctx, indent, openingTag);
  ctx.blockNumber = blockNumber;
}

QString PrepareXmlValue(const QString& value) {
  // Most values (codes, numbers, dates) are already plain printable ASCII with nothing to
  // escape or trim: they pass as they are.
  const bool plain = std::all_of(value.cbegin(), value.cend(), [](QChar c) {
    const char16_t u = c.unicode();
    return u >= 32 && u <= 126 && u != u'&' && u != u'<' && u != u'>';
  });
  if (plain && (value.isEmpty() || (value.front() != QLatin1Char(' ') && value.back() != QLatin1Char(' '))))
    return value;
  return core::TrimControls(EscapeXmlText(ToFatturaPaText(value)));
}

QString CutXmlValue(const QString& prepared, int maximum) {
  if (prepared.size() <= maximum) return prepared;
  int cut = qMax(maximum, 0);
  // Every "&" of a prepared value opens an entity: cut before one that runs past the cut.
  const int amp = cut > 0 ? prepared.lastIndexOf(QLatin1Char('&'), cut - 1) : -1;
  if (amp >= 0 && prepared.indexOf(QLatin1Char(';'), amp) >= cut) cut = amp;
  return prepared.left(cut);
}

void WriteMandatoryElement(XmlWriterContext& ctx, int indent, const QString& name, const QString& value, int maximum,
                           int minimum) {
  const QString prepared = PrepareXmlValue(value);
  if (prepared.isEmpty())
    AddXmlError(ctx, QStringLiteral("Dato obbligatorio -> ") + name);
  else
    CheckLengths(ctx, name, prepared, maximum, minimum);
  AppendElementLine(ctx, indent, name, CutXmlValue(prepared, maximum));
}

void WriteOptionalElement(XmlWriterContext& ctx, int indent, const QString& name, const QString& value, int maximum,
                          int minimum) {
  const QString prepared = PrepareXmlValue(value);
  if (prepared.isEmpty()) return;
  CheckLengths(ctx, name, prepared, maximum, minimum);
  AppendElementLine(ctx, indent, name, CutXmlValue(prepared, maximum));
}

void AddXmlError(XmlWriterContext& ctx, const QString& message) {
  ++ctx.errorCount;
  QString text = message;
  if (ctx.inLines && ctx.lineNumber > 0) text += QStringLiteral(" sulla linea ") + QString::number(ctx.lineNumber);
  ctx.errors.append(QStringLiteral("%1 -> %2 - %3").arg(ctx.errorCount).arg(ctx.blockNumber, text));
}

void AddXmlWarning(XmlWriterContext& ctx, const QString& message) {
  ctx.errors.append(QStringLiteral("Attenzione! -> %1 - %2").arg(ctx.blockNumber, message));
}

void MarkGroupFilled(XmlWriterContext& ctx, const QString& value) {
  if (ctx.allFilled && core::IsBlank(value)) ctx.allFilled = false;
}

}  // namespace einvoice
