#pragma once
// Documents of 2026, series A, saved in the test's data folder for the summaries to list.
#include <functional>
#include <initializer_list>

#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "summaries/document_summary.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"

// Starts document number of the current kind dated 5/4/2026 for party (header sets the rest):
// an empty header and no lines, ready for the caller's lines and save.
inline void StartSummaryDocument(int number, const QString& party,
                                 const std::function<void(documents::Rec_TestFatt2v&)>& header) {
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocNumber = number;
  documents::ClearDocumentHeader();
  documents::Rec_TestFatt2v& h = d.CurrentDocHeader.REC;
  h.NOMECLIFATT = number;
  h.DestFattNom1 = party;
  h.NUM_FATT = number;
  h.ALFN_FATT2 = QString::number(number);
  h.DGG = 5;
  h.DMM = 4;
  h.DAA = 2026;
  if (header) header(h);
  documents::FreeDocumentLines();
}

// Where the editing session's document is and what it holds: a routine that works on another
// document by value leaves all of it as it was.
struct SessionDocument {
  int kind = 0, year = 0, series = 0;
  qint32 number = 0;
  documents::FileRec_TestFatt2v header;
  documents::FILEKEY_TESTFATT2f key;
  bool operator==(const SessionDocument&) const = default;

  static SessionDocument now() {
    const documents::DocumentState& d = documents::Doc();
    return {d.CurrentDocKind,   d.CurrentDocYear,   documents::GetCurrentSeriesIndex(),
            d.CurrentDocNumber, d.CurrentDocHeader, d.CurrentDocKey};
  }
};

// The user is entering document number of kind in year and series, not saved: the session
// holds it while a routine works on others.
inline SessionDocument EditAnotherDocument(int kind, int year, int series, qint32 number) {
  documents::Doc().CurrentDocKind = kind;
  documents::Doc().CurrentDocYear = year;
  documents::SetCurrentSeriesIndex(series);
  StartSummaryDocument(number, QStringLiteral("In modifica Srl"), {});
  return SessionDocument::now();
}

// The master archives a new installation has, empty: a road that reads them before it starts
// (a transfer from a row) finds them.
inline void WriteEmptyMasterArchives() {
  static constexpr testing_support::LayoutField kArticleFields[] = {{"Codice Articolo", 10}, {"Descrizione", 30}};
  static constexpr testing_support::LayoutField kPartyFields[] = {{"Ragione Sociale", 30}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kArticleFields, {}, 7, storage::AArticoli78);
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), kPartyFields, {}, 1, storage::AClienti7);
  testing_support::WriteLayoutArchive(QStringLiteral("FORNITOR"), kPartyFields, {}, 2, storage::AFornitori7);
}

// The clients of the agents' commissions: "Rossi Srl" (code 1, "C01") and the agent "AG1" (code
// 2) with 5 %, loaded; the statement files are made without asking. Fails the test when the
// archive cannot be written or loaded.
inline void LoadClientAndAgent() {
  static constexpr testing_support::LayoutField kFields[] = {
      {"Ragione Sociale", 24}, {"CODICE", 6}, {"Provvigione Agente %", 6}};
  testing_support::WriteLayoutArchive(
      QStringLiteral("CLIENTI"), kFields,
      {{QStringLiteral("Rossi Srl"), QStringLiteral("C01"), QString()},
       {QStringLiteral("Verdi Luca agente"), QStringLiteral("AG1"), QStringLiteral("5")}},
      1, storage::AClienti7);
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  clients->DAT.CreatoEC_Ok = true;
}

struct SummaryLine {
  const char* code;
  const char* description;
  double quantity, price, cost;
};

// The documents' helpers over the fixture Base, the invoices of series A of 2026 current.
template <class Base>
class SummaryDocumentsOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (!this->HasFatalFailure()) use(1);
  }
  static void use(int kind) {
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
  }
  // The summary of the invoices of 2026, series A, in the mode, gathered.
  static summaries::DocumentSummaryState gatherInvoices(summaries::SummaryMode mode) { return gatherOf(1, mode); }
  // The same of the documents of a kind.
  static summaries::DocumentSummaryState gatherOf(int kind, summaries::SummaryMode mode) {
    summaries::DocumentSummaryState s;
    s.kind = kind;
    s.mode = mode;
    s.filter.YearFrom = s.filter.YearTo = 2026;
    s.filter.SeriesLetters = QStringLiteral("A");
    s.layout = summaries::CurrentSummaryLayout(kind, mode);
    summaries::GatherDocumentSummary(s);
    return s;
  }
  // A document of the current kind dated 5/4/2026 (or as header sets it), with its lines.
  static void saveDocument(int number, const QString& name, std::initializer_list<SummaryLine> lines,
                           const std::function<void(documents::Rec_TestFatt2v&)>& header = {}) {
    StartSummaryDocument(number, name, header);
    for (const SummaryLine& l : lines) {
      documents::ARTC* node = documents::NewDocumentLine();
      node->REC.CODART = QString::fromUtf8(l.code);
      node->REC.DSCR = QString::fromUtf8(l.description);
      node->REC.QTA1 = l.quantity;
      node->REC.PRZ = l.price;
      node->REC.CstUlt = l.cost;
      node->REC.IVA3 = 22;
      documents::AppendDocumentLine(node);
    }
    documents::PrepareNewDocumentKey();
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
  }
};

class SummaryDocumentsTest : public SummaryDocumentsOn<testing_support::FormsTest> {
 protected:
  void SetUp() override {
    SummaryDocumentsOn::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DocumentsFolder = wf.ServerFolder = core::MakeDataRelativeFolder(dataFolder());
    storage::ClientsArchive()->NUMARCH = 1;
    storage::SuppliersArchive()->NUMARCH = 2;
  }
};
