#pragma once
// What one creation of a FatturaPA file carries from block to block: the lines written so far
// (the "Testo" page), the error list (the "Errori" page) with its count, the block and the
// detail line being written, and the flags the block writers share.
#include <QString>
#include <QStringList>
#include <vector>

namespace documents {
struct Document;
struct DocumentParameters;
}  // namespace documents

namespace einvoice {

// A detail line as the VAT summaries take it: its number, the VAT value the document's totals
// put it under, and its PrezzoTotale as written.
struct WrittenLineTotal {
  int lineNumber = 0;
  double vatCode = 0;
  double totalPrice = 0;
};

// The VAT nature of a VAT value as this creation found it (the VAT table is read once a creation).
struct KnownVatNature {
  double vatCode = 0;
  QString natura;
  QString reference;
};

struct XmlWriterContext {
  const documents::Document* document = nullptr;          // the document written (see WrittenHeader)
  const documents::DocumentParameters* params = nullptr;  // its kind's parameters (see WrittenParameters)
  bool simplified = false;                                // the simplified format FSM10
  int rulesLevel = 2;                                     // EInvoiceRulesLevel of the run
  int errorCount = 0;                                     // errors so far; warnings do not count
  QString blockNumber;                                    // "1.1.1", "2.2.1 <DettaglioLinee>": quoted by every entry
  bool inLines = false;                                   // a detail line is being written
  int lineNumber = 0;                                     // its number
  bool summaryWritten = false;                            // a DatiRiepilogo block was written
  bool naturaWritten = false;                             // Natura was written for the current line or summary
  bool allFilled = false;                                 // a group of values is complete (see MarkGroupFilled)
  double fallbackVatCode = 0;                             // VAT code of a line with no price, amount or code
  bool contributionInLines = false;
  bool recipientMissing = false;             // the document's party was not found
  QString text;                              // the file: each line with its indentation, ended by CR LF
  QStringList errors;                        // the error list
  std::vector<WrittenLineTotal> lineTotals;  // every detail line of the ordinary format, in order
  std::vector<KnownVatNature> vatNatures;    // a document's few VAT values, each looked up once

  // The file's lines, without their ends.
  QStringList lines() const {
    QStringList list = text.split(QStringLiteral("\r\n"));
    list.removeLast();  // the text ends with a line end
    return list;
  }
};

}  // namespace einvoice
