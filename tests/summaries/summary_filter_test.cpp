// The summary filter: titles, the number range and the period rules, the filter of a confirmed
// dialog, the header test, the configuration files, and the dialog itself by mode and kind.
#include "summaries/summary_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/forms/typed_date_edit.h"
#include "core/forms/value_table_form.h"
#include "core/packed_date_numbers.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_series.h"
#include "session_scope.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "summaries/forms/summary_filter_form.h"
#include "summaries/summaries_services.h"
#include "summaries/summaries_state.h"
#include "summaries/summary_filter_file.h"
#include "support/confirming_value_table.h"
#include "support/data_folder_test.h"
#include "support/date_field_typing.h"
#include "support/folder_bytes.h"
#include "support/form_shots.h"
#include "support/layout_archive.h"
#include "support/logged_user.h"
#include "support/modal_script.h"

namespace {

// Checks the summary filter from its pure rules up to the dialog. The first tests call the
// functions for titles, ranges, dates, header matching and the configuration file directly; the
// later ones prepare a TFormRiepDt, work its controls by code or by real clicks and keys, and read
// the SummaryFilter that finish fills in. The current kind, year and series, the customisation and
// the summary services are shared state, so a test sets them, the series count and the last
// numbers before it calls prepare. The fixture's helpers do this, on files kept in the test's data
// folder.
class SummaryFilterTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    // The documents folder and the server folder are the same one here, so whatever is stored
    // through either lands in the test's data folder.
    wf.DocumentsFolder = wf.ServerFolder = core::MakeDataRelativeFolder(dataFolder());
    use(1, 2026, 0);
  }
  static void use(int kind, int year, int series) {
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = year;
    documents::SetCurrentSeriesIndex(series);
  }
  // Series count of the kind's slot (1 for a single series).
  static void seriesOf(int kind, int count) { documents::SlotSeriesCount(documents::SeriesSlotOf(kind)) = count; }
  static void lastNumber(int year, int series, int number) {
    // WriteLastDocumentNumber takes only the number and stores it for the session's current kind,
    // year and series. The session is therefore moved to the wanted year and series for the write
    // and then put back, so that the dialog still starts from the year and series the test chose.
    const int keepYear = documents::Doc().CurrentDocYear, keepSeries = documents::GetCurrentSeriesIndex();
    use(documents::Doc().CurrentDocKind, year, series);
    ASSERT_TRUE(documents::WriteLastDocumentNumber(number));
    use(documents::Doc().CurrentDocKind, keepYear, keepSeries);
  }
};

TEST_F(SummaryFilterTest, TitlesAndCaptionsFollowModeAndKind) {
  struct Case {
    int kind, mode, action, variant;
    const char* title;
  };
  // The same mode 3 has three titles: action 1 gives the signing one, and with action 0 the
  // variant decides, 3 for the zip archive and 0 for plain archiving. Mode 2 changes its title
  // with the kind instead, sales for 1 and purchases for 5.
  const Case cases[] = {{1, 2, 0, 0, "Registro Vendite"},
                        {5, 2, 0, 0, "Registro Acquisti"},
                        {1, 3, 1, 0, "Documenti in formato Elettronico da Firmare digitalmente"},
                        {1, 3, 0, 3, "Invio archivio zip dei documenti in formato Elettronico"},
                        {1, 3, 0, 0, "Documenti in formato Elettronico da archiviare"},
                        {6, 4, 0, 0, "Calcola Quantità in Arrivo"},
                        {1, 6, 0, 0, "Contabilizza Fatture Elettroniche"},
                        {1, 7, 0, 0, "Scarica i Dati dalla pec"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    documents::Doc().CurrentDocKind = c.kind;
    // Action and variant live in the shared services, so both are set for each case, even where
    // the mode does not depend on them; otherwise a value from the row before would carry over.
    summaries::SummariesServices().EInvoiceSummaryAction = c.action;
    summaries::SummariesServices().EInvoiceSummaryVariant = c.variant;
    EXPECT_EQ(summaries::GetSummaryTitleOf(SessionScope(), static_cast<summaries::SummaryMode>(c.mode), false),
              QString::fromUtf8(c.title));
  }
  EXPECT_EQ(summaries::CollectedGroupCaptionOf(4, documents::DocParams()), QStringLiteral(" Confermati "));
  EXPECT_EQ(summaries::CollectedGroupCaptionOf(3, documents::DocParams()), QStringLiteral(" Evasi "));
  EXPECT_EQ(summaries::UnloadedGroupCaption(6), QStringLiteral(" Caricati "));
  documents::Doc().CurrentDocKind = 5;
  summaries::SummariesServices().EInvoiceSummaryAction = 0;
  summaries::SummariesServices().EInvoiceSummaryVariant = 1;
  EXPECT_EQ(summaries::GetSummaryHelpPageOf(documents::Doc().CurrentDocKind, summaries::SummaryMode::EInvoiceActions),
            QStringLiteral("acquisti\\esporta_commercialista_ac.html"));
}

TEST_F(SummaryFilterTest, InitialRangeAndDateSteps) {
  struct Case {
    int range, last, mode;
    bool searching;
    int first;
  };
  // A positive range counts back from the last number: 100 - 20 + 1 = 81, and 15 - 20 + 1 is below
  // 1, so it becomes 1. A negative range is a fixed first number, kept within the last one: -5
  // gives 5, while -50 with a last number of 30 gives 30. A range of 0, mode 0 or a search in
  // progress starts from 1.
  const Case cases[] = {{20, 15, 1, false, 1},  {20, 100, 1, false, 81}, {-50, 30, 1, false, 30}, {-5, 30, 5, false, 5},
                        {20, 100, 0, false, 1}, {20, 100, 1, true, 1},   {0, 100, 1, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.range << " " << c.last);
    EXPECT_EQ(summaries::InitialFirstNumber(c.range, c.last, static_cast<summaries::SummaryMode>(c.mode), c.searching),
              c.first);
  }
  using summaries::DateStepUnit;
  // A step that lands on a day the target month lacks falls back to that month's last day: 29
  // February 2024 plus a year and 31 January 2025 plus a month both give 28 February 2025.
  // Stepping by a day crosses the month's border normally.
  EXPECT_EQ(summaries::StepPeriodDate(QDate(2024, 2, 29), DateStepUnit::Year, 1), QDate(2025, 2, 28));
  EXPECT_EQ(summaries::StepPeriodDate(QDate(2025, 1, 31), DateStepUnit::Month, 1), QDate(2025, 2, 28));
  EXPECT_EQ(summaries::StepPeriodDate(QDate(2025, 3, 1), DateStepUnit::Day, -1), QDate(2025, 2, 28));
  EXPECT_EQ(summaries::StepUpHint(DateStepUnit::Month), QStringLiteral("Aumenta di un mese le date"));

  QDate from, to;
  // Item 0 stands for no period and returns false. Items follow the list's positions: 2 is
  // February, whose end depends on the year (29 in 2024), and 15 is the third quarter, July to
  // September.
  EXPECT_FALSE(summaries::PeriodItemDates(0, 2024, from, to));
  ASSERT_TRUE(summaries::PeriodItemDates(2, 2024, from, to));
  EXPECT_EQ(to, QDate(2024, 2, 29));
  ASSERT_TRUE(summaries::PeriodItemDates(15, 2024, from, to));  // "III° Trimestre"
  EXPECT_EQ(from, QDate(2024, 7, 1));
  EXPECT_EQ(to, QDate(2024, 9, 30));
  EXPECT_EQ(summaries::PeriodListItems().value(15), QStringLiteral("III° Trimestre"));
}

TEST_F(SummaryFilterTest, ConfirmedFilterBuildsPeriodSeriesAndSearch) {
  summaries::SummaryFilterControls c;
  c.periodAll = false;
  c.periodDates = true;
  // The two dates lie in different years, so YearFrom and YearTo must come from them and not from
  // the 2026 passed to ConfirmedFilter.
  c.firstDate = QDate(2024, 12, 15);
  c.secondDate = QDate(2025, 1, 10);
  c.searchChecked = c.secondSearchChecked = true;
  c.firstValue = QStringLiteral(" rossi ");
  c.secondValue = QStringLiteral("milano");
  c.firstFieldIndex = 1;   // "Ragione Sociale"
  c.secondFieldIndex = 4;  // "Città"
  summaries::ShownControls shown;
  summaries::SummaryOptions options;
  summaries::SummaryFilter f = summaries::ConfirmedFilter(c, shown, 2026, options);
  EXPECT_EQ(f.YearFrom, 2024);
  EXPECT_EQ(f.YearTo, 2025);
  // A date is packed as day + 31 * month + 372 * year, where 372 is 12 * 31. Here 15 + 372 +
  // 752928 = 753315, and the end date gives 10 + 31 + 753300 = 753341. Keys grow with the date
  // across a year's end too: 31 December 2024 is 753331 and 1 January 2025 is 753332, so plain
  // integer comparison is enough for a period.
  EXPECT_EQ(f.DateFrom, 15 + 31 * 12 + 372 * 2024);
  EXPECT_EQ(f.DateTo, 10 + 31 + 372 * 2025);
  EXPECT_EQ(f.NumberFrom, 1);
  EXPECT_EQ(f.NumberTo, 99999999);
  // Each value is trimmed and put in upper case, and the two are joined by a bar in the order of
  // their fields.
  EXPECT_EQ(f.SearchText, QStringLiteral("ROSSI|MILANO"));
  // Two field indexes share one integer: the first in the lower three digits and the second
  // multiplied by 1000, so 1 + 4 * 1000 = 4001.
  EXPECT_EQ(f.SearchFields, 4001);
  EXPECT_EQ(f.SeriesLetters, QStringLiteral("A"));

  c.periodDates = false;
  c.multiSeries = true;
  // One letter of the mask for each series, S for chosen: positions 2 and 4 give B and D.
  c.seriesMask = QStringLiteral("NSNSN");
  // The second search stays ticked and keeps its value; hiding its controls is enough to drop both
  // its text and its field, so 4001 becomes 1.
  shown.secondSearch = false;
  f = summaries::ConfirmedFilter(c, shown, 2026, options);
  EXPECT_EQ(f.SeriesLetters, QStringLiteral("BD"));
  EXPECT_EQ(f.NumberFrom, 1);
  EXPECT_EQ(f.NumberTo, 99999999);
  EXPECT_EQ(f.DateFrom, 1);
  EXPECT_EQ(f.YearFrom, 2026);
  EXPECT_EQ(f.SearchText, QStringLiteral("ROSSI"));
  EXPECT_EQ(f.SearchFields, 1);
  // With several series enabled and none chosen the letters stay empty; they do not fall back to
  // "A" as with a single series.
  c.seriesMask = QStringLiteral("NNNNN");
  EXPECT_TRUE(summaries::ConfirmedFilter(c, shown, 2026, options).SeriesLetters.isEmpty());
}

TEST_F(SummaryFilterTest, HeaderTestSearchesFieldsAndFlags) {
  // A reference to the session's header, so the changes made through `h` below are what each call
  // with DocHeader() sees.
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h = documents::Rec_TestFatt2v();
  h.DestFattNom1 = QStringLiteral("Rossi Srl");
  h.DestFattCit = QStringLiteral("Milano");
  h.NotaCreditoOk = true;
  summaries::SummaryFilter f;
  summaries::SummaryOptions o;
  summaries::HeaderFilterContext c;
  struct Case {
    const char* text;
    int fields;
    bool exact;
    bool passes;
  };
  // Field 12 is still empty at this point, so the first marker passes and the second fails. With
  // 4001 ROSSI is looked for in the name and MILANO in the city, and both must match; 4004 looks
  // for both in the city, where ROSSI is missing. Field 0 is not tied to one field: an exact
  // search for ROSSI fails because the whole value is "Rossi Srl", while ROSSI SRL matches
  // whatever the case. An empty text lets the header through.
  const Case cases[] = {{"< CAMPO VUOTO >", 12, false, true},
                        {"< CAMPO NON VUOTO >", 12, false, false},
                        {"ROSSI|MILANO", 4001, false, true},
                        {"ROSSI|MILANO", 4004, false, false},
                        {"ROSSI", 0, true, false},
                        {"ROSSI SRL", 0, true, true},
                        {"", 0, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    f.SearchText = QString::fromUtf8(k.text);
    f.SearchFields = k.fields;
    o.ExactMatch = k.exact;
    EXPECT_EQ(summaries::HeaderPassesFilterOf(documents::DocHeader(), f, o, c), k.passes);
  }
  // Filling in the VAT number turns the earlier result for field 12 round: the same marker for an
  // empty field now has to fail.
  h.PartitaIva = QStringLiteral("01234567890");
  f.SearchText = QStringLiteral("< CAMPO VUOTO >");
  f.SearchFields = 12;
  EXPECT_FALSE(summaries::HeaderPassesFilterOf(documents::DocHeader(), f, o, c));
  f.SearchText.clear();
  // The header is a credit note: 2 keeps credit notes out and 1 lets them in. The value 1 stays
  // set for the collection checks below, so it must go on accepting this header.
  f.CreditNoteFilter = 2;
  EXPECT_FALSE(summaries::HeaderPassesFilterOf(documents::DocHeader(), f, o, c));
  f.CreditNoteFilter = 1;
  EXPECT_TRUE(summaries::HeaderPassesFilterOf(documents::DocHeader(), f, o, c));
  // Collected in a period: a document with no collection fails; within the dates it passes.
  o.CollectionDateMode = 1;
  // The bounds are 1 and 30 March 2026 in the packed form, 753766 and 753795. The collection of 10
  // March set below packs to 753775 and falls between them.
  o.CollectionDateFrom = 1 + 31 * 3 + 372 * 2026;
  o.CollectionDateTo = 30 + 31 * 3 + 372 * 2026;
  EXPECT_FALSE(summaries::HeaderPassesFilterOf(documents::DocHeader(), f, o, c));
  h.TipoIncasso = QStringLiteral("Bonifico");
  h.IncG = 10;
  h.IncM = 3;
  h.IncA = 2026;
  EXPECT_TRUE(summaries::HeaderPassesFilterOf(documents::DocHeader(), f, o, c));
}

TEST_F(SummaryFilterTest, SearchTablesOfTheItems) {
  EXPECT_EQ(summaries::SearchItemTable(58, {}, {}, {}, {}).table, QStringLiteral("Stato_FE"));
  EXPECT_EQ(summaries::SearchItemTable(14, {}, {}, {}, {}).table, QStringLiteral("DatiRiep"));
  EXPECT_EQ(summaries::SearchItemTable(14, {}, {}, {}, {}).title, QStringLiteral(" (DatiRiep)"));
  // The title is the caption, a blank and the table name in brackets. With an empty caption the
  // blank remains, which is why the title of item 14 above starts with one.
  EXPECT_EQ(summaries::SearchItemTable(4, QStringLiteral("Città"), QStringLiteral("Citta"), {}, {}).title,
            QStringLiteral("Città (Citta)"));
  // Item 16 is one of the document's questions, so its table comes from the last two arguments and
  // not from the city's pair. Item 11 below is marked through collectionTypes instead.
  EXPECT_EQ(summaries::SearchItemTable(16, {}, {}, QStringLiteral("Agente"), QStringLiteral("RisFat02")).table,
            QStringLiteral("RisFat02"));
  EXPECT_TRUE(summaries::SearchItemTable(11, {}, {}, {}, {}).collectionTypes);
  EXPECT_EQ(summaries::SearchItemArchiveField(5), 7);
  EXPECT_EQ(summaries::SearchItemArchiveField(12), 9);
}

TEST_F(SummaryFilterTest, ConfigurationFileIs63LinesThenTheMarker) {
  summaries::SummaryFilterControls c;
  c.firstValue = QStringLiteral("Rossi");
  c.firstDate = QDate(2026, 1, 1);
  c.secondDate = QDate(2026, 12, 31);
  c.year = 2025;
  c.firstNumber = 12;
  c.lastNumber = 80;
  c.seriesMask = QStringLiteral("SNS");
  c.secondFieldIndex = 4;
  const QStringList lines = summaries::SummaryFilterFileLines(c);
  // The file has 63 lines of values, 60 empty ones and the marker, 124 in all. The empty lines are
  // indexes 63 to 122 and the marker is index 123.
  ASSERT_EQ(lines.size(), 63 + 60 + 1);
  EXPECT_EQ(lines.last(), QStringLiteral("ScNfilVx9Ukj"));
  // Dates are stored as the number of days from 30 December 1899, so 1 January 2026 is written as
  // 46023. A date that is not set is written as 0 and not as an empty line.
  EXPECT_EQ(lines[5], QString::number(QDate(1899, 12, 30).daysTo(QDate(2026, 1, 1))));
  EXPECT_EQ(lines[7], QStringLiteral("0"));  // a date is written even when there is none
  EXPECT_EQ(lines[19], QStringLiteral("12"));
  EXPECT_EQ(lines[20], QStringLiteral("80"));
  EXPECT_EQ(lines[32], QStringLiteral("SNS"));
  for (int i = 63; i < 123; ++i) EXPECT_TRUE(lines[i].isEmpty());

  const QString file = pathOf(QStringLiteral("filtro.~17"));
  ASSERT_TRUE(summaries::SaveSummaryFilterFile(file, c));
  summaries::SummaryFilterControls back;
  back.lastNumber = 0;
  ASSERT_TRUE(summaries::LoadSummaryFilterFile(file, back));
  QStringList expected = lines;
  expected[20].clear();  // the saved last number is not read back
  // Comparing the lines again, rather than field by field, covers every value the file holds in
  // one check.
  EXPECT_EQ(summaries::SummaryFilterFileLines(back), expected);
  EXPECT_EQ(back.firstDate, c.firstDate);
  EXPECT_EQ(back.year, 2025);
  EXPECT_EQ(back.lastNumber, 0);

  // A bad number becomes 0; a Boolean is true only for "1".
  QStringList bad = lines;
  bad[0] = QStringLiteral("3*(");
  bad[1] = QStringLiteral("2");
  bool badNumber = false;
  summaries::ReadSummaryFilterLines(bad, back, badNumber);
  EXPECT_TRUE(badNumber);
  EXPECT_EQ(back.firstFieldIndex, 0);
  EXPECT_FALSE(back.searchChecked);
  EXPECT_FALSE(summaries::SaveSummaryFilterFile(QStringLiteral("  "), c));
}

TEST_F(SummaryFilterTest, CollectionsModeStartsOnNotCollectedWithTheSavedPeriod) {
  seriesOf(1, 3);
  lastNumber(2026, 0, 40);
  // Type 2 with value 25 is a saved period by number: the dialog opens on "from number" at 25 and
  // takes its upper end, 40, from the last number stored above.
  core::Customisation().CollectionDefaultPeriodType = 2;
  core::Customisation().CollectionDefaultPeriodValue = 25;
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Collections);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Riepilogo Fatture da incassare"));
  EXPECT_TRUE(form.DaNumero->isChecked());
  EXPECT_EQ(form.NumeroDa->text(), QStringLiteral("25"));
  EXPECT_EQ(form.NumeroA->text(), QStringLiteral("40"));
  // In this mode the group of collected documents is locked until the user ticks ConsentiModifica,
  // so the list starts on the uncollected ones, which finish reports as CollectedFilter 2.
  EXPECT_FALSE(form.ConsentiModifica->isChecked());
  EXPECT_FALSE(form.Incassati->isEnabled());
  EXPECT_FALSE(form.SalvaDefault->isHidden());
  form.ConsentiModifica->setChecked(true);
  EXPECT_TRUE(form.Incassati->isEnabled());
  summaries::SummaryFilter f;
  ASSERT_TRUE(form.finish(true, f));
  EXPECT_EQ(f.CollectedFilter, 2);
  EXPECT_EQ(f.NumberFrom, 25);
  EXPECT_EQ(f.NumberTo, 40);

  // "Salva in default" of a supplier kind keeps its own period.
  use(5, 2026, 0);
  summaries::TFormRiepDt suppliers;
  suppliers.prepare(SessionScope(), summaries::SummaryMode::Collections);
  suppliers.DaData->setChecked(true);
  // Saving with the dates chosen stores 3, but for a supplier kind it goes to
  // CollectionSummaryOption445. The clients' type must still be the 2 set at the start.
  suppliers.SalvaDefaultClick();
  EXPECT_EQ(core::Customisation().CollectionDefaultPeriodType, 2);
  EXPECT_EQ(core::Customisation().CollectionSummaryOption445, 3);
}

// A question whose default answer names a field of the clients' records ("[Agente]") offers that
// field's table under the table button; a question with a plain answer offers its answers' table.
TEST_F(SummaryFilterTest, AQuestionLinkedToAPartyFieldOffersThatFieldsTable) {
  static constexpr testing_support::LayoutField kClientFields[] = {{"Ragione Sociale", 24}, {"Nome Agente", 20}};
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), kClientFields,
                                      {{QStringLiteral("Rossi Srl"), QStringLiteral("Bianchi")}}, 1,
                                      storage::AClienti7);
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  // The archive's fields count from 1, so this is "Nome Agente". The table name is set on the
  // loaded archive, and the dialog below is expected to find it there.
  clients->DatiCampi[2].NFTAB = QStringLiteral("Agenti");
  // The match ignores blanks around the brackets and the case, and "agente" is enough to find
  // "Nome Agente". Anything else gives 0: no brackets, nothing between them, a name no field has,
  // or no answer.
  EXPECT_EQ(summaries::QuestionLinkedArchiveField(clients, QStringLiteral(" [agente] ")), 2);
  for (const QString& answer : {QStringLiteral("Agente"), QStringLiteral("[]"), QStringLiteral("[Zona]"), QString()}) {
    SCOPED_TRACE(answer.toStdString());
    EXPECT_EQ(summaries::QuestionLinkedArchiveField(clients, answer), 0);
  }
  documents::DocumentParameters p = documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
  p.DocParamQuestions[1] = QStringLiteral("Agente");
  p.DocParamAnswers[1] = QStringLiteral("[Agente]");
  p.DocParamQuestions[2] = QStringLiteral("Zona");
  p.DocParamAnswers[2] = QStringLiteral("Nord");
  // The questions must be on file before the dialog is prepared, because the items of its search
  // lists depend on them.
  ASSERT_TRUE(documents::SaveDocumentParametersOf(p, p.DocParamFileName));
  testing_support::ConfirmingValueTable tables;
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Summary);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The questions follow the fixed items of the list: item 15 is question 1, linked to the
  // clients' field, and item 16 is question 2, which has its own table of answers.
  for (const auto& [item, table] :
       {std::pair(15, QStringLiteral("Agenti")), std::pair(16, documents::AnswerTableFileNameOf(1, 0, 2))}) {
    SCOPED_TRACE(item);
    form.Campi1->setCurrentIndex(item);
    QTest::mouseClick(form.Tabella1, Qt::LeftButton);
    ASSERT_FALSE(tables.requests.isEmpty());
    EXPECT_EQ(tables.requests.last().tableName, table);
    // Emptied so that the request of the first item cannot pass for that of the second if the
    // second click asks for nothing.
    tables.requests.clear();
  }
}

// The dialog opens with the cursor in the first search value: the user types the text and Invio
// confirms the dialog with it. Without the search group (the VAT register) the value takes nothing.
TEST_F(SummaryFilterTest, TheSearchValueHasTheFocusAndInvioConfirms) {
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Summary);
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus, form.Valore1);
  // The keys go to whichever widget has the focus, not to Valore1 by name, so the test also proves
  // that typing reaches the field without a click.
  QTest::keyClicks(focus, QStringLiteral("rossi"));
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Valore1->currentText(), QStringLiteral("rossi"));
  EXPECT_TRUE(form.CheContengono->isChecked());

  // The underscore is needed because `register` is a reserved word in C++.
  summaries::TFormRiepDt register_;
  register_.prepare(SessionScope(), summaries::SummaryMode::VatRegister);
  register_.show();
  QApplication::setActiveWindow(&register_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&register_));
  EXPECT_NE(QApplication::focusWidget(), register_.Valore1);
}

TEST_F(SummaryFilterTest, OneSeriesShowsNoSeriesControls) {
  seriesOf(4, 1);
  use(4, 2026, 0);
  lastNumber(2026, 0, 100);
  documents::DocParams().DocSummaryInterval = 20;
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Summary);
  EXPECT_TRUE(form.Bollettario->isHidden());
  EXPECT_TRUE(form.PiuBollettari->isHidden());
  EXPECT_TRUE(form.DaiBollettari->isHidden());
  summaries::SummaryFilter f;
  ASSERT_TRUE(form.finish(true, f));
  // With no series controls on show the filter still names the one series, so whoever reads it
  // need not treat a single series apart.
  EXPECT_EQ(f.SeriesLetters, QStringLiteral("A"));
}

TEST_F(SummaryFilterTest, SeveralSeriesGiveTheirLettersAndYearSwitchesKeepTheLists) {
  seriesOf(1, 5);
  lastNumber(2026, 1, 15);
  lastNumber(2025, 1, 7);
  // The number range is read from the files: the session's document number is left alone.
  documents::Doc().CurrentDocNumber = 77;
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Summary);
  form.Campi1->setCurrentIndex(12);
  form.Campi2->setCurrentIndex(4);
  // The texts are copied before the series and the year change, to prove afterwards that the lists
  // were neither filled twice nor put back on another item.
  const QStringList items = [&] {
    QStringList list;
    for (int i = 0; i < form.Campi1->count(); ++i) list << form.Campi1->itemText(i);
    return list;
  }();
  // Series B, then the year 2025, then back.
  const auto radios = form.Bollettario->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(radios.size(), 5);
  // setChecked does not emit clicked, so the handler is called by hand here and below. The year's
  // setValue does emit valueChanged and refreshes the range by itself.
  radios[1]->setChecked(true);
  form.BollettarioClick();
  EXPECT_EQ(form.NumeroA->text(), QStringLiteral("15"));
  form.Anno->setValue(2025);
  EXPECT_EQ(form.NumeroA->text(), QStringLiteral("7"));
  // Series and year are the dialog's own: the session's stay.
  EXPECT_EQ(form.scope().series, 1);
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 77);
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2026);
  EXPECT_EQ(documents::GetCurrentSeriesIndex(), 0);
  form.Anno->setValue(2026);
  radios[0]->setChecked(true);
  form.BollettarioClick();
  EXPECT_EQ(form.Campi1->count(), items.size());
  EXPECT_EQ(form.Campi1->currentIndex(), 12);
  EXPECT_EQ(form.Campi2->currentIndex(), 4);
  EXPECT_EQ(form.Campi1->itemText(12), items[12]);

  form.PiuBollettari->setChecked(true);
  form.PiuBollettariClick();
  EXPECT_TRUE(form.Tutti->isChecked());
  for (int i = 0; i < form.ListaBollettari->count(); ++i)
    form.ListaBollettari->item(i)->setCheckState(i == 1 || i == 3 ? Qt::Checked : Qt::Unchecked);
  summaries::SummaryFilter f;
  ASSERT_TRUE(form.finish(true, f));
  EXPECT_EQ(f.SeriesLetters, QStringLiteral("BD"));
  EXPECT_EQ(f.NumberTo, 99999999);
  // Confirming also remembers the chosen search fields in the customisation, packed as in the
  // filter: 12 + 4 * 1000.
  EXPECT_EQ(core::Customisation().SummarySearchFields, 4012);
}

// Ticking "Utilizza più bollettari" by a click shows the list of series in place of the radio
// group, with every series ticked, and keeps the period chosen; the summary then searches every
// series ticked. A click that unticks it brings the radio group back with its one series.
TEST_F(SummaryFilterTest, TickingSeveralSeriesByAClickShowsTheirListAndSearchesThemAll) {
  seriesOf(1, 3);
  lastNumber(2026, 0, 15);
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Summary);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // A radio button or check box reacts only on its mark and text, and the middle of a wide one may
  // lie beyond them. The click is therefore placed 6 pixels from the left edge.
  QTest::mouseClick(form.DaNumero, Qt::LeftButton, {}, QPoint(6, form.DaNumero->height() / 2));
  ASSERT_TRUE(form.DaNumero->isChecked());
  EXPECT_FALSE(form.Bollettario->isHidden());
  EXPECT_TRUE(form.DaiBollettari->isHidden());

  QTest::mouseClick(form.PiuBollettari, Qt::LeftButton, {}, QPoint(6, form.PiuBollettari->height() / 2));
  ASSERT_TRUE(form.PiuBollettari->isChecked());
  EXPECT_FALSE(form.DaiBollettari->isHidden());
  EXPECT_TRUE(form.Bollettario->isHidden());
  EXPECT_TRUE(form.DaNumero->isChecked());  // the period stays
  // Each series has its own last number, so the 15 of the first one no longer fits and the range
  // opens to the widest one.
  EXPECT_EQ(form.NumeroDa->text(), QStringLiteral("1"));
  EXPECT_EQ(form.NumeroA->text(), QStringLiteral("99999999"));
  EXPECT_EQ(form.TuttiBollettari->text(), QStringLiteral("Disattiva tutti"));
  summaries::SummaryFilter f;
  ASSERT_TRUE(form.finish(true, f));
  EXPECT_EQ(f.SeriesLetters, QStringLiteral("ABC"));
  EXPECT_EQ(f.NumberFrom, 1);
  EXPECT_EQ(f.NumberTo, 99999999);

  // Unticked and ticked again: again every series, not none.
  QTest::mouseClick(form.PiuBollettari, Qt::LeftButton, {}, QPoint(6, form.PiuBollettari->height() / 2));
  ASSERT_FALSE(form.PiuBollettari->isChecked());
  EXPECT_FALSE(form.Bollettario->isHidden());
  EXPECT_TRUE(form.DaiBollettari->isHidden());
  // finish only reads the controls here and can be called again on the same dialog, which lets one
  // test follow the ticks back and forth.
  ASSERT_TRUE(form.finish(true, f));
  EXPECT_EQ(f.SeriesLetters, QStringLiteral("A"));
  QTest::mouseClick(form.PiuBollettari, Qt::LeftButton, {}, QPoint(6, form.PiuBollettari->height() / 2));
  ASSERT_TRUE(form.finish(true, f));
  EXPECT_EQ(f.SeriesLetters, QStringLiteral("ABC"));
}

// "Altri ...": a double click on "Incassati" or "NON incassati" clears that button, whether it
// was chosen before or not, and the collection dates go with it; a single click chooses it.
TEST_F(SummaryFilterTest, ADoubleClickOnACollectionButtonClearsIt) {
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Summary);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto onText = [](QAbstractButton* b) { return QPoint(6, b->height() / 2); };
  // The collection buttons sit behind two steps: this control reveals the further filters and
  // Altri then shows the group with the buttons.
  QTest::mouseClick(form.MostraAltri, Qt::LeftButton, {}, onText(form.MostraAltri));
  QTest::mouseClick(form.Altri, Qt::LeftButton, {}, onText(form.Altri));
  ASSERT_FALSE(form.IncassatiData->isHidden());
  struct Case {
    QRadioButton* button;
    bool chosenFirst;
  };
  // Every pass ends with both buttons cleared, so the next one starts from nothing chosen, as its
  // `false` rows need.
  for (const Case& c : {Case{form.IncassatiData, true}, Case{form.IncassatiData, false},
                        Case{form.NonIncassatiData, true}, Case{form.NonIncassatiData, false}}) {
    SCOPED_TRACE(c.button->text().toStdString() + (c.chosenFirst ? " chosen first" : " not chosen"));
    if (c.chosenFirst) {
      QTest::mouseClick(c.button, Qt::LeftButton, {}, onText(c.button));
      ASSERT_TRUE(c.button->isChecked());
      ASSERT_FALSE(form.Incasso2->isHidden());
    }
    QTest::mouseDClick(c.button, Qt::LeftButton, {}, onText(c.button));
    EXPECT_FALSE(form.IncassatiData->isChecked());
    EXPECT_FALSE(form.NonIncassatiData->isChecked());
    EXPECT_TRUE(form.Incasso1->isHidden());
    EXPECT_TRUE(form.Incasso2->isHidden());
    summaries::SummaryFilter f;
    ASSERT_TRUE(form.finish(true, f));
    // finish leaves the options in the shared SummaryRun besides filling the filter. Mode 0 means
    // no test on the collection dates, so none may remain from the button cleared before.
    EXPECT_EQ(summaries::SummaryRun().options.CollectionDateMode, 0);
  }
}

TEST_F(SummaryFilterTest, LoadingAnotherYearRecomputesTheRange) {
  seriesOf(1, 1);
  lastNumber(2026, 0, 50);
  lastNumber(2024, 0, 9);
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Summary);
  summaries::SummaryFilterControls c = form.controls();
  c.year = 2024;
  // The saved last number is not read back, so 777 must never show. Applying the controls moves
  // the dialog to 2024 and takes the upper end from that year's file, 9, while the first number 3
  // is kept as saved.
  c.lastNumber = 777;
  c.periodAll = false;
  c.periodNumbers = true;
  c.firstNumber = 3;
  const QString file = pathOf(QStringLiteral("anno.~17"));
  ASSERT_TRUE(summaries::SaveSummaryFilterFile(file, c));
  // The file is read over the dialog's present controls, so what it does not give back keeps the
  // value the dialog has.
  summaries::SummaryFilterControls loaded = form.controls();
  ASSERT_TRUE(summaries::LoadSummaryFilterFile(file, loaded));
  form.applyControls(loaded);
  // The year is the dialog's own: the session's stays.
  EXPECT_EQ(form.scope().year, 2024);
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2026);
  EXPECT_EQ(form.NumeroA->text(), QStringLiteral("9"));
  EXPECT_EQ(form.NumeroDa->text(), QStringLiteral("3"));
}

TEST_F(SummaryFilterTest, LockedFilterIsSavedAndReloadedForTheKind) {
  seriesOf(1, 1);
  lastNumber(2026, 0, 50);
  {
    // The block ends the first dialog's life before the second is built, so the second can only
    // get its values from what finish saved.
    summaries::TFormRiepDt form;
    form.prepare(SessionScope(), summaries::SummaryMode::Summary);
    form.Blocca->setChecked(true);
    form.Valore1->setEditText(QStringLiteral("Bianchi"));
    summaries::SummaryFilter f;
    ASSERT_TRUE(form.finish(true, f));
    EXPECT_EQ(f.SearchText, QStringLiteral("BIANCHI"));
  }
  EXPECT_TRUE(QFile::exists(core::InSysFolder(QStringLiteral("FT_DatiRiep.dat"))));
  EXPECT_TRUE(summaries::FilterLockedForKind(1));
  summaries::TFormRiepDt again;
  again.prepare(SessionScope(), summaries::SummaryMode::Summary);
  EXPECT_TRUE(again.Blocca->isChecked());
  // The controls are saved as typed, not as the filter has them: "Bianchi" comes back and not
  // "BIANCHI".
  EXPECT_EQ(again.Valore1->currentText(), QStringLiteral("Bianchi"));
}

// The filter's "..." beside a value, on "Numero Documento" (the shared table "DatiRiep"), for a user
// who may only look at the quotes or at the client orders: the table shows without "Modifica",
// an empty one does not open for typing, and "OK" writes nothing. A user free on the quotes types
// a value into the empty table and "OK" keeps it.
TEST_F(SummaryFilterTest, TheSearchTableIsChangedOnlyByAUserWhoMayChangeTheSummarysDocuments) {
  core::InstallValueTableForm();
  // The guard takes the table form out again even when an ASSERT leaves the test early, so later
  // tests do not find it installed.
  const auto uninstall = qScopeGuard([] { core::InstallValueTableDialog(nullptr); });
  struct Case {
    const char* name;
    int kind, module;
    char letter;
  };
  // The free user comes last because that case writes the table; the two read-only cases need it
  // to be still missing.
  const Case cases[] = {
      {"quotes read only", 4, 4, 'N'}, {"client orders read only", 3, 19, 'N'}, {"quotes free", 4, 4, 'L'}};
  const QString table = core::ValueTableFilePath(QStringLiteral("DatiRiep"), false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::Users() = {};
    testing_support::LogInUserWith({{c.module, c.letter}});
    use(c.kind, 2026, 0);
    seriesOf(c.kind, 1);
    summaries::TFormRiepDt form;
    form.prepare(SessionScope(), summaries::SummaryMode::Summary);
    form.show();
    const int item = form.Campi1->findText(QStringLiteral("Numero Documento"));
    ASSERT_GT(item, 0);
    form.Campi1->setCurrentIndex(item);
    // Taken after the dialog is open, so files written while preparing it do not count as changes
    // made through the table.
    const testing_support::FolderBytes before = testing_support::ReadTreeBytes(dataFolder());
    // Starts as true so that the read-only check fails if the script never reaches the table.
    bool modifyOffered = true;
    // The table is modal and the click that opens it returns only once it is closed, so the steps
    // inside it must be ready before that click.
    testing_support::ModalScript script({testing_support::On<core::TFormTabell>([&](core::TFormTabell& t) {
      modifyOffered = !t.Button1_Mod->isHidden();
      QTableWidget* grid = t.StringGrid1_Vis;
      QApplication::setActiveWindow(&t);
      // The cell's place is asked of the model's index because an empty cell has no item to ask.
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
      QTest::keyClicks(grid, QStringLiteral("12"));
      // The free user's value: the cell filled as the editor leaves it.
      if (grid->editTriggers() != QAbstractItemView::NoEditTriggers) grid->setItem(0, 0, new QTableWidgetItem("12"));
      QTest::mouseClick(t.BitBtn1, Qt::LeftButton);  // "OK"
    })});
    script.start();
    QTest::mouseClick(form.Tabella1, Qt::LeftButton);
    ASSERT_EQ(script.done(), 1u) << "the table did not open";
    const QStringList changed = testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder()));
    if (c.letter == 'L') {
      EXPECT_TRUE(QFile::exists(table)) << "the typed value kept";
      QFile::remove(table);
      continue;
    }
    EXPECT_FALSE(modifyOffered);
    EXPECT_FALSE(QFile::exists(table));
    // Compared as one text so that a failure prints the paths that changed.
    EXPECT_EQ(changed.join(u' ').toStdString(), "");
  }
  core::Users() = {};
}

TEST_F(SummaryFilterTest, WindowShots) {
  seriesOf(1, 4);
  lastNumber(2026, 0, 120);
  core::Customisation().SummaryShowOtherFilters = true;
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Summary);
  form.DaNumero->setChecked(true);
  form.Valore1->setEditText(QStringLiteral("Rossi"));
  form.Campi1->setCurrentIndex(1);
  // The bare numbers of the quick ranges each say what they do.
  EXPECT_EQ(form.Ultimi[0]->toolTip(), QStringLiteral("Imposta come intervallo solo l’ultimo documento"));
  for (int i = 1; i < 6; ++i) {
    // Some of the quick ranges may be hidden, and only those on show need a hint that agrees with
    // their number. The first one is checked apart because its text is in the singular.
    if (form.Ultimi[i]->isHidden()) continue;
    EXPECT_EQ(form.Ultimi[i]->toolTip(), QStringLiteral("Imposta come intervallo gli ultimi ") +
                                             form.Ultimi[i]->text().trimmed() + QStringLiteral(" documenti"));
  }
  EXPECT_FALSE(form.Uno->toolTip().isEmpty());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepDt")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  summaries::TFormRiepDt detail;
  detail.prepare(SessionScope(), summaries::SummaryMode::Summary);
  detail.Dettaglio->setChecked(true);
  detail.DaData->setChecked(true);
  EXPECT_FALSE(detail.Pagine->isHidden());
  EXPECT_EQ(detail.Pagine->currentIndex(), 1);
  EXPECT_TRUE(testing_support::SaveFormShot(detail, QStringLiteral("TFormRiepDt_Dettaglio")));
  // On the office screen the window opens as large as its filters ask: none of them scrolls away.
  for (const summaries::TFormRiepDt* shown : {&form, &detail})
    EXPECT_EQ(shown->findChild<QScrollArea*>(QStringLiteral("Filtri_Scorri"))->verticalScrollBar()->maximum(), 0);
}

// The period's dates typed as the user types them, with clicks and keys: a text that is no date
// exactly is refused with the box and the date stays; the confirmed filter has the dates taken.
TEST_F(SummaryFilterTest, TypedPeriodDatesAreTakenOnlyAsTyped) {
  using testing_support::DateFieldEntry;
  lastNumber(2026, 0, 40);
  summaries::TFormRiepDt form;
  form.prepare(SessionScope(), summaries::SummaryMode::Summary);
  form.show();
  QTest::mouseClick(form.DaData, Qt::LeftButton);  // "da data"
  ASSERT_TRUE(form.DaData->isChecked());
  // Kept as the starting text, because the first case types after it without replacing it.
  const QString first = testing_support::DateFieldLine(*form.Data1).text();
  struct Case {
    QWidget* field;
    testing_support::DateFieldTyping typing;
    QString shown;
    bool refused;
  };
  // Position 10 is the end of a dd/mm/yyyy text, so the first case's keys are added to the date
  // already there. Entering by Tab or by a double click replaces the text. 31 February and 31
  // April do not exist and are refused, while a day and month alone are accepted.
  const Case cases[] = {
      {form.Data1,
       {.entry = DateFieldEntry::ClickAt, .clickAt = 10, .keys = QStringLiteral("31/02/2026")},
       first + QStringLiteral("31/02/2026"),
       true},
      {form.Data1, {.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("1/3")}, QStringLiteral("1/3"), false},
      {form.Data2,
       {.entry = DateFieldEntry::DoubleClickSelectAll, .keys = QStringLiteral("31/04/2026")},
       QStringLiteral("31/04/2026"),
       true},
      {form.Data2, {.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("30/4")}, QStringLiteral("30/4"), false},
  };
  QStringList kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    // Both steps keep the cases apart: the port then holds only this case's boxes, and the clock
    // moves 5 seconds on, past the 3 in which a repeated box is held back.
    port.clear();
    core::AdvanceClock(5000);  // the same box is not shown twice within 3 seconds
    const QString before = testing_support::DateFieldLine(*c.field).text();
    EXPECT_EQ(testing_support::TypeIntoDateField(*c.field, c.typing), c.shown);
    EXPECT_EQ(port.messageTexts(), c.refused ? QStringList{testing_support::BadDateMessage(c.shown)} : QStringList());
    if (c.refused) EXPECT_EQ(testing_support::DateFieldLine(*c.field).text(), before);
  }
  // The year left out while typing has been filled in as 2026, and neither refused text has left a
  // trace in the fields.
  EXPECT_EQ(testing_support::DateFieldLine(*form.Data1).text(), QStringLiteral("01/03/2026"));
  EXPECT_EQ(testing_support::DateFieldLine(*form.Data2).text(), QStringLiteral("30/04/2026"));
  summaries::SummaryFilter f;
  ASSERT_TRUE(form.finish(true, f));
  EXPECT_EQ(f.DateFrom, core::PackDateKey(1, 3, 2026));
  EXPECT_EQ(f.DateTo, core::PackDateKey(30, 4, 2026));
}

}  // namespace
