// The content of signed files (CMS / PKCS#7 signed data) read with OpenSSL's libcrypto, with the
// text-level search for the invoice as the last resort.
#include "core/signed_file.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/objects.h>

#include <memory>

#include "core/einvoice_text.h"
#include "core/library_routines.h"
#include "core/text_file.h"

namespace core {
namespace signed_file_detail {

// A signed invoice is a few hundred kilobytes; anything far larger is not read into memory.
constexpr qint64 kMaxSignedFileSize = 64 * 1024 * 1024;

struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct CmsFree {
  void operator()(CMS_ContentInfo* c) const { CMS_ContentInfo_free(c); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, CmsFree>;

BioPtr MemoryBio(const QByteArray& bytes) { return BioPtr(BIO_new_mem_buf(bytes.constData(), int(bytes.size()))); }

QByteArray BioBytes(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return size > 0 ? QByteArray(data, size) : QByteArray();
}

QByteArray ReadAll(BIO* bio) {
  QByteArray out;
  char chunk[4096];
  for (int n = BIO_read(bio, chunk, sizeof chunk); n > 0; n = BIO_read(bio, chunk, sizeof chunk)) out.append(chunk, n);
  return out;
}

// The signed content of a signed-data structure. The signature is checked as
// "cms -verify -noverify -binary" does (no certificate chain, the content's bytes as they are:
// without CMS_BINARY a detached content with LF line ends would come back with CR LF); when
// that fails (a signer certificate missing, a damaged digest) the content is taken as it
// stands, since it is only shown or imported, never trusted as signed.
bool ContentOf(CMS_ContentInfo* cms, const QByteArray* detached, QByteArray& content) {
  if (OBJ_obj2nid(CMS_get0_type(cms)) != NID_pkcs7_signed) return false;
  for (unsigned int flags :
       {unsigned(CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY),
        unsigned(CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY | CMS_NO_ATTR_VERIFY | CMS_NO_CONTENT_VERIFY)}) {
    BioPtr out(BIO_new(BIO_s_mem()));
    BioPtr data = detached ? MemoryBio(*detached) : BioPtr();
    if (out && CMS_verify(cms, nullptr, nullptr, data.get(), out.get(), flags) == 1) {
      content = BioBytes(out.get());
      return true;
    }
    ERR_clear_error();
  }
  if (detached) {
    content = *detached;
    return true;
  }
  ASN1_OCTET_STRING** inner = CMS_get0_content(cms);
  if (!inner || !*inner) return false;
  content = QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(*inner)), ASN1_STRING_length(*inner));
  return true;
}

bool FromDer(const QByteArray& der, QByteArray& content) {
  BioPtr in = MemoryBio(der);
  CmsPtr cms(in ? d2i_CMS_bio(in.get(), nullptr) : nullptr);
  ERR_clear_error();
  return cms && ContentOf(cms.get(), nullptr, content);
}

// Base64 text, plain or between PEM armour lines ("-----BEGIN PKCS7-----").
bool FromBase64(const QByteArray& text, QByteArray& content) {
  QByteArray body = text;
  const qsizetype begin = body.indexOf("-----BEGIN");
  if (begin >= 0) {
    const qsizetype bodyStart = body.indexOf('\n', begin);
    const qsizetype end = body.indexOf("-----END", begin);
    if (bodyStart < 0 || end < bodyStart) return false;
    body = body.mid(bodyStart + 1, end - bodyStart - 1);
  }
  QByteArray compact;
  compact.reserve(body.size());
  for (char c : body)
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') compact.append(c);
  if (compact.isEmpty() || compact.size() % 4 != 0) return false;
  const auto der = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
  return der && FromDer(*der, content);
}

bool FromSmime(const QByteArray& message, QByteArray& content) {
  BioPtr in = MemoryBio(message);
  BIO* detachedBio = nullptr;
  // Binary: the detached part keeps its own line ends, as "cms -verify -binary" reads it.
  CmsPtr cms(in ? SMIME_read_CMS_ex(in.get(), CMS_BINARY, &detachedBio, nullptr) : nullptr);
  BioPtr detachedOwner(detachedBio);
  ERR_clear_error();
  if (!cms) return false;
  if (!detachedBio) return ContentOf(cms.get(), nullptr, content);
  const QByteArray detached = ReadAll(detachedBio);
  return ContentOf(cms.get(), &detached, content);
}

// The invoice among the file's own bytes, from its first start tag to its last end tag.
QByteArray InvoiceAmongBytes(const QByteArray& bytes) {
  qsizetype start = -1;
  for (const char* tag : {"<?xml", "<p:FatturaElettronica ", "<FatturaElettronica "}) {
    start = bytes.indexOf(tag);
    if (start >= 0) break;
  }
  if (start < 0) return {};
  const qsizetype end = bytes.lastIndexOf("FatturaElettronica>");
  if (end < start) return {};
  return bytes.mid(start, end + qsizetype(qstrlen("FatturaElettronica>")) - start);
}

}  // namespace signed_file_detail

SignedContent ReadSignedContent(const QByteArray& fileBytes) {
  SignedContent r;
  if (fileBytes.isEmpty() || fileBytes.size() > signed_file_detail::kMaxSignedFileSize) return r;
  const struct {
    SignedEncoding encoding;
    bool (*read)(const QByteArray&, QByteArray&);
  } kReaders[] = {{SignedEncoding::Der, signed_file_detail::FromDer},
                  {SignedEncoding::Base64, signed_file_detail::FromBase64},
                  {SignedEncoding::Smime, signed_file_detail::FromSmime}};
  for (const auto& reader : kReaders) {
    if (reader.read(fileBytes, r.content)) {
      r.ok = true;
      r.encoding = reader.encoding;
      return r;
    }
  }
  r.content.clear();
  return r;
}

bool ExtractSignedContent(const QString& source, const QString& dest) {
  return ExtractSignedContentTo(source, dest) == SignedExtraction::Written;
}

SignedExtraction ExtractSignedContentTo(const QString& source, const QString& dest) {
  QByteArray bytes;
  if (GetFileSizeByName(source) > signed_file_detail::kMaxSignedFileSize || !ReadFileBytes(source, bytes)) {
    DeleteFileIfExists(dest);
    return SignedExtraction::NotFound;
  }
  const SignedContent signedContent = ReadSignedContent(bytes);
  QByteArray content;
  if (signedContent.ok) {
    content = signedContent.content;
  } else {
    // OpenSSL read no structure: the invoice is looked for among the bytes, and written only
    // when, rid of the container's chunk marks or as it stands, it is well-formed XML.
    const QByteArray found = signed_file_detail::InvoiceAmongBytes(bytes);
    bool markMet = false;
    const QByteArray filtered = FilterSignedContentMarks(found, markMet);
    for (const QByteArray& candidate : {filtered, found})
      if (content.isEmpty() && !candidate.isEmpty() && IsWellFormedXml(candidate)) content = candidate;
  }
  if (content.isEmpty() && !signedContent.ok) {
    DeleteFileIfExists(dest);
    return SignedExtraction::NotFound;
  }
  if (WriteFileBytes(dest, content)) return SignedExtraction::Written;
  DeleteFileIfExists(dest);
  return SignedExtraction::NotWritten;
}

}  // namespace core
