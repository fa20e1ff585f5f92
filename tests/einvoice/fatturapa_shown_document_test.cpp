// A packaging firm's CONAI invoices written by the print window's "Crea XML" over a range: each
// file states the CONAI materials of its own invoice's lines (paper, flexible plastic, wood, each
// with its weight), on a fresh start as after another invoice, or a delivery note of another
// kind and year, was opened in the editor and closed unsaved; the files are the same bytes.
#include <gtest/gtest.h>

#include <QTimer>

#include "../documents/article_archive_fixture.h"
#include "../storage/archive_fixture.h"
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
                                     {"SC-3040", "", "Scatola cartone 30x20x20", "22", "", "", "", "0,25", "0,055"}});
    storage::RecArchivio& articles = *storage::ArticlesArchive();
    articles.DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(&articles, documents::kArtOtherExpenses))].NFTAB =
        QStringLiteral("TabConai");
    ASSERT_TRUE(
        core::WriteTextLines(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("TabConai.tab")),
                             {QStringLiteral("0,009"), QStringLiteral("Legno"), QStringLiteral("0,055"),
                              QStringLiteral("Carta e cartone"), QStringLiteral("0,110"), QStringLiteral("Plastica"),
                              QStringLiteral("0,150"), QStringLiteral("Plastica da imballaggi flessibili")}));
    writeClient();
    // Invoices charge CONAI on weight and write it by material; delivery notes charge none.
    documents::DocumentParameters invoices =
        documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
    invoices.DocOtherExpensesMode = 2;
    invoices.DocFeConaiWeight = true;
    ASSERT_TRUE(documents::SaveDocumentParametersOf(invoices, invoices.DocParamFileName));
    documents::DocumentParameters notes = documents::ReadDocumentParametersOf(2, 0, documents::NewLayouts::WriteToFile);
    notes.DocOtherExpensesMode = 0;
    notes.DocContributionKind = 2;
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
  };
  // A document of the client saved as a value with its kind's parameters, the session untouched.
  static void saveDocument(const documents::DocumentRef& ref, std::initializer_list<PackagingLine> lines) {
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
    for (const PackagingLine& l : lines) {
      documents::ARTC line;
      line.REC.CODART = QString::fromLatin1(l.code);
      line.REC.DSCR = line.REC.CODART;
      line.REC.UM3 = QStringLiteral("PZ");
      line.REC.QTA1 = l.quantity;
      line.REC.PRZ = l.price;
      line.REC.IVA3 = 22;
      d.lines.append(line);
    }
    documents::RecalculateDocumentTotalsOf(d, params);
    ASSERT_TRUE(documents::SaveNewDocumentOf(d, params));
  }

  // The print window on the invoices, "Crea XML" over 1 to 2, "Crea XML" pressed in each window
  // shown; the e-invoice folder's files then, the data folder put back as it was.
  testing_support::FolderBytes createInvoiceFiles() {
    const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
    posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::EInvoiceXml, .year = 2026, .series = 0});
    posting::PrintPostSelection& selection = posting::PrintPost().selection;
    selection.severalDocuments = true;
    selection.fromNumber = 1;
    selection.toNumber = 2;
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
    EXPECT_EQ(made, QList<int>({1, 2})) << FatturaPaWriter().Memo_Err.join(QLatin1Char('\n')).toStdString();
    const testing_support::FolderBytes files =
        testing_support::ReadTreeBytes(core::WorkingFolders().EInvoiceFolder.path());
    EXPECT_TRUE(testing_support::PutBackTreeBytes(dataFolder(), before));
    port.clear();
    return files;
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

  const testing_support::ShownBefore shown[] = {
      {"invoice 1 opened and closed unsaved", {1, 2026, 0, 1}},
      {"a delivery note of 2018 opened, its kind charging no CONAI", {2, 2018, 0, 1}},
  };
  for (const testing_support::ShownBefore& s : shown) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(testing_support::ShowDocumentInEditor(s.ref));
    const testing_support::FolderBytes again = createInvoiceFiles();
    EXPECT_EQ(testing_support::ChangedPaths(fresh, again), QStringList());
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
      EXPECT_EQ(again.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
  }
}

}  // namespace fatturapa_shown_document_test
