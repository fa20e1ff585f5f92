#pragma once
// What an e-invoice file is: a FatturaPA invoice (and of which version), or one of the
// exchange system's notifications (by the tag in its file name, or by its root element), and
// which of the shipped stylesheets shows it.
#include <QByteArray>
#include <QString>

namespace einvoice {

// Notification kinds as kept in the "Esito" column of a life-cycle record.
inline constexpr int kNotificationKindCount = 12;  // 0 (none) .. 11 ("Altro ...")

struct NotificationKind {
  const char* listText;     // the text in the kind list
  const char* nameTag;      // the exchange system's file-name tag, "" when none
  const char* description;  // "RC - Ricevuta di consegna"
  const char* stylesheet;   // the shipped stylesheet that shows it
  const char* rootElement;  // the root element of its XML, "" when none
};
const NotificationKind& NotificationKindAt(int index);  // an index outside 0..11 gives 0

// A text file with an XML declaration, a namespace or the FatturaElettronica element in its
// first 31 non-empty lines.
bool IsFatturaPAFile(const QString& path);
// "0", "1" or "2" for versions 1.0, 1.1 and 1.2 (also for a tabular view, a blank path or an
// unreadable file).
QString DetectFatturaPAVersion(const QString& path, bool tabular);
QString GetInvoiceStylesheetName(const QString& versionDigit);  // "fatturapa_v1." + digit + ".xsl"
QString GetStylesheetInHelpFolder(const QString& versionDigit, bool tabular);
// The stylesheet of an invoice file; a simplified invoice has the agency's simplified one.
QString GetInvoiceStylesheetPath(const QString& xmlPath, bool tabular);

int GetNotificationKind(const QString& fileName);             // by the name's tag; 0 for none
QString GetNotificationDescription(const QString& fileName);  // empty for none
QString GetNotificationStylesheetName(int kind);              // outside 1..9: "AT_v1.1.xsl"
QString GetNotificationStylesheetPath(int kind);

// The kind of an XML text by its root element: a notification kind 1..10, 0 for anything else.
int NotificationKindOfContent(const QByteArray& xml);
int NotificationKindOfFile(const QString& path);
// True when the root element is an invoice (ordinary or simplified).
bool IsInvoiceContent(const QByteArray& xml);
// Whether the file's root is the simplified invoice's (FatturaElettronicaSemplificata).
bool IsSimplifiedInvoiceFile(const QString& path);

}  // namespace einvoice
