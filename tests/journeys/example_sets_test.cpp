// Every example company the program ships, opened as the program opens it: laid out in the data
// folder of a fresh installation and switched to with its identity and settings. Its archives
// load with no box, each document saved with nothing changed stays as shipped, its stored totals
// are those the document model computes from its lines, and each invoice gives a FatturaPA that
// the shipped schema accepts, whose VAT summaries add up, and which its client's program reads back
// as a received invoice with the same lines, totals, withholdings and instalments.
#include "example_sets.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <functional>

#include "core/einvoice_text.h"
#include "core/field_lists.h"
#include "core/globals.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_vat.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_state.h"
#include "documents/document_store_numbers.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/received_invoice_imports.h"
#include "einvoice/fatturapa_text.h"
#include "einvoice/xml_schema_validation.h"
#include "exchange/document_import.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/folder_bytes.h"

namespace example_sets_test {

// What the invoices of a set show about its kind of business: at least one invoice holds it.
struct InvoiceMark {
  const char* set;
  const char* what;
  bool (*holds)(const documents::Rec_TestFatt2v&);
};
const InvoiceMark kMarks[] = {
    {"Arch_15", "withholding tax", [](const documents::Rec_TestFatt2v& h) { return h.TotaleRitAcc > 0; }},
    {"Arch_15", "fund contribution", [](const documents::Rec_TestFatt2v& h) { return h.TotaleContrb > 0; }},
    {"Arch_19", "split payment", [](const documents::Rec_TestFatt2v& h) { return h.SplitPaymentOk; }},
    {"Arch_20", "CONAI levy", [](const documents::Rec_TestFatt2v& h) { return h.SPEVARIE > 0; }},
    {"Arch_24", "Enasarco contribution", [](const documents::Rec_TestFatt2v& h) { return h.TotaleContrb != 0; }},
    {"Arch_24", "withholding tax", [](const documents::Rec_TestFatt2v& h) { return h.TotaleRitAcc > 0; }},
};

// The documents of kinds 1 to 4 of 2026, series A, by number: as `act` takes each.
void ForEachDocument(const std::function<void(int kind, int number)>& act) {
  for (int kind = 1; kind <= 4; ++kind) {
    int last = 0;
    ASSERT_TRUE(documents::NextDocumentNumberOf({kind, 2026, 0, 0}, last));
    for (int number = 1; number < last; ++number) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " number " + std::to_string(number));
      ASSERT_NO_FATAL_FAILURE(act(kind, number));
    }
  }
}

// Every document opened with "Modifica" and saved with nothing changed: the set's files stay byte
// for byte as shipped (the files the program makes at its first use, the deadline ledgers, are no
// part of it).
void ExpectSavedAsShipped(core::MainWindowView& view) {
  const QString company = core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder);
  const testing_support::FolderBytes shipped = testing_support::ReadFolderBytes(company);
  ASSERT_NO_FATAL_FAILURE(
      ForEachDocument([&view](int kind, int number) { journeys::ResaveDocument(view, kind, number); }));
  QStringList changed = testing_support::ChangedPaths(shipped, testing_support::ReadFolderBytes(company));
  changed.removeIf([&shipped](const QString& path) { return !shipped.contains(path); });
  EXPECT_EQ(changed, QStringList{});
}

// A line with a price: its text, quantity, VAT rate and amount net of VAT and discounts, to the cent.
struct LineFigures {
  QString description;
  double quantity = 0;
  double rate = 0;
  double amount = 0;
};
QList<LineFigures> LinesOf(const documents::Document& d) {
  QList<LineFigures> lines;
  const bool vatIncluded = documents::ArePricesVatInclusiveOf(d.ref.kind);
  for (const documents::ARTC* p = d.lines.first(); p; p = p->Pasucc) {
    const documents::Rec_DettFatt2v& r = p->REC;
    if (r.PRZ == 0 && r.IVA3 == 0) continue;  // a text line
    const double net = core::RemoveVatIf(vatIncluded, r.PRZ, r.IVA3);
    const double amount = r.QTA1 * net * documents::ComputeDiscountFactor(r.SC1, r.SC2, r.SC_3);
    lines.append({r.DSCR.trimmed(), r.QTA1, core::GetVatRateOfCode(r.IVA3), std::round(amount * 100) / 100});
  }
  return lines;
}
// The lines received are those sent, in their order, each with its text as the format writes it
// and the import reads it (plain letters; the text lines of the invoice joined to it); the further ones are the charges
// the format carries as lines (the packaging levy by material, the stamp duty).
void ExpectSameLines(const documents::Document& received, const documents::Document& sent) {
  const QList<LineFigures> got = LinesOf(received), lines = LinesOf(sent);
  ASSERT_GE(got.size(), lines.size());
  double charges = 0;
  for (qsizetype i = 0; i < got.size(); ++i) {
    if (i >= lines.size()) {
      charges += got[i].amount;
      continue;
    }
    SCOPED_TRACE(lines[i].description.toStdString());
    EXPECT_TRUE(
        got[i].description.contains(core::ToPlainAsciiText(einvoice::ToFatturaPaText(lines[i].description)).trimmed()))
        << got[i].description.toStdString();
    EXPECT_DOUBLE_EQ(got[i].quantity, lines[i].quantity);
    EXPECT_DOUBLE_EQ(got[i].rate, lines[i].rate);
    EXPECT_NEAR(got[i].amount, lines[i].amount, 0.001);
  }
  EXPECT_NEAR(charges, sent.head().SPEVARIE + sent.head().SPEBOLLI, 0.001);
}
// The instalments of a deadline text as "date amount" texts, the amounts to the cent.
QStringList InstalmentsOf(const QString& deadlines) {
  QString rest = deadlines;
  QStringList shown;
  for (int n = core::TakeBarFieldInt(rest); n > 0; --n) {
    const QString date = core::TakeBarField(rest);
    // A FatturaPA amount ("1234.56") as read, or one the program formatted.
    const QString amount = core::TakeBarField(rest).trimmed();
    static const QRegularExpression xmlNumber(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    const double value = xmlNumber.match(amount).hasMatch()
                             ? amount.toDouble()
                             : core::TextToFloatDef0(amount, core::SystemData().TotalsFormat);
    shown << date + u' ' + QString::number(value, 'f', 2);
  }
  return shown;
}

// The invoice's FatturaPA received by its client: imported into the purchase invoices by the
// import window's button, with the client's VAT number as the company's, each description on one
// line. Its lines, totals, withholdings and instalments are those of the invoice sent.
void ExpectReadBackAsReceived(const QString& xmlPath, const documents::Document& sent,
                              testing_support::ScriptedUiPort& port) {
  const QString ownVat = core::G().SellerVatNumber;
  core::G().SellerVatNumber = sent.head().PartitaIva;
  exchange::PrepareImportForm(5, true);
  exchange::DocumentImportWindowState& w = exchange::ImportWindow();
  w.Options.RadioGroup5 = exchange::kShowNothing;
  w.Options.RadioGroup4 = documents::kImportAlways;
  w.Options.RadioGroup3 = exchange::kKeepFile;
  w.Options.CheckBox7 = true;  // the sender into the suppliers with no question
  w.Options.CheckBox_DscrLung = false;
  w.Options.CheckBox5 = false;  // no transport document lines
  w.Options.Edit1 = 0.01;       // the total checked to the cent
  int number = 0;
  ASSERT_TRUE(documents::NextDocumentNumberOf({5, w.Year, w.Book, 0}, number));
  port.clear();  // the boxes of the file's creation
  exchange::StartImport(xmlPath, {}, false, false);
  core::G().SellerVatNumber = ownVat;
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "reading back " << xmlPath.toStdString();
  const documents::DocumentReadResult read = documents::ReadDocument({5, w.Year, w.Book, number});
  ASSERT_TRUE(read.document) << read.failure.toStdString();
  const documents::Rec_TestFatt2v &got = read.document->head(), &h = sent.head();
  ExpectSameLines(*read.document, sent);
  // The stamp duty, outside VAT, is a line of the received invoice: among the amounts outside VAT.
  EXPECT_NEAR(got.TOT_IMPONIBILE + got.TOT_NON_SOGG, h.TOT_IMPONIBILE + h.TOT_NON_SOGG, 0.001);
  EXPECT_NEAR(got.TOT_IMPOSTA, h.TOT_IMPOSTA, 0.001);
  EXPECT_NEAR(got.TOT_FATTURA, h.TOT_FATTURA, 0.001);
  EXPECT_NEAR(got.TotaleRitAcc, h.TotaleRitAcc, 0.001);
  EXPECT_NEAR(std::copysign(got.TotaleContrb, double(got.PercContrb3)),
              std::copysign(h.TotaleContrb, double(h.PercContrb3)), 0.001);
  EXPECT_EQ(InstalmentsOf(got.sScadDoc), InstalmentsOf(h.sScadDoc));
}

class ExampleSetsTest : public journeys::JourneyTest {};

TEST_F(ExampleSetsTest, EverySetOpensAddsUpAndWritesValidEInvoicesThatReadBack) {
  const QStringList sets = journeys::ShippedSets(QStringLiteral("examples"));
  ASSERT_FALSE(sets.isEmpty()) << "no example set is shipped";
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  for (const QString& set : sets) {
    SCOPED_TRACE(set.toStdString());
    port.clear();
    ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, set));
    EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
    ASSERT_NO_FATAL_FAILURE(ExpectSavedAsShipped(view));
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "saving each document with nothing changed";
    EXPECT_FALSE(core::G().SellerCompanyName.isEmpty() && core::G().SellerSurname.isEmpty());
    EXPECT_GE(storage::ElementCount(storage::ArticlesArchive()), 10);
    EXPECT_GE(storage::ElementCount(storage::ClientsArchive()), 3);
    EXPECT_GE(storage::ElementCount(storage::SuppliersArchive()), 2);
    int invoices = 0;
    QStringList marksSeen;
    ASSERT_NO_FATAL_FAILURE(ForEachDocument([&](int kind, int number) {
      ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(kind, number));
      const documents::Rec_TestFatt2v stored = documents::DocHeader();
      documents::LoadCurrentDocumentParameters();  // the kind's own, as the editor loads them
      documents::RecalculateDocumentTotals();
      EXPECT_GT(stored.TOT_FATTURA, 0);
      EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, stored.TOT_FATTURA, 0.001);
      EXPECT_NEAR(documents::DocHeader().TOT_IMPOSTA, stored.TOT_IMPOSTA, 0.001);
      if (kind != 1) return;
      ++invoices;
      for (const InvoiceMark& m : kMarks)
        if (set == QLatin1String(m.set) && m.holds(stored)) marksSeen << QString::fromLatin1(m.what);
      const QString xmlPath = journeys::CreateEInvoice();
      QFile xml(xmlPath);
      ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << xmlPath.toStdString();
      const QByteArray bytes = xml.readAll();
      const einvoice::SchemaCheck check = einvoice::ValidateEInvoiceXml(bytes, einvoice::EInvoiceSchema::Ordinary);
      EXPECT_TRUE(check.valid()) << check.messages.join(u'\n').toStdString();
      journeys::ExpectVatSummariesAddUp(QString::fromUtf8(bytes));
      const documents::Document sent = documents::CurrentDocumentValue();
      ASSERT_NO_FATAL_FAILURE(ExpectReadBackAsReceived(xmlPath, sent, port));
    }));
    EXPECT_GE(invoices, 1) << "the set holds no invoice";
    for (const InvoiceMark& m : kMarks)
      if (set == QLatin1String(m.set)) EXPECT_TRUE(marksSeen.contains(QString::fromLatin1(m.what))) << m.what;
  }
}

}  // namespace example_sets_test
