// Text routines on electronic invoices: plain-ASCII texts, the invoice taken out of a larger
// file, Base64 copies, cleaning for plain-text readers and the marks of signed containers.
#include "core/einvoice_text.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <array>

#include "core/ansi_codec.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace core {
namespace einvoice_text_detail {

constexpr std::array kStartTags = {"<?xml", "<p:FatturaElettronica ", "<FatturaElettronica ", ":FatturaElettronica "};
constexpr std::array kEndTags = {"</p:FatturaElettronica>", "</FatturaElettronica>", ":FatturaElettronica>"};
constexpr int kLongLine = 1000;
constexpr int kCleanHeadLines = 5;

// Position of sub in text from `from` on, exactly or else ignoring case; -1 when absent.
qsizetype FindIgnoreCase(const QString& text, const QString& sub, qsizetype from) {
  const qsizetype exact = text.indexOf(sub, from);
  return exact >= 0 ? exact : text.indexOf(sub, from, Qt::CaseInsensitive);
}

// The damaged stylesheet declaration xsl"q?> loses its q.
QString RepairStylesheet(const QString& line) {
  QString out = line;
  out.replace(QStringLiteral("xsl\"q?>"), QStringLiteral("xsl\"?>"));
  return out;
}

// Index just after the invoice's end tag in line (from `from` on), -1 when absent. The bare
// ":FatturaElettronica>" counts only inside a closing tag, so an opening tag without
// attributes on the same line is not taken for the end.
qsizetype EndOfInvoice(const QString& line, qsizetype from) {
  for (const char* tag : kEndTags) {
    const QString t = QString::fromLatin1(tag);
    for (qsizetype p = FindIgnoreCase(line, t, from); p >= 0; p = FindIgnoreCase(line, t, p + 1)) {
      if (t.startsWith(u'<')) return p + t.size();
      const qsizetype lt = line.lastIndexOf(u'<', p);
      if (lt >= 0 && line.mid(lt, 2) == QLatin1String("</")) return p + t.size();
    }
  }
  return -1;
}

// Start of the invoice in line and the length of the tag found there; -1 when absent.
qsizetype StartOfInvoice(const QString& line, qsizetype& tagLength) {
  for (const char* tag : kStartTags) {
    const QString t = QString::fromLatin1(tag);
    const qsizetype p = FindIgnoreCase(line, t, 0);
    if (p >= 0) {
      tagLength = t.size();
      return p;
    }
  }
  return -1;
}

QString OpenCdata(const QString& line) {
  const QString open = QStringLiteral("<![CDATA["), close = QStringLiteral("]]>");
  const qsizetype p = line.indexOf(open);
  if (p < 0) return line;
  const qsizetype q = line.indexOf(close, p + open.size());
  if (q < 0) return line;
  QString inner = line.mid(p + open.size(), q - p - open.size());
  for (QChar& c : inner)
    if (c == u'&' || c == u'<' || c == u'>') c = u' ';
  return line.left(p) + inner + line.mid(q + close.size());
}

bool IsPlainChunkByte(unsigned char b) { return b >= 33 && b <= 125; }

}  // namespace einvoice_text_detail

namespace einvoice_text_detail {

// One pass into a text sized for the worst case (every letter doubled): the e-invoice writer
// runs it on every value of a file.
QString ReplaceAccents(const QString& text, bool plainAscii) {
  QString out(text.size() * 2, Qt::Uninitialized);
  QChar* o = out.data();
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const auto pair = [&o](char16_t letter) {
      *o++ = QChar(letter);
      *o++ = QChar(u'\'');
    };
    switch (u) {
      case u'à': pair(u'a'); break;
      case u'è':
      case u'é': pair(u'e'); break;
      case u'ì': *o++ = QChar(u'i'); break;
      case u'ò': pair(u'o'); break;
      case u'ù': pair(u'u'); break;
      default: *o++ = plainAscii && (u < 32 || u > 126) ? QChar(u' ') : c;
    }
  }
  out.truncate(o - out.constData());
  return out;
}

}  // namespace einvoice_text_detail

QString AccentsToApostrophes(const QString& text) { return einvoice_text_detail::ReplaceAccents(text, false); }

QString ToPlainAsciiText(const QString& text) { return einvoice_text_detail::ReplaceAccents(text, true); }

int PosIgnoreCase(const QString& sub, const QString& text) {
  return int(einvoice_text_detail::FindIgnoreCase(text, sub, 0)) + 1;
}

bool IsWellFormedXml(const QByteArray& bytes) {
  QXmlStreamReader reader(bytes);
  bool root = false;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    // Untrusted XML is taken without a DTD: no invoice has one, and its entities are not ours.
    if (token == QXmlStreamReader::DTD) return false;
    if (token == QXmlStreamReader::StartElement) root = true;
  }
  return root && !reader.hasError();
}

bool ExtractEInvoiceXml(const QString& source, const QString& dest) {
  if (SameFileName(source, dest)) return false;
  QStringList lines;
  if (!ReadTextLines(source, lines)) return false;
  QStringList out;
  bool started = false, ended = false;
  for (const QString& raw : lines) {
    QString line = einvoice_text_detail::RepairStylesheet(raw);
    qsizetype searchFrom = 0;
    if (!started) {
      qsizetype tagLength = 0;
      const qsizetype start = einvoice_text_detail::StartOfInvoice(line, tagLength);
      if (start < 0) continue;
      line = line.mid(start);
      searchFrom = tagLength;  // an invoice on one line ends on its start line
      started = true;
    }
    const qsizetype end = einvoice_text_detail::EndOfInvoice(line, searchFrom);
    if (end >= 0) {
      out.append(line.left(end));
      ended = true;
      break;
    }
    out.append(line);
  }
  if (started && ended && WriteTextLines(dest, out)) return true;
  DeleteFileIfExists(dest);
  return false;
}

bool DecodeBase64XmlFile(const QString& source, const QString& dest) {
  if (SameFileName(source, dest)) return false;
  QStringList lines;
  if (!ReadTextLines(source, lines)) return false;
  QStringList out;
  QString buffer;
  for (const QString& line : lines) {
    const QByteArray encoded = EncodeAnsi(line);
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (encoded.size() % 4 != 0 || !decoded) {
      DeleteFileIfExists(dest);
      ShowTranslatedErrorWithDetail(QStringLiteral("File danneggiato, contenuto Base64 non valido: "), source);
      return false;
    }
    buffer += DecodeAnsi(*decoded);
    for (qsizetype p = buffer.indexOf(QLatin1String("><")); p >= 0; p = buffer.indexOf(QLatin1String("><"))) {
      out.append(buffer.left(p + 1));
      buffer.remove(0, p + 1);
    }
  }
  if (!buffer.isEmpty()) out.append(buffer);
  if (WriteTextLines(dest, out)) return true;
  DeleteFileIfExists(dest);
  return false;
}

bool CleanEInvoiceXmlFile(const QString& fileName) {
  if (IsBlank(fileName)) return false;
  QStringList lines;
  if (!ReadTextLines(fileName, lines)) return false;
  const QString twentyBlanks(20, u' ');
  bool changed = false;
  int filledSeen = 0;
  for (QString& line : lines) {
    QString t = line;
    if (t.size() > einvoice_text_detail::kLongLine)
      for (qsizetype p = t.indexOf(twentyBlanks); p >= 0; p = t.indexOf(twentyBlanks)) t.remove(p, 20);
    t = TrimRightControls(ToPlainAsciiText(einvoice_text_detail::RepairStylesheet(t)));
    if (IsFilled(line) && ++filledSeen <= einvoice_text_detail::kCleanHeadLines && t.contains(QLatin1String("<?xml")))
      t = TrimLeadingBlanks(t);
    t = einvoice_text_detail::OpenCdata(t);
    if (t != line) {
      line = t;
      changed = true;
    }
  }
  return changed && WriteTextLines(fileName, lines);
}

QByteArray FilterSignedContentMarks(const QByteArray& bytes, bool& markMet) {
  markMet = false;
  QByteArray out;
  out.reserve(bytes.size());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  auto at = [&bytes](qsizetype k) { return static_cast<unsigned char>(bytes.at(k)); };
  while (i < n) {
    const unsigned char b = at(i++);
    if (b != 4) {
      out.append(char(b));
      continue;
    }
    markMet = true;
    if (i + 3 > n) break;
    const unsigned char x1 = at(i), x2 = at(i + 1), x3 = at(i + 2);
    i += 3;
    if (x1 == 0xE2 && x2 == 0x80 && x3 == 0x9A) i += 2;
    if ((x1 == '\r' && x2 == '\n') || (x2 == '\r' && x3 == '\n')) i += 1;
    if (einvoice_text_detail::IsPlainChunkByte(x1) && einvoice_text_detail::IsPlainChunkByte(x2) &&
        einvoice_text_detail::IsPlainChunkByte(x3)) {
      out.append(char(x2));
      out.append(char(x3));
    }
    if (i < n) out.append(bytes.at(i++));
  }
  return out;
}

bool StripSignedContentMarks(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return false;
  QByteArray bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  bool markMet = false;
  const QByteArray filtered = FilterSignedContentMarks(bytes, markMet);
  // The filter guesses the container's layout: a copy that is not XML would lose the invoice.
  if (!markMet || !IsWellFormedXml(filtered)) return false;
  return WriteFileBytes(fileName, filtered);
}

}  // namespace core
