// The stock moved by a saved document as the postings move it now, from the document read as a
// value, against the way they moved it before, from the lines read into the editing session: on
// the same fresh installation, the same articles, bills of materials and journals are written.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include "../warehouse/session_stock_update.h"
#include "core/binary_record.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup_index.h"
#include "documents/document_read.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_value.h"
#include "documents/posting_hooks.h"
#include "posting/print_post_dialog_run.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"
#include "support/fresh_installation_test.h"
#include "support/print_fixture.h"
#include "warehouse/bom_store.h"
#include "warehouse/warehouse_services.h"

namespace stock_of_saved_document_test {

using Files = QMap<QString, QByteArray>;

constexpr int kCurrentQuantity = 22;  // articles: "Quantità Attuale"

// Every file of the data folder with its bytes.
Files FilesUnder(const QString& folder) {
  Files files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) files.insert(path, file.readAll());
  }
  return files;
}

// The files a run wrote or made (an empty value for one it removed).
Files Changed(const Files& before, const Files& after) {
  Files changed;
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (!before.contains(it.key()) || before.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (!after.contains(it.key())) changed.insert(it.key(), QByteArray());
  return changed;
}

struct Case {
  const char* name;
  int kind;  // 1 sales invoice, 2 sales transport document
  bool creditNote;
};

class StockOfSavedDocumentTest : public testing_support::FreshInstallationTest,
                                 public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    // The composite article's production moves its components only with this on: part of what
    // both paths must move alike.
    core::SystemData().ProductionUsesStock = true;
    core::SystemData().BomLinkedToArticleField = false;  // the bill found by the article's own code
    constexpr int kit = 1, nut = 2;
    addArticle(kit, QStringLiteral("KIT"), QStringLiteral("2"));
    addArticle(nut, QStringLiteral("DADO"), QStringLiteral("50"));
    addArticle(3, QStringLiteral("VITE"), QStringLiteral("10"));
    // KIT = 2 DADO: produced for what its stock does not cover.
    core::BinaryRecord keys((kit + 1) * 4);
    for (int i = 0; i <= kit; ++i) keys.setI32(i * 4, warehouse::kNoBomRecord);
    keys.setI32(kit * 4, 1);
    ASSERT_TRUE(core::WriteFileBytes(warehouse::BomKeyFile(), keys.bytes()));
    warehouse::BomChainRecord component;
    component.state = 'N';
    component.componentCode = nut;
    component.Qta = 2;
    component.Costo = 1;
    component.text = warehouse::PackBomComponentText(QStringLiteral("DADO"), QStringLiteral("PZ"), QString());
    ASSERT_TRUE(core::WriteFileBytes(
        warehouse::BomMasterChainFile(),
        warehouse::PackBomRecord(warehouse::BomChainRecord{}) + warehouse::PackBomRecord(component)));
  }

  static void addArticle(int internal, const QString& code, const QString& stock) {
    storage::PArchivio articles = storage::ArticlesArchive();
    QString record;
    storage::InitRecordText(record, true);
    storage::SetPredefinedField(articles, record, code, storage::kArtCode);
    storage::SetPredefinedField(articles, record, code, storage::kArtDescription);
    storage::SetPredefinedField(articles, record, stock, kCurrentQuantity);
    const int position = storage::SaveNewArchiveRecord(articles, record, internal);
    ASSERT_GE(position, 0);
    storage::NewElementAtEnd(articles, internal, position, record);
  }

  // Document 1 of the case's kind: 5 KIT (2 in stock, 3 produced), 3 VITE and a priced line
  // without article, saved.
  static void saveDocument(const Case& c) {
    documents::Doc().CurrentDocYear = 2026;
    documents::ClearDocumentHeader();
    print_fixture::MakeInvoice(0);  // the header of 12/12/2026 to Rossi, no lines yet
    documents::Doc().CurrentDocKind = c.kind;
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NUM_FATT = 1;
    h.ALFN_FATT2 = QStringLiteral("1");
    h.NOMECLIFATT = 7;
    h.NotaCreditoOk = c.creditNote;
    h.TipoDocForn2 = 3;  // an immediate invoice: it moves the goods and posts the warehouse journal
    for (const auto& [code, quantity] : {std::pair{"KIT", 5.0}, {"VITE", 3.0}, {"", 1.0}}) {
      documents::ARTC* line = documents::NewDocumentLine();
      line->REC.CODART = QString::fromLatin1(code);
      line->REC.DSCR = line->REC.CODART.isEmpty() ? QStringLiteral("Trasporto") : line->REC.CODART;
      line->REC.UM3 = QStringLiteral("PZ");
      line->REC.QTA1 = quantity;
      line->REC.PRZ = 10;
      line->REC.IVA3 = 22;
      documents::AppendDocumentLine(line);
    }
    documents::Doc().CurrentDocNumber = 1;
    documents::PrepareNewDocumentKey();
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
    documents::UpdateLastDocumentNumber();
  }

  static double stock(const QString& code) {
    storage::PArchivio articles = storage::ArticlesArchive();
    QString text;
    storage::ReadElementText(articles, storage::FindElementByMainName(articles, code), text);
    return storage::GetNumericPredefinedFieldValue(articles, text, kCurrentQuantity);
  }

  // The files back as they were before a run, and the articles as the program reads them then.
  void restore(const Files& before) {
    const Files now = FilesUnder(dataFolder());
    for (auto it = now.cbegin(); it != now.cend(); ++it)
      if (!before.contains(it.key())) QFile::remove(it.key());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
      if (now.value(it.key()) != it.value()) ASSERT_TRUE(core::WriteFileBytes(it.key(), it.value()));
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    documents::ArticleCodeIndex().invalidate();
  }
};

TEST_P(StockOfSavedDocumentTest, TheDocumentReadAsAValueMovesTheStockAsItsSessionLinesDid) {
  const Case c = GetParam();
  ASSERT_NO_FATAL_FAILURE(saveDocument(c));
  const int movementKind = posting::PostingMovementKind(c.kind);
  const Files before = FilesUnder(dataFolder());

  // Before: the document read into the session, the stock moved from its lines.
  documents::Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  ASSERT_TRUE(UpdateSessionStock(posting::StockRequestOf(documents::CurrentDocumentValue(), movementKind)));
  const Files fromSession = Changed(before, FilesUnder(dataFolder()));

  ASSERT_NO_FATAL_FAILURE(restore(before));
  documents::FreeDocumentLines();

  // Now: the document read as a value, the stock moved through the postings' hook.
  const documents::DocumentReadResult read = documents::ReadDocument({c.kind, 2026, 0, 1});
  ASSERT_TRUE(read) << read.failure.toStdString();
  ASSERT_TRUE(documents::UpdateDocumentStock(*read.document, posting::StockRequestOf(*read.document, movementKind)));
  const Files fromValue = Changed(before, FilesUnder(dataFolder()));

  EXPECT_EQ(fromValue.keys(), fromSession.keys());
  for (const QString& file : fromSession.keys())
    EXPECT_TRUE(fromValue.value(file) == fromSession.value(file)) << file.toStdString();
  // The run did move something: the articles, and both journals of the year.
  QStringList names;
  for (const QString& file : fromValue.keys()) names << QFileInfo(file).fileName();
  EXPECT_TRUE(names.contains(QStringLiteral("PnotaMag_.q26"))) << names.join(u' ').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("PnotaMag_.a26"))) << names.join(u' ').toStdString();
  // The screws went out (back in for the credit note); the kit beyond its stock of 2 was produced
  // from 2 nuts each (a credit note takes back the kits themselves).
  EXPECT_DOUBLE_EQ(stock(QStringLiteral("VITE")), c.creditNote ? 13 : 7);
  EXPECT_DOUBLE_EQ(stock(QStringLiteral("KIT")), c.creditNote ? 7 : 0);
  EXPECT_DOUBLE_EQ(stock(QStringLiteral("DADO")), c.creditNote ? 50 : 44);
}

INSTANTIATE_TEST_SUITE_P(Documents, StockOfSavedDocumentTest,
                         ::testing::Values(Case{"Fattura", 1, false}, Case{"NotaDiCredito", 1, true},
                                           Case{"DdT", 2, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace stock_of_saved_document_test
