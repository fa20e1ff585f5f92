#pragma once
// Orders, quotes and invoices of 2026, series A, saved in the test's data folder, and an articles
// archive with the stock fields the ordering reads (code, description, unit, VAT, minimum stock,
// current quantity, supplier, last cost, committed, incoming and available quantities).
#include <QDir>
#include <functional>

#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_index.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "storage/archive_load.h"
#include "storage/archive_schema.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "summary_documents_fixture.h"
#include "support/fresh_installation_test.h"
#include "support/layout_archive.h"

struct OrderingArticle {
  QString code, description, unit, minimum, stock, supplier, cost;
  QString committed = {}, incoming = {};
};

struct OrderingLine {
  QString code;
  double quantity = 0;
  double delivered = 0;
  QString mark = {};  // the sixth extra column ("--": the line stays out of transfers)
};

class OrderingTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    // The ordering summary's committed and incoming columns are what these tests read.
    core::SystemData().ManageCommittedQuantity = true;
    use(3);
  }
  static void use(int kind) {
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
  }
  // ARTICOLI with the ordering fields, one record an article (codes 1, 2, ...).
  static void writeArticles(const QList<OrderingArticle>& articles) {
    static constexpr testing_support::LayoutField kFields[] = {
        {"Codice Articolo", 12},   {"Descrizione", 24},       {"Unità di Misura", 4},     {"IVA", 4},
        {"Scorta Minima", 8},      {"Quantità Attuale", 8},   {"Fornitori", 24},          {"Costo Ultimo", 10},
        {"Quantità Impegnata", 8}, {"Quantità in Arrivo", 8}, {"Quantità Disponibile", 8}};
    QList<QStringList> rows;
    for (const OrderingArticle& a : articles)
      rows.append({a.code, a.description, a.unit, QStringLiteral("22"), a.minimum, a.stock, a.supplier, a.cost,
                   a.committed, a.incoming, QString()});
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kFields, rows, 7, storage::AArticoli78, 4);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
  // FORNITOR with the company name only, one record a supplier (codes 1, 2, ...).
  static void writeSuppliers(const QStringList& names) {
    storage::TINF_CAMPI info;
    storage::ClearFieldDescriptions(info);
    info[1].NomeCampo = QStringLiteral("Ragione Sociale");
    info[1].InizioCampo = 1;
    info[1].LunghCampo = 30;
    ASSERT_TRUE(storage::SaveArchiveSchema(QStringLiteral("FORNITOR"), 1, 3, 2, info));
    QList<std::tuple<QString, int, bool>> records;
    for (int i = 0; i < names.size(); ++i) records.append({names[i].leftJustified(30), i + 1, false});
    testing_support::WriteArchiveRecords(QStringLiteral("FORNITOR"), 3, records, storage::AFornitori7);
    ASSERT_TRUE(storage::LoadArchive(storage::SuppliersArchive(), QStringLiteral("FORNITOR"), false, true));
  }
  // The stored predefined field of the article with that code, read again from the file.
  static QString articleField(int code, int predefined) {
    EXPECT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    storage::PArchivio a = storage::ArticlesArchive();
    storage::PuntElem e = storage::FindElementByCode(a->PE, code);
    return e == nullptr ? QStringLiteral("?") : storage::GetElementPredefinedFieldValue(a, e, predefined).trimmed();
  }
  // A document of the current kind dated 5/4/2026 with its lines; header sets the rest.
  static void saveDocument(int number, const QString& party, const QList<OrderingLine>& lines,
                           const std::function<void(documents::Rec_TestFatt2v&)>& header = {}) {
    StartSummaryDocument(number, party, header);
    for (const OrderingLine& l : lines) {
      documents::ARTC* node = documents::NewDocumentLine();
      node->REC.CODART = l.code;
      node->REC.DSCR = QStringLiteral("Articolo ") + l.code;
      node->REC.QTA1 = l.quantity;
      node->REC.Ncolli = l.delivered;
      node->REC.PRZ = 10;
      node->REC.ColAgg[6] = l.mark;
      documents::AppendDocumentLine(node);
    }
    documents::PrepareNewDocumentKey();
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
  }
  // Every document of the current kind and series of 2026.
  static documents::DocumentIndexNode* allDocuments() {
    documents::DocumentIndexNode* list = nullptr;
    documents::DocumentIndexFilter f;
    f.kind = documents::Doc().CurrentDocKind;
    f.series = documents::GetCurrentSeriesIndex();
    f.yearFrom = f.yearTo = 2026;
    documents::BuildDocumentIndexList(list, f);
    return list;
  }
};
