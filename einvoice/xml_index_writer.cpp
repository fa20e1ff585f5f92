// The index files' XML writer on libxml2's text writer.
#include "einvoice/xml_index_writer.h"

#include <libxml/xmlwriter.h>

namespace einvoice {

// Builds an XML document in memory: libxml2's text writer fills a buffer, and finish() copies it
// out. The constructor writes the declaration, so it precedes the root element. An attribute must
// follow open() before that element gets any text or child.
struct XmlIndexWriter::Impl {
  xmlBufferPtr buffer = xmlBufferCreate();
  // Declared after the buffer it writes to, since members are initialised in this order.
  xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
  ~Impl() {
    // The writer goes first: freeing it can still flush output into the buffer.
    if (writer) xmlFreeTextWriter(writer);
    if (buffer) xmlBufferFree(buffer);
  }
};

namespace {
const xmlChar* X(const QByteArray& bytes) { return reinterpret_cast<const xmlChar*>(bytes.constData()); }
}  // namespace

XmlIndexWriter::XmlIndexWriter() : d(std::make_unique<Impl>()) {
  xmlTextWriterSetIndent(d->writer, 1);
  xmlTextWriterSetIndentString(d->writer, X("  "));
  xmlTextWriterStartDocument(d->writer, "1.0", "UTF-8", nullptr);
}

XmlIndexWriter::~XmlIndexWriter() = default;

void XmlIndexWriter::open(const QString& name) { xmlTextWriterStartElement(d->writer, X(name.toUtf8())); }

void XmlIndexWriter::attribute(const QString& name, const QString& value) {
  xmlTextWriterWriteAttribute(d->writer, X(name.toUtf8()), X(value.toUtf8()));
}

void XmlIndexWriter::text(const QString& value) { xmlTextWriterWriteString(d->writer, X(value.toUtf8())); }

void XmlIndexWriter::close() { xmlTextWriterEndElement(d->writer); }

void XmlIndexWriter::element(const QString& name, const QString& value) {
  if (value.isEmpty()) return;
  xmlTextWriterWriteElement(d->writer, X(name.toUtf8()), X(value.toUtf8()));
}

QByteArray XmlIndexWriter::finish() {
  xmlTextWriterEndDocument(d->writer);
  // Brings into the buffer whatever the writer still holds, before the content is read.
  xmlTextWriterFlush(d->writer);
  QByteArray bytes(reinterpret_cast<const char*>(xmlBufferContent(d->buffer)), xmlBufferLength(d->buffer));
  // Pairs are reduced to LF first; otherwise an existing CR LF would become CR CR LF.
  bytes.replace("\r\n", "\n");
  bytes.replace("\n", "\r\n");
  return bytes;
}

}  // namespace einvoice
