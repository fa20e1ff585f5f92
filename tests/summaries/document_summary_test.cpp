// The document summary: the columns by kind and mode, the rows of sales invoices and credit
// notes, the per-VAT rows, the electronic files of the life cycle, and the entry through the
// filter into the window.
#include "summaries/document_summary.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "einvoice/life_cycle_record.h"
#include "storage/archive_types.h"
#include "summaries/detail_summary.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_filter_form.h"
#include "summaries/summaries_services.h"
#include "summaries/summary_list.h"
#include "summary_documents_fixture.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/layout_archive.h"

namespace {

using summaries::SummaryColumn;

// Helpers here build sales invoices straight from header figures and run the gathering, so a test
// can compare list cells with amounts it chose itself. The state can be prepared and gathered in
// one go, or prepared first so that the session can be moved to another document in between.
class DocumentSummaryTest : public SummaryDocumentsTest {
 protected:
  // The tests install dialogs that are local variables, already destroyed when this runs. Both
  // pointers go back to null before the base class tears down, so no later test can call into a
  // dead object.
  void TearDown() override {
    summaries::InstallSummaryFilterDialog(nullptr);
    summaries::InstallDocumentSummaryWindow(nullptr);
    SummaryDocumentsTest::TearDown();
  }
  // A saved invoice: taxable per VAT slot (rate as code), exempt amount, credit note.
  static void saveInvoice(int number, const QString& name, std::initializer_list<std::pair<double, double>> slots,
                          double exempt, bool creditNote, const QString& xml = {}) {
    // No document lines are passed, so the amounts come from the header fields filled in this
    // callback and not from priced goods.
    saveDocument(number, name, {}, [&](documents::Rec_TestFatt2v& h) {
      h.DestFattCit = QStringLiteral("Bologna");
      h.DGG = 10;
      h.DMM = 3;
      // A credit note is stored with positive amounts like an invoice. Only this flag tells them
      // apart, and the summary has to turn the sign.
      h.NotaCreditoOk = creditNote;
      h.nf_Xml = xml;
      // VAT slots are filled from index 1, and index 0 is left alone. With {100, 22} and {50, 10},
      // slot 1 holds 100 at 22 and slot 2 holds 50 at 10, which gives taxable 150 and tax 22 + 5 =
      // 27.
      int slot = 1;
      double taxable = 0, tax = 0;
      for (const auto& [amount, rate] : slots) {
        h.TOTALI_IMP[slot] = amount;
        h.ALQ_IVA[slot] = rate;
        taxable += amount;
        tax += amount * rate / 100;
        ++slot;
      }
      h.TOT_IMPONIBILE = taxable;
      h.TOT_IMPOSTA = tax;
      h.TOT_NON_SOGG = exempt;
      // The exempt amount raises the total but not the taxable or the tax: 150 + 27 + 20 = 197 for
      // the first invoice of the tests below.
      h.TOT_FATTURA = taxable + tax + exempt;
      h.TotalePeso = 12.5;
    });
  }
  static summaries::DocumentSummaryState gather(summaries::SummaryMode mode, bool vatBreakdown) {
    summaries::DocumentSummaryState s = prepared(mode, vatBreakdown);
    summaries::GatherDocumentSummary(s);
    return s;
  }
  // The state of the sales invoices of 2026, series A, before the gathering.
  static summaries::DocumentSummaryState prepared(summaries::SummaryMode mode, bool vatBreakdown) {
    // Kind, year and series are set in the state itself, so the gathering has what it needs
    // without asking the session which document is current.
    summaries::DocumentSummaryState s;
    s.kind = 1;
    s.mode = mode;
    s.filter.YearFrom = s.filter.YearTo = 2026;
    s.filter.SeriesLetters = QStringLiteral("A");
    // The layout is assigned whole, so the two switches below must be set after it or they would
    // be overwritten.
    s.layout = summaries::CurrentSummaryLayout(1, mode);
    s.layout.vatBreakdown = vatBreakdown;
    s.layout.withholding = true;
    return s;
  }
  // Row 0 is the title row, so documents start at row 1. QList::value gives an empty string for a
  // row or column out of range, which is why the tests assert the number of rows before reading
  // cells.
  static QString cell(const summaries::SummaryList& list, int row, SummaryColumn id) {
    return list.rows.value(row).value(list.columnOf(id));
  }
};

// Gives the titles in the order in which the columns are laid out, so a test can check both
// presence and position.
QStringList Titles(const summaries::SummaryLayout& layout) {
  QStringList titles;
  for (const summaries::LaidOutColumn& c : summaries::LayoutSummaryColumns(layout)) titles << c.title;
  return titles;
}

TEST_F(DocumentSummaryTest, ColumnsFollowKindModeAndTheUsersOrder) {
  summaries::SummaryLayout quotes;
  quotes.kind = 4;
  const QStringList q = Titles(quotes);
  for (const char* t : {"Prev", "Cf", "Tr", "Validità"}) EXPECT_TRUE(q.contains(QString::fromUtf8(t))) << t;
  EXPECT_FALSE(q.contains(QStringLiteral("Stato FE")));
  summaries::SummaryLayout ddt;
  ddt.kind = 2;
  const QStringList d = Titles(ddt);
  // Skips the first two columns and compares the next four, so Ddt is the third column in the
  // default order. The custom order further down relies on that.
  EXPECT_EQ(d.mid(2, 4),
            QStringList({QStringLiteral("Ddt"), QStringLiteral("Stato"), QStringLiteral("Tr"), QStringLiteral("Sc")}));
  EXPECT_TRUE(d.contains(QStringLiteral("Trasferito ...")));
  summaries::SummaryLayout invoices;
  invoices.kind = 1;
  // The same kind gets other columns when the mode changes: the electronic document appears, while
  // the XML file and the goods total are left out.
  invoices.mode = summaries::SummaryMode::EInvoiceActions;
  const QStringList e = Titles(invoices);
  EXPECT_TRUE(e.contains(QStringLiteral("Documento Elettronico")));
  EXPECT_FALSE(e.contains(QStringLiteral("File XML")));
  EXPECT_FALSE(e.contains(QStringLiteral("Tot.Merce")));

  // The user's order names columns 3 and 1 first; column 2 is missing and keeps its place.
  EXPECT_EQ(summaries::CustomColumnPositions(4, QStringLiteral("3|1|4")), QList<int>({2, 2, 1, 3}));
  summaries::SummaryLayout custom = ddt;
  custom.customOrder = QStringLiteral("3|1");
  const QStringList c = Titles(custom);
  // Ddt, third by default, moves to the front because the user's order names column 3 first.
  EXPECT_EQ(c.mid(0, 3), QStringList({QStringLiteral("Ddt"), QStringLiteral("Doc."), QStringLiteral("Data")}));
}

TEST_F(DocumentSummaryTest, CreditNotesAreNegativeAndVatRowsSplitTheDocument) {
  core::SystemData().ExemptInTaxableTotal = false;
  // The totals are 150 + 27 + 20 = 197 for Rossi, 200 + 44 = 244 for the Bianchi credit note and 0
  // for Verdi. The zero invoice must still get a row of its own.
  saveInvoice(1, QStringLiteral("Rossi Srl"), {{100, 22}, {50, 10}}, 20, false);
  saveInvoice(2, QStringLiteral("Bianchi Spa"), {{200, 22}}, 0, true);
  saveInvoice(3, QStringLiteral("Verdi"), {}, 0, false);
  summaries::DocumentSummaryState s = prepared(summaries::SummaryMode::Summary, false);
  // The user is entering an order of 2025, series C: the summary leaves it as it is.
  const SessionDocument edited = EditAnotherDocument(3, 2025, 2, 5);
  // Gathering happens while the session holds a different kind, year and series. The comparison
  // that follows fails if the summary moves the session and does not put it back.
  summaries::GatherDocumentSummary(s);
  EXPECT_TRUE(SessionDocument::now() == edited);
  const summaries::SummaryList& l = s.list;
  // One title row and three documents.
  ASSERT_EQ(l.rows.size(), 4);
  EXPECT_EQ(cell(l, 1, SummaryColumn::Number), QStringLiteral("1"));
  EXPECT_EQ(cell(l, 2, SummaryColumn::Name), QStringLiteral("Bianchi Spa"));
  EXPECT_EQ(cell(l, 2, SummaryColumn::Taxable), QStringLiteral("-200,00"));
  EXPECT_EQ(cell(l, 2, SummaryColumn::Tax), QStringLiteral("-44,00"));
  EXPECT_EQ(cell(l, 2, SummaryColumn::Total), QStringLiteral("-244,00"));
  EXPECT_EQ(cell(l, 2, SummaryColumn::ToCollect), QStringLiteral("-244,00"));
  // Weight is stored as 12.5 for the credit note too, so the minus sign can only come from the
  // summary. Just the sign is checked, not the number format.
  EXPECT_TRUE(cell(l, 2, SummaryColumn::Weight).startsWith(u'-'));
  // The running total adds documents with their sign: 197 - 244 + 0 = -47.
  EXPECT_EQ(cell(l, 3, SummaryColumn::Progressive), QStringLiteral("-47,00"));
  // The title row stands for no document, so three entries match four rows.
  EXPECT_EQ(l.documentsInRowOrder().size(), 3);
  EXPECT_EQ(l.rows[0][0], QStringLiteral("N."));

  summaries::DocumentSummaryState v = gather(summaries::SummaryMode::Summary, true);
  const summaries::SummaryList& r = v.list;
  // Rossi: two rates and the exempt amount; Bianchi: one; Verdi, with no amount: one.
  ASSERT_EQ(r.rows.size(), 1 + 3 + 1 + 1);
  // The rows of a split document repeat its number, date and name, so each row can be read by
  // itself.
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(cell(r, row, SummaryColumn::Number), QStringLiteral("1"));
    EXPECT_EQ(cell(r, row, SummaryColumn::Date), QStringLiteral("10/03/2026"));
    EXPECT_EQ(cell(r, row, SummaryColumn::Name), QStringLiteral("Rossi Srl"));
  }
  // The second row of Rossi is the 10% slot: 50 taxable and 5 tax.
  EXPECT_EQ(cell(r, 2, SummaryColumn::Taxable), QStringLiteral("50,00"));
  EXPECT_EQ(cell(r, 2, SummaryColumn::Tax), QStringLiteral("5,00"));
  // The third row carries the exempt 20 in the total only. Its taxable cell stays empty and does
  // not show a zero.
  EXPECT_EQ(cell(r, 3, SummaryColumn::Total), QStringLiteral("20,00"));
  EXPECT_EQ(cell(r, 3, SummaryColumn::Taxable), QString());
  EXPECT_EQ(cell(r, 4, SummaryColumn::Taxable), QStringLiteral("-200,00"));
  EXPECT_EQ(cell(r, 5, SummaryColumn::Name), QStringLiteral("Verdi"));
  // Five rows below the title still stand for three documents, because a document split over
  // several rows is listed once.
  EXPECT_EQ(r.documentsInRowOrder().size(), 3);
}

TEST_F(DocumentSummaryTest, AMissingElectronicFileIsShownButNeverErasesTheLink) {
  core::WorkingFolders().EInvoiceYearFolder = core::MakeDataRelativeFolder(dataFolder());
  // The record is one text with its fields parted by bars: the phases first, then the electronic
  // file's name. No such file has been written yet, so the name gives way to the "not found" text
  // and the missing flag is set.
  const summaries::LifeCycleCells missing = summaries::LifeCycleCellsOf(
      QStringLiteral("1-2|IT01234567890_00001.xml|IT01234567890_00001.xml.p7m|"), dataFolder());
  EXPECT_EQ(missing.phases, QStringLiteral("1-2"));
  EXPECT_EQ(missing.electronic, QStringLiteral("<<< Non trovato >>>"));
  EXPECT_TRUE(missing.missing);
  // Once a file of that name is in the folder, the same name counts as found.
  writeFile(QStringLiteral("IT01234567890_00001.xml"), "<x/>");
  const summaries::LifeCycleCells found =
      summaries::LifeCycleCellsOf(QStringLiteral("1|IT01234567890_00001.xml||"), dataFolder());
  EXPECT_TRUE(found.electronicFound);
  // The fields after the name are empty in this record, and the cell stays empty instead of
  // reporting a missing file.
  EXPECT_EQ(found.preserve, QString());

  // The invoice links to number 00009, for which no file is ever written, so the gathering meets a
  // broken link.
  saveInvoice(1, QStringLiteral("Rossi Srl"), {{100, 22}}, 0, false, QStringLiteral("IT01234567890_00009"));
  summaries::DocumentSummaryState s = gather(summaries::SummaryMode::EInvoiceActions, false);
  ASSERT_EQ(s.list.rows.size(), 2);
  documents::Doc().CurrentDocNumber = 1;
  // Reads the invoice back from the archive, so the check is on what is stored and not on a header
  // left in memory. The gathering may show the file as missing but must not blank the stored name.
  documents::ReadCurrentDocument();
  EXPECT_EQ(documents::DocHeader().nf_Xml, QStringLiteral("IT01234567890_00009"));
}

// The electronic documents' summary finds an invoice's life-cycle record by its number as the
// invoices number it (by their text), whatever numbering the document the editor holds has.
TEST_F(DocumentSummaryTest, TheLifeCycleColumnFindsTheRecordByTheInvoicesOwnNumbering) {
  core::WorkingFolders().EInvoiceFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("FattEl/"));
  documents::DocumentParameters invoices =
      documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
  // Invoices are switched to text numbering, and the change is saved to their parameters file
  // because the summary has to find it there and not in the session.
  invoices.DocAlphanumericNumber = true;
  ASSERT_TRUE(documents::SaveDocumentParametersOf(invoices, invoices.DocParamFileName));
  saveInvoice(1, QStringLiteral("Rossi Srl"), {{100, 22}}, 0, false);
  writeFile(QStringLiteral("IT01234567890_00001.xml"), "<x/>");
  // The key is kind 1, year 2026, series index 0, number 1. The call takes the header from the
  // session, so it must run before another document replaces it.
  einvoice::RecordEInvoiceEmissionOf({1, 2026, 0, 1}, documents::DocHeader(), true,
                                     pathOf(QStringLiteral("IT01234567890_00001.xml")), QStringLiteral("Fattura"), {});
  // The session now holds another kind, year and number, and the next line gives it numeric
  // numbering. A lookup that took its numbering from the session would form the invoice's number
  // in another way than the record was written with.
  EditAnotherDocument(2, 2018, 0, 3);
  documents::DocParams().DocAlphanumericNumber = false;  // the editor's kind numbers by the number
  const summaries::DocumentSummaryState s = gather(summaries::SummaryMode::EInvoiceActions, false);
  ASSERT_EQ(s.list.rows.size(), 2);
  EXPECT_EQ(cell(s.list, 1, SummaryColumn::LifeCyclePhases), QStringLiteral("1"));
  EXPECT_EQ(cell(s.list, 1, SummaryColumn::ElectronicDocument), QStringLiteral("IT01234567890_00001.xml"));
}

TEST_F(DocumentSummaryTest, TheSummaryOpensTheFilterThenTheListAndRetriesAFruitlessSearch) {
  for (const char* name : {"ARTICOLI", "CLIENTI", "FORNITOR"}) {
    const testing_support::LayoutField fields[] = {{"Codice", 6}, {"Nome", 20}};
    testing_support::WriteLayoutArchive(QString::fromLatin1(name), fields, {{"A1", "Uno"}}, 1);
  }
  saveInvoice(1, QStringLiteral("Rossi Srl"), {{100, 22}}, 0, false);
  // Stands in for the user. Each call hands out the next search text and confirms; once the texts
  // run out it returns false, as a cancel would. A summary that kept reopening the filter would
  // therefore stop, and the call count would show it.
  struct Filter : summaries::SummaryFilterDialog {
    int calls = 0;
    QStringList searches;
    bool runFor(const summaries::SummaryScope&, summaries::SummaryFilter& f, summaries::SummaryMode) override {
      ++calls;
      f.SeriesLetters = QStringLiteral("A");
      f.YearFrom = f.YearTo = 2026;
      f.SearchText = searches.value(calls - 1);
      return calls <= searches.size();
    }
  } filter;
  // Notes how many documents the list holds, leaving out the title row, and returns at once as if
  // the user had closed the window.
  struct Window : summaries::DocumentSummaryWindow {
    QList<int> rows;
    void run(summaries::DocumentSummaryState& s) override { rows.append(int(s.list.rows.size()) - 1); }
  } window;
  summaries::InstallSummaryFilterDialog(&filter);
  summaries::InstallDocumentSummaryWindow(&window);
  // A search that finds nothing is told and opens the filter again; the next finds the invoice.
  const QStringList nothingFound{QStringLiteral("Nessun documento trovato")};
  // The first text matches nothing. The second finds "Rossi Srl" although the case differs.
  filter.searches = {QStringLiteral("NESSUNO"), QStringLiteral("ROSSI")};
  const SessionDocument edited = EditAnotherDocument(3, 2025, 2, 5);
  // Messages from the preparation are dropped, so the later comparison sees only those of the
  // summary.
  port.clear();
  summaries::ShowDocumentSummary(1, summaries::SummaryMode::Summary);
  EXPECT_TRUE(SessionDocument::now() == edited);
  // Checked first and as an assertion: if the filter never opened, the messages shown explain why,
  // and the counts below would mean nothing.
  ASSERT_GT(filter.calls, 0) << port.messageTexts().join(u'|').toStdString();
  EXPECT_EQ(filter.calls, 2);
  // A single entry proves that the window opened once, for the search that succeeded, and not for
  // the empty list.
  EXPECT_EQ(window.rows, QList<int>({1}));
  EXPECT_EQ(port.messageTexts(), nothingFound);
  EXPECT_FALSE(core::PlaceholderReached("ShowDocumentSummary"));
  // Without a search text an empty list is told and closes the summary.
  filter.calls = 0;
  filter.searches = {QString()};
  window.rows.clear();
  documents::Doc().CurrentDocKind = 1;
  port.clear();
  // Only an invoice was saved, so kind 2 has no documents and the list is empty with no search
  // text to blame. The filter must not open again: one call, one message, no window.
  summaries::ShowDocumentSummary(2, summaries::SummaryMode::Summary);
  EXPECT_EQ(filter.calls, 1);
  EXPECT_TRUE(window.rows.isEmpty());
  EXPECT_EQ(port.messageTexts(), nothingFound);
}

TEST_F(DocumentSummaryTest, TheSummaryWorksOnItsOwnKindYearSeriesAndParametersLeavingTheSessionAlone) {
  for (const char* name : {"ARTICOLI", "CLIENTI", "FORNITOR"}) {
    const testing_support::LayoutField fields[] = {{"Codice", 6}, {"Nome", 20}};
    testing_support::WriteLayoutArchive(QString::fromLatin1(name), fields, {{"A1", "Uno"}}, 1);
  }
  // Invoices in three series: one of 2025 in series B, whose parameters name question 1 and
  // liquidate commissions by phase; client orders in three series with parameters of their own.
  const auto parametersOf = [](int kind, int series, const char* question, int phases) {
    documents::Doc().CurrentDocKind = kind;
    documents::SetCurrentSeriesIndex(series);
    documents::SetDocumentParameterDefaults();
    documents::DocParams().DocParamQuestions[1] = QString::fromUtf8(question);
    documents::DocParams().DocWorkPhases = phases;
    ASSERT_TRUE(documents::SaveDocumentParameters(documents::DocumentParametersFileNameOf(kind, series)));
  };
  // Both kinds get three series, so the indexes 0 to 2 used below all exist.
  for (int kind : {1, 3}) documents::SlotSeriesCount(documents::SeriesSlotOf(kind)) = 3;
  // The two files differ in question and phases, so a value taken from the wrong kind or series
  // shows at once: "Commessa" with 3 belongs to the invoices of series B, "Cantiere" with 0 to the
  // orders of series C.
  parametersOf(1, 1, "Commessa", 3);
  parametersOf(3, 2, "Cantiere", 0);
  use(1);
  documents::SetCurrentSeriesIndex(1);
  // The invoice is saved in 2025 and its date is moved to the same year, so the year of the
  // archive and that of the document agree.
  documents::Doc().CurrentDocYear = 2025;
  saveDocument(4, QStringLiteral("Rossi Srl"), {{"VIT001", "Vite M4", 10, 0.5, 0.2}},
               [](documents::Rec_TestFatt2v& h) { h.DAA = 2025; });
  documents::SetCurrentSeriesIndex(2);  // the series the invoices' editor would open on
  // The user is entering a client order of 2024, series C, with its kind's parameters loaded.
  const SessionDocument edited = EditAnotherDocument(3, 2024, 2, 7);
  documents::LoadCurrentDocumentParameters();
  const QString sessionParameters = documents::DocParams().DocParamFileName;
  // Makes sure the session really holds the orders' question before the summary runs; without it
  // the check for unchanged parameters would prove nothing.
  ASSERT_EQ(documents::DocParams().DocParamQuestions[1], QStringLiteral("Cantiere"));

  // The filter as the user sets it: series B, then the year 2025, the detail asked or not.
  struct Filter : summaries::SummaryFilterDialog {
    bool detail = false;
    QString questionCaption;
    bool runFor(const summaries::SummaryScope& scope, summaries::SummaryFilter& f,
                summaries::SummaryMode mode) override {
      // Drives the real filter form instead of filling in the filter by hand, so the form's own
      // reaction to a change of series and year is tested too.
      summaries::TFormRiepDt form;
      form.prepare(scope, mode);
      const auto radios = form.Bollettario->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
      // Three series must give three buttons. Any other count ends as a cancel, no window opens,
      // and the row count stays at -1 and fails the test.
      if (radios.size() != 3) return false;
      radios[1]->setChecked(true);
      // In Qt setChecked does not emit clicked, so the handler has to be called by hand.
      form.BollettarioClick();
      form.Anno->setValue(2025);
      // Read after series and year are chosen: the caption must come from the parameters of series
      // B, not from those the session has loaded.
      questionCaption = form.Campi1->itemText(summaries::kFirstQuestionItem);
      form.Dettaglio->setChecked(detail);
      return form.finish(true, f);
    }
  } filter;
  // The list shown in the window and closed; the detail's request.
  struct Windows : summaries::DocumentSummaryWindow, summaries::DetailSummaryWindow {
    int rows = -1, phaseMode = -1, usedQuestions = -1;
    QString title, question;
    void run(summaries::DocumentSummaryState& s) override {
      summaries::TFormRiepil form;
      form.prepare(s);
      title = form.windowTitle();
      rows = int(s.list.rows.size()) - 1;
      // Question 1 of the parameters is the first entry, index 0, in the layout's list.
      question = s.layout.questions.value(0);
      phaseMode = s.layout.phaseMode;
    }
    void run(summaries::DetailSummary& summary, const summaries::DetailRequest& r) override {
      rows = int(summary.rows.size()) - 1;
      phaseMode = r.phaseMode;
      usedQuestions = r.usedQuestions;
    }
  } windows;
  // TearDown does not reset the detail window, so this guard does, also when an assertion leaves
  // the test early. It is declared after the window object and so is destroyed before it.
  struct Installed {
    explicit Installed(Windows& w) { summaries::InstallDetailSummaryWindow(&w); }
    ~Installed() { summaries::InstallDetailSummaryWindow(nullptr); }
  } installed(windows);
  summaries::InstallSummaryFilterDialog(&filter);
  summaries::InstallDocumentSummaryWindow(&windows);

  struct Case {
    const char* name;
    bool detail;
  };
  for (const Case c : {Case{"list", false}, Case{"detail", true}}) {
    SCOPED_TRACE(c.name);
    filter.detail = c.detail;
    // Puts the fields back to -1 for each case. Assigning keeps the object at the same address, so
    // the installed pointers stay valid.
    windows = Windows{};
    summaries::ShowDocumentSummary(1, summaries::SummaryMode::Summary);
    EXPECT_EQ(filter.questionCaption, QStringLiteral("01 - Commessa"));
    EXPECT_EQ(windows.rows, 1) << port.messageTexts().join(u'|').toStdString();
    // The 3 comes from the parameters of series B; the session's own would give 0.
    EXPECT_EQ(windows.phaseMode, 3);
    if (c.detail) {
      EXPECT_EQ(windows.usedQuestions, 1);
    } else {
      EXPECT_EQ(windows.question, QStringLiteral("Commessa"));
      EXPECT_EQ(windows.title,
                QStringLiteral("Riepilogo Fatture Emesse (bollettario ") + documents::SeriesNameOf(1, 1) + u')');
    }
    EXPECT_TRUE(SessionDocument::now() == edited);
    EXPECT_EQ(documents::DocParams().DocParamFileName, sessionParameters);
    EXPECT_EQ(documents::DocParams().DocParamQuestions[1], QStringLiteral("Cantiere"));
    // The invoices' current series was left at index 2 while the filter asked for index 1. The
    // choice made in the filter must not become the current series.
    EXPECT_EQ(documents::CurrentSeriesIndexOf(1), 2);
  }
}

// Shows an invoice and a credit note in the real window, without the VAT split, and saves a
// picture of it.
TEST_F(DocumentSummaryTest, WindowShot) {
  core::SystemData().ExemptInTaxableTotal = false;
  saveInvoice(1, QStringLiteral("Rossi Srl"), {{100, 22}, {50, 10}}, 20, false);
  saveInvoice(2, QStringLiteral("Bianchi Spa"), {{200, 22}}, 0, true);
  summaries::DocumentSummaryState s = gather(summaries::SummaryMode::Summary, false);
  summaries::TFormRiepil form;
  form.prepare(s);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Riepilogo Fatture Emesse"));
  EXPECT_TRUE(form.Dettagli->tabText(0).startsWith(QStringLiteral("Dettaglio - ")));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil")));
}

}  // namespace
