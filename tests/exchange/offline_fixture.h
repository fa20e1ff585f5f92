#pragma once
// A main installation (on-line) that receives the documents of off-line stations: a clients
// archive with the client of the invoices, and the off-line folder in the test's data folder,
// filled with invoices written by the own-format writer as an off-line station names them.
#include <QDir>

#include "core/custom_parameters_state.h"
#include "core/system_data.h"
#include "documents/document_series.h"
#include "einvoice_import_fixture.h"
#include "exchange/offline_import.h"
#include "exchange/own_format_file.h"

namespace offline_testing {

class OffLineTest : public import_testing::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    WriteSchema(QStringLiteral("CLIENTI"),
                {QStringLiteral("Ragione Sociale"), QStringLiteral("Partita IVA"), QStringLiteral("Codice Fiscale")},
                {30, 11, 16}, 3, 1);
    WriteRecords(QStringLiteral("CLIENTI"), 3,
                 {{QStringLiteral("Ferramenta Bianchi").leftJustified(30) + QStringLiteral("03456780372"), 1, false}},
                 storage::AClienti7);
    ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
    core::SystemData().OffLineMode = 2;
    core::SystemData().OffLineFolder = offLineFolder();
    QDir().mkpath(offLineFolder());
    core::CustomisationState& c = core::Customisation();
    c.DocImportShowAfter761 = 2;       // "niente"
    c.DocImportDuplicateCheck764 = 1;  // "No, importa sempre"
    c.OffLineImportFileAction = 0;     // "Default": the file is deleted
  }
  QString offLineFolder() const { return dataFolder() + QStringLiteral("OffLine/"); }
  // An invoice of the off-line station, written where that station writes it.
  QString writeStationInvoice(int book, int year, int number, const QString& code) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 1;
    d.CurrentDocYear = year;
    documents::SetCurrentSeriesIndex(book);
    documents::ClearDocumentHeader();
    documents::FreeDocumentLines();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NumDoc = number;
    h.NUM_FATT = number;
    h.NOMECLIFATT = 1;
    h.DestFattNom1 = QStringLiteral("Ferramenta Bianchi");
    h.PartitaIva = QStringLiteral("03456780372");
    h.DGG = 20;
    h.DMM = 5;
    h.DAA = quint16(year);
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.CODART = code;
    line->REC.DSCR = QStringLiteral("Tassello nylon 8 mm");
    line->REC.QTA1 = 100;
    line->REC.PRZ = 0.12;
    line->REC.IVA3 = 22;
    documents::AppendDocumentLine(line);
    const QString path = exchange::OffLineDocumentFileNameOf(documents::CurrentDocumentValue());
    EXPECT_TRUE(exchange::WriteOwnFormatFile(documents::CurrentDocumentValue(), storage::ClientsArchive(), path));
    return path;
  }
  QStringList filesLeft() const { return QDir(offLineFolder()).entryList(QDir::Files, QDir::Name); }
};

}  // namespace offline_testing
