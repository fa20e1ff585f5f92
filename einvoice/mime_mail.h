#pragma once
// Mail messages as bytes on the wire: the one built for sending (a plain-text part and the
// attached files) and the reading of a received one into its sender, subject, date, decoded
// texts and attachments. GMime does the MIME work.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace einvoice {

struct OutgoingMail {
  QString fromAddress, fromName;
  QString to, cc, bcc;  // Bcc is only an envelope recipient, never a header
  QString subject;
  QString body;                 // plain text
  QStringList attachmentPaths;  // files that exist; the caller drops the missing ones
};

// The message bytes (CR LF lines); empty with `error` set when an attachment cannot be read.
QByteArray BuildMimeMessage(const OutgoingMail& mail, QString& error);
// The addresses of a recipients text ("a@b.it, Nome <c@d.it>; e@f.it").
QStringList MailAddressesOf(const QString& recipients);

struct MailAttachment {
  QString fileName;  // as the sender named it: never used as a path before it is made safe
  QByteArray content;
  bool isMessage = false;  // an attached message (".eml"): content is the whole message
};

struct ReceivedMail {
  bool ok = false;
  QString fromAddress, fromName, subject;
  QDateTime date;
  QString decodedText;  // every text and attachment part, decoded, one after the other
  QList<MailAttachment> attachments;
  QStringList innerSenders;  // the From addresses of attached messages (a certified mail's original)
};
ReceivedMail ParseMimeMessage(const QByteArray& bytes);

}  // namespace einvoice
