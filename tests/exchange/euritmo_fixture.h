/*
 * Sets up, before each test, a small working installation: a clients archive of two records
 * written to disk and loaded, the folder that receives the files, and an invoice held in the
 * shared document state. Its helpers then change that state, save the sender data, or read back
 * the records of a written file and cut fields out of them by position. The state sits behind
 * accessors such as documents::Doc() and exchange::FilconadSettings(), where tests change it
 * freely, so SetUp writes its starting values again. SaveSender has to come before Run, which
 * loads the sender from the saved settings.
 */
#pragma once
// A company of 2026 that writes Euritmo files for a retail chain: a clients archive with the
// chain and one point of sale, the FILCONAD folder, the sender data of "Mitt_EDI.dat" and an
// invoice of two article lines in memory, as the print-and-post dialog would have read it.
#include <QDir>
#include <QFile>
#include <QMap>

#include "../storage/archive_fixture.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_shared_state.h"
#include "core/folder_checks.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "exchange/edi_settings.h"
#include "exchange/euritmo_common.h"
#include "exchange/euritmo_export.h"
#include "exchange/euritmo_messages.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/exchange_services.h"
#include "exchange/print_post_settings.h"
#include "storage/archive_load.h"
#include "storage/record_layout.h"

namespace euritmo_testing {

// The chain's number in client record 1, which MakeInvoice also puts in PartitaIva and CodiceFisc,
// so that the header and the archive agree.
inline const QString kChainVat = QStringLiteral("04567890123");

// The fields of the clients archive, with their lengths.
inline const QStringList kClientFields = {
    QStringLiteral("Ragione Sociale"), QStringLiteral("Continuazione Rag. Soc."),
    QStringLiteral("Indirizzo"),       QStringLiteral("Città"),
    QStringLiteral("Provincia"),       QStringLiteral("CAP"),
    QStringLiteral("CODICE"),          QStringLiteral("Partita IVA"),
    QStringLiteral("Codice Fiscale"),  QStringLiteral("Codice Punto Vendita $ Tipo")};
// Runs parallel to kClientFields, so a field is added or moved in both lists and in the values
// given to ClientRecord. The ten widths add up to 162 characters.
inline const QList<int> kClientLengths = {30, 20, 30, 20, 2, 5, 8, 11, 16, 20};

// Joins the values into one fixed-width record, padding short ones with spaces and cutting long
// ones. Missing values become blanks through QStringList::value, so ClientRecord({}) gives a blank
// record of the full 162 characters.
inline QString ClientRecord(const QStringList& values) {
  QString text;
  for (int i = 0; i < kClientLengths.size(); ++i) text += values.value(i).leftJustified(kClientLengths[i], u' ', true);
  return text;
}

class EuritmoTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    // Comes first because the folders below are built from dataFolder().
    ArchiveTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
    filconadFolder = dataFolder() + QStringLiteral("Filconad/");
    QDir().mkpath(filconadFolder);
    core::CompanyNaming().FilconadFolder = filconadFolder;
    storage::ClientsArchive()->NUMARCH = 1;
    // Worked out from the width of a blank record plus one, 163. The schema and the records must
    // be written with the same class.
    const int recordClass = storage::GetRecordClassForLength(ClientRecord({}).size() + 1);
    WriteSchema(QStringLiteral("CLIENTI"), kClientFields, kClientLengths, recordClass, 1);
    WriteRecords(QStringLiteral("CLIENTI"), recordClass,
                 {{ClientRecord({QStringLiteral("Supermercati Bianchi"), QStringLiteral("S.p.A."),
                                 QStringLiteral("Via Emilia 10"), QStringLiteral("Modena"), QStringLiteral("MO"),
                                 QStringLiteral("41121"), QStringLiteral("C001"), kChainVat}),
                   1, false},
                  {ClientRecord({QStringLiteral("Bianchi Punto Carpi"), QString(), QStringLiteral("Via Roma 3"),
                                 QStringLiteral("Carpi"), QStringLiteral("MO"), QStringLiteral("41012"),
                                 QStringLiteral("PV07"), QString(), QString(), QStringLiteral("8001234$14")}),
                   2, false}},
                 storage::AClienti7);
    // Has to follow the two writes, since it loads what they put on disk. EXPECT lets the rest of
    // the set-up run even when the load fails.
    EXPECT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = 1;
    d.CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    core::SystemData().PdfExportPrefix = QStringLiteral("Pastificio");
    exchange::FilconadSettings().FilconadSupplierCode = QStringLiteral("998877$VA|X");
    exchange::ExportedDocuments() = {};
    MakeInvoice();
  }

  // Invoice 41 of 15/03/2026 to the chain: two article lines at 22%, totals and one bucket.
  void MakeInvoice() {
    // Emptying the header and the lines first lets a test call this again to go back to the plain
    // invoice. The kind, year and number kept in documents::Doc() are not touched, so a test that
    // changed them must set them itself.
    documents::ClearDocumentHeader();
    documents::FreeDocumentLines();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NUM_FATT = 41;
    h.ALFN_FATT2 = QStringLiteral("41");
    h.DGG = 15;
    h.DMM = 3;
    h.DAA = 2026;
    h.NOMECLIFATT = 1;
    h.DestFattNom1 = QStringLiteral("Supermercati Bianchi");
    h.DestFattNom2 = QStringLiteral("S.p.A.");
    h.DestFattInd = QStringLiteral("Via Emilia 10");
    h.DestFattCit = QStringLiteral("Modena");
    h.Prov = QStringLiteral("MO");
    h.Cap = QStringLiteral("41121");
    h.PartitaIva = kChainVat;
    h.CodiceFisc = kChainVat;
    // Written by hand to agree with the lines below: 60 x 1.5 + 10 x 4.5 = 135, 22% of it is
    // 29.70, together 164.70. Nothing here recomputes them when a test adds a line or changes a
    // price.
    h.TOT_IMPONIBILE = 135;
    h.TOT_IMPOSTA = 29.7;
    h.TOT_FATTURA = 164.7;
    h.TotaleMerce = 135;
    h.ALQ_IVA[1] = 22;
    h.TOTALI_IMP[1] = 135;
    addLine(QStringLiteral("ACQ-05"), QStringLiteral("Acqua minerale 0,5 l"), QStringLiteral("PZ"), 60, 1.5);
    addLine(QStringLiteral("BISC-1"), QStringLiteral("Biscotti al burro"), QStringLiteral("KG"), 10, 4.5);
  }

  // The node handed back is already in the document's list, so the caller may go on changing its
  // REC but must not append it again. Do not keep the pointer past FreeDocumentLines, which
  // MakeInvoice calls.
  static documents::ARTC* addLine(const QString& code, const QString& text, const QString& unit, double quantity,
                                  double price, double vat = 22) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = code;
    node->REC.DSCR = text;
    node->REC.UM3 = unit;
    node->REC.QTA1 = quantity;
    node->REC.PRZ = price;
    node->REC.IVA3 = vat;
    documents::AppendDocumentLine(node);
    return node;
  }

  // A delivery-note reference line ("DDT N. ... DEL ... PV ...") at the end of the list.
  static void addDeliveryNote(const QString& text) {
    // The line has no article code, quantity or price. Its place matters: the point of sale it
    // names holds for the article lines added after it.
    documents::ARTC* ddt = documents::NewDocumentLine();
    ddt->REC.DSCR = text;
    documents::AppendDocumentLine(ddt);
  }

  // The sender data saved, as the export window leaves them.
  static exchange::EdiSettings SaveSender() {
    // Loading first keeps the settings that are not replaced below.
    exchange::EdiSettings s =
        exchange::LoadEdiSettings(exchange::EdiSettingsPath(), documents::DocParams().DocParamQuestions);
    s.sender.identifierType = 0;
    // The meaning of a text depends on its position, so the empty strings hold their places;
    // removing one would shift those after it.
    s.sender.texts = {QStringLiteral("01234560017"),
                      QStringLiteral("PASTIFICIO EMILIANO SRL"),
                      QStringLiteral("VIA DEI MULINI 4"),
                      QStringLiteral("PARMA"),
                      QStringLiteral("PR"),
                      QStringLiteral("43121"),
                      QStringLiteral("IT"),
                      QStringLiteral("01234560017"),
                      QStringLiteral("PARMA"),
                      QString(),
                      QStringLiteral("PR-123456"),
                      QStringLiteral("100.000 EURO"),
                      QStringLiteral("IT01234560017"),
                      QStringLiteral("01234560017"),
                      QStringLiteral("0521 123456"),
                      QStringLiteral("0521 654321"),
                      QString(),
                      QStringLiteral("ORDINI@PASTIFICIO.IT"),
                      QStringLiteral("8009876543210")};
    s.sender.partyCodeType = 0;
    EXPECT_TRUE(exchange::SaveEdiSettings(s));
    return s;
  }

  // The records of the file written, without line ends.
  QStringList fileRecords(const QString& path) const {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The records are written in Latin-1, one byte to a character. Each ends with CR LF, so the
    // split leaves an empty last piece, which the next line drops.
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }

  // A run with the saved sender and the supplier code.
  static exchange::EdiExportRun Run(int message) {
    // The run also brings results back: after BuildInvoicRecords its missingPointsOfSale holds the
    // codes that were not found.
    exchange::EdiExportRun run;
    run.message = message;
    run.sender =
        exchange::LoadEdiSettings(exchange::EdiSettingsPath(), documents::DocParams().DocParamQuestions).sender;
    run.supplierCode = QStringLiteral("998877$VA");
    run.parameters = exchange::ChainFileParametersOf(documents::DocParams());
    return run;
  }

  // The records of a tag.
  static QStringList Tagged(const QStringList& records, const QString& tag) {
    QStringList out;
    for (const QString& r : records)
      if (r.startsWith(tag)) out << r;
    return out;
  }

  // Every record of a known tag with its length, and every tag met.
  static void CheckLengths(const QStringList& records, const QMap<QString, int>& lengths) {
    QStringList seen;
    for (const QString& r : records) {
      const QString tag = r.left(3);
      SCOPED_TRACE(tag.toStdString());
      // A failed ASSERT leaves this helper but not the calling test, and the count at the end is
      // then skipped.
      ASSERT_TRUE(lengths.contains(tag));
      EXPECT_EQ(r.size(), lengths[tag]);
      if (!seen.contains(tag)) seen << tag;
    }
    // Unknown tags are ruled out above, so equal counts mean that no expected tag is missing.
    EXPECT_EQ(seen.size(), lengths.size()) << seen.join(u',').toStdString();
  }

  // The field at a 1-based place.
  static QString At(const QString& record, int position, int length) { return record.mid(position - 1, length); }

  // Ends with a slash, so tests append file names to it directly.
  QString filconadFolder;
};

}  // namespace euritmo_testing
