// The other expenses of an invoice with CONAI on weight, split into one line per packaging
// material: a packaging wholesaler's invoice for cardboard boxes and plastic drums to a client
// exempt by material, or by one percent on the header; the whole file checked against the schema.
#include <QFile>

#include "../documents/article_archive_fixture.h"
#include "../storage/archive_fixture.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/conai_materials.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "einvoice/xml_schema_validation.h"
#include "invoice_fixture.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"

using namespace einvoice;
using invoice_fixture::ReadBlocks;
using invoice_fixture::XmlBlock;

namespace {

// The fixtures' archive writers, reached from the invoice test.
struct ConaiArticles : documents_testing::ArticleArchiveTest {
  using ArticleArchiveTest::LoadArticles;
};
struct ConaiClients : storage_testing::ArchiveTest {
  using ArchiveTest::WriteRecords;
  using ArchiveTest::WriteSchema;
};

struct WrittenLine {
  QString description;
  double quantity;
  double price;
};

class FatturaPaConaiLinesTest : public invoice_fixture::InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    // Code, barcode, description, VAT, supplier codes, pieces, unit weight, CONAI per kg, class.
    ConaiArticles::LoadArticles({{"SC40", "", "Scatola cartone 40x30x30", "22", "", "", "", "0,4", "0,055", "1"},
                                 {"FU25", "", "Fusto in plastica 25 l", "22", "", "", "", "1,5", "0,66", "2"}});
    storage::RecArchivio& articles = *storage::ArticlesArchive();
    const int conaiField = storage::GetPredefinedFieldNumber(&articles, documents::kArtOtherExpenses);
    ASSERT_GT(conaiField, 0);
    articles.DatiCampi[std::size_t(conaiField)].NFTAB = QStringLiteral("TabConai");
    // Rows in class order; glass shares the cardboard's contribution.
    core::WriteTextLines(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("TabConai.tab")),
                         {QStringLiteral("0,055"), QStringLiteral("Carta e cartone"), QStringLiteral("0,660"),
                          QStringLiteral("Plastica"), QStringLiteral("0,055"), QStringLiteral("Vetro")});
    documents::DocumentParameters& p = documents::DocParams();
    p.DocOtherExpensesMode = 2;
    p.DocConaiMaterialArticles = true;
    p.DocFeConaiWeight = true;
    documents::DocHeader().IVAVARIE = 22;
  }

  // A client with an exemption field per material (50 % on cardboard, none on plastic), or
  // one field only; made the current record of the clients archive.
  static void useConaiClient(int exemptionFields) {
    ConaiClients::WriteSchema(QStringLiteral("CLIENTI"),
                              {QStringLiteral("Ragione Sociale"), QStringLiteral("Esenzione CONAI in %"),
                               QStringLiteral("Esenzione CONAI 2")},
                              {30, 6, 6}, 3);
    ConaiClients::WriteRecords(
        QStringLiteral("CLIENTI"), 3,
        {{QStringLiteral("Rossi Mario & C. s.n.c.").leftJustified(30) + QStringLiteral("50    0     "), 1, false}});
    storage::PArchivio clients = storage::ClientsArchive();
    ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    clients->DAT.NumEsenzConai = exemptionFields;
    clients->PElemtr = clients->PE;
  }

  // 100 boxes (40 kg of cardboard) and 20 drums (30 kg of plastic): 2.20 + 19.80 of CONAI.
  static void addPackagingLines() {
    addLine(QStringLiteral("SC40"), QStringLiteral("Scatola cartone 40x30x30"), 100, 1.2, 22);
    addLine(QStringLiteral("FU25"), QStringLiteral("Fusto in plastica 25 l"), 20, 8.5, 22);
  }

  QByteArray writeValid() {
    EXPECT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
    const QByteArray bytes = writtenFile();
    const SchemaCheck check = ValidateEInvoiceXml(bytes, EInvoiceSchema::Ordinary);
    EXPECT_TRUE(check.checked);
    EXPECT_TRUE(check.valid()) << check.messages.join(QLatin1Char('\n')).toStdString();
    return bytes;
  }

  // The lines written after the two goods lines.
  static QList<WrittenLine> expenseLines(const QByteArray& bytes) {
    QList<WrittenLine> lines;
    const QList<XmlBlock> blocks = ReadBlocks(bytes, {QStringLiteral("DettaglioLinee")});
    for (qsizetype i = 2; i < blocks.size(); ++i) {
      const QMap<QString, QString>& v = blocks[i].values;
      lines.append({v.value(QStringLiteral("Descrizione")), v.value(QStringLiteral("Quantita")).toDouble(),
                    v.value(QStringLiteral("PrezzoUnitario")).toDouble()});
      EXPECT_NEAR(v.value(QStringLiteral("PrezzoTotale")).toDouble(), lines.last().quantity * lines.last().price,
                  0.005);
      EXPECT_EQ(v.value(QStringLiteral("AliquotaIVA")), QStringLiteral("22.00"));
    }
    return lines;
  }
};

struct ConaiCase {
  const char* name;
  int exemptionFields;
  double headerExemption;  // -1: computed from the client's exemption by material
  bool descriptionFromRow;
  bool pricesIncludeVat;
  QList<WrittenLine> expected;  // an empty description stands for the other expenses' label
};

TEST_F(FatturaPaConaiLinesTest, TheOtherExpensesAreSplitByMaterialWithTheClientsExemption) {
  const ConaiCase cases[] = {
      // Cardboard 0.055 at 50 %, plastic 0.66 in full: 1.10 + 19.80, the header's 5 % of 22.00.
      {"per material",
       2,
       -1,
       false,
       false,
       {{"CONAI Carta e cartone / Vetro", 40, 0.0275}, {"CONAI Plastica", 30, 0.66}}},
      {"per material, the row recorded for each",
       2,
       -1,
       true,
       false,
       {{"CONAI Carta e cartone", 40, 0.0275}, {"CONAI Plastica", 30, 0.66}}},
      // The header's exemption changed by hand to 10 %: 19.80 charged, 1.10 taken back.
      {"per material with another header percent",
       2,
       10,
       false,
       false,
       {{"CONAI Carta e cartone / Vetro", 40, 0.0275}, {"CONAI Plastica", 30, 0.66}, {"", 1, -1.1}}},
      // One exemption field: the header's 20 % on every material.
      {"header exemption",
       1,
       20,
       false,
       false,
       {{"CONAI Carta e cartone / Vetro", 40, 0.044}, {"CONAI Plastica", 30, 0.528}}},
      {"header exemption, prices with VAT",
       1,
       20,
       false,
       true,
       {{"CONAI Carta e cartone / Vetro", 40, 0.044}, {"CONAI Plastica", 30, 0.528}}},
  };
  for (const ConaiCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshInvoice();
    useConaiClient(c.exemptionFields);
    core::SystemData().ConaiDescriptionFromTable = c.descriptionFromRow;
    core::SystemData().SalePricesIncludeVat = c.pricesIncludeVat;
    documents::DocHeader().IVAVARIE = 22;
    addPackagingLines();
    if (c.headerExemption < 0)
      documents::ComputeConaiExemptionPercent(storage::ClientsArchive(), storage::ClientsArchive()->PElemtr);
    else
      documents::DocHeader().PercEsenzCONAI = float(c.headerExemption);
    documents::RecalculateDocumentTotals();
    ASSERT_EQ(documents::ConaiMaterialsOf(documents::Doc().CurrentDocLines, documents::DocParams()).Materials.size(),
              2u);
    EXPECT_NEAR(documents::DocHeader().TotalePeso, 70, 1e-9);

    const QList<WrittenLine> lines = expenseLines(writeValid());
    ASSERT_EQ(lines.size(), c.expected.size()) << errorList().toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const WrittenLine& e = c.expected[i];
      EXPECT_EQ(lines[i].description, e.description.isEmpty() ? documents::Labels().OtherExpensesLabel : e.description);
      EXPECT_NEAR(lines[i].quantity, e.quantity, 1e-9);
      EXPECT_NEAR(lines[i].price, e.price, 1e-8);
    }
  }
}

TEST_F(FatturaPaConaiLinesTest, WithoutTheWeightParameterTheOtherExpensesStayOneLine) {
  useConaiClient(2);
  documents::DocParams().DocFeConaiWeight = false;
  addPackagingLines();
  documents::ComputeConaiExemptionPercent(storage::ClientsArchive(), storage::ClientsArchive()->PElemtr);
  documents::RecalculateDocumentTotals();
  const QList<WrittenLine> lines = expenseLines(writeValid());
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].description, documents::Labels().OtherExpensesLabel);
  EXPECT_NEAR(lines[0].quantity, 1, 1e-9);
  EXPECT_NEAR(lines[0].price, 20.9, 1e-4);
}

}  // namespace
