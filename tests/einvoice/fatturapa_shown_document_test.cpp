// A packaging firm's CONAI invoices written by the print window's "Crea XML" over a range: each
// file states the CONAI materials of its own invoice's lines (paper, flexible plastic, wood, each
// with its weight), on a fresh start as after another invoice, or a delivery note of another
// kind and year, was opened in the editor and closed unsaved; the files are the same bytes.
#include <gtest/gtest.h>

#include <QTimer>

#include "../documents/article_archive_fixture.h"
#include "../storage/archive_fixture.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "documents/new_document_save.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/forms/fatturapa_document_form.h"
#include "invoice_fixture.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "storage/record_layout.h"
#include "support/folder_bytes.h"
#include "support/shown_document.h"

namespace fatturapa_shown_document_test {

using namespace einvoice;
using invoice_fixture::ReadBlocks;
using invoice_fixture::XmlBlock;

// The fixtures' archive writers, reached from the invoice test.
struct PackagingArticles : documents_testing::ArticleArchiveTest {
  using ArticleArchiveTest::LoadArticles;
};
struct PackagingClients : storage_testing::ArchiveTest {
  using ArchiveTest::WriteRecords;
  using ArchiveTest::WriteSchema;
};

constexpr int kClientCode = 12;

class FatturaPaShownDocumentTest : public invoice_fixture::InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    // Set 20's articles: unit weight in kg and CONAI per kg, the material in the table's comment.
    PackagingArticles::LoadArticles({{"SC-6040", "", "Scatola cartone 60x40x40", "22", "", "", "", "0,90", "0,055"},
                                     {"FI-EST", "", "Film estensibile manuale", "22", "", "", "", "2,50", "0,15"},
                                     {"PA-LEG", "", "Pallet in legno 80x120 EPAL", "22", "", "", "", "22", "0,009"},
                                     {"SA-CAR", "", "Sacchetto in carta kraft", "22", "", "", "", "0,06", "0,055"},
                                     {"SC-3040", "", "Scatola cartone 30x20x20", "22", "", "", "", "0,25", "0,055"},
                                     // Labels: a contribution the CONAI table does not name.
                                     {"ET-CAR", "", "Etichette in carta adesiva", "22", "", "", "", "0,01", "0,02"}});
    storage::RecArchivio& articles = *storage::ArticlesArchive();
    articles.DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(&articles, documents::kArtOtherExpenses))].NFTAB =
        QStringLiteral("TabConai");
    ASSERT_TRUE(
        core::WriteTextLines(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("TabConai.tab")),
                             {QStringLiteral("0,009"), QStringLiteral("Legno"), QStringLiteral("0,055"),
                              QStringLiteral("Carta e cartone"), QStringLiteral("0,110"), QStringLiteral("Plastica"),
                              QStringLiteral("0,150"), QStringLiteral("Plastica da imballaggi flessibili")}));
    invoice_fixture::UseArticlesVatTable(
        {{22, QStringLiteral("Aliquota ordinaria")},
         {invoice_fixture::kExemptCode, QStringLiteral("N4 Esenti art. 10 DPR 633/72")}});
    writeClient();
    // Invoices charge CONAI on weight and write it by material, and withhold on exempt services
    // too; delivery notes charge no CONAI, withhold on taxed amounts only, pay Enasarco.
    documents::DocumentParameters invoices =
        documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
    invoices.DocOtherExpensesMode = 2;
    invoices.DocFeConaiWeight = true;
    invoices.DocManageWithholding = true;
    invoices.DocWithholdingOnNegativeVat = true;
    ASSERT_TRUE(documents::SaveDocumentParametersOf(invoices, invoices.DocParamFileName));
    documents::DocumentParameters notes = documents::ReadDocumentParametersOf(2, 0, documents::NewLayouts::WriteToFile);
    notes.DocOtherExpensesMode = 0;
    notes.DocContributionKind = 2;
    notes.DocWithholdingOnNegativeVat = false;
    ASSERT_TRUE(documents::SaveDocumentParametersOf(notes, notes.DocParamFileName));
    // Invoice 1: 450 kg of paper, 50 kg of flexible plastic, 220 kg of wood: 34.23 of CONAI.
    saveDocument({1, 2026, 0, 1}, {{"SC-6040", 500, 1.65}, {"FI-EST", 20, 12.5}, {"PA-LEG", 10, 14}});
    // Invoice 2: bags and boxes, 110 kg of paper x 0.055 = 6.05.
    saveDocument({1, 2026, 0, 2}, {{"SA-CAR", 1000, 0.24}, {"SC-3040", 200, 0.58}});
    // A delivery note of 2018 with pallets.
    saveDocument({2, 2018, 0, 1}, {{"PA-LEG", 4, 14}});
    core::Customisation().EInvoicePreviewKind = 5;  // "Nessuna anteprima"
    FatturaPaOptions().CheckBox_Ok = false;         // the run tells the files made in one message
  }

  // The client with its recipient code; one CONAI exemption field, left empty.
  static void writeClient() {
    const int recordClass = storage::GetRecordClassForLength(94);
    PackagingClients::WriteSchema(
        QStringLiteral("CLIENTI"),
        {QStringLiteral("Ragione Sociale"), QStringLiteral("Privato o Ente (P/E)"),
         QStringLiteral("Codice Ufficio o SdI"), QStringLiteral("PEC"), QStringLiteral("Esenzione CONAI in %")},
        {40, 1, 7, 40, 6}, recordClass);
    PackagingClients::WriteRecords(
        QStringLiteral("CLIENTI"), recordClass,
        {{QStringLiteral("Logistica Malpensa S.r.l.").leftJustified(40) + QStringLiteral("PM5UXCR1") +
              QStringLiteral("logistica@pec.it").leftJustified(40) + QStringLiteral("      "),
          kClientCode, false}});
    storage::PArchivio clients = storage::ClientsArchive();
    ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    clients->DAT.CorrCampiDef3[57] = 2;
    clients->DAT.CorrCampiDef3[53] = 3;
    clients->DAT.CorrCampiDef3[58] = 4;
    clients->DAT.NumEsenzConai = 1;
  }

  struct PackagingLine {
    const char* code;
    double quantity, price;
    const char* description = nullptr;  // the code's when none
    double vat = 22;
  };
  // A document of the client saved as a value with its kind's parameters, the session untouched.
  static void saveDocument(const documents::DocumentRef& ref, std::initializer_list<PackagingLine> lines,
                           float withholding = 0) {
    const documents::DocumentParameters params = documents::ReadDocumentParametersOf(ref.kind, ref.series);
    documents::Document d;
    ASSERT_TRUE(documents::StartNewDocumentOf(d, {ref.kind, ref.year, ref.series, 0}));
    ASSERT_EQ(d.ref.number, ref.number) << "the files' next number";
    documents::Rec_TestFatt2v& h = d.head();
    const documents::Rec_TestFatt2v& client = documents::DocHeader();  // the fixture's client data
    h.DestFattNom1 = QStringLiteral("Logistica Malpensa S.r.l.");
    h.DestFattInd = client.DestFattInd;
    h.DestFattCit = client.DestFattCit;
    h.Cap = client.Cap;
    h.Prov = client.Prov;
    h.PartitaIva = client.PartitaIva;
    h.CodiceFisc = client.CodiceFisc;
    h.NOMECLIFATT = kClientCode;
    h.NomeDoc = params.DocParamName;
    h.NUM_FATT = ref.number;
    h.ALFN_FATT2 = QString::number(ref.number);
    h.DGG = 30;
    h.DMM = 11;
    h.DAA = quint16(ref.year);
    h.IVAVARIE = 22;
    h.PercRitAcc = withholding;
    for (const PackagingLine& l : lines) {
      documents::ARTC line;
      line.REC.CODART = QString::fromLatin1(l.code);
      line.REC.DSCR = l.description ? QString::fromUtf8(l.description) : line.REC.CODART;
      line.REC.UM3 = QStringLiteral("PZ");
      line.REC.QTA1 = l.quantity;
      line.REC.PRZ = l.price;
      line.REC.IVA3 = l.vat;
      d.lines.append(line);
    }
    documents::RecalculateDocumentTotalsOf(d, params);
    ASSERT_TRUE(documents::SaveNewDocumentOf(d, params));
  }

  // The print window on the invoices, "Crea XML" over first to last, "Crea XML" pressed in each
  // window shown; the e-invoice folder's files then, the data folder put back as it was.
  testing_support::FolderBytes createInvoiceFiles(int first = 1, int last = 2) {
    const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
    posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::EInvoiceXml, .year = 2026, .series = 0});
    posting::PrintPostSelection& selection = posting::PrintPost().selection;
    selection.severalDocuments = true;
    selection.fromNumber = first;
    selection.toNumber = last;
    TFormDocXml form;
    InstallFatturaPaFormView(&form);
    QTimer press;
    press.setInterval(0);
    QObject::connect(&press, &QTimer::timeout, &form, [&form] {
      if (!form.isVisible()) return;
      form.BitBtn1->click();
      if (form.isVisible()) form.reject();  // a failed creation must not leave the test waiting
    });
    press.start();
    const QList<int> made = posting::CreateSelectedXml();
    press.stop();
    InstallFatturaPaFormView(nullptr);
    QList<int> all;
    for (int n = first; n <= last; ++n) all << n;
    EXPECT_EQ(made, all) << FatturaPaWriter().Memo_Err.join(QLatin1Char('\n')).toStdString();
    const testing_support::FolderBytes files =
        testing_support::ReadTreeBytes(core::WorkingFolders().EInvoiceFolder.path());
    EXPECT_TRUE(testing_support::PutBackTreeBytes(dataFolder(), before));
    port.clear();
    return files;
  }

  // The files of first to last made again after each document shown: the same bytes as fresh.
  void expectSameAfterShown(const testing_support::FolderBytes& fresh, int first, int last) {
    const testing_support::ShownBefore shown[] = {
        {"invoice 1 opened and closed unsaved", {1, 2026, 0, 1}},
        {"a delivery note of 2018 opened, its kind charging no CONAI", {2, 2018, 0, 1}},
    };
    for (const testing_support::ShownBefore& s : shown) {
      SCOPED_TRACE(s.name);
      ASSERT_TRUE(testing_support::ShowDocumentInEditor(s.ref));
      const testing_support::FolderBytes again = createInvoiceFiles(first, last);
      EXPECT_EQ(testing_support::ChangedPaths(fresh, again), QStringList());
      for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
        EXPECT_EQ(again.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    }
  }
};

struct WrittenLine {
  QString description, quantity, price;
};

// The detail lines of a file after its goods lines.
QList<WrittenLine> ExpenseLines(const QByteArray& bytes, int goodsLines) {
  QList<WrittenLine> lines;
  const QList<XmlBlock> blocks = ReadBlocks(bytes, {QStringLiteral("DettaglioLinee")});
  for (qsizetype i = goodsLines; i < blocks.size(); ++i) {
    const QMap<QString, QString>& v = blocks[i].values;
    lines.append({v.value(QStringLiteral("Descrizione")), v.value(QStringLiteral("Quantita")),
                  v.value(QStringLiteral("PrezzoUnitario"))});
  }
  return lines;
}

// The file of the invoice whose ImportoTotaleDocumento is given.
QByteArray FileWithTotal(const testing_support::FolderBytes& files, const QString& total) {
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (it.key().endsWith(QStringLiteral(".xml")) &&
        it.value().contains(QStringLiteral("<ImportoTotaleDocumento>%1</ImportoTotaleDocumento>").arg(total).toUtf8()))
      return it.value();
  return {};
}

TEST_F(FatturaPaShownDocumentTest, EachInvoiceStatesItsOwnMaterialsWhateverWasShownBefore) {
  const testing_support::FolderBytes fresh = createInvoiceFiles();
  // Invoice 1: 1,249.23 + 22 % = 1,524.06; invoice 2: 356.00 + 6.05 + 22 % = 441.70.
  const QByteArray first = FileWithTotal(fresh, QStringLiteral("1524.06"));
  const QByteArray second = FileWithTotal(fresh, QStringLiteral("441.70"));
  ASSERT_FALSE(first.isEmpty());
  ASSERT_FALSE(second.isEmpty());
  struct Expected {
    const char* name;
    const QByteArray& file;
    int goodsLines;
    QList<WrittenLine> lines;
  };
  const Expected expected[] = {
      {"invoice 1",
       first,
       3,
       {{"CONAI Legno", "220.00", "0.009"},
        {"CONAI Carta e cartone", "450.00", "0.055"},
        {"CONAI Plastica da imballaggi flessibili", "50.00", "0.15"}}},
      {"invoice 2", second, 2, {{"CONAI Carta e cartone", "110.00", "0.055"}}},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const QList<WrittenLine> lines = ExpenseLines(e.file, e.goodsLines);
    ASSERT_EQ(lines.size(), e.lines.size()) << e.file.toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].description, e.lines[i].description);
      EXPECT_EQ(lines[i].quantity, e.lines[i].quantity);
      EXPECT_EQ(lines[i].price, e.lines[i].price);
    }
  }

  expectSameAfterShown(fresh, 1, 2);
}

// A packing service's invoice with the withholding on all its services, an exempt course among
// them; a free sample; labels whose contribution the CONAI table does not name. Each line is
// written by the invoice's year and kind: the course withheld on, the sample sold, the labels'
// CONAI under the invoices' own name for it; the same after another document was shown.
TEST_F(FatturaPaShownDocumentTest, TheLinesAndExpensesFollowTheWrittenInvoicesYearAndKind) {
  core::SystemData().VatOnFreeGoods = true;  // the gift rule of the free sample, what this test is about
  saveDocument({1, 2026, 0, 3},
               {{"", 1, 300, "Progettazione imballaggi"},
                {"", 1, 100, "Corso sicurezza magazzino", invoice_fixture::kExemptCode},
                {"SC-3040", 2, 0.58, "Scatola 30x20x20 campione OMAGGIO"},
                {"ET-CAR", 100, 0.05, "Etichette in carta adesiva"}},
               20);
  const testing_support::FolderBytes fresh = createInvoiceFiles(3, 3);
  QByteArray file;
  for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
    if (it.key().endsWith(QStringLiteral(".xml")) && it.value().contains("Progettazione imballaggi")) file = it.value();
  ASSERT_FALSE(file.isEmpty());
  const QList<XmlBlock> lines = ReadBlocks(file, {QStringLiteral("DettaglioLinee")});
  ASSERT_GE(lines.size(), 5) << file.toStdString();
  EXPECT_EQ(lines[1].values.value(QStringLiteral("Ritenuta")), QStringLiteral("SI")) << "the exempt course";
  EXPECT_EQ(lines[2].values.value(QStringLiteral("PrezzoTotale")), QStringLiteral("1.16")) << "the sample";
  EXPECT_FALSE(lines[2].values.contains(QStringLiteral("TipoCessionePrestazione")));
  QStringList expenses;
  for (qsizetype i = 4; i < lines.size(); ++i) expenses << lines[i].values.value(QStringLiteral("Descrizione"));
  EXPECT_TRUE(expenses.contains(QStringLiteral("Contr. CONAI"))) << expenses.join(u'|').toStdString();
  expectSameAfterShown(fresh, 3, 3);
}

}  // namespace fatturapa_shown_document_test
