#pragma once
// The current document is a sales invoice of 2026, series A, number 1, on a fresh installation:
// the folders, the series and the FatturaPA rules are those the program's first start sets.
#include <QDate>
#include <QDialog>
#include <QDir>

#include "core/custom_parameters.h"
#include "core/reference_date.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_series.h"
#include "documents/document_value.h"  // CurrentDocumentValue, what the writer takes
#include "einvoice/einvoice_line_preparation.h"
#include "support/fresh_installation_test.h"

// The user cancels the window that opens (the date calculator the program installs).
inline testing_support::ModalScript::Step CancelDialog() {
  return [](QWidget* w) {
    auto* dialog = qobject_cast<QDialog*>(w);
    if (dialog) dialog->reject();
    return dialog != nullptr;
  };
}

// A line appended to the current document.
inline documents::ARTC* AddDocumentLine(const QString& code, const QString& description, double quantity, double price,
                                        double vat, double discount = 0) {
  documents::ARTC* node = documents::NewDocumentLine();
  node->REC.CODART = code;
  node->REC.DSCR = description;
  node->REC.QTA1 = quantity;
  node->REC.PRZ = price;
  node->REC.IVA3 = vat;
  node->REC.SC1 = discount;
  documents::AppendDocumentLine(node);
  return node;
}

// An electronic invoice made the current document, so every phase of its record shows.
struct ElectronicInvoice {
  int kind = documents::kSalesInvoice;
  QString number = QStringLiteral("7");
  QDate date{2026, 3, 2};
  QString party = QStringLiteral("Rossi Arredamenti Srl");
};

inline void UseElectronicInvoice(const ElectronicInvoice& invoice) {
  documents::Doc().CurrentDocKind = invoice.kind;
  auto& h = documents::DocHeader();
  documents::SetDocumentNumberText(invoice.number);
  h.DGG = invoice.date.day();
  h.DMM = invoice.date.month();
  h.DAA = invoice.date.year();
  h.DestFattNom1 = invoice.party;
  h.PartitaIva = QStringLiteral("01234567890");
  h.FatturaPaOk = true;
}

class EInvoiceTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    useDocument(2026, 0, 1);
  }
  static void useDocument(int year, int series, int number) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 1;
    d.CurrentDocYear = year;
    documents::SetCurrentSeriesIndex(series);
    d.CurrentDocNumber = number;
    documents::ClearDocumentHeader();
    documents::DocHeader().NumDoc = number;
  }
};
