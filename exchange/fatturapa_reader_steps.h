#pragma once
// The steps of the FatturaPA reader and the state of one read, shared by its units.
#include <QString>

#include "documents/document_value.h"
#include "exchange/fatturapa_reader.h"

namespace documents {
struct EInvoiceData;
}

namespace exchange::fatturapa_reader {

struct Reading {
  Reading(documents::Document& read, const documents::DocumentParameters& kindParameters)
      : document(read), parameters(kindParameters) {}
  documents::Document& document;                    // the document being read
  const documents::DocumentParameters& parameters;  // of the document's kind
  QString root;                                     // "FatturaElettronica," or "FatturaElettronicaSemplificata,"
  bool simplified = false;
  bool sales = false;
  QString stem;  // the safe stem of the file's name
  EInvoiceReadOptions options;
  EInvoiceReadResult result;
  bool withholdingPresent = false;
  bool lineWithWithholding = false, lineWithoutWithholding = false;
  QString ambiguousList;
  int ambiguousCount = 0;
  QString lastDdtReference;
  int linesRead = 0;       // the invoice's own lines (DdT references and description rests apart)
  double linesAmount = 0;  // the lines' amounts summed, without their signs
  documents::EInvoiceData* data = nullptr;
  QString partyCountry;  // the party's IdPaese, as read

  documents::Rec_TestFatt2v& head() { return document.head(); }
  QString text(const QString& path) const { return GetXmlPathText(root + path); }
  QString date(const QString& path) const { return GetXmlPathDate(root + path); }
  double number(const QString& path) const { return GetXmlPathNumber(root + path); }
  bool yes(const QString& path) const { return XmlPathEquals(root + path, QStringLiteral("SI")); }
  // The first reason the file cannot be imported as it is.
  void refuse(const QString& reason) {
    if (result.refusal.isEmpty()) result.refusal = reason;
  }
};

// The largest amount the format writes (11 whole digits and 2 decimals).
inline constexpr double kLargestAmount = 99999999999.99;

// The combo's first item whose upper-cased text starts with the upper-cased value; -1 when none
// or when the value is empty.
int SelectComboByValue(const QStringList& items, const QString& value);

void ReadPartyData(Reading& r);
void ReadGeneralData(Reading& r);
// Every fund contribution and withholding block of the general data into the header.
void ReadFundsAndWithholdings(Reading& r);
void ReadEInvoiceLines(Reading& r);
void ReadEInvoicePayments(Reading& r);
void ReadEInvoiceAttachments(Reading& r);
void MatchEInvoiceParty(Reading& r, storage::PArchivio archive);

}  // namespace exchange::fatturapa_reader
