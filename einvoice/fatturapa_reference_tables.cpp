// Blocks 2.1.2 to 2.1.8 from the reference tables of the e-invoice data page.
#include "einvoice/fatturapa_reference_tables.h"

#include <QStringList>

#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_value_texts.h"

namespace einvoice {

namespace reference_tables {

bool AllDigits(const QString& text) {
  for (const QChar c : text)
    if (!c.isDigit()) return false;
  // The loop finds nothing wrong in an empty text, so emptiness is ruled out here.
  return !text.isEmpty();
}

// Runs of blanks count as one separator: " 1  2 " gives "1" and "2", and a blank cell gives an
// empty list. Only the blank separates, so "1,2" stays a single part.
QStringList LineNumberParts(const QString& text) { return text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace reference_tables

void WriteLineReferences(XmlWriterContext& ctx, const QString& text) {
  for (const QString& part : reference_tables::LineNumberParts(text)) {
    WriteOptionalElement(ctx, 8, QStringLiteral("RiferimentoNumeroLinea"), part, 4, 1);
    // The part is already in the XML when it is tested: "3a" is written as it stands and also
    // reported, and the loop goes on to the next part.
    if (!reference_tables::AllDigits(part))
      AddXmlError(ctx, QStringLiteral("Il dato \"Riferimento Numero Linea\" nella tabella non è numerico (") + part +
                           QLatin1Char(')'));
  }
}

void WriteDocumentReferenceTable(XmlWriterContext& ctx, const EInvoiceTable& grid, const QString& element,
                                 const QString& blockNumber, bool enabled) {
  if (!enabled) return;
  for (int row = 0; row < grid.rows.size(); ++row) {
    const auto cell = [&](int column) { return grid.cell(row, column).trimmed(); };
    // This ends the table rather than skipping the row: later rows are not written even when
    // filled, and a row holding only line numbers, a date or an item ends it too.
    if (cell(1).isEmpty() && cell(5).isEmpty() && cell(6).isEmpty()) break;
    OpenXmlBlock(ctx, 6, QLatin1Char('<') + element + QLatin1Char('>'), blockNumber);
    WriteLineReferences(ctx, cell(0));
    // A row kept by its CUP or CIG alone arrives here with a blank number.
    WriteMandatoryElement(ctx, 8, QStringLiteral("IdDocumento"), cell(1), 20, 1);
    WriteOptionalElement(ctx, 8, QStringLiteral("Data"), XmlEarlierDateText(ctx, cell(2)), 10, 10);
    WriteOptionalElement(ctx, 8, QStringLiteral("NumItem"), cell(3), 20, 1);
    WriteOptionalElement(ctx, 8, QStringLiteral("CodiceCommessaConvenzione"), cell(4), 100, 1);
    WriteOptionalElement(ctx, 8, QStringLiteral("CodiceCUP"), cell(5), 15, 1);
    WriteOptionalElement(ctx, 8, QStringLiteral("CodiceCIG"), cell(6), 15, 1);
    AddXmlLine(ctx, 6, QStringLiteral("</") + element + QLatin1Char('>'));
  }
}

void WriteSalTable(XmlWriterContext& ctx, const EInvoiceTable& grid, bool enabled) {
  if (!enabled) return;
  for (int row = 0; row < grid.rows.size() && !grid.cell(row, 0).trimmed().isEmpty(); ++row) {
    OpenXmlBlock(ctx, 6, QStringLiteral("<DatiSAL>"), QStringLiteral("2.1.7"));
    WriteMandatoryElement(ctx, 8, QStringLiteral("RiferimentoFase"), grid.cell(row, 0), 3, 1);
    AddXmlLine(ctx, 6, QStringLiteral("</DatiSAL>"));
  }
}

void WriteDdtTable(XmlWriterContext& ctx, const EInvoiceTable& grid, bool enabled) {
  if (!enabled) return;
  // The first row without a number ends the table, whatever its date or line numbers.
  for (int row = 0; row < grid.rows.size() && !grid.cell(row, 0).trimmed().isEmpty(); ++row) {
    OpenXmlBlock(ctx, 6, QStringLiteral("<DatiDDT>"), QStringLiteral("2.1.8"));
    WriteMandatoryElement(ctx, 8, QStringLiteral("NumeroDDT"), grid.cell(row, 0), 20, 1);
    WriteMandatoryElement(ctx, 8, QStringLiteral("DataDDT"), XmlEarlierDateText(ctx, grid.cell(row, 1).trimmed()), 10,
                          10);
    // A blank cell yields no parts, so the block then carries no line reference.
    WriteLineReferences(ctx, grid.cell(row, 2));
    AddXmlLine(ctx, 6, QStringLiteral("</DatiDDT>"));
  }
}

QString GetDdtReferenceOfLine(const EInvoiceTable& ddt, int lineNumber) {
  if (ddt.rows.isEmpty()) return {};
  const auto text = [&](int row) {
    return QStringLiteral("DDT N. ") + ddt.cell(row, 0).trimmed() + QStringLiteral(" del ") +
           ddt.cell(row, 1).trimmed();
  };
  if (ddt.cell(0, 2).trimmed().isEmpty()) {
    // Index of the last dated row. With dates in rows 0 and 2 it becomes 2, so row 0 no longer
    // covers every line and the search by line number below decides.
    int last = -1;
    for (int row = 0; row < ddt.rows.size(); ++row)
      if (!ddt.cell(row, 1).trimmed().isEmpty()) last = row;
    if (last < 0) return {};
    if (last == 0) return text(0);  // one document covers every line
  }
  for (int row = 0; row < ddt.rows.size(); ++row) {
    // Incomplete rows are skipped, not taken as the end, so a gap does not hide the rows after it.
    if (ddt.cell(row, 1).trimmed().isEmpty() || ddt.cell(row, 2).trimmed().isEmpty()) continue;
    // The first row listing the line wins. A part that is not a number converts to 0, so it
    // matches no line numbered from 1.
    for (const QString& part : reference_tables::LineNumberParts(ddt.cell(row, 2)))
      if (part.toInt() == lineNumber) return text(row);
  }
  return {};
}

}  // namespace einvoice
