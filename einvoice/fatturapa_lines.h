#pragma once
// The detail lines and the VAT summary of a FatturaPA file.
#include <QString>

#include "einvoice/xml_writer_context.h"

namespace documents {
struct ARTC;
struct DocumentParameters;
}  // namespace documents

namespace einvoice {

// A line that only carries text or an internal note: no description and no code, a subtotal (by
// the kind's subtotal code prefix given, documents::SubtotalCodePrefixOf), or a code beginning
// with "NOTE_INT".
bool IsFatturaPaNoteLine(const documents::ARTC& line, const QString& subtotalPrefix);
// PrezzoUnitario of a line's price: net of VAT when the side's prices include it, rounded to eight
// decimals (the figure the file shows); the one rounding of a price on its way into the file.
double EInvoiceUnitPrice(double price, double vatCode, bool pricesIncludeVat);
// Not a note line, and valued (quantity or price) unless unvalued lines are always written: by the
// kind's parameters given, or by its "unvalued lines" mode and subtotal prefix.
bool IsLineWritten(const documents::ARTC& line, const documents::DocumentParameters& params);
bool IsLineWritten(const documents::ARTC& line, int unvaluedLinesMode, const QString& subtotalPrefix);

// The exemption nature of a VAT code and the normative reference, read from its description
// in the VAT table ("N4 esente art.10": "N4", "esente art.10").
struct VatNature {
  QString natura;
  QString reference;
};
VatNature GetVatNature(double vatCode);
// The generic natures N2, N3 and N6, refused without their sub-code from 2021 (error 00445).
void CheckGenericNature(XmlWriterContext& ctx, const QString& natura);
// Natura at indent with its checks; sets or clears naturaWritten. Gives the reference.
QString WriteNatura(XmlWriterContext& ctx, int indent, double vatCode);

// What the writer's frame calls with the creation's context: one line of the line list (or an
// expense line), the CONAI split of the other expenses, the check of an expense's VAT code and
// of the lines written, and one VAT summary.
void WriteDocumentLine(XmlWriterContext& ctx, const documents::ARTC& line, bool isDocumentLine);
void WriteExtraLine(XmlWriterContext& ctx, const QString& articleCode, const QString& description, const QString& unit,
                    bool isDocumentLine, double vatCode, double price, double quantity);
void WriteConaiExpenseLines(XmlWriterContext& ctx, double totalOtherExpenses);
void CheckExpenseVat(XmlWriterContext& ctx, const QString& label, double vatCode);
void CheckLinesWritten(XmlWriterContext& ctx);
void WriteVatSummary(XmlWriterContext& ctx, double taxable, double vatCode, double tax, double rounding);

}  // namespace einvoice
