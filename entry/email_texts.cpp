// The e-mail texts files: seven value lines, filler, the marker, the body's RTF lines, the marker.
#include "entry/email_texts.h"

#include <QTextDocument>

#include "core/ansi_codec.h"
#include "core/char_filters.h"
#include "core/io_check.h"
#include "core/letterhead.h"
#include "core/rich_text.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_labels.h"

namespace entry {

namespace email_texts {

// Keeps the subject, addresses and rich-text body of a mail in a line-based text file, and
// composes default texts by document kind when that file cannot be read. LoadEmailTexts and
// SaveEmailTexts must agree on the line order and on the marker around the body. Loading also
// fills the shared EmailTexts state, and saving takes the quick-text line from there, so a file
// should be loaded before it is rewritten or that line comes from whatever was read last.
constexpr int kFillerLines = 60;
constexpr int kMarkerSearchLimit = 1001;

QString Marker() { return QString::fromLatin1(kEmailTextsMarker); }

// Off is written as an empty line; on reading, anything other than "1" counts as off.
QString FlagLine(bool on) { return on ? QStringLiteral("1") : QString(); }

QString KindWord(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4: return documents::GetDocumentKindNameOf(kind, documents::kKindNameOnly);
    case 6: return QStringLiteral("Ddt");
    case 7: return QStringLiteral("Ordine");
    default: return QStringLiteral("Fattura");
  }
}

// Kinds 5 and 6 share the purchase wording; kinds 1 to 3 and unlisted numbers get the sales
// sentence.
QString Sentence(int kind) {
  switch (kind) {
    case 4:
      return QStringLiteral("Con la presente Le invio in allegato il ") + documents::GetQuoteLabel() +
             QStringLiteral(" da Lei richiesto.");
    case 5:
    case 6:
      return QStringLiteral(
          "Con la presente Le invio in allegato il riepilogo del documento relativo al nostro ultimo acquisto.");
    case 7: return QStringLiteral("Con la presente Le invio in allegato il nostro ordine di acquisto.");
    default:
      return QStringLiteral("Con la presente Le invio in allegato il documento relativo al Suo ultimo acquisto.");
  }
}

}  // namespace email_texts

using namespace email_texts;

EmailTextsState& EmailTexts() { return core::StateOf<EmailTextsState>(); }

QString DefaultEmailSubject(int kind) { return QStringLiteral("Invio ") + KindWord(kind) + QStringLiteral(" in Pdf"); }

QString DefaultEmailBody(int kind) {
  QString body =
      QStringLiteral("Gentile Cliente,\r\n") + Sentence(kind) + QStringLiteral("\r\n\r\nCordiali saluti.\r\n");
  for (const QString& line : core::SystemData().SignatureTexts) body += line + QStringLiteral("\r\n");
  body += QStringLiteral("\r\n__________________________\r\n");
  for (const QString& line : core::Letterhead().UserDataLines) body += line + QStringLiteral("\r\n");
  return body;
}

// The recipient and the quick texts are replaced only when the file is read; the early returns
// leave their previous values in the shared state. A false result can still come with a loaded
// body and addresses, when only the subject is blank.
bool LoadEmailTexts(const QString& fileName, int kind, QString& subject, QTextDocument& body) {
  EmailTextsState& s = EmailTexts();
  subject.clear();
  body.clear();
  s.EmailCcOn = s.EmailCcnOn = false;
  s.EmailCcAddresses.clear();
  s.EmailCcnAddresses.clear();
  if (fileName.trimmed().isEmpty()) return false;
  QStringList lines;
  if (!core::ReadTextLines(fileName, lines)) {
    // ReadTextLines reports just success or failure, so the result code is set by hand before the
    // check that logs it.
    core::SetIOResult(core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("LeggiDatiEmail"));
    if (kind <= 0) return false;
    subject = DefaultEmailSubject(kind);
    body.setPlainText(QString(DefaultEmailBody(kind)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return false;
  }
  // Counts lines from 1 and gives an empty string past the end, so a short file needs no special
  // case.
  auto line = [&lines](int n) { return n <= lines.size() ? lines.at(n - 1) : QString(); };
  subject = line(1);
  s.EmailCcOn = line(2) == QLatin1String("1");
  s.EmailCcAddresses = line(3);
  s.EmailCcnOn = line(4) == QLatin1String("1");
  s.EmailCcnAddresses = line(5);
  s.EmailRecipient = line(6);
  s.EmailQuickTextDefinitions = line(7);
  const QString marker = Marker();
  qsizetype i = 0;
  while (i < lines.size() && i < kMarkerSearchLimit && lines.at(i) != marker) ++i;
  QByteArray rtf;
  if (i < lines.size() && lines.at(i) == marker) {
    // Starts after the opening marker and ends at the closing one, or at the end of the file if
    // there is none. The line breaks lost in splitting the file are put back.
    for (++i; i < lines.size() && lines.at(i) != marker; ++i) rtf += core::EncodeAnsi(lines.at(i)) + "\r\n";
  }
  // A body that does not read as RTF is shown as plain text instead of being lost.
  if (!rtf.isEmpty() && !core::ReadRichText(rtf, body)) body.setPlainText(core::DecodeAnsi(rtf));
  // Filling the document must not count as an edit by the user.
  body.setModified(false);
  return !subject.trimmed().isEmpty();
}

bool SaveEmailTexts(const QString& fileName, const EmailTextsToSave& texts, const QTextDocument& body) {
  if (fileName.trimmed().isEmpty()) return true;
  // The order here must match the line numbers 1 to 7 read by LoadEmailTexts.
  QStringList lines = {core::TrimThenRemoveControls(texts.subject),
                       FlagLine(texts.ccOn),
                       texts.ccAddresses.trimmed(),
                       FlagLine(texts.ccnOn),
                       texts.ccnAddresses.trimmed(),
                       texts.recipient.trimmed(),
                       EmailTexts().EmailQuickTextDefinitions.trimmed()};
  for (int i = 0; i < kFillerLines; ++i) lines.append(QString());
  lines.append(Marker());
  const QString rtf = core::DecodeAnsi(core::WriteRichText(body));
  for (const QString& l : rtf.split(QStringLiteral("\r\n"))) {
    const QString cleaned = core::TrimThenRemoveControls(l);
    // RTF ignores raw line breaks and marks paragraphs with its own control words, so empty lines
    // can be dropped.
    if (!cleaned.isEmpty()) lines.append(cleaned);
  }
  lines.append(Marker());
  if (core::WriteTextLines(fileName, lines)) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaDatiEmail"));
  return false;
}

}  // namespace entry
