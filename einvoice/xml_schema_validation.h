#pragma once
// The check of a FatturaPA file against the agency's schema, shipped with the program, so it
// runs offline: nothing is ever fetched from the network while a schema or a file is read.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace einvoice {

enum class EInvoiceSchema { Ordinary, Simplified };

struct SchemaCheck {
  bool checked = false;  // the schema was found and read; otherwise nothing was checked
  QStringList messages;  // the parser's and the validator's messages, "riga n: text"
  bool valid() const { return checked && messages.isEmpty(); }
};

// Validates the bytes of a file (well-formedness first, then the schema).
SchemaCheck ValidateEInvoiceXml(const QByteArray& bytes, EInvoiceSchema schema);

// The shipped schema file; empty when it cannot be found.
QString ShippedSchemaFile(EInvoiceSchema schema);

}  // namespace einvoice
