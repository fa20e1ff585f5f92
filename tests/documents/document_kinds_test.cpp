// The document kinds and their words: codes, letters, files and tables of each kind, the kind
// sets, names, titles and phrases (renamed by the user's titles for sales kinds), the number
// texts and references, and the party names of the header.
#include "documents/document_kinds.h"

#include <gtest/gtest.h>

#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_labels.h"
#include "documents/document_numbers.h"
#include "documents/document_series.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

// Most tests here set the current kind and series with use() and then ask for the codes, file
// names, labels and titles that the functions derive from that shared state. Tables of cases set
// the sales kinds against the purchase kinds, since names, archive numbers and user titles depend
// on the side. Kinds without an entry of their own fall back on another kind's and warn, so the
// tests also count the messages shown. The last tests format and parse document numbers,
// references and party names, where the order of assignments to the header and session matters.
class DocumentKindsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    // Data and system folder are the same here, so expected paths can all be built from
    // dataFolder().
    wf.DataFolder = wf.SysFolder = dataFolder();
    wf.DocumentsFolder = wf.ServerFolder = core::MakeDataRelativeFolder(dataFolder());
    // The archive number shows which side a name was built for: Listino_1_A for clients,
    // Listino_2_A for suppliers.
    storage::ClientsArchive()->NUMARCH = 1;
    storage::SuppliersArchive()->NUMARCH = 2;
    storage::ClientsArchive()->DAT.NomeElementi2p = QStringLiteral("Clienti");
    for (int& c : core::Customisation().SeriesCounts) c = 12;
    use(kSalesInvoice, 0);
  }
  // The year is fixed at 2026, which is where the 26 in the link tags comes from.
  static void use(int kind, int series) {
    Doc().CurrentDocKind = kind;
    Doc().CurrentDocYear = 2026;
    SetCurrentSeriesIndex(series);
  }
};

TEST_F(DocumentKindsTest, EveryKindHasItsCodesFilesSetsAndWords) {
  struct Case {
    int kind;
    const char* code;
    char letter;
    const char* answers;
    const char* parameters;  // base of the parameter file; "SysPre" after a warning for 30
    const char* import;
    int colour;
    bool supplier, client, goodsDestination, eInvoice;
    char selected;  // SelectByDocumentKind(kind, 'q', 'o', 'd', 'u', 'p', 's', 'x')
    const char* name;
    const char* plural;
    const char* title;
    const char* titleWithTiming;
  };
  // The rows pin codes that end up in file names on disk, so a changed one would separate a kind
  // from its existing files. Kind 30 shares code, answers prefix and words with kind 1, but has
  // its own letter, takes the parameter and import bases of quotes, and has neither goods
  // destination nor e-invoice. With an untouched header, the titles of kinds 1 and 5 end in
  // Differita.
  const Case cases[] = {
      {1, "FT", 'F', "RisFat", "SysFat", "ImpFat", 0xFFFFFF, false, true, true, true, 'x', "Fattura", "Fatture",
       "Fatture Emesse", "Fatture Emesse Differita"},
      {2, "DT", 'D', "RisDdT", "SysDdt", "ImpDdt", 0xE8FFFF, false, true, true, false, 'd', "DdT", "DdT",
       "DdT di Vendita", "DdT di Vendita"},
      {3, "OC", 'O', "RisOrC", "SysOrCl", "ImpOrCl", 0xD3EDE1, false, true, true, false, 'o', "Ordine", "Ordini",
       "Ordini Clienti", "Ordini Clienti"},
      {4, "PR", 'P', "RisPre", "SysPre", "ImpPre", 0xD3EDE1, false, true, true, false, 'q', "Preventivo", "Preventivi",
       "Preventivi", "Preventivi"},
      {5, "FF", 'U', "RisDoF", "SysFatFo", "ImpFatFo", 0xFBEFE6, true, false, false, true, 'u', "Fattura", "Fatture",
       "Fatture di Acquisto", "Fatture di Acquisto Differita"},
      {6, "DF", 'Q', "RisDFo", "SysDdtFo", "ImpDdtFo", 0xFBEFE6, true, false, true, false, 'p', "Ddt", "DdT",
       "DdT di Acquisto", "DdT di Acquisto"},
      {7, "OF", 'R', "RisOrF", "SysOrFo", "ImpOrFo", 0xFBEFE6, true, false, true, false, 's', "Ordine", "Ordini",
       "Ordini Fornitori", "Ordini Fornitori"},
      {30, "FT", 'V', "RisFat", "SysPre", "ImpPre", 0xFFFFFF, false, true, false, false, 'x', "Fattura", "Fatture",
       "Fatture Emesse", "Fatture Emesse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    use(c.kind, 0);
    const QString answers = QString::fromLatin1(c.answers);
    EXPECT_EQ(GetDocumentTypeCode(), QString::fromLatin1(c.code));
    EXPECT_EQ(GetDocumentTypeLetter(), QLatin1Char(c.letter));
    EXPECT_EQ(GetDocumentFilePrefix(), QString::fromLatin1(c.code) + QLatin1Char('_'));
    EXPECT_EQ(GetAnswersPrefix(), answers);
    EXPECT_EQ(GetDocumentParametersBaseName(c.kind), QString::fromLatin1(c.parameters));
    EXPECT_EQ(GetDocumentParametersFileName(c.kind), dataFolder() + QString::fromLatin1(c.parameters) + "A.dat");
    EXPECT_EQ(GetImportParametersName(), QString::fromLatin1(c.import) + QLatin1Char('A'));
    EXPECT_EQ(GetDocumentNamesTableFileName(), QStringLiteral("NomiDoc_") + QString::fromLatin1(c.code) + "A.tab");
    // The argument selects the table: -1 gives the TpLav_ name, 0 the unnumbered Fasi_ name, and 3
    // puts its number into the name.
    EXPECT_EQ(GetWorkPhaseTableName(-1), QStringLiteral("TpLav_") + answers);
    EXPECT_EQ(GetWorkPhaseTableName(0), QStringLiteral("Fasi_") + answers);
    EXPECT_EQ(GetWorkPhaseTableName(3), QStringLiteral("Fasi_3_") + answers);
    EXPECT_EQ(GetEmailTextsFileName(), dataFolder() + answers + "DatiEmail.dat");
    EXPECT_EQ(GetPartySeriesName(QStringLiteral("Listino")),
              c.supplier ? QStringLiteral("Listino_2_A") : QStringLiteral("Listino_1_A"));
    EXPECT_EQ(GetDocumentKindColor(c.kind), c.colour);
    EXPECT_EQ(IsSupplierDocument(), c.supplier);
    EXPECT_EQ(IsClientDocument(), c.client);
    EXPECT_EQ(HasGoodsDestination(), c.goodsDestination);
    EXPECT_EQ(IsEInvoiceDocumentKind(), c.eInvoice);
    // Each letter stands in the place of one kind: quote, client order, sales DdT, purchase
    // invoice, purchase DdT, supplier order, then everything else. Kinds 1 and 30 both get the
    // last one.
    EXPECT_EQ(SelectByDocumentKind(c.kind, 'q', 'o', 'd', 'u', 'p', 's', 'x'), c.selected);
    // 99 matches no sub-kind, so the plain name of the kind comes back.
    EXPECT_EQ(GetDocumentKindName(99), QString::fromUtf8(c.name));
    EXPECT_EQ(GetDocumentKindPluralNameOf(c.kind), QString::fromUtf8(c.plural));
    EXPECT_EQ(GetDocumentKindPluralName(), QString::fromUtf8(c.plural));
    EXPECT_EQ(GetDocumentKindTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(DocumentKindTitleWithTimingOf(Doc().CurrentDocKind, DocHeader()), QString::fromUtf8(c.titleWithTiming));
    EXPECT_EQ(GetInOrdersPhrase(), QStringLiteral("negli Ordini"));
    EXPECT_EQ(GetInDdtsPhrase(), QStringLiteral("nei DdT"));
    EXPECT_EQ(GetInInvoicesPhrase(), QStringLiteral("nelle Fatture"));
    // The tag is an arrow, the kind's code, the two-digit year, the document number and the series
    // letter. No number is set here, hence ->FT260A for an invoice.
    EXPECT_EQ(FormatDocumentLinkTag(), QStringLiteral("->") + QString::fromLatin1(c.code) + "260A");
  }
  // Only the retail sale has no parameter or import file of its own: two warnings.
  ASSERT_EQ(port.messageTexts().size(), 2);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("(T3=30 s=SysPre)")));
  EXPECT_TRUE(port.messageTexts()[1].contains(QStringLiteral("(T3=30 s=ImpPre)")));
}

TEST_F(DocumentKindsTest, AKindOutsideTheTableWarnsAndFallsBack) {
  // Kind 9 has no entry. Code, letter and plural fall back on those of quotes, but the singular
  // name falls back on a purchase wording, so the fallbacks are not interchangeable.
  use(9, 0);
  EXPECT_EQ(GetDocumentTypeCode(), QStringLiteral("PR"));
  EXPECT_EQ(GetDocumentTypeLetter(), QLatin1Char('P'));
  EXPECT_EQ(GetDocumentKindName(0), QStringLiteral("Doc. di Acquisto"));
  EXPECT_EQ(GetDocumentKindPluralName(), QStringLiteral("Preventivi"));
  // The fallback number is handed back unchanged, so a caller can warn and return it in one
  // expression.
  EXPECT_EQ(WarnUnknownDocumentKind(130), 130);
  const QStringList texts = port.messageTexts();
  // Each of the five calls above warns once, and the messages arrive in call order. The text
  // carries the kind and the fallback value that was used.
  ASSERT_EQ(texts.size(), 5);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Attenzione! Il tipo documento non corrisponde (T3=9 s=PR)")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("(T2=9 c=P)")));
  EXPECT_TRUE(texts[2].contains(QStringLiteral("(T3=9 s=Doc. di Acquisto)")));
  EXPECT_TRUE(texts[3].contains(QStringLiteral("(T3=9 s=Preventivi)")));
  EXPECT_TRUE(texts[4].contains(QStringLiteral("(T=9 n=130)")));
  // 300 is refused even though the list names it; 255 is the highest kind a set can hold.
  EXPECT_FALSE(IsDocumentKindIn(300, {1, 2, 300}));  // a kind above 255 is in no set
  EXPECT_TRUE(IsDocumentKindIn(255, {255}));
}

// The files of a kind outside the table take the other kinds' lock slots, and the warning names
// that kind (not the one being edited) and the base it falls back on.
TEST_F(DocumentKindsTest, TheLockSlotOfAKindOutsideTheTableNamesItsKindAndBase) {
  use(kSalesInvoice, 0);
  // The slot is the base 130 plus 2 for series 1 plus 1, that is 133. The warning quotes the bare
  // base 130 and kind 9, although the session is on a sales invoice.
  EXPECT_EQ(DocumentLockSlotFor(9, 1, 2025), 130 + 2 * 1 + 1);
  const QStringList texts = port.messageTexts();
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Attenzione! Il tipo documento non corrisponde (T=9 n=130)")))
      << texts[0].toStdString();
}

TEST_F(DocumentKindsTest, SubKindsFlagsAndOptions) {
  use(kPurchaseInvoice, 0);
  struct NameCase {
    int subKind;
    const char* name;
  };
  // For purchase invoices the sub-kind changes the name. 2 and 10 both mean deferred, 3 and 11
  // both mean immediate, and 4 has no wording of its own and gives the plain name.
  const NameCase names[] = {{0, "Ordine"},
                            {1, "Ddt acquisto"},
                            {2, "Fattura Differita"},
                            {10, "Fattura Differita"},
                            {3, "Fattura Immediata"},
                            {11, "Fattura Immediata"},
                            {4, "Fattura"}};
  for (const NameCase& c : names) {
    SCOPED_TRACE(c.subKind);
    EXPECT_EQ(GetDocumentKindName(c.subKind), QString::fromLatin1(c.name));
  }
  // The timing in the title comes from the header's sub-kind: 11 turns the Differita of an
  // untouched header into Immediata.
  DocHeader().TipoDocForn2 = 11;
  EXPECT_EQ(DocumentKindTitleWithTimingOf(Doc().CurrentDocKind, DocHeader()),
            QStringLiteral("Fatture di Acquisto Immediata"));

  use(kClientOrder, 0);
  // The flag of a kind sits at the position of its number, so a client order, kind 3, reads the
  // third character. A text that is too short counts as not set.
  EXPECT_TRUE(IsKindFlagSet(QStringLiteral("NNS")));
  EXPECT_FALSE(IsKindFlagSet(QStringLiteral("SS")));
  QString flags;
  use(kQuote, 0);
  // An empty text is padded with spaces up to the kind's place: a quote is kind 4, so three spaces
  // come before the S.
  SetKindFlag(flags, true);
  EXPECT_EQ(flags, QStringLiteral("   S"));
  use(kClientOrder, 0);
  // Tracking needs both a client order and the system option. With the option still on, a sales
  // DdT is not tracked.
  EXPECT_FALSE(IsDeliveredQuantityTracked());
  core::SystemData().ManageDeliveredQuantity = true;
  EXPECT_TRUE(IsDeliveredQuantityTracked());
  use(kSalesDdt, 0);
  EXPECT_FALSE(IsDeliveredQuantityTracked());
  // A sales DdT is no e-invoice kind by itself and becomes one only through the option for all
  // documents.
  EXPECT_FALSE(IsEInvoiceDocumentKind());
  core::SystemData().ElectronicFormatForAllDocuments = true;
  EXPECT_TRUE(IsEInvoiceDocumentKind());

  use(kPurchaseDdt, 0);
  // A purchase DdT shows no destination text, while a sales invoice returns the same text
  // untouched.
  EXPECT_EQ(GetShownDestinationText(QStringLiteral("Magazzino|2")), QString());
  use(kSalesInvoice, 0);
  EXPECT_EQ(GetShownDestinationText(QStringLiteral("Magazzino|2")), QStringLiteral("Magazzino|2"));
  DocHeader().DAA = 2026;
  // The slash can't stay in a file name and becomes an underscore, and the final # disappears:
  // 12/A# gives 12_A after the header's year.
  DocHeader().ALFN_FATT2 = QStringLiteral("12/A#");
  EXPECT_EQ(GetInvoiceFileStem(), QStringLiteral("Fat_2026_12_A"));
  use(kSalesInvoice, 1);
  EXPECT_EQ(GetEmailTextsFileName(), dataFolder() + "RisFatDatiEmailB.dat");
  EXPECT_EQ(GetImportParametersName(), QStringLiteral("ImpFatB"));
  // Every kind used in this test has its own entries, so no fallback warning may have appeared.
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

// The mail texts files a company may keep are every kind's and every series' that its documents
// use (the company switch moves them all), each named once.
TEST_F(DocumentKindsTest, EveryMailTextsFileOfEachKindAndSeriesIsAmongTheCompanys) {
  const QStringList every = EveryEmailTextsBaseName();
  // Eight kinds are tried below but only seven names per series exist, because the retail sale
  // shares the RisFat prefix with the sales invoice.
  EXPECT_EQ(every.size(), 7 * kMaxSeries);
  for (const int kind :
       {kSalesInvoice, kSalesDdt, kClientOrder, kQuote, kPurchaseInvoice, kPurchaseDdt, kSupplierOrder, kRetailSale})
    for (int series = 0; series < kMaxSeries; ++series) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", series " << series);
      const QString file = EmailTextsFileNameOf(kind, series);
      // The folder and the four characters of .dat are cut off, since the list holds base names
      // only.
      EXPECT_TRUE(every.contains(file.mid(dataFolder().size()).chopped(4))) << file.toStdString();
    }
}

TEST_F(DocumentKindsTest, TheUsersTitlesRenameOnlyTheSalesKinds) {
  // This is a reference to the shared settings, so the names changed further down take effect on
  // the next call without a reload.
  core::SystemDataState& s = core::SystemData();
  s.InvoiceKindName = QStringLiteral("Parcelle");
  s.DdtKindName = QStringLiteral("Documenti di trasporto");
  s.CustomerOrderKindName = QStringLiteral("Commesse");
  s.QuoteKindName = QStringLiteral("Offerte");
  struct Case {
    int kind;
    const char* invoice;
    const char* invoices;
    const char* ddt;
    const char* clientOrders;
    const char* title;
    const char* shortPlural;
  };
  // Kinds 1, 2 and 3 take the user's words for every label, whereas the purchase kinds 5 and 7
  // keep the built-in ones even for invoices and client orders. The short plural cuts Documenti di
  // trasporto down to Documenti di; one-word titles stay whole.
  const Case cases[] = {
      {1, "Parcelle", "Parcelle", "Documenti di trasporto", "Commesse", "Parcelle", "Parcelle"},
      {2, "Parcelle", "Parcelle", "Documenti di trasporto", "Commesse", "Documenti di trasporto", "Documenti di"},
      {3, "Parcelle", "Parcelle", "Documenti di trasporto", "Commesse", "Commesse", "Commesse"},
      {5, "Fattura", "Fatture", "DdT", "Ordini Clienti", "Fatture di Acquisto", "Fatture"},
      {7, "Fattura", "Fatture", "DdT", "Ordini Clienti", "Ordini Fornitori", "Ordini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    use(c.kind, 0);
    EXPECT_EQ(GetInvoiceLabel(), QString::fromLatin1(c.invoice));
    EXPECT_EQ(GetInvoicesLabel(), QString::fromLatin1(c.invoices));
    EXPECT_EQ(GetDdtLabel(), QString::fromLatin1(c.ddt));
    EXPECT_EQ(GetDdtsLabel(), QString::fromLatin1(c.ddt));
    EXPECT_EQ(GetClientOrdersLabel(), QString::fromLatin1(c.clientOrders));
    EXPECT_EQ(GetDocumentKindTitle(), QString::fromLatin1(c.title));
    EXPECT_EQ(GetDocumentKindShortPluralName(c.kind), QString::fromLatin1(c.shortPlural));
    // Quotes have no purchase counterpart: always renamed.
    EXPECT_EQ(GetQuoteLabel(), QStringLiteral("Offerte"));
    EXPECT_EQ(GetQuotesLabel(), QStringLiteral("Offerte"));
  }
  struct PhraseCase {
    const char* label;
    const char* phrase;
  };
  // Only the preposition is chosen from the label; the label itself is kept as given. That is why
  // the spaces around hotel survive, giving two after negli, and why the singular Parcella still
  // gets the plural nelle.
  const PhraseCase phrases[] = {
      {"Ordini", "negli Ordini"},   {"Fatture", "nelle Fatture"},   {"DdT", "nei DdT"},
      {" hotel ", "negli  hotel "}, {"Commesse", "nelle Commesse"}, {"Parcella", "nelle Parcella"}};
  for (const PhraseCase& c : phrases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(AddPluralPreposition(QString::fromLatin1(c.label)), QString::fromLatin1(c.phrase));
  }
  EXPECT_EQ(GetFulfilledLabel(), QStringLiteral("Evaso"));
  EXPECT_EQ(GetFulfilledPluralLabel(), QStringLiteral("Evasi"));
  // The access captions of the customer transport documents and invoices follow the kinds' names.
  EXPECT_EQ(GetDdtKindLabel(), QStringLiteral("Documenti di trasporto"));
  EXPECT_EQ(GetInvoiceKindLabel(), QStringLiteral("Parcelle"));
  s.DdtKindName = QStringLiteral("Fatture Proforma");
  // An empty user name brings back the standard caption, here Fatture Clienti, and the same
  // happens to the DdT name below.
  s.InvoiceKindName.clear();
  EXPECT_EQ(GetDdtKindLabel(), QStringLiteral("Fatture Proforma"));
  EXPECT_EQ(GetInvoiceKindLabel(), QStringLiteral("Fatture Clienti"));
  s.DdtKindName.clear();
  EXPECT_EQ(GetDdtKindLabel(), QStringLiteral("DdT Clienti"));
}

TEST_F(DocumentKindsTest, ExpenseLabelsTakeTheCustomOnesOfTheirSide) {
  // Nothing has been customised yet, so these are the built-in labels.
  LoadExpenseLabels();
  EXPECT_EQ(Labels().TransportLabel, QStringLiteral("Trasporto"));
  EXPECT_EQ(Labels().OtherExpensesLabel, QStringLiteral("Spese Varie"));
  EXPECT_EQ(Labels().StampDutyLabel, QStringLiteral("Spese bolli"));
  EXPECT_EQ(Labels().WithholdingLabel, QStringLiteral("Ritenuta d'Acc."));
  EXPECT_EQ(Labels().ContributionsLabel, QStringLiteral("Contributi"));

  // Labels go by position between the bars. Porto replaces the first and Bolli the third, while
  // the empty second and fourth keep their built-in texts.
  core::SharedCustomisation().SalesDocAmountLabels = QStringLiteral("Porto||Bolli|");
  // Fields missing at the end count as empty, so a single word changes only the transport label of
  // purchase documents.
  core::SharedCustomisation().PurchaseDocAmountLabels = QStringLiteral("Nolo");
  // The save must come before the state is reset, or there would be no custom labels left to load.
  ASSERT_TRUE(core::SaveSharedCustomisationParameters());
  core::SharedCustomisation() = core::SharedCustomisationState{};  // reloaded by LoadExpenseLabels
  LoadExpenseLabels();
  EXPECT_EQ(Labels().TransportLabel, QStringLiteral("Porto"));
  EXPECT_EQ(Labels().OtherExpensesLabel, QStringLiteral("Spese Varie"));
  EXPECT_EQ(Labels().StampDutyLabel, QStringLiteral("Bolli"));
  EXPECT_EQ(Labels().WithholdingLabel, QStringLiteral("Ritenuta d'Acc."));
  // Switching to a purchase kind is not enough by itself: the labels are loaded again for the new
  // side, and Bolli from the sales side must not linger.
  use(kPurchaseInvoice, 0);
  LoadExpenseLabels();
  EXPECT_EQ(Labels().TransportLabel, QStringLiteral("Nolo"));
  EXPECT_EQ(Labels().StampDutyLabel, QStringLiteral("Spese bolli"));
}

TEST_F(DocumentKindsTest, NumberTexts) {
  struct ZeroCase {
    int n;
    const char* text;
  };
  // Zero gives an empty text, a single digit gets a leading zero, and longer numbers are left
  // alone.
  const ZeroCase zeros[] = {{0, ""}, {7, "07"}, {10, "10"}, {123, "123"}};
  for (const ZeroCase& c : zeros) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(FormatNumberWithLeadingZero(c.n), QString::fromLatin1(c.text));
  }

  struct NumberCase {
    const char* text;
    int numFatt;
  };
  // The numeric value is the first run of digits in the text, so FT-0012/A gives 12. Without
  // digits the document's own number, 33, is used. A run is cut after nine digits, which always
  // fit an int: 1234567890 becomes 123456789. The text itself is stored as typed.
  const NumberCase numbers[] = {{"FT-0012/A", 12}, {"senza cifre", 33}, {"A1234567890", 123456789}, {"7", 7}};
  for (const NumberCase& c : numbers) {
    SCOPED_TRACE(c.text);
    DocHeader().NumDoc = 33;
    SetDocumentNumberText(QString::fromLatin1(c.text));
    EXPECT_EQ(DocHeader().ALFN_FATT2, QString::fromLatin1(c.text));
    EXPECT_EQ(DocHeader().NUM_FATT, c.numFatt);
  }

  struct SeriesCase {
    int printed, internal, series;
    const char* text;
  };
  // The brackets hold the series letter, left out for the first series, and the internal number
  // when it differs from the printed one and is not zero. The results stay within 15 characters:
  // 12345678 [B123] just fits, 1234567 loses the space before its bracket to fit, and for
  // 123456789 the bracket is dropped altogether.
  const SeriesCase withSeries[] = {
      {12, 12, 0, "12"},
      {12, 12, 1, "12 [B]"},
      {12, 15, 0, "12 [15]"},
      {7, 15, 1, "07 [B15]"},
      {12, 0, 1, "12 [B]"},
      {12345678, 123, 1, "12345678 [B123]"},
      {1234567, 12345, 1, "1234567[B12345]"},
      {123456789, 123456, 1, "123456789"},
  };
  for (const SeriesCase& c : withSeries) {
    SCOPED_TRACE(c.text);
    use(kSalesInvoice, c.series);
    DocHeader().NUM_FATT = c.printed;
    DocHeader().ALFN_FATT2 = FormatNumberWithLeadingZero(c.printed);  // alphanumeric numbering alike
    Doc().CurrentDocNumber = c.internal;
    EXPECT_EQ(FormatDocumentNumberWithSeries(), QString::fromLatin1(c.text));
  }

  use(kSalesInvoice, 1);
  // The label takes the first letter of the kind's name, pads the number to two digits and adds
  // the series only when it is not the first. The trailing space belongs to the result.
  EXPECT_EQ(FormatShortDocumentLabel(QStringLiteral("Fattura"), QStringLiteral("7"), QStringLiteral("01/02/2024")),
            QStringLiteral("F.07/B di 01/02/2024 "));
  use(kSalesInvoice, 0);
  EXPECT_EQ(FormatShortDocumentLabel(QStringLiteral("DdT"), QStringLiteral("12"), QStringLiteral("03/04/2025")),
            QStringLiteral("D.12 di 03/04/2025 "));
}

TEST_F(DocumentKindsTest, ReferencesAndPartyNames) {
  struct SplitCase {
    const char* text;
    const char* number;
    const char* year;
    const char* series;
    const char* rest;
  };
  // A leading minus and spaces around the parts are dropped, and missing parts come back empty.
  // The first minus after the reference starts the rest, so a later one stays in it: C-x-y gives
  // series C and rest x-y. The year is returned as typed, 25 and not 2025.
  const SplitCase splits[] = {
      {"-12/2024/B - resto", "12", "2024", "B", "resto"},
      {"12", "12", "", "", ""},
      {" 7 / 25 ", "7", "25", "", ""},
      {"5/2025/C-x-y", "5", "2025", "C", "x-y"},
  };
  for (const SplitCase& c : splits) {
    SCOPED_TRACE(c.text);
    const DocumentReference r = SplitDocumentReference(QString::fromLatin1(c.text));
    EXPECT_EQ(r.number, QString::fromLatin1(c.number));
    EXPECT_EQ(r.year, QString::fromLatin1(c.year));
    EXPECT_EQ(r.series, QString::fromLatin1(c.series));
    EXPECT_EQ(r.rest, QString::fromLatin1(c.rest));
  }
  QString number, rest;
  // Unlike the split above, this call also moves the session: the year becomes 2025 and series C
  // becomes index 2. Code that calls it has to expect its current document position to change.
  ParseDocumentReference(QStringLiteral("5/2025/C-x"), number, rest);
  EXPECT_EQ(number, QStringLiteral("5"));
  EXPECT_EQ(rest, QStringLiteral("x"));
  EXPECT_EQ(Doc().CurrentDocYear, 2025);
  EXPECT_EQ(GetCurrentSeriesIndex(), 2);
  EXPECT_EQ(TrimLeadingMinus(QStringLiteral("  -12 ")), QStringLiteral("12"));
  EXPECT_EQ(TextIfFlag(true, QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_EQ(TextIfFlag(false, QStringLiteral("x")), QString());

  Rec_TestFatt2v& h = DocHeader();
  // Colon and minus each become a space, and the second name line follows after another space.
  // That accounts for the double spaces in Rossi  Mario  Srl.
  h.DestFattNom1 = QStringLiteral("Rossi: Mario-");
  h.DestFattNom2 = QStringLiteral("Srl");
  EXPECT_EQ(GetDocumentPartyName(), QStringLiteral("Rossi  Mario  Srl"));
  // The header's date decides the form of the name. Up to 10 March 2019 it is the first line alone
  // with its punctuation; from the 11th it is the joined and cleaned name.
  h.DGG = 10, h.DMM = 3, h.DAA = 2019;
  EXPECT_EQ(GetEInvoicePartyName(), QStringLiteral("Rossi: Mario-"));  // before 11 March 2019
  h.DGG = 11;
  EXPECT_EQ(GetEInvoicePartyName(), QStringLiteral("Rossi  Mario  Srl"));

  struct NameCase {
    const char* line1;
    const char* line2;
    const char* surname;
    const char* firstName;
  };
  // Two filled lines are surname and first name. A second line starting with Di names the person
  // itself, so Ditta X is ignored. With the second line empty, the first is split at the space. An
  // empty first line gives no name at all, even with Neri on the second.
  const NameCase names[] = {
      {"Rossi", "Mario", "Rossi", "Mario"},
      {"Ditta X", "Di Bianchi Luca", "Bianchi", "Luca"},
      {"Verdi Anna", "", "Verdi", "Anna"},
      {"", "Neri", "", ""},
  };
  for (const NameCase& c : names) {
    SCOPED_TRACE(c.line1);
    // The question marks show that both outputs are always written: the last row must clear them,
    // not leave them as they were.
    QString surname = QStringLiteral("?"), firstName = QStringLiteral("?");
    SplitSurnameAndName(QString::fromLatin1(c.line1), QString::fromLatin1(c.line2), surname, firstName);
    EXPECT_EQ(surname, QString::fromLatin1(c.surname));
    EXPECT_EQ(firstName, QString::fromLatin1(c.firstName));
  }
}

}  // namespace
