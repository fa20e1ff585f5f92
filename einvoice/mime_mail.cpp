// GMime stays in this unit, outside the unity batches: its glib headers clash with Qt's
// keywords when they meet in one translation unit.
#include "einvoice/mime_mail.h"

#include <gmime/gmime.h>

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <memory>
#include <mutex>

namespace einvoice {

namespace mime_mail {

// Turns an outgoing mail into MIME bytes, and takes received bytes apart into sender, texts and
// attachments, through GMime. The library has to be set up before its first use, so each public
// function starts with that step. Objects created here are held in owning references that release
// them on every return path, while those obtained from a getter belong to their parent and are
// left alone. Reading walks the tree of parts recursively and gathers the findings of all levels
// in one flat result.
void InitOnce() {
  static std::once_flag once;  // the one set-up of the run
  std::call_once(once, [] { g_mime_init(); });
}

struct Unref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
template <typename T>
using Ref = std::unique_ptr<T, Unref>;

QByteArray Utf8(const QString& s) { return s.toUtf8(); }
QString FromUtf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// Blank text, or text in which the parser finds no address, adds nothing to the message.
void AddAddresses(GMimeMessage* message, GMimeAddressType type, const QString& text) {
  if (text.trimmed().isEmpty()) return;
  Ref<InternetAddressList> list(internet_address_list_parse(nullptr, Utf8(text).constData()));
  if (list) internet_address_list_append(g_mime_message_get_addresses(message, type), list.get());
}

// Returns a copy, because the array belongs to the stream and goes away with it.
QByteArray StreamBytes(GMimeStream* stream) {
  GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
  return QByteArray(reinterpret_cast<const char*>(array->data), int(array->len));
}

// Writing the wrapper out undoes the transfer encoding, such as base64, but does not convert the
// character set. A part without content gives an empty array.
QByteArray DecodedContent(GMimePart* part) {
  GMimeDataWrapper* wrapper = g_mime_part_get_content(part);
  if (!wrapper) return {};
  Ref<GMimeStream> out(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(wrapper, out.get());
  return StreamBytes(out.get());
}

// Unlike DecodedContent, this writes the object with its headers and its parts still encoded, so
// an attached message stays a complete message.
QByteArray ObjectBytes(GMimeObject* object) {
  Ref<GMimeStream> out(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(object, nullptr, out.get());
  return StreamBytes(out.get());
}

// Tries the part's own file name, then the disposition's "filename", then the content type's
// "name". Attached messages are not GMimePart objects, so for them the search begins at the second
// step. The result is empty when none is given.
QString PartFileName(GMimeObject* object) {
  const char* name = nullptr;
  if (GMIME_IS_PART(object)) name = g_mime_part_get_filename(GMIME_PART(object));
  if (!name) {
    GMimeContentDisposition* d = g_mime_object_get_content_disposition(object);
    if (d) name = g_mime_content_disposition_get_parameter(d, "filename");
  }
  if (!name) name = g_mime_object_get_content_type_parameter(object, "name");
  return FromUtf8(name);
}

void Walk(GMimeObject* object, ReceivedMail& mail, int depth) {
  // The depth limit bounds the recursion on deeply nested input; whatever lies below level 16 is
  // left out.
  if (!object || depth > 16) return;
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    for (int i = 0; i < count; ++i) Walk(g_mime_multipart_get_part(multipart, i), mail, depth + 1);
    return;
  }
  if (GMIME_IS_MESSAGE_PART(object)) {
    GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
    if (!inner) return;
    QString name = PartFileName(object);
    // An unnamed message takes its subject as name: "Fattura" becomes "Fattura.eml", and without a
    // subject only ".eml" remains.
    if (name.isEmpty()) name = FromUtf8(g_mime_message_get_subject(inner)) + QStringLiteral(".eml");
    mail.attachments.append({name, ObjectBytes(GMIME_OBJECT(inner)), true});
    InternetAddressList* from = g_mime_message_get_from(inner);
    for (int i = 0; from && i < internet_address_list_length(from); ++i) {
      InternetAddress* a = internet_address_list_get_address(from, i);
      if (INTERNET_ADDRESS_IS_MAILBOX(a))
        mail.innerSenders << FromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)));
    }
    // The inner message is walked as well, so its texts and files join those of the outer mail. An
    // attached message holding a.xml yields two attachments, first the message, then a.xml.
    Walk(g_mime_message_get_mime_part(inner), mail, depth + 1);
    return;
  }
  if (!GMIME_IS_PART(object)) return;
  GMimePart* part = GMIME_PART(object);
  const QByteArray content = DecodedContent(part);
  GMimeContentType* type = g_mime_object_get_content_type(object);
  const bool isText = type && g_mime_content_type_is_type(type, "text", "*");
  const QString name = PartFileName(object);
  // For an unnamed text part GMime converts from the declared character set. Such a part goes into
  // the decoded text only, as the return comes before the attachment test.
  if (GMIME_IS_TEXT_PART(object) && name.isEmpty()) {
    char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(object));
    mail.decodedText += FromUtf8(text) + QStringLiteral("\n");
    g_free(text);
    return;
  }
  // Latin-1 maps each byte to one character, so any content can be added without a decoding error
  // and its ASCII stretches stay readable.
  mail.decodedText += (isText ? QString::fromUtf8(content) : QString::fromLatin1(content)) + QStringLiteral("\n");
  if (!name.isEmpty() || g_mime_part_is_attachment(part)) {
    const bool isMessage = name.endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive);
    mail.attachments.append({name, content, isMessage});
  }
}

}  // namespace mime_mail

QStringList MailAddressesOf(const QString& recipients) {
  using namespace mime_mail;
  InitOnce();
  QStringList out;
  if (recipients.trimmed().isEmpty()) return out;
  QString text = recipients;
  // The address parser separates by commas, while users also write semicolons.
  text.replace(u';', u',');
  Ref<InternetAddressList> list(internet_address_list_parse(nullptr, Utf8(text).constData()));
  if (!list) return out;
  for (int i = 0; i < internet_address_list_length(list.get()); ++i) {
    InternetAddress* a = internet_address_list_get_address(list.get(), i);
    // Entries that are not single mailboxes, such as address groups, are skipped.
    if (INTERNET_ADDRESS_IS_MAILBOX(a)) out << FromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)));
  }
  return out;
}

// `mail.bcc` is not read here, so those addresses must reach the server through the envelope. On
// success `error` is left untouched.
QByteArray BuildMimeMessage(const OutgoingMail& mail, QString& error) {
  using namespace mime_mail;
  InitOnce();
  Ref<GMimeMessage> message(g_mime_message_new(TRUE));
  g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_FROM, Utf8(mail.fromName).constData(),
                             Utf8(mail.fromAddress).constData());
  g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_REPLY_TO, Utf8(mail.fromName).constData(),
                             Utf8(mail.fromAddress).constData());
  AddAddresses(message.get(), GMIME_ADDRESS_TYPE_TO, mail.to);
  AddAddresses(message.get(), GMIME_ADDRESS_TYPE_CC, mail.cc);
  g_mime_message_set_subject(message.get(), Utf8(mail.subject).constData(), "utf-8");
  GDateTime* now = g_date_time_new_now_local();
  g_mime_message_set_date(message.get(), now);
  g_date_time_unref(now);
  // Providers and mail clients thread and de-duplicate by it; the sender's domain names it.
  const QByteArray domain = Utf8(mail.fromAddress.section(u'@', 1).trimmed());
  // The domain is what follows the first "@"; a sender without one gives "localhost". The text
  // returned is allocated by GMime and freed below, once the message has its own copy.
  char* messageId = g_mime_utils_generate_message_id(domain.isEmpty() ? "localhost" : domain.constData());
  g_mime_message_set_message_id(message.get(), messageId);
  g_free(messageId);

  Ref<GMimeTextPart> text(g_mime_text_part_new_with_subtype("plain"));
  g_mime_text_part_set_text(text.get(), Utf8(mail.body).constData());
  if (mail.attachmentPaths.isEmpty()) {
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(text.get()));
  } else {
    Ref<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
    g_mime_multipart_add(mixed.get(), GMIME_OBJECT(text.get()));
    QMimeDatabase types;
    for (const QString& path : mail.attachmentPaths) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Impossibile leggere l'allegato ") + path;
        // One unreadable file gives up the whole message, rather than sending it with an
        // attachment missing.
        return {};
      }
      const QByteArray bytes = file.readAll();
      const QByteArray mime = types.mimeTypeForFile(path).name().toLatin1();
      const int slash = mime.indexOf('/');
      // For "application/pdf" the slash is at 11, which gives the type "application" and the
      // subtype "pdf".
      Ref<GMimePart> part(g_mime_part_new_with_type(mime.left(slash).constData(), mime.mid(slash + 1).constData()));
      g_mime_part_set_filename(part.get(), Utf8(QFileInfo(path).fileName()).constData());
      Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
      // The default encoding states that the stream holds the file's raw bytes. Base64, set below,
      // is how they are written out, which keeps binary content intact in a mail of text lines.
      Ref<GMimeDataWrapper> wrapper(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
      g_mime_part_set_content(part.get(), wrapper.get());
      g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_BASE64);
      g_mime_multipart_add(mixed.get(), GMIME_OBJECT(part.get()));
    }
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixed.get()));
  }
  GMimeFormatOptions* options = g_mime_format_options_clone(nullptr);
  // SMTP needs CR LF line ends, and GMime writes plain LF by default. The change is made on a
  // cloned set of options, so the library's defaults stay as they are.
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  Ref<GMimeStream> out(g_mime_stream_mem_new());
  g_mime_object_write_to_stream(GMIME_OBJECT(message.get()), options, out.get());
  g_mime_format_options_free(options);
  return StreamBytes(out.get());
}

// `ok` only tells that a message could be constructed: sender, subject and date may still be
// empty. Of several From addresses the first is taken.
ReceivedMail ParseMimeMessage(const QByteArray& bytes) {
  using namespace mime_mail;
  InitOnce();
  ReceivedMail mail;
  Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
  Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  if (!message) return mail;
  mail.ok = true;
  InternetAddressList* from = g_mime_message_get_from(message.get());
  if (from && internet_address_list_length(from) > 0) {
    InternetAddress* a = internet_address_list_get_address(from, 0);
    mail.fromName = FromUtf8(internet_address_get_name(a));
    if (INTERNET_ADDRESS_IS_MAILBOX(a))
      mail.fromAddress = FromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)));
  }
  mail.subject = FromUtf8(g_mime_message_get_subject(message.get()));
  // The date is kept as an instant, so the sender's own UTC offset is lost; without a date the
  // field stays invalid.
  if (GDateTime* date = g_mime_message_get_date(message.get()))
    mail.date = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date));
  Walk(g_mime_message_get_mime_part(message.get()), mail, 0);
  return mail;
}

}  // namespace einvoice
