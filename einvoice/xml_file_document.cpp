// Reading untrusted XML files with libxml2.
#include "einvoice/xml_file_document.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/xsltutils.h>

#include <QFile>
#include <QFileInfo>

#include "core/text_file.h"

namespace einvoice {
namespace xml_file_document_detail {

// The first error met by the parser or the transformer while a catcher lives.
thread_local QString tFirstProblem;
thread_local int tCatchers = 0;

void KeepStructuredError(void*, xmlErrorPtr error) {
  if (!error || !tFirstProblem.isEmpty()) return;
  tFirstProblem = QString::fromUtf8(error->message ? error->message : "").trimmed() + QStringLiteral(" at ") +
                  QString::number(error->line) + u',' + QString::number(error->int2);
}

void KeepGenericError(void*, const char* message, ...) {
  if (tFirstProblem.isEmpty() && message) tFirstProblem = QString::fromUtf8(message).trimmed();
}

// Untrusted input: the entities stay as they are, no DTD is fetched, nothing from the network.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

}  // namespace xml_file_document_detail

void XmlDocFree::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

struct XmlErrorCatcher::Saved {
  xmlGenericErrorFunc generic = nullptr;
  void* genericContext = nullptr;
  xmlStructuredErrorFunc structured = nullptr;
  void* structuredContext = nullptr;
  xmlGenericErrorFunc xslt = nullptr;
  void* xsltContext = nullptr;
};

XmlErrorCatcher::XmlErrorCatcher() : saved_(std::make_unique<Saved>()) {
  saved_->generic = xmlGenericError;
  saved_->genericContext = xmlGenericErrorContext;
  saved_->structured = xmlStructuredError;
  saved_->structuredContext = xmlStructuredErrorContext;
  saved_->xslt = xsltGenericError;
  saved_->xsltContext = xsltGenericErrorContext;
  if (xml_file_document_detail::tCatchers++ == 0) xml_file_document_detail::tFirstProblem.clear();
  xmlSetGenericErrorFunc(nullptr, xml_file_document_detail::KeepGenericError);
  xmlSetStructuredErrorFunc(nullptr, xml_file_document_detail::KeepStructuredError);
  xsltSetGenericErrorFunc(nullptr, xml_file_document_detail::KeepGenericError);
}

XmlErrorCatcher::~XmlErrorCatcher() {
  xmlSetGenericErrorFunc(saved_->genericContext, saved_->generic);
  xmlSetStructuredErrorFunc(saved_->structuredContext, saved_->structured);
  xsltSetGenericErrorFunc(saved_->xsltContext, saved_->xslt);
  --xml_file_document_detail::tCatchers;
}

QString XmlErrorCatcher::firstProblem() const { return xml_file_document_detail::tFirstProblem; }
void XmlErrorCatcher::clear() { xml_file_document_detail::tFirstProblem.clear(); }

XmlReadResult ReadXmlFile(const QString& path) {
  XmlReadResult r;
  const QString failed = QStringLiteral("Lettura non riuscita: ") + path;
  // Told before a byte is read: a pipe would hold the program, a device read without end.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    r.problem = failed + QStringLiteral(" non è un file ordinario");
    return r;
  }
  if (info.size() > kMostXmlFileBytes) {
    r.problem =
        failed + QStringLiteral(" è troppo grande (%1 byte, al massimo %2)").arg(info.size()).arg(kMostXmlFileBytes);
    return r;
  }
  QByteArray bytes;
  // The read takes only a plain file of that size, whatever was put in its place meanwhile.
  if (!core::ReadFileBytes(path, bytes, kMostXmlFileBytes)) {
    r.problem = failed;
    return r;
  }
  r.opened = true;
  XmlErrorCatcher catcher;
  const QByteArray url = QFile::encodeName(path);
  r.doc.reset(xmlReadMemory(bytes.constData(), int(bytes.size()), url.constData(), nullptr,
                            xml_file_document_detail::kParseOptions));
  r.problem = catcher.firstProblem();
  if (!r.doc && r.problem.isEmpty()) r.problem = QStringLiteral("Documento XML non leggibile");
  return r;
}

}  // namespace einvoice
