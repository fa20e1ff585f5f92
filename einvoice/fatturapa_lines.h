#pragma once
// The detail lines and the VAT summary of a FatturaPA file (the other routines of the subject
// are the services the writer's frame calls, in einvoice_services.h).
#include <QString>

#include "einvoice/xml_writer_context.h"

namespace documents {
struct ARTC;
}

namespace einvoice {

// A line that only carries text or an internal note: no description and no code, a subtotal,
// or a code beginning with "NOTE_INT".
bool IsFatturaPaNoteLine(const documents::ARTC& line);
// PrezzoUnitario of a line's price: net of VAT when the side's prices include it, rounded to eight
// decimals (the figure the file shows); the one rounding of a price on its way into the file.
double EInvoiceUnitPrice(double price, double vatCode, bool pricesIncludeVat);
// Not a note line, and valued (quantity or price) unless unvalued lines are always written.
bool IsLineWritten(const documents::ARTC& line);

// The exemption nature of a VAT code and the normative reference, read from its description
// in the VAT table ("N4 esente art.10": "N4", "esente art.10").
struct VatNature {
  QString natura;
  QString reference;
};
VatNature GetVatNature(double vatCode);
// Natura at indent with its checks; sets or clears naturaWritten. Gives the reference.
QString WriteNatura(XmlWriterContext& ctx, int indent, double vatCode);

}  // namespace einvoice
