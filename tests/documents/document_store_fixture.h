#pragma once
// Invoices of 2026, series A, clients archive 1, in the test's data folder, and small helpers
// to make, save and read back documents.
#include <QFile>
#include <QList>
#include <span>
#include <tuple>

#include "core/custom_parameters.h"
#include "core/lock_slots.h"
#include "core/multi_user.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "storage/archive_types.h"
#include "storage/record_layout.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"

class DocumentStoreTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DataFolder = wf.SysFolder = wf.TempFolder = dataFolder();
    wf.DocumentsFolder = wf.ServerFolder = core::MakeDataRelativeFolder(dataFolder());
    storage::ClientsArchive()->NUMARCH = 1;
    storage::SuppliersArchive()->NUMARCH = 2;
    for (int& c : core::Customisation().SeriesCounts) c = 12;
    use(1, 2026, 0);
  }
  // Network mode with two stations, this one the first, retries without waiting.
  static void goNetwork(bool on) {
    core::WS().MultiUserMode = on;
    core::WS().StationCount = 2;
    core::WS().WorkstationUserCode = 1;
    core::MU().LockRetryWait = [](double) {};
    if (on) {
      ASSERT_TRUE(core::CreateInfoMuFile());
    }
  }
  void use(int kind, int year, int series) {
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = year;
    documents::SetCurrentSeriesIndex(series);
  }
  // The current lines become `count` lines with codes prefix1, prefix2 ...
  static void setLines(int count, const QString& prefix = QStringLiteral("ART")) {
    documents::FreeDocumentLines();
    for (int i = 1; i <= count; ++i) {
      documents::ARTC* node = documents::NewDocumentLine();
      node->REC.CODART = prefix + QString::number(i);
      node->REC.DSCR = QStringLiteral("Riga %1").arg(i);
      node->REC.QTA1 = i;
      node->REC.PRZ = 10.5 * i;
      documents::AppendDocumentLine(node);
    }
  }
  // A new document `number` of party `party` with `lines` lines, saved; true when saved.
  static bool saveNew(int number, int lines, int party = 7, int printed = 0, int day = 1, int month = 2) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocNumber = number;
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = d.CurrentDocHeader.REC;
    h.NOMECLIFATT = party;
    h.DestFattNom1 = QStringLiteral("Rossi Srl %1").arg(party);
    h.NUM_FATT = printed ? printed : number;
    h.ALFN_FATT2 = QString::number(h.NUM_FATT);
    h.DGG = quint16(day);
    h.DMM = quint16(month);
    h.DAA = 2026;
    h.TpContributi_123 = 1;
    setLines(lines, QStringLiteral("D%1-").arg(number));
    documents::PrepareNewDocumentKey();
    return documents::SaveCurrentDocument(true);
  }
  // Opens the document `number` as a user would.
  static bool open(int number) {
    documents::Doc().CurrentDocNumber = number;
    return documents::ReadCurrentDocument();
  }
  QByteArray fileBytes(const QString& extension, bool mirror = false) const {
    QFile f(documents::BuildDocumentFileName(extension, mirror));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  documents::FileRec_DettFatt2v lineRecord(qint64 r, bool mirror = false) const {
    return documents::UnpackLineRecord(
        fileBytes(QStringLiteral("DTT"), mirror).mid(r * documents::kLineRecordSize, documents::kLineRecordSize));
  }
  documents::FILEKEY_TESTFATT2f keyRecord(qint64 r) const {
    return documents::UnpackKeyRecord(
        fileBytes(QStringLiteral("KEY")).mid(r * documents::kKeyRecordSize, documents::kKeyRecordSize));
  }
  void writeLineRecord(qint64 r, const documents::FileRec_DettFatt2v& record) const {
    QFile f(documents::BuildDocumentFileName(QStringLiteral("DTT"), false));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(documents::WriteDocumentLineRecord(f, r, record));
  }
  // The master archives on disk as another station may leave them: articles and suppliers
  // empty, the clients in the fields given (records of text, code and deleted flag). The caller
  // loads them when the test wants them in memory.
  void writeArchivesWithClients(std::span<const testing_support::LayoutField> clientFields,
                                const QList<std::tuple<QString, int, bool>>& clients) {
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    const testing_support::LayoutField articleFields[] = {{"Codice Articolo", 10}, {"Descrizione", 30}};
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), articleFields, {}, 7, storage::AArticoli78);
    const testing_support::LayoutField supplierFields[] = {{"Ragione Sociale", 30}};
    testing_support::WriteLayoutArchive(QStringLiteral("FORNITOR"), supplierFields, {}, 2, storage::AFornitori7);
    int length = 0;
    for (const testing_support::LayoutField& f : clientFields) length += f.length;
    const int recordClass = storage::GetRecordClassForLength(length);
    ASSERT_NE(testing_support::WriteLayoutSchema(QStringLiteral("CLIENTI"), clientFields, recordClass, 1), 0);
    testing_support::WriteArchiveRecords(QStringLiteral("CLIENTI"), recordClass, clients, storage::AClienti7);
  }
  // Client 7 "Ferramenta Rossi Srl" of the town given ("Ragione Sociale", "Città").
  void writeArchivesWithClientOf(const QString& town) {
    const testing_support::LayoutField fields[] = {{"Ragione Sociale", 30}, {"Città", 20}};
    writeArchivesWithClients(fields, {{QStringLiteral("Ferramenta Rossi Srl").leftJustified(30) + town, 7, false}});
  }
};
