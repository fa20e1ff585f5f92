/*
 * Gives each stock test fresh articles and bills of materials, and the helpers to run an update
 * and read its outcome. SetUp writes and loads the archive first, then writes the key file and the
 * chain file that link composites to their components. A test adds lines to the editing session's
 * document, starts from the request made by sale and changes what it needs. After the update the
 * readers look each article up by code and take the values from its stored text, while the
 * postings come from the journals of 2026, the year sale uses.
 */
#pragma once
// A small articles archive on disk for the stock tests: seven articles with stock, two
// warehouses, costs and statistics fields, and two bills of materials (KIT of DADO and
// RONDELLA, LOOP of itself).
#include <gtest/gtest.h>

#include "../storage/archive_fixture.h"
#include "core/binary_record.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/layout_archive.h"
#include "warehouse/bom_store.h"
#include "warehouse/journal_store.h"
#include "warehouse/stock_update.h"

namespace warehouse_testing {

using namespace warehouse;

// Used both as the type of the quantity fields in the layout and as the format for reading them
// back as numbers, so the two cannot drift apart.
inline constexpr int kQty = 14;
// The order matters: the article rows in SetUp are filled by position, and warehouseStock expects
// the warehouse fields directly after "Quantità Attuale". Counting from 1, the stock is field 4
// and the warehouses are fields 5 and 6.
inline const testing_support::LayoutField kFields[] = {
    {"Codice Articolo", 10},
    {"Descrizione", 16},
    {"IVA", 4, 14},
    {"Quantità Attuale", 8, kQty},
    {"Magazzino Centrale", 8, kQty},
    {"Magazzino Nord", 8, kQty},
    {"Fornitori", 14},
    {"Data Ultima Fornitura", 10},
    {"Data Penultimo Costo", 10},
    {"Quantità Ultima Fornitura", 8, kQty},
    {"Costo Ultimo", 9, 12},
    {"Costo Penultimo", 9, 12},
    {"Carico Quantità", 8, kQty},
    {"Carico Valore", 9, 12},
    {"Venduto Quantità", 8, kQty},
    {"Venduto Valore", 9, 12},
    {"Data Prima Vendita", 10},
    {"Data Ultima Vendita", 10},
    {"Ultimi Clienti", 14},
    {"Fattore di Conversione", 6, kQty},
    {"Valore Magazzino", 10, 12},  // a shop's own field, computed by a formula where a test sets one
    {"Peso Unitario", 8, 13},
};

class StockUpdateTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    core::SystemData().ProductionUsesStock = true;
    // code, description, VAT, stock, warehouse 1, warehouse 2, ..., last cost (10), ..., factor (19)
    testing_support::WriteLayoutArchive(
        QStringLiteral("ARTICOLI"), kFields,
        {
            {"VITE", "Vite", "0", "10", "10", "0", "", "", "", "", "5"},  // 1
            {"SCATOLA", "Scatola viti", "0", "0", "", "", "", "", "", "", "3", "", "", "", "", "", "", "", "",
             "12"},                                       // 2
            {"KIT", "Kit montaggio", "0", "2"},           // 3
            {"DADO", "Dado", "0", "50"},                  // 4
            {"RONDELLA", "Rondella", "0", "50"},          // 5
            {"ART-NO-MAG", "Non a magazzino", "0", "0"},  // 6
            {"LOOP", "Ciclo", "0", "0"},                  // 7
        },
        7, storage::AArticoli78, 0);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    // Matches the two warehouse fields of the layout. It is set after the load, on the archive
    // held in memory.
    storage::ArticlesArchive()->DAT.NumMagazzini = 2;
    // KIT (3) = 2 DADO + 1 RONDELLA; LOOP (7) = 1 LOOP.
    core::BinaryRecord keys(8 * 4);
    // One 4-byte slot for each article number from 0 to 7, holding the number of its first
    // component record. Slots start as having no bill; KIT, article 3, then points to record 1 and
    // LOOP, article 7, to record 3.
    for (int i = 0; i < 8; ++i) keys.setI32(i * 4, kNoBomRecord);
    keys.setI32(3 * 4, 1);
    keys.setI32(7 * 4, 3);
    ASSERT_TRUE(core::WriteFileBytes(BomKeyFile(), keys.bytes()));
    // An empty record takes position 0, so the components are numbered from 1: DADO 1, RONDELLA 2,
    // LOOP 3. DADO's next is 2, which leads to RONDELLA, where KIT's chain ends.
    QByteArray bytes = PackBomRecord(BomChainRecord{});
    bytes += PackBomRecord(component("DADO", 4, 2, 2));
    bytes += PackBomRecord(component("RONDELLA", 5, 1, kNoBomRecord));
    bytes += PackBomRecord(component("LOOP", 7, 1, kNoBomRecord));
    ASSERT_TRUE(core::WriteFileBytes(BomMasterChainFile(), bytes));
  }
  void TearDown() override {
    // The lines belong to the session's document, which outlives the test, so they are freed here
    // and do not reach the next one.
    documents::FreeDocumentLines();
    ArchiveTest::TearDown();
  }

  // The article is the component's number in the archive, such as 4 for DADO, while next is the
  // position of a record in the chain file, or kNoBomRecord at the end.
  static BomChainRecord component(const char* code, int article, double quantity, int next) {
    BomChainRecord r;
    r.next = next;
    r.state = 'N';
    r.componentCode = article;
    r.Qta = quantity;
    r.Costo = 1;
    r.text = PackBomComponentText(QString::fromLatin1(code), QStringLiteral("PZ"), QString());
    return r;
  }
  // An empty code makes a line that only has a description, "Servizio", and so names no article.
  static void addLine(const QString& code, double quantity, double price) {
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.CODART = code;
    line->REC.DSCR = code.isEmpty() ? QStringLiteral("Servizio") : code;
    line->REC.QTA1 = quantity;
    line->REC.PRZ = price;
    line->REC.IVA3 = 0;
    documents::AppendDocumentLine(line);
  }
  // The lines a move takes from warehouse 1: 3 VITE (10 there) and 4 DADO (none there).
  static void addMoveLines() {
    addLine(QStringLiteral("VITE"), 3, 10);
    addLine(QStringLiteral("DADO"), 4, 1);
    // Goes through the session's whole list, so lines added before this call are marked as well.
    for (documents::ARTC* p = documents::Doc().CurrentDocLines; p != nullptr; p = p->Pasucc) p->REC.CodProd3 = 1;
  }
  // Returned by value, so a test can alter its own copy. No first line is named;
  // UpdateSessionStock then takes the session's lines.
  static StockUpdateRequest sale() {
    return {.partyText = QStringLiteral("Rossi"),
            .numberText = QStringLiteral("7"),
            .movementKind = 4,
            .day = 12,
            .month = 12,
            .year = 2026,
            .moveStock = true,
            .postJournal = true,
            .updateStatistics = true};
  }
  static QString field(const QString& code, int predefined) {
    storage::PArchivio a = storage::ArticlesArchive();
    storage::PuntElem e = storage::FindElementByMainName(a, code);
    if (e == nullptr) return QStringLiteral("<none>");
    QString text;
    storage::ReadElementText(a, e, text);
    return storage::GetPredefinedField(a, text, predefined).trimmed();
  }
  // Warehouses count from 1: with the stock in field 4, warehouse 2 is read from field 6. The code
  // must be one of the archive's.
  static double warehouseStock(const QString& code, int w) {
    storage::PArchivio a = storage::ArticlesArchive();
    storage::PuntElem e = storage::FindElementByMainName(a, code);
    QString text;
    storage::ReadElementText(a, e, text);
    return core::TextToFloatDef0(
        storage::GetField(a, text, storage::GetPredefinedFieldNumber(a, kFieldStock) + w).trimmed(), kQty);
  }
  static double number(const QString& code, int predefined) {
    return core::TextToFloatDef0(field(code, predefined), kQty);
  }
  static QList<REC_PNOT2v> journal(JournalKind kind) { return ReadJournalPostings(2026, kind); }
};

}  // namespace warehouse_testing
