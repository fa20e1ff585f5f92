#pragma once
// The content of a signed file (".p7m": CMS / PKCS#7 signed data wrapping an invoice or any
// other file), read with OpenSSL as DER, then Base64 or PEM text, then an S/MIME message.
// The signature is never verified: the program only shows or imports the content.
#include <QByteArray>
#include <QString>

namespace core {

enum class SignedEncoding { None, Der, Base64, Smime };

struct SignedContent {
  bool ok = false;
  SignedEncoding encoding = SignedEncoding::None;
  QByteArray content;  // the signed bytes, exactly as they were signed
};

// The content of the signed structure held by `fileBytes`; ok false when none of the three
// encodings reads a signed structure with its content.
SignedContent ReadSignedContent(const QByteArray& fileBytes);

// Writes the content of the signed file `source` into `dest`. When OpenSSL cannot read the
// structure, the invoice found among the file's bytes, rid of the container's chunk marks, is
// written only when it is well-formed XML. False, and no dest left behind, when nothing was
// found or it could not be written.
bool ExtractSignedContent(const QString& source, const QString& dest);

// The same, telling a content found but refused by the disk from a file that holds none, so
// the user is not told a sound file is damaged.
enum class SignedExtraction { Written, NotFound, NotWritten };
SignedExtraction ExtractSignedContentTo(const QString& source, const QString& dest);

}  // namespace core
