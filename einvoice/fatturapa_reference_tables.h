#pragma once
// The reference tables of the e-invoice data page as blocks 2.1.2 to 2.1.8 (purchase orders,
// contracts, agreements, receipts, linked invoices, progress phases, transport documents) and
// the transport document that covers a detail line.
#include <QString>

#include "einvoice/einvoice_data.h"
#include "einvoice/xml_writer_context.h"

namespace einvoice {

// One block per row, up to the first row whose number, CUP and CIG are all blank.
void WriteDocumentReferenceTable(XmlWriterContext& ctx, const EInvoiceTable& grid, const QString& element,
                                 const QString& blockNumber, bool enabled);
void WriteSalTable(XmlWriterContext& ctx, const EInvoiceTable& grid, bool enabled);
void WriteDdtTable(XmlWriterContext& ctx, const EInvoiceTable& grid, bool enabled);
// One RiferimentoNumeroLinea for each blank-separated part of the text.
void WriteLineReferences(XmlWriterContext& ctx, const QString& text);

// "DDT N. " + number + " del " + date of the transport document covering the line; empty when none.
QString GetDdtReferenceOfLine(const EInvoiceTable& ddt, int lineNumber);

}  // namespace einvoice
