// Recognition of e-invoice and notification files and the choice of their stylesheets.
#include "einvoice/einvoice_file_kinds.h"

#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>
#include <array>

#include "core/help_files.h"
#include "core/io_check.h"

namespace einvoice {
namespace einvoice_file_kinds_detail {

// The position in the table is the kind number used throughout, so rows must not be moved. Row 0
// stands for "not recognised". Rows 0, 6 and 11 have no name tag and must stay out of kTagOrder:
// every file name contains an empty text, so such a row would match them all.
constexpr std::array<NotificationKind, kNotificationKindCount> kKinds = {{
    {"", "", "", "AT_v1.1.xsl", ""},
    {"Notifica di scarto", "_NS_", "NS - Notifica di scarto", "NS_v1.1.xsl", "NotificaScarto"},
    {"Notifica metadati", "_MT_", "MT - File dei metadati", "MT_v1.1.xsl", "MetadatiInvioFile"},
    {"Ricevuta di consegna", "_RC_", "RC - Ricevuta di consegna", "RC_v1.1.xsl", "RicevutaConsegna"},
    {"Notifica di mancata consegna", "_MC_", "MC - Notifica di mancata consegna", "MC_v1.1.xsl",
     "NotificaMancataConsegna"},
    {"Notifica esito accettazione/scarto", "_SE_", "SE - Notifica di scarto esito cessionario/committente",
     "SE_v1.0.xsl", "ScartoEsitoCommittente"},
    {"Notifica esito rifiuto", "", "", "SE_v1.0.xsl", ""},
    {"Notifica esito", "_NE_", "NE - Notifica esito cedente/prestatore", "NE_v1.0.xsl", "NotificaEsito"},
    {"Notifica esito committente", "_EC_", "EC - Notifica di esito cessionario/committente", "EC_v1.0.xsl",
     "NotificaEsitoCommittente"},
    {"Notifica decorrenza termini", "_DT_", "DT - Notifica decorrenza termini", "DT_v1.0.xsl",
     "NotificaDecorrenzaTermini"},
    {"Attestazione impossibilità recapito", "_AT_",
     "AT - Attestazione di avvenuta trasmissione della fattura con impossibilità di recapito", "AT_v1.1.xsl",
     "AttestazioneTrasmissioneFattura"},
    {"Altro ...", "", "", "AT_v1.1.xsl", ""},
}};

// The file-name tags in the order they are looked for.
constexpr std::array<int, 9> kTagOrder = {1, 2, 3, 4, 5, 7, 8, 9, 10};

// Counts non-blank lines only; see IsFatturaPAFile.
constexpr int kRecognisedLines = 31;

// Version marks looked for in each line, in this order; the first found gives the digit.
struct VersionMark {
  // Compared byte for byte, case included. Both "version=" and "versione=" are listed because
  // neither contains the other.
  const char* text;
  const char* digit;
};
// The order settles only marks on the same line, where 1.2 comes before 1.0 and 1.0 before 1.1.
// Across lines the earlier line wins, whatever its mark.
constexpr std::array<VersionMark, 13> kVersionMarks = {{
    {"fatturapa_v1.2.xsl", "2"},
    {"versione=\"1.2\"", "2"},
    {"version=\"1.2\"", "2"},
    {"www.fatturapa.gov.it/sdi/fatturapa/v1.2", "2"},
    {"FPA12", "2"},
    {"/v1.2\"", "2"},
    {"fatturapa_v1.0.xsl", "0"},
    {"versione=\"1.0\"", "0"},
    {"www.fatturapa.gov.it/sdi/fatturapa/v1.0", "0"},
    {"fatturapa_v1.1.xsl", "1"},
    {"version=\"1.1\"", "1"},
    {"versione=\"1.1\"", "1"},
    {"www.fatturapa.gov.it/sdi/fatturapa/v1.1", "1"},
}};

const QString kTabularStylesheet = QStringLiteral("FoglioStileTabellare.xsl");
const QString kSimplifiedStylesheet = QStringLiteral("fatturasemplificata_v1.0.xsl");

// The local name of the root element, empty when the text is no XML. No DTD is loaded.
QString RootElementName(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    // name() leaves out the namespace prefix, so "p:FatturaElettronica" gives
    // "FatturaElettronica". The declaration and comments before the root are passed over; a syntax
    // error ends the loop and gives an empty name.
    if (reader.readNext() == QXmlStreamReader::StartElement) return reader.name().toString();
  }
  return {};
}

// The beginning is enough, since RootElementName stops at the first element and never notices that
// the rest is cut off. A file that cannot be opened gives no bytes, hence an empty root name.
QByteArray FileHead(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(64 * 1024);
}

}  // namespace einvoice_file_kinds_detail

// An index out of range falls back to row 0, so callers can pass any number and still get a valid
// reference.
const NotificationKind& NotificationKindAt(int index) {
  return einvoice_file_kinds_detail::kKinds[index >= 0 && index < kNotificationKindCount ? index : 0];
}

// A loose test: the XML declaration alone is enough, so other XML files pass too. IsInvoiceContent
// is the one that looks at the root element.
bool IsFatturaPAFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  int examined = 0;
  while (!f.atEnd() && examined < einvoice_file_kinds_detail::kRecognisedLines) {
    QString line = QString::fromLatin1(f.readLine(64 * 1024)).toUpper();
    // With capitals and no spaces, "<?xml version" becomes "<?XMLVERSION" and matches "<?XML".
    // Marks added below must be written the same way, in capitals and without spaces.
    line.remove(u' ');
    line = line.trimmed();
    if (line.isEmpty()) continue;
    ++examined;
    for (const char* mark : {"<?XML", "XMLNS:", ":FATTURAELETTRONICA", "<FATTURAELETTRONICAHEADER>"})
      if (line.contains(QLatin1String(mark))) return true;
  }
  return false;
}

// Returns the digit after "1." in the stylesheet's name. A tabular view, a blank path, an
// unreadable file and a file without marks all give "2"; only the unreadable file also goes
// through the I/O error check.
QString DetectFatturaPAVersion(const QString& path, bool tabular) {
  const QString fallback = QStringLiteral("2");
  if (tabular || path.trimmed().isEmpty()) return fallback;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    core::SetIOResult(core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("ContrVers1_1Xml"));
    return fallback;
  }
  // Reads on until a mark is found, so a file without any is read to its end.
  while (!f.atEnd()) {
    const QByteArray line = f.readLine(1024 * 1024);
    for (const einvoice_file_kinds_detail::VersionMark& mark : einvoice_file_kinds_detail::kVersionMarks)
      if (line.contains(mark.text)) return QString::fromLatin1(mark.digit);
  }
  return fallback;
}

QString GetInvoiceStylesheetName(const QString& versionDigit) {
  return QStringLiteral("fatturapa_v1.") + versionDigit + QStringLiteral(".xsl");
}

// The tabular stylesheet is the same for every version, so the digit is ignored when tabular is
// set.
QString GetStylesheetInHelpFolder(const QString& versionDigit, bool tabular) {
  return core::GetHelpFolderFile(tabular ? einvoice_file_kinds_detail::kTabularStylesheet
                                         : GetInvoiceStylesheetName(versionDigit));
}

// The tabular choice comes first and never opens the invoice. Otherwise the root element is
// examined before the version, because a simplified invoice has its own stylesheet whatever
// version would be detected.
QString GetInvoiceStylesheetPath(const QString& xmlPath, bool tabular) {
  // The ordinary invoice's stylesheet shows nothing of a simplified one.
  if (!tabular && einvoice_file_kinds_detail::RootElementName(einvoice_file_kinds_detail::FileHead(xmlPath)) ==
                      QStringLiteral("FatturaElettronicaSemplificata"))
    return core::GetHelpFolderFile(einvoice_file_kinds_detail::kSimplifiedStylesheet);
  return GetStylesheetInHelpFolder(DetectFatturaPAVersion(xmlPath, tabular), tabular);
}

// Looks for the tag anywhere in the name, in any case: "x_rc_001.xml" gives 3. With several tags
// the first in kTagOrder wins; with none the result is 0.
int GetNotificationKind(const QString& fileName) {
  const QString upper = fileName.toUpper();
  for (int kind : einvoice_file_kinds_detail::kTagOrder)
    if (upper.contains(QLatin1String(einvoice_file_kinds_detail::kKinds[kind].nameTag))) return kind;
  return 0;
}

// An unrecognised name leads to row 0, whose texts are empty. The conversion is from UTF-8 because
// the table holds accented letters.
QString GetNotificationDescription(const QString& fileName) {
  return QString::fromUtf8(NotificationKindAt(GetNotificationKind(fileName)).description);
}

// Kinds 1 to 9 have their own row's stylesheet; anything else, 0 and 11 included, takes that of
// row 10.
QString GetNotificationStylesheetName(int kind) {
  return QString::fromLatin1(NotificationKindAt(kind >= 1 && kind <= 9 ? kind : 10).stylesheet);
}

QString GetNotificationStylesheetPath(int kind) { return core::GetHelpFolderFile(GetNotificationStylesheetName(kind)); }

// The whole root name must match, case included, so "NotificaEsitoCommittente" gives 8 and is not
// taken for the "NotificaEsito" of kind 7. Kind 6 has no root element and is never returned.
int NotificationKindOfContent(const QByteArray& xml) {
  const QString root = einvoice_file_kinds_detail::RootElementName(xml);
  if (root.isEmpty()) return 0;
  for (int kind : einvoice_file_kinds_detail::kTagOrder)
    if (root == QLatin1String(einvoice_file_kinds_detail::kKinds[kind].rootElement)) return kind;
  return 0;
}

// Judges by content, unlike GetNotificationKind, so a renamed file is still recognised; one that
// cannot be read gives 0, the same as an unknown root.
int NotificationKindOfFile(const QString& path) {
  return NotificationKindOfContent(einvoice_file_kinds_detail::FileHead(path));
}

// Accepts the ordinary and the simplified invoice; IsSimplifiedInvoiceFile tells them apart.
bool IsInvoiceContent(const QByteArray& xml) {
  const QString root = einvoice_file_kinds_detail::RootElementName(xml);
  return root == QStringLiteral("FatturaElettronica") || root == QStringLiteral("FatturaElettronicaSemplificata");
}

bool IsSimplifiedInvoiceFile(const QString& path) {
  return einvoice_file_kinds_detail::RootElementName(einvoice_file_kinds_detail::FileHead(path)) ==
         QStringLiteral("FatturaElettronicaSemplificata");
}

}  // namespace einvoice
