// The document summary's list built from the saved headers as values: the rows' cells of sales
// invoices of two series and of a client order, and the electronic file name found written back
// into its header, while the editing session holds another document that stays as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <vector>

#include "core/file_change_journal.h"
#include "core/program_log.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_value.h"
#include "einvoice/life_cycle_record.h"
#include "summaries/summary_list.h"
#include "summaries/summary_list_xml_names.h"
#include "summary_documents_fixture.h"

namespace {

using summaries::SummaryMode;

// The VAT slots (taxable, rate code) and the totals they make with the exempt amount.
void SetAmounts(documents::Rec_TestFatt2v& h, std::initializer_list<std::pair<double, double>> slots, double exempt) {
  int slot = 1;
  for (const auto& [taxable, rate] : slots) {
    h.TOTALI_IMP[slot] = taxable;
    h.ALQ_IVA[slot++] = rate;
    h.TOT_IMPONIBILE += taxable;
    h.TOT_IMPOSTA += taxable * rate / 100;
  }
  h.TOT_NON_SOGG = exempt;
  h.TOT_FATTURA = h.TOT_IMPONIBILE + h.TOT_IMPOSTA + exempt;
}

// The collection type, amount and date (in 2026) of an invoice; of an order, where it went.
void SetCollection(documents::Rec_TestFatt2v& h, const char* type, double amount, int day, int month) {
  h.TipoIncasso = QString::fromLatin1(type);
  h.ImpIncasso = amount;
  h.IncG = day;
  h.IncM = month;
  h.IncA = 2026;
}

class SummaryListValuesTest : public SummaryDocumentsTest {
 protected:
  void SetUp() override {
    SummaryDocumentsTest::SetUp();
    if (HasFatalFailure()) return;
    inSeries(1, 0);
    saveDocument(1, QStringLiteral("Rossi Srl"), {}, [](documents::Rec_TestFatt2v& h) {
      h.DGG = 10;
      h.DMM = 3;
      SetAmounts(h, {{100, 22}, {50, 10}}, 20);
      h.sScadDoc = QStringLiteral("2|31/01/2027|100,00|28/02/2027|1.200,00");
      h.StatoFE = 3;
      h.FatturaPaOk = true;
      h.nf_Xml = QStringLiteral("IT01234567890_00001");
      h.StampatoDoc3 = 1;
      h.ScaricatoMag = 1;
      SetCollection(h, "RB", 50, 20, 3);
      h.TrasfIncass = true;
      h.sDati_SdI = QStringLiteral("x|TD01|FPR12|7|10/03/2026|ID77|150,00|27,00|f.xml|Consegnata|12/03/2026");
    });
    saveDocument(2, QStringLiteral("Bianchi: Spa-Roma"), {}, [](documents::Rec_TestFatt2v& h) {
      h.NotaCreditoOk = true;
      SetAmounts(h, {{200, 22}}, 0);
    });
    // Series B: printed number 4, the taxable amount alone.
    inSeries(1, 1);
    saveDocument(1, QStringLiteral("Neri"), {}, [](documents::Rec_TestFatt2v& h) {
      h.NUM_FATT = 4;
      h.ALFN_FATT2 = QStringLiteral("4");
      h.TOT_IMPONIBILE = h.TOTALI_IMP[1] = 80;
      h.ALQ_IVA[1] = 22;
    });
    // A client order transferred into transport document 41/B ("d").
    inSeries(3, 0);
    saveDocument(1, QStringLiteral("Gialli Srl"), {}, [](documents::Rec_TestFatt2v& h) {
      SetCollection(h, "B", 41, 3, 4);
      h.ScaricatoMag = 2;
      h.RgG = 30;
      h.RgM = 4;
      h.RgA = 2026;
    });
  }
  // Invoice 1 of series A, whose life cycle names its electronic file, found in the year's folder.
  static constexpr documents::DocumentRef kFirstInvoice{1, 2026, 0, 1};
  void recordFirstInvoiceLifeCycle() {
    const documents::DocumentReadResult read = documents::ReadDocument(kFirstInvoice);
    ASSERT_TRUE(read);
    const QString path = einvoice::PrepareLifeCycleRecordOf(kFirstInvoice, read.document->head());
    einvoice::LifeCycle().record.phase1Done = true;
    einvoice::LifeCycle().record.phase1File = QStringLiteral("IT01234567890_00007.xml");
    ASSERT_TRUE(einvoice::SaveLifeCycleRecord(path));
    QFile xml(core::WorkingFolders().EInvoiceYearFolder.file(QStringLiteral("IT01234567890_00007.xml")));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write("<x/>");
  }
  static documents::Document storedFirstInvoice() {
    documents::DocumentReadResult read = documents::ReadDocument(kFirstInvoice);
    return read ? *read.document : documents::Document{};
  }
  static void inSeries(int kind, int series) {
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(series);
  }
  // What the summary gathers for a kind and mode: its layout (the kind's parameters loaded) and
  // the index of the documents of 2026 in the series, both made with the kind current.
  struct Gathered {
    summaries::SummaryLayout layout;
    summaries::GatherContext context;
    documents::DocumentIndexNode* index = nullptr;
  };
  static Gathered gather(int kind, SummaryMode mode, bool vatBreakdown, const QString& series) {
    inSeries(kind, 0);
    Gathered g;
    g.layout = summaries::CurrentSummaryLayout(kind, mode);
    g.layout.vatBreakdown = vatBreakdown;
    g.context.filter.YearFrom = g.context.filter.YearTo = 2026;
    g.context.filter.SeriesLetters = series;
    g.index = summaries::BuildSummaryIndex(kind, g.context.filter);
    return g;
  }
};

// What the user is editing meanwhile: quote 9 of 2025, series C, not saved.
void StartEditedQuote() {
  documents::Doc().CurrentDocKind = 4;
  documents::Doc().CurrentDocYear = 2025;
  documents::SetCurrentSeriesIndex(2);
  StartSummaryDocument(9, QStringLiteral("Verdi Snc"),
                       [](documents::Rec_TestFatt2v& h) { h.nf_Xml = QStringLiteral("Q9"); });
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.CODART = QStringLiteral("VITE");
  line->REC.QTA1 = 3;
  documents::AppendDocumentLine(line);
}

struct SessionSnapshot {
  documents::Document document;
  std::array<int, documents::kSeriesSlots> series{};
  SessionSnapshot() : document(documents::CurrentDocumentValue()), series(documents::Series().CurrentSeries) {}
};

// The rows each list gave when its cells were read from the editing session, each row's cells
// (the row number first) joined by '|'.
struct ListCase {
  int kind;
  SummaryMode mode;
  bool vatBreakdown;
  const char* series;
  std::vector<const char*> rows;
};
const ListCase kListCases[] = {
    {1,
     SummaryMode::Summary,
     false,
     "AB",
     {"1|1|10/03/2026|1|st|Inc|m|Consegnata|Rossi Srl|170,00|27,00|197,00|IT01234567890_00001|12/03/2026|Consegnata|"
      "f.xml|Xml|||||||I-|RB|20/03/2026|50,00|147,00|147,00|||||31/01/2027 - 100,00; 28/02/2027 - 1.200,00; |||A|"
      "1/2026||||||||",
      "2|2|05/04/2026|2|||||Bianchi  Spa Roma|-200,00|-44,00|-244,00||||||||||||I-||||-244,00|-97,00||||||||A|2/"
      "2026||||||||",
      "3|1|05/04/2026|4|||||Neri|80,00||||||||||||||I-|||||-97,00||||||||B|1/2026||||||||"}},
    {1,
     SummaryMode::Summary,
     true,
     "A",
     {"1|1|10/03/2026|1|st|Inc|m|Consegnata|Rossi Srl|100,00|22,00|122,00|IT01234567890_00001|12/03/2026|Consegnata|"
      "f.xml|Xml|||||||I-|RB|20/03/2026|50,00|147,00|147,00|||||31/01/2027 - 100,00; 28/02/2027 - 1.200,00; |||A|"
      "1/2026|22||||||||",
      "2|1|10/03/2026|1|st|Inc|m|Consegnata|Rossi Srl|50,00|5,00|55,00|IT01234567890_00001|12/03/2026|Consegnata|"
      "f.xml|Xml|||||||I-|RB|20/03/2026|50,00|147,00|294,00|||||31/01/2027 - 100,00; 28/02/2027 - 1.200,00; |||A|"
      "1/2026|10||||||||",
      "3|1|10/03/2026|1|st|Inc|m|Consegnata|Rossi Srl|20,00||20,00|IT01234567890_00001|12/03/2026|Consegnata|f.xml|"
      "Xml|||||||I-|RB|20/03/2026|50,00|147,00|441,00|||||31/01/2027 - 100,00; 28/02/2027 - 1.200,00; |||A|1/"
      "2026|||||||||",
      "4|2|05/04/2026|2|||||Bianchi  Spa Roma|-200,00|-44,00|-244,00||||||||||||I-||||-244,00|197,00||||||||A|2/"
      "2026|22||||||||"}},
    {3,
     SummaryMode::Summary,
     false,
     "A",
     {"1|1|05/04/2026|1|||d|Gialli Srl|||||||||||30/04/2026||||||||A|1/2026|||||||||il 03/04/2026 nel DdT N. 41/B"}},
    {1,
     SummaryMode::EInvoiceActions,
     false,
     "A",
     {"1|1|10/03/2026|1|st|Inc|m|Consegnata|Rossi Srl|170,00|27,00|197,00|||||1|IT01234567890_00007.xml||I-|RB|20/"
      "03/2026|50,00|147,00|147,00|||||31/01/2027 - 100,00; 28/02/2027 - 1.200,00; |||A|1/2026||||",
      "2|2|05/04/2026|2|||||Bianchi  Spa Roma|-200,00|-44,00|-244,00||||||||I-||||-244,00|-97,00||||||||A|2/"
      "2026||||"}},
};

TEST_F(SummaryListValuesTest, TheRowsComeFromTheHeadersAndTheEditedDocumentStaysAsItWas) {
  ASSERT_NO_FATAL_FAILURE(recordFirstInvoiceLifeCycle());
  const documents::Document before = storedFirstInvoice();
  ASSERT_EQ(before.head().nf_Xml, QStringLiteral("IT01234567890_00001"));
  std::vector<Gathered> gathered;
  for (const ListCase& c : kListCases)
    gathered.push_back(gather(c.kind, c.mode, c.vatBreakdown, QString::fromLatin1(c.series)));
  StartEditedQuote();
  const SessionSnapshot edited;

  for (size_t i = 0; i < std::size(kListCases); ++i) {
    summaries::SummaryList list;
    summaries::FillDocumentSummary(list, gathered[i].layout, gathered[i].index, gathered[i].context);
    documents::FreeDocumentIndexList(gathered[i].index);
    QStringList rows;
    for (const QStringList& row : list.rows.mid(1)) rows << row.join(u'|');
    QStringList expected;
    for (const char* row : kListCases[i].rows) expected << QString::fromUtf8(row);
    EXPECT_EQ(rows, expected) << "case " << i;
    EXPECT_EQ(list.kind, kListCases[i].kind);
  }

  const SessionSnapshot after;
  EXPECT_EQ(after.document.ref, edited.document.ref);
  EXPECT_EQ(after.document.ref, (documents::DocumentRef{4, 2025, 2, 9}));
  EXPECT_EQ(after.document.header, edited.document.header);
  EXPECT_EQ(after.document.key, edited.document.key);
  EXPECT_EQ(documents::LineRecordsOf(after.document.lines), documents::LineRecordsOf(edited.document.lines));
  EXPECT_EQ(after.series, edited.series);
  // The electronic file found was written into its header, and nothing else changed there.
  documents::Document written = storedFirstInvoice();
  EXPECT_EQ(written.head().nf_Xml, QStringLiteral("IT01234567890_00007"));
  written.head().nf_Xml = before.head().nf_Xml;
  EXPECT_EQ(written.header, before.header);
}

// The name is written only into the header the summary read: a header saved meanwhile keeps its
// own, files that are not there are not created, and a write refused is logged, not counted.
TEST_F(SummaryListValuesTest, AnXmlNameIsWrittenOnlyIntoTheHeaderItWasFoundFor) {
  const documents::Document stored = storedFirstInvoice();
  documents::FileRec_TestFatt2v savedMeanwhile = stored.header;
  savedMeanwhile.REC.DestFattNom1 = QStringLiteral("Rossi Sas");
  documents::DocumentRef otherYear = kFirstInvoice;
  otherYear.year = 2024;
  struct Case {
    documents::DocumentRef ref;
    documents::FileRec_TestFatt2v seen;
    bool writeRefused;  // the posting run's journal cannot note the change
    int written;
    const char* stored;
  };
  const Case cases[] = {
      {kFirstInvoice, savedMeanwhile, false, 0, "IT01234567890_00001"},
      {otherYear, stored.header, false, 0, "IT01234567890_00001"},
      {kFirstInvoice, stored.header, true, 0, "IT01234567890_00001"},
      {kFirstInvoice, stored.header, false, 1, "IT01234567890_00008"},
  };
  for (const Case& c : cases) {
    if (c.writeRefused)
      core::InstallFileChangeJournal({.region = [](const QString&, qint64, qint64) { return false; }});
    const summaries::XmlNameChange change{c.ref, stored.key.REC.NUMRECTEST, c.seen,
                                          QStringLiteral("IT01234567890_00008")};
    EXPECT_EQ(summaries::WriteBackXmlNames({change}), c.written);
    core::InstallFileChangeJournal({});
    EXPECT_EQ(storedFirstInvoice().head().nf_Xml, QString::fromLatin1(c.stored));
    EXPECT_EQ(readFile(QStringLiteral("ErrorNumGlobal.tmp")).contains("nome file XML non salvato"), c.writeRefused);
    QFile::remove(core::GetErrorLogFile());
  }
  EXPECT_FALSE(QFile::exists(documents::DocumentFileNameFor(1, 2024, 0, QStringLiteral("TST"), false)));
}

}  // namespace
