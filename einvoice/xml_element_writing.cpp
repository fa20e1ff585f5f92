// FatturaPA elements and the entries of the error list. "&", "<" and ">" are escaped, so a value
// can never break the markup; the length of a value is counted on its escaped text.
#include "einvoice/xml_element_writing.h"

#include <algorithm>
#include <array>

#include "core/text_utils.h"
#include "einvoice/fatturapa_text.h"

namespace einvoice {

namespace xml_element_writing {

// A value's text written out with "&", "<" and ">" as their entities: only the three characters
// that would break the markup; letters stay letters (a general escaper writes "à" as "&#xE0;",
// which the format's lengths would count as six characters).
char16_t* PutEscaped(char16_t* out, QStringView value) {
  for (const QChar c : value) {
    switch (c.unicode()) {
      case u'&': out = std::copy_n(u"&amp;", 5, out); break;
      case u'<': out = std::copy_n(u"&lt;", 4, out); break;
      case u'>': out = std::copy_n(u"&gt;", 4, out); break;
      default: *out++ = c.unicode();
    }
  }
  return out;
}

// What a Latin-1 character adds to a value's length once escaped; kRefused for the controls,
// which the format does not take.
constexpr quint8 kRefused = 0x80;
constexpr std::array<quint8, 256> kEscapeGrowth = [] {
  std::array<quint8, 256> t{};
  for (int u = 0; u < 256; ++u) t[std::size_t(u)] = u < 0x20 || (u >= 0x7F && u < 0xA0) ? kRefused : 0;
  t[u'&'] = 4;
  t[u'<'] = t[u'>'] = 3;
  return t;
}();

// The same as a text of its own; the value itself when it has nothing to escape.
QString EscapeXmlText(const QString& plain) {
  qsizetype growth = 0;
  for (const QChar c : plain)
    if (c.unicode() < 256) growth += kEscapeGrowth[c.unicode()] & 0x0F;
  if (growth == 0) return plain;
  QString escaped(plain.size() + growth, Qt::Uninitialized);
  PutEscaped(reinterpret_cast<char16_t*>(escaped.data()), plain);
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

// Room for `n` more characters at the end of the file's text, written in place: a file has
// thousands of lines and each append through QString checks and grows on its own. The room
// grows by half again when it runs out (a resize alone would give it none to grow).
char16_t* GrowText(QString& text, qsizetype n) {
  const qsizetype at = text.size();
  if (at + n > text.capacity()) text.reserve(std::max(at + n, text.capacity() + text.capacity() / 2));
  text.resize(at + n);
  return reinterpret_cast<char16_t*>(text.data()) + at;
}

char16_t* Put(char16_t* out, QStringView part) {
  std::copy(part.utf16(), part.utf16() + part.size(), out);
  return out + part.size();
}

char16_t* PutIndent(char16_t* out, int indent) { return std::fill_n(out, indent, u' '); }

// The length of a value once escaped, when it needs nothing else: only the format's characters
// (Basic Latin and Latin-1, no controls) and nothing to trim at either end; else -1. One pass
// without branches: most values are short and pass.
qsizetype PlainEscapedLength(QStringView value) {
  if (value.isEmpty() || value.front().unicode() <= u' ' || value.back().unicode() <= u' ') return -1;
  unsigned refused = 0;
  qsizetype growth = 0;
  for (const QChar c : value) {
    const char16_t u = c.unicode();
    const quint8 k = kEscapeGrowth[u & 0xFF];
    refused |= unsigned(u >> 8) | (k & kRefused);
    growth += k & 0x0F;
  }
  return refused != 0 ? -1 : value.size() + growth;
}

// The indented line "<name>value</name>" and its CR LF; `escapedLength` is the value's length
// once escaped (its own length when it has nothing to escape).
void AppendElementLine(XmlWriterContext& ctx, int indent, const QString& name, QStringView value,
                       qsizetype escapedLength) {
  indent = qMax(indent, 0);
  char16_t* out = GrowText(ctx.text, indent + 2 * name.size() + escapedLength + 7);
  out = PutIndent(out, indent);
  *out++ = u'<';
  out = Put(out, name);
  *out++ = u'>';
  out = escapedLength == value.size() ? Put(out, value) : PutEscaped(out, value);
  *out++ = u'<';
  *out++ = u'/';
  out = Put(out, name);
  *out++ = u'>';
  *out++ = u'\r';
  *out = u'\n';
}

void WriteElement(XmlWriterContext& ctx, int indent, const QString& name, QStringView value, int maximum, int minimum,
                  bool mandatory) {
  const qsizetype length = PlainEscapedLength(value);
  if (length >= 0 && length >= minimum && length <= maximum && minimum <= maximum) {
    AppendElementLine(ctx, indent, name, value, length);
    return;
  }
  const QString prepared = PrepareXmlValue(value.toString());
  if (prepared.isEmpty()) {
    if (!mandatory) return;
    AddXmlError(ctx, QStringLiteral("Dato obbligatorio -> ") + name);
  } else {
    CheckLengths(ctx, name, prepared, maximum, minimum);
  }
  const QString cut = CutXmlValue(prepared, maximum);
  AppendElementLine(ctx, indent, name, cut, cut.size());
}

}  // namespace xml_element_writing

using namespace xml_element_writing;

void AddXmlLine(XmlWriterContext& ctx, int indent, const QString& text) {
  indent = qMax(indent, 0);
  char16_t* out = Put(PutIndent(GrowText(ctx.text, indent + text.size() + 2), indent), text);
  *out++ = u'\r';
  *out = u'\n';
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

void WriteMandatoryElement(XmlWriterContext& ctx, int indent, const QString& name, QStringView value, int maximum,
                           int minimum) {
  WriteElement(ctx, indent, name, value, maximum, minimum, true);
}

void WriteOptionalElement(XmlWriterContext& ctx, int indent, const QString& name, QStringView value, int maximum,
                          int minimum) {
  WriteElement(ctx, indent, name, value, maximum, minimum, false);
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
