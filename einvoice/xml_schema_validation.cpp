// libxml2's schema validation against the shipped FatturaPA schemas. Each schema is read once
// a run; the import of the signature schema is pointed at its shipped copy before reading.
#include "einvoice/xml_schema_validation.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <QFile>
#include <QUrl>
#include <map>
#include <memory>
#include <utility>

#include "core/shipped_files.h"

namespace einvoice {

namespace {

const char* const kSignatureNamespace = "http://www.w3.org/2000/09/xmldsig#";
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct SchemaFree {
  void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
};
struct ParserContextFree {
  void operator()(xmlSchemaParserCtxt* c) const { xmlSchemaFreeParserCtxt(c); }
};
struct ValidContextFree {
  void operator()(xmlSchemaValidCtxt* c) const { xmlSchemaFreeValidCtxt(c); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Collects libxml2's messages while it lives, and gives the handler back afterwards.
class ErrorCollector {
 public:
  explicit ErrorCollector(QStringList& messages) : messages_(messages) { xmlSetStructuredErrorFunc(this, &Collect); }
  ~ErrorCollector() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
  ErrorCollector(const ErrorCollector&) = delete;
  ErrorCollector& operator=(const ErrorCollector&) = delete;
  static void Collect(void* self, xmlErrorPtr error) {
    if (error == nullptr || error->message == nullptr) return;
    const QString text = QString::fromUtf8(error->message).trimmed();
    static_cast<ErrorCollector*>(self)->messages_.append(
        error->line > 0 ? QStringLiteral("riga %1: %2").arg(error->line).arg(text) : text);
  }

 private:
  QStringList& messages_;
};

// Points every import of the signature namespace at the shipped copy.
void UseLocalSignatureSchema(xmlDoc* doc, const QString& localFile) {
  const QByteArray uri = QUrl::fromLocalFile(localFile).toEncoded();
  for (xmlNode* n = xmlDocGetRootElement(doc)->children; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, BAD_CAST "import") != 0) continue;
    xmlChar* ns = xmlGetProp(n, BAD_CAST "namespace");
    const bool signature = ns != nullptr && xmlStrcmp(ns, BAD_CAST kSignatureNamespace) == 0;
    xmlFree(ns);
    if (signature) xmlSetProp(n, BAD_CAST "schemaLocation", reinterpret_cast<const xmlChar*>(uri.constData()));
  }
}

// The patterns' Unicode blocks as the character ranges they name. libxml2 looks a block up by
// its name (a search of string comparisons) for every character it checks, about a fifth of a
// file's check; a range is two comparisons. In a well-formed file the characters below the space
// are only tab, line feed and carriage return, so the ranges accept exactly what the blocks do.
void UseRangesForLatinBlocks(xmlNode* first) {
  static const std::pair<const char*, const char*> kBlocks[] = {
      {"[\\p{IsBasicLatin}\\p{IsLatin-1Supplement}]", "[\\t\\n\\r -\u00FF]"},
      {"\\p{IsBasicLatin}", "[\\t\\n\\r -\x7F]"},
  };
  for (xmlNode* n = first; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrcmp(n->name, BAD_CAST "pattern") == 0) {
      xmlChar* value = xmlGetProp(n, BAD_CAST "value");
      QByteArray pattern(reinterpret_cast<const char*>(value));
      xmlFree(value);
      const QByteArray original = pattern;
      for (const auto& [block, range] : kBlocks) pattern.replace(block, range);
      if (pattern != original) xmlSetProp(n, BAD_CAST "value", reinterpret_cast<const xmlChar*>(pattern.constData()));
    }
    UseRangesForLatinBlocks(n->children);
  }
}

struct LoadedSchema {
  DocPtr doc;  // the schema keeps pointers into its document
  std::unique_ptr<xmlSchema, SchemaFree> schema;
};

LoadedSchema LoadSchema(EInvoiceSchema kind) {
  LoadedSchema loaded;
  const QString file = ShippedSchemaFile(kind);
  const QString signature = core::FindShippedFile(QStringLiteral("fatturapa/xmldsig-core-schema.xsd"));
  if (file.isEmpty() || signature.isEmpty()) return loaded;
  QStringList ignored;
  ErrorCollector errors(ignored);
  loaded.doc.reset(xmlReadFile(QFile::encodeName(file).constData(), nullptr, kReadOptions));
  if (!loaded.doc || xmlDocGetRootElement(loaded.doc.get()) == nullptr) return loaded;
  UseLocalSignatureSchema(loaded.doc.get(), signature);
  UseRangesForLatinBlocks(xmlDocGetRootElement(loaded.doc.get()));
  std::unique_ptr<xmlSchemaParserCtxt, ParserContextFree> parser(xmlSchemaNewDocParserCtxt(loaded.doc.get()));
  if (parser) loaded.schema.reset(xmlSchemaParse(parser.get()));
  return loaded;
}

xmlSchema* SchemaOf(EInvoiceSchema kind) {
  // Kept for the run: the schemas are files shipped with the program, the same for every company.
  static std::map<EInvoiceSchema, LoadedSchema> cache;
  auto it = cache.find(kind);
  if (it == cache.end() || !it->second.schema) it = cache.insert_or_assign(kind, LoadSchema(kind)).first;
  return it->second.schema.get();
}

}  // namespace

QString ShippedSchemaFile(EInvoiceSchema schema) {
  return core::FindShippedFile(schema == EInvoiceSchema::Simplified
                                   ? QStringLiteral("fatturapa/Schema_VFSM10.xsd")
                                   : QStringLiteral("fatturapa/Schema_del_file_xml_FatturaPA_v1.2.2.xsd"));
}

SchemaCheck ValidateEInvoiceXml(const QByteArray& bytes, EInvoiceSchema kind) {
  SchemaCheck check;
  xmlSchema* schema = SchemaOf(kind);
  if (schema == nullptr) return check;
  check.checked = true;
  ErrorCollector errors(check.messages);
  std::unique_ptr<xmlSchemaValidCtxt, ValidContextFree> validator(xmlSchemaNewValidCtxt(schema));
  // The file is read as a stream into the validator (no tree): well-formedness and the schema
  // in one pass. The parser takes the buffer over.
  xmlParserInputBuffer* input =
      validator ? xmlParserInputBufferCreateMem(bytes.constData(), int(bytes.size()), XML_CHAR_ENCODING_NONE) : nullptr;
  if (input == nullptr) {
    check.messages.append(QStringLiteral("Schema non utilizzabile"));
    return check;
  }
  xmlSchemaSetValidStructuredErrors(validator.get(), &ErrorCollector::Collect, &errors);
  if (xmlSchemaValidateStream(validator.get(), input, XML_CHAR_ENCODING_NONE, nullptr, nullptr) != 0 &&
      check.messages.isEmpty())
    check.messages.append(QStringLiteral("File non conforme allo schema"));
  return check;
}

}  // namespace einvoice
