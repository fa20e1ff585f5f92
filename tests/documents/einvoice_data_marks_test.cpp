// The exchange-system data text of a document, its output marks and the recognition of a
// simplified e-invoice file.
#include "documents/einvoice_data_marks.h"

#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// Covers three separate helpers for e-invoices: the versioned text that holds the exchange-system
// data, the recognition of a simplified file from its first lines, and the output marks of a
// document. The marking works on global state: it takes the kind from the current document and
// alters the current header, so each test sets both before the call. The caller's flag tells
// whether the header was altered, and the tests clear it before each call whose flag they check.
class EInvoiceDataMarksTest : public testing_support::DataFolderTest {};

}  // namespace

TEST_F(EInvoiceDataMarksTest, DataTextOfTenFields) {
  EXPECT_EQ(ComposeSdiDataText(QStringList(10, QStringLiteral("  "))), QString()) << "ten blank fields";
  EXPECT_EQ(ComposeSdiDataText({}), QString());
  // Eleven fields are passed and only ten are written. The bar inside the third becomes a space,
  // because the bar separates the fields, while the empty fifth keeps its place as two bars in a
  // row.
  QStringList fields = {QStringLiteral("TD01"),
                        QStringLiteral("Fattura"),
                        QStringLiteral("12|B"),
                        QStringLiteral("01/02/2025"),
                        QString(),
                        QStringLiteral("100,00"),
                        QStringLiteral("22,00"),
                        QStringLiteral("IT01234567897_TH8BB.xml"),
                        QStringLiteral("Consegnata"),
                        QStringLiteral("03/02/2025"),
                        QStringLiteral("ignorato")};
  EXPECT_EQ(
      ComposeSdiDataText(fields),
      QStringLiteral("^1|TD01|Fattura|12 B|01/02/2025||100,00|22,00|IT01234567897_TH8BB.xml|Consegnata|03/02/2025|"));
}

TEST_F(EInvoiceDataMarksTest, VersionTagOtherThanTheCurrentOneIsAnError) {
  struct Case {
    const char* tag;
    bool accepted;
  };
  // A text without a tag is accepted like the current version; the digit without its caret is not.
  const Case cases[] = {{"", true}, {"^1", true}, {"^2", false}, {"1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    port.clear();
    core::AdvanceClock(4000);  // past the pause in which the same error is not shown again
    EXPECT_EQ(CheckSdiDataVersion(QLatin1String(c.tag)), c.accepted);
    EXPECT_EQ(port.messageTexts().size(), c.accepted ? 0 : 1);
    if (!c.accepted) {
      EXPECT_TRUE(
          port.messageTexts()[0].endsWith(QStringLiteral("Versione Dati SdI della Fattura Elettronica errata")));
    }
  }
}

TEST_F(EInvoiceDataMarksTest, SimplifiedFileNamedInTheFirstSixteenLines) {
  // Fifteen lines of filler put the next line sixteenth, the last one searched; one more filler
  // line pushes the name to the seventeenth, where it is no longer found.
  const QByteArray filler = QByteArray("<riga/>\r\n").repeated(15);
  struct Case {
    const char* name;
    QByteArray bytes;
    bool simplified;
  };
  // The second case is in lower case, so the format code is matched whatever its case.
  const Case cases[] = {
      {"formato nella prima riga", "<p:FatturaElettronicaSemplificata versione=\"FSM10\">\r\n", true},
      {"codice del formato", filler + "<FormatoTrasmissione>fsm10</FormatoTrasmissione>\r\n", true},
      {"ordinaria", "<p:FatturaElettronica versione=\"FPR12\">\r\n", false},
      {"nella diciassettesima riga", filler + "<riga/>\r\n<FatturaSemplificata/>\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSimplifiedEInvoiceFile(writeFile(QStringLiteral("fattura.xml"), c.bytes)), c.simplified);
  }
  // A blank name and a missing file both answer false, the same as an ordinary invoice.
  EXPECT_FALSE(IsSimplifiedEInvoiceFile(QStringLiteral(" ")));
  EXPECT_FALSE(IsSimplifiedEInvoiceFile(pathOf(QStringLiteral("manca.xml"))));
}

TEST_F(EInvoiceDataMarksTest, OutputBits) {
  Doc().CurrentDocKind = kQuote;
  DocHeader().StampatoDoc3 = 1;
  bool changed = false;
  MarkDocumentOutput(kOutputPdf, changed);
  // The PDF mark is added to the one already there: 1 + 2 = 3.
  EXPECT_EQ(DocHeader().StampatoDoc3, 3);
  EXPECT_TRUE(changed);
  changed = false;
  MarkDocumentOutput(kOutputPdf, changed);
  EXPECT_FALSE(changed) << "marked already";

  DocHeader().StampatoDoc3 = 0x31;  // bits above the fourth are dropped
  MarkDocumentOutput(kOutputCertifiedEmail, changed);
  // Of 0x31 only the low four bits survive, 0x01, and the certified email mark adds 0x08.
  EXPECT_EQ(DocHeader().StampatoDoc3, 0x09);
}

TEST_F(EInvoiceDataMarksTest, AnInvoiceSentByEmailEntersPhaseOne) {
  struct Case {
    int kind;
    int workBefore;
    int workAfter;
    int phaseAfter;
  };
  // An invoice with work type 0 is given 9, one that already has a type keeps it, and both enter
  // phase 1. The DdT is left alone.
  const Case cases[] = {{kSalesInvoice, 0, 9, 1}, {kSalesInvoice, 4, 4, 1}, {kSalesDdt, 0, 0, 0}};
  for (const Case& c : cases) {
    Doc().CurrentDocKind = c.kind;
    // With 4 already in the marks the DdT's call alters nothing, so the flag is raised only where
    // the phase moves from 0 to 1.
    DocHeader().StampatoDoc3 = 4;
    DocHeader().TipoLavDoc = quint16(c.workBefore);
    DocHeader().NumFaseDoc = 0;
    bool changed = false;
    MarkDocumentOutput(kOutputEmail, changed);
    EXPECT_EQ(DocHeader().TipoLavDoc, c.workAfter);
    EXPECT_EQ(DocHeader().NumFaseDoc, c.phaseAfter);
    EXPECT_EQ(changed, c.kind == kSalesInvoice);
  }
}

TEST_F(EInvoiceDataMarksTest, AProductionOrderKeepsItsMarks) {
  Doc().CurrentDocKind = kClientOrder;
  // These two settings together with the order kind are what make printing leave the marks at 0.
  core::SystemData().ProductionModuleOff = false;
  core::Customisation().WorkListPrintedMeansInProduction = true;
  DocHeader().StampatoDoc3 = 0;
  bool changed = false;
  MarkDocumentOutput(kOutputPrinted, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(DocHeader().StampatoDoc3, 0);
}
