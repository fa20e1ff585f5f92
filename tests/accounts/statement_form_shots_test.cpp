// The statement of account window filled with a client's movements.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <tuple>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_windows.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/statement_form.h"
#include "accounts/statement_store.h"
#include "core/custom_parameters.h"
#include "core/grid_utilities.h"
#include "core/letterhead.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/master_form_state.h"
#include "masters/master_records.h"
#include "printing/table_print_run.h"
#include "storage/archive_names.h"
#include "storage/archive_tool_hooks.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/date_field_typing.h"
#include "support/form_shots.h"
#include "support/list_window_steps.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"
#include "support/worker_processes.h"

namespace {

// The page of that caption shown: a view ("Completo", "Suddiviso per anno") or one of the complete
// view's pages above its table.
void ShowPage(accounts::TFormEstCon& form, const QString& caption) {
  for (QTabWidget* pages : {form.PageControl, form.UpperPages})
    for (int i = 0; i < pages->count(); ++i)
      if (pages->tabText(i) == caption) {
        if (pages == form.UpperPages) form.PageControl->setCurrentIndex(0);
        pages->setCurrentIndex(i);
        return;
      }
  ADD_FAILURE() << "no page " << caption.toStdString();
}

class StatementFormTest : public testing_support::FormsTest {
 protected:
  // Invoice `number` of 2026 to `party` with a line of each description, saved.
  static void saveInvoice(int number, int party, std::initializer_list<const char*> descriptions, int kind = 1) {
    documents::DocumentState& d = documents::Doc();
    d.CurrentDocKind = kind;
    d.CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    d.CurrentDocNumber = number;
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = d.CurrentDocHeader.REC;
    h.NOMECLIFATT = party;
    h.NUM_FATT = number;
    h.ALFN_FATT2 = QString::number(number);
    h.DGG = 5;
    h.DMM = 4;
    h.DAA = 2026;
    documents::FreeDocumentLines();
    for (const char* text : descriptions) {
      documents::ARTC* node = documents::NewDocumentLine();
      node->REC.DSCR = QString::fromUtf8(text);
      node->REC.QTA1 = 1;
      node->REC.PRZ = 10;
      documents::AppendDocumentLine(node);
    }
    documents::PrepareNewDocumentKey();
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
  }
  // A statement movement for each invoice number, dated 05/04/2026.
  static void addInvoiceMovements(std::initializer_list<int> numbers) {
    QList<accounts::StatementItem>& list = accounts::StatementStore().StatementMovements;
    for (const int number : numbers) {
      accounts::StatementItem item;
      item.data.day = 5;
      item.data.month = 4;
      item.data.year = 2026;
      item.data.reference = QString::number(number);
      item.data.description = QStringLiteral("Fattura N. %1 del 05/04/2026").arg(number);
      item.data.debit = 100;
      list.append(item);
    }
  }
  // The texts with a blank and no comma in the form's "Dettagli Doc." grid (the descriptions).
  static QStringList shownDescriptions(const accounts::TFormEstCon& form) {
    QStringList texts;
    for (int r = 0; r < form.JvSgDoc->rowCount(); ++r)
      for (int c = 0; c < form.JvSgDoc->columnCount(); ++c) {
        const QString t = masters::TableCellText(*form.JvSgDoc, r, c);
        if (t.contains(QLatin1Char(' ')) && !t.contains(QLatin1Char(','))) texts << t;
      }
    return texts;
  }
  static void addMovement(int day, int month, int year, const char* reference, const char* description, double debit,
                          double credit) {
    accounts::StatementItem item;
    item.data.day = day;
    item.data.month = month;
    item.data.year = year;
    item.data.reference = QLatin1String(reference);
    item.data.description = QLatin1String(description);
    item.data.debit = debit;
    item.data.credit = credit;
    accounts::StatementStore().StatementMovements.append(item);
  }
  static void useDocumentsOfTheDataFolder(const QString& folder) {
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DocumentsFolder = wf.ServerFolder = core::MakeDataRelativeFolder(folder);
    storage::ClientsArchive()->NUMARCH = 1;
  }
};

TEST_F(StatementFormTest, MovementsBalancesAndYears) {
  const auto add = &StatementFormTest::addMovement;
  add(10, 3, 2024, "12", "Fattura N. 12 del 10/03/2024", 1220, 0);
  add(15, 4, 2025, "31", "Fattura N. 31 del 15/04/2025", 610, 0);
  add(30, 4, 2025, "", "Inc. 12 del 30/04/2025", 0, 1000);
  add(20, 1, 2026, "4", "Fattura N. 4 del 20/01/2026", 305, 0);
  accounts::TFormEstCon form(nullptr, nullptr, true);
  EXPECT_EQ(masters::TableCellText(*form.JvSg, 3, accounts::kStBalance).isEmpty(), false);
  EXPECT_TRUE(form.Label_Totali->text().contains(QStringLiteral("Dare 2.135,00")) ||
              form.Label_Totali->text().contains(QStringLiteral("Dare 2 135,00")));
  // "Evidenzia righe": a debit-only row red, a credit-only row green; off, only the amount columns.
  form.CheckBox_Evidenzia->setChecked(true);
  EXPECT_EQ(form.JvSg->item(0, accounts::kStDescription)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(form.JvSg->item(2, accounts::kStDescription)->foreground().color(), QColor(Qt::darkGreen));
  form.CheckBox_Evidenzia->setChecked(false);
  EXPECT_NE(form.JvSg->item(0, accounts::kStDescription)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(form.JvSg->item(0, accounts::kStDebit)->foreground().color(), QColor(Qt::red));
  form.resize(1000, 520);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormEstCon")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.PageControl->setCurrentIndex(1);
  form.ComboBox_Anno->setCurrentIndex(1);  // last year
  EXPECT_EQ(form.JvSgAnno->rowCount(), 2);

  // "Cancella tutte le righe dell’Estratto Conto": "No" keeps the rows, "Si" empties the table.
  port.answerNext(2);
  form.Button_CancTutte->click();
  EXPECT_EQ(accounts::FilledStatementRowCount(form.rows()), 4);
  EXPECT_FALSE(form.modified());
  port.answerNext(1);
  form.Button_CancTutte->click();
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes()[1].text, QStringLiteral("Cancello tutte le operazioni dell’Estratto Conto"));
  EXPECT_EQ(accounts::FilledStatementRowCount(form.rows()), 0);
  EXPECT_TRUE(form.modified());
  EXPECT_EQ(form.Button_CancTutte->toolTip(), QStringLiteral("Cancella tutte le righe dell’Estratto Conto"));
}

// The running balance and the totals follow the user: a click on a row shows the partials down to
// it, an amount typed moves the balances from its row down and the totals at once.
TEST_F(StatementFormTest, TheBalancesAndTotalsFollowARowTypedAndTheCursor) {
  addMovement(10, 3, 2024, "12", "Fattura N. 12 del 10/03/2024", 1220, 0);
  addMovement(15, 4, 2025, "31", "Fattura N. 31 del 15/04/2025", 610, 0);
  addMovement(30, 4, 2025, "", "Inc. 12 del 30/04/2025", 0, 1000);
  addMovement(20, 1, 2026, "4", "Fattura N. 4 del 20/01/2026", 305, 0);
  accounts::TFormEstCon form(nullptr, nullptr, true);
  form.resize(1000, 520);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTableWidget& grid = *form.JvSg;
  const auto balances = [&grid] {
    QStringList b;
    for (int r = 0; r < 4; ++r) b << masters::TableCellText(grid, r, accounts::kStBalance);
    return b;
  };
  const QModelIndex second = grid.model()->index(1, accounts::kStDescription);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(second).center());
  EXPECT_EQ(balances(), QStringList({"-1 220,00", "-1 830,00", "-830,00", "-1 135,00"}));
  EXPECT_EQ(form.Label_Totali->text(), QStringLiteral("Totali   Dare 2 135,00   Avere 1 000,00   Saldo -1 135,00"));
  EXPECT_EQ(form.Label_Parziali->text(), QStringLiteral("Parziali Dare 1 830,00   Avere 0,00   Saldo -1 830,00"));
  testing_support::TypeIntoGridCell(grid, 0, accounts::kStDebit, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("1000"), Qt::Key_Return);
  EXPECT_EQ(balances(), QStringList({"-1 000,00", "-1 610,00", "-610,00", "-915,00"}));
  EXPECT_EQ(form.Label_Totali->text(), QStringLiteral("Totali   Dare 1 915,00   Avere 1 000,00   Saldo -915,00"));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(second).center());
  EXPECT_EQ(form.Label_Parziali->text(), QStringLiteral("Parziali Dare 1 610,00   Avere 0,00   Saldo -1 610,00"));
}

// A client with no movement file yet (a new company): the command opens an empty statement.
TEST_F(StatementFormTest, AClientWithoutMovementsGetsAnEmptyStatement) {
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  storage::ELEM party;
  party.CodiceInt = 7;
  int shown = -1;
  accounts::InstalledCashBookWindows().statement = [&](storage::PArchivio, storage::PuntElem, bool, bool, bool) {
    shown = int(accounts::StatementStore().StatementMovements.size());
  };
  ASSERT_FALSE(QFile::exists(accounts::StatementFilePath(clients, accounts::StatementFileKind::Movements)));
  accounts::ShowStatementOfAccount(clients, &party, {.editable = true});
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(port.boxes().isEmpty());
  // A movement file that is there but cannot be read is never shown as empty.
  shown = -1;
  ASSERT_TRUE(QDir().mkpath(accounts::StatementFilePath(clients, accounts::StatementFileKind::Movements)));
  accounts::ShowStatementOfAccount(clients, &party, {.editable = true});
  EXPECT_EQ(shown, -1);
  accounts::InstalledCashBookWindows().statement = {};
}

TEST_F(StatementFormTest, DocumentButtonCurrencyAndPrintHeading) {
  QList<accounts::StatementItem>& list = accounts::StatementStore().StatementMovements;
  accounts::StatementItem invoice;
  invoice.data.day = 10;
  invoice.data.month = 3;
  invoice.data.year = 2025;
  invoice.data.reference = QStringLiteral("12");
  invoice.data.description = QStringLiteral("Fattura N. 12 del 10/03/2025");
  invoice.data.debit = 1936.27;
  list.append(invoice);
  accounts::StatementItem note = invoice;
  note.data.reference.clear();
  note.data.description = QStringLiteral("Nota senza documento");
  list.append(note);
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Rossi S.r.l.");
  accounts::TFormEstCon form(nullptr, nullptr, true);
  // "Visualizza doc." only on a row with a date and a document.
  form.JvSg->setCurrentCell(0, 0);
  EXPECT_TRUE(form.Button_VisDoc->isEnabled());
  form.JvSg->setCurrentCell(1, 0);
  EXPECT_FALSE(form.Button_VisDoc->isEnabled());
  form.PageControl->setCurrentIndex(1);
  form.JvSg->setCurrentCell(0, 0);
  EXPECT_FALSE(form.Button_VisDoc->isEnabled());  // the year view has no document tools
  form.PageControl->setCurrentIndex(0);

  // The currency buttons convert every amount; a converted statement asks before saving.
  form.Button_Euro->click();
  EXPECT_EQ(masters::TableCellText(*form.JvSg, 0, accounts::kStDebit), QStringLiteral("1,00"));
  EXPECT_TRUE(form.modified());
  form.Button_Lire->click();
  EXPECT_EQ(QString(masters::TableCellText(*form.JvSg, 0, accounts::kStDebit)).remove(u' ').remove(u'.'),
            QStringLiteral("1936,27"));

  // The heading: blank lines, the sender's letterhead and an empty line.
  form.Spin_RigheVuote->setValue(2);
  form.CheckBox_Mittente->setChecked(true);
  form.CheckBox_Destinatario->setChecked(false);
  EXPECT_EQ(form.printHeading(),
            (QStringList{QString(), QString(), QStringLiteral("Ferramenta Rossi S.r.l."), QString()}));
  form.CheckBox_Mittente->setChecked(false);
  form.Spin_RigheVuote->setValue(0);
  EXPECT_TRUE(form.printHeading().isEmpty());
  // "Tabellare": the statement keeps its own table print settings, apart from every other list's.
  QString settings;
  printing::InstallGridPrintWindow([&settings](const QAbstractItemModel&, printing::GridPrintRequest& request,
                                               printing::TablePrintWindowValues&) { settings = request.settingsKey; });
  form.ComboBox_TipoStampa->setCurrentIndex(1);
  form.print();
  printing::InstallGridPrintWindow({});
  EXPECT_EQ(settings, QStringLiteral("DsEstCon"));

  form.resize(1000, 520);
  ShowPage(form, QStringLiteral("Dettagli Doc."));
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormEstCon_DettagliDoc")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  ShowPage(form, QStringLiteral("Stampa"));
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormEstCon_Stampa")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

// "Dettagli Doc.": the lines of the cursor row's invoice, or with "Tutti" of every invoice of the
// statement, and only of the invoices made out to this client.
TEST_F(StatementFormTest, DocumentDetailsListTheLinesOfThePartysInvoices) {
  useDocumentsOfTheDataFolder(dataFolder());
  saveInvoice(1, 7, {"Martello da carpentiere", "Chiodi zincati 3 mm"});
  saveInvoice(2, 7, {"Cacciavite a croce"});
  saveInvoice(3, 8, {"Pinza di un altro cliente"});
  addInvoiceMovements({1, 2, 3});
  storage::ELEM party;
  party.CodiceInt = 7;
  accounts::TFormEstCon form(storage::ClientsArchive(), &party, true);
  const auto shown = [&form] { return shownDescriptions(form); };
  form.CheckBox_Tutti->setChecked(false);
  form.JvSg->setCurrentCell(0, 0);
  ShowPage(form, QStringLiteral("Dettagli Doc."));
  EXPECT_TRUE(shown().contains(QStringLiteral("Martello da carpentiere")));
  EXPECT_FALSE(shown().contains(QStringLiteral("Cacciavite a croce")));
  form.JvSg->setCurrentCell(2, 0);  // another client's invoice: nothing
  EXPECT_FALSE(shown().contains(QStringLiteral("Pinza di un altro cliente")));
  form.CheckBox_Tutti->setChecked(true);
  const QStringList all = shown();
  EXPECT_TRUE(all.contains(QStringLiteral("Chiodi zincati 3 mm")) &&
              all.contains(QStringLiteral("Cacciavite a croce")));
  EXPECT_FALSE(all.contains(QStringLiteral("Pinza di un altro cliente")));
  form.resize(1000, 520);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormEstCon_DettagliDoc_Tutti")));
}

// The invoices shown are read as values: the document being edited keeps its header and lines.
TEST_F(StatementFormTest, DocumentDetailsLeaveTheDocumentBeingEditedAsItWas) {
  useDocumentsOfTheDataFolder(dataFolder());
  saveInvoice(1, 7, {"Martello da carpentiere"});
  saveInvoice(9, 8, {"Riga in modifica"});
  documents::DocHeader().DestFattNom1 = QStringLiteral("In modifica");
  addInvoiceMovements({1});
  storage::ELEM party;
  party.CodiceInt = 7;
  accounts::TFormEstCon form(storage::ClientsArchive(), &party, true);
  form.CheckBox_Tutti->setChecked(false);
  form.JvSg->setCurrentCell(0, 0);
  ShowPage(form, QStringLiteral("Dettagli Doc."));
  EXPECT_TRUE(shownDescriptions(form).contains(QStringLiteral("Martello da carpentiere")));
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 9);
  EXPECT_EQ(documents::DocHeader().DestFattNom1, QStringLiteral("In modifica"));
  ASSERT_NE(documents::Doc().CurrentDocLines, nullptr);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.DSCR, QStringLiteral("Riga in modifica"));
}

// The lines of a supplier's invoice show their price under the purchase side's heading.
TEST_F(StatementFormTest, ASuppliersDocumentLinesShowTheirCost) {
  useDocumentsOfTheDataFolder(dataFolder());
  storage::SuppliersArchive()->NUMARCH = 2;
  saveInvoice(3, 7, {"Viti da legno"}, 5);
  addInvoiceMovements({3});
  storage::ELEM party;
  party.CodiceInt = 7;
  accounts::TFormEstCon form(storage::SuppliersArchive(), &party, true);
  form.CheckBox_Tutti->setChecked(false);
  form.JvSg->setCurrentCell(0, 0);
  ShowPage(form, QStringLiteral("Dettagli Doc."));
  ASSERT_TRUE(shownDescriptions(form).contains(QStringLiteral("Viti da legno")));
  QStringList headings;
  for (int c = 0; c < form.JvSgDoc->columnCount(); ++c)
    if (const QTableWidgetItem* item = form.JvSgDoc->horizontalHeaderItem(c)) headings << item->text();
  EXPECT_TRUE(headings.contains(QStringLiteral("Costo acqu"))) << headings.join(u'|').toStdString();
  EXPECT_FALSE(headings.contains(QStringLiteral("Prezzo vend")));
}

// "Calcola Saldo" says what it deletes, and carries the balance only when asked; the log keeps the warning.
TEST_F(StatementFormTest, TheCarryPageWarnsWhatItDeletesAndLogsTheWarning) {
  addMovement(10, 3, 2025, "12", "Fattura N. 12 del 10/03/2025", 1220, 0);
  accounts::TFormEstCon form(nullptr, nullptr, true);
  ShowPage(form, QStringLiteral("Calcola Saldo"));
  struct Case {
    QRadioButton* choice;
    bool carry;
    QString first, second, button;
  };
  const QString all = QStringLiteral("ATTENZIONE. Questo comando cancella tutte le registrazioni precedenti");
  const Case cases[] = {
      {form.Radio_Tutte, true, all, QStringLiteral("alla \"Data Saldo\" impostata e RIPORTA il saldo corrispondente."),
       QStringLiteral("Calcola e Riporta Saldo")},
      {form.Radio_Dare, true,
       QStringLiteral("ATTENZIONE. Questo comando cancella tutte le registrazioni \"in dare\" precedenti"),
       QStringLiteral("alla \"Data Saldo\" impostata e RIPORTA il saldo corrispondente."),
       QStringLiteral("Calcola e Riporta Saldo")},
      {form.Radio_Avere, false,
       QStringLiteral("ATTENZIONE. Questo comando cancella tutte le registrazioni \"in avere\" precedenti"),
       QStringLiteral("alla \"Data Saldo\" impostata."), QStringLiteral("Cancella Registrazioni")},
      {form.Radio_Tutte, false, all, QStringLiteral("alla \"Data Saldo\" impostata."),
       QStringLiteral("Cancella Registrazioni")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.first + c.second).toStdString());
    c.choice->setChecked(true);
    form.CheckBox_Riporta->setChecked(c.carry);
    EXPECT_EQ(form.Label_Avviso1->text(), c.first);
    EXPECT_EQ(form.Label_Avviso2->text(), c.second);
    EXPECT_EQ(form.Button_Saldo->text(), c.button);
  }
  form.resize(1000, 520);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormEstCon_CalcolaSaldo")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.Edit_DataSaldo->setDate(QDate(2025, 12, 31));
  form.Button_Saldo->click();
  EXPECT_EQ(accounts::FilledStatementRowCount(form.rows()), 0);  // deleted, nothing carried
  EXPECT_TRUE(core::GetModuleLogText(3).contains(QStringLiteral("Cancella Registrazioni al 31/12/2025 del'") +
                                                 form.windowTitle() + QStringLiteral(" -> ") + all +
                                                 QStringLiteral(" alla \"Data Saldo\" impostata.")));
}

// The page of that caption chosen by a click on its tab.
void ClickPage(accounts::TFormEstCon& form, const QString& caption) {
  for (QTabWidget* pages : {form.PageControl, form.UpperPages}) {
    QTabBar* tabs = pages->tabBar();
    for (int i = 0; i < pages->count(); ++i)
      if (pages->tabText(i) == caption) {
        if (pages == form.UpperPages) ClickPage(form, QStringLiteral("Completo"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        return;
      }
  }
  ADD_FAILURE() << "no page " << caption.toStdString();
}
QStringList ComboItems(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}
// The year view's rows: description, debit and credit.
QStringList YearRows(const accounts::TFormEstCon& form) {
  QStringList rows;
  for (int r = 0; r < form.JvSgAnno->rowCount(); ++r)
    rows << QStringList{masters::TableCellText(*form.JvSgAnno, r, accounts::kStDescription),
                        masters::TableCellText(*form.JvSgAnno, r, accounts::kStDebit),
                        masters::TableCellText(*form.JvSgAnno, r, accounts::kStCredit)}
                .join(u'|');
  return rows;
}

// The table opens on its first empty row, the row shown as "row/rows" beside the totals, in the
// colour of the clients' or the suppliers' lists.
TEST_F(StatementFormTest, TheTableOpensOnItsFirstEmptyRowInItsListsColour) {
  addMovement(10, 3, 2025, "12", "Fattura N. 12 del 10/03/2025", 1220, 0);
  addMovement(30, 4, 2025, "", "Inc. 12 del 30/04/2025", 0, 1220);
  core::SystemData().SalesGridColor = 0xE8FFFF;
  core::SystemData().PurchaseGridColor = 0xFBEFE6;
  for (const bool clients : {true, false}) {
    SCOPED_TRACE(clients ? "a client" : "a supplier");
    accounts::TFormEstCon form(clients ? storage::ClientsArchive() : storage::SuppliersArchive(), nullptr, false);
    EXPECT_EQ(form.JvSg->currentRow(), 2);
    EXPECT_EQ(form.JvSg->currentColumn(), int(accounts::kStDate));
    EXPECT_EQ(form.Label_Posizione->text(), QStringLiteral("3/") + QString::number(form.JvSg->rowCount()));
    EXPECT_GE(form.JvSg->rowCount(), 2 + 100) << "room for a hundred rows more";
    const QColor expected = core::ColourFromWindows(clients ? 0xE8FFFF : 0xFBEFE6);
    for (const QTableWidget* grid : {form.JvSg, form.JvSgAnno})
      EXPECT_EQ(grid->palette().color(QPalette::Base), expected);
    testing_support::ClickGridCell(*form.JvSg, 0, accounts::kStDescription);
    EXPECT_EQ(form.Label_Posizione->text(), QStringLiteral("1/") + QString::number(form.JvSg->rowCount()));
  }
}

// "Trova" and "Successivo" over the table the window shows, "Ordina" by the cursor's column (the
// balances made again in the new order), and the calculator on the cursor's amount.
TEST_F(StatementFormTest, FindSortAndTheCalculatorWorkOnTheTableShown) {
  addMovement(10, 3, 2024, "12", "Fattura N. 12 del 10/03/2024", 1220, 0);
  addMovement(15, 4, 2025, "31", "Fattura N. 31 del 15/04/2025", 610, 0);
  addMovement(30, 4, 2025, "", "Inc. 12 del 30/04/2025", 0, 1000);
  addMovement(20, 1, 2026, "4", "Fattura N. 4 del 20/01/2026", 305, 0);
  const testing_support::RealSortAndPhraseWindows windows;
  accounts::TFormEstCon form(storage::ClientsArchive(), nullptr, true);
  form.resize(1000, 600);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTableWidget& grid = *form.JvSg;
  const auto cursor = [](const QTableWidget& g) { return std::pair{g.currentRow(), g.currentColumn()}; };
  testing_support::ClickGridCell(grid, 0, accounts::kStDate);
  testing_support::ModalScript phrase({testing_support::AnswerPhrase(QStringLiteral("fattura"))});
  phrase.start();
  QTest::mouseClick(form.Button_Trova, Qt::LeftButton);
  ASSERT_EQ(phrase.done(), 1u);
  EXPECT_EQ(cursor(grid), std::pair(0, int(accounts::kStDescription)));
  ASSERT_TRUE(form.Button_TrovaSucc->isEnabled());
  QTest::mouseClick(form.Button_TrovaSucc, Qt::LeftButton);
  EXPECT_EQ(cursor(grid), std::pair(1, int(accounts::kStDescription)));
  QTest::mouseClick(form.Button_TrovaSucc, Qt::LeftButton);
  EXPECT_EQ(cursor(grid), std::pair(3, int(accounts::kStDescription))) << "the collection passed over";

  // "Ordina" on "Operazione": the rows by description, each balance as the new order gives it.
  testing_support::ModalScript sortWindow({testing_support::ConfirmSortWindow()});
  sortWindow.start();
  QTest::mouseClick(form.Button_Ordina, Qt::LeftButton);
  ASSERT_EQ(sortWindow.done(), 1u);
  QStringList order, balances;
  for (int r = 0; r < 4; ++r) {
    order << masters::TableCellText(grid, r, accounts::kStReference);
    balances << masters::TableCellText(grid, r, accounts::kStBalance);
  }
  EXPECT_EQ(order, QStringList({"12", "31", "4", ""}));
  EXPECT_EQ(balances, QStringList({"-1 220,00", "-1 830,00", "-2 135,00", "-1 135,00"}));
  EXPECT_FALSE(form.modified()) << "the movements are kept by date, whatever the order shown";

  // The year view: the search goes over its table.
  ClickPage(form, QStringLiteral("Suddiviso per anno"));
  form.ComboBox_Vis->setCurrentIndex(3);   // "Dare e Avere"
  form.ComboBox_Anno->setCurrentIndex(1);  // last year: the invoice 31 and the collection
  testing_support::ModalScript inYears({testing_support::AnswerPhrase(QStringLiteral("inc."))});
  inYears.start();
  QTest::mouseClick(form.Button_Trova, Qt::LeftButton);
  ASSERT_EQ(inYears.done(), 1u);
  EXPECT_EQ(masters::TableCellText(*form.JvSgAnno, form.JvSgAnno->currentRow(), accounts::kStDescription),
            QStringLiteral("Inc. 12 del 30/04/2025"));

  // The calculator opens on the amount under the cursor.
  ClickPage(form, QStringLiteral("Completo"));
  QString opened = QStringLiteral("?");
  storage::ArchiveToolHooks& hooks = storage::InstalledArchiveToolHooks();
  const auto kept = hooks.calculator;
  hooks.calculator = [&opened](const QString& expression, bool, QString&) { opened = expression; };
  testing_support::ClickGridCell(grid, 1, accounts::kStDebit);
  QTest::mouseClick(form.Button_Calc, Qt::LeftButton);
  hooks.calculator = kept;
  EXPECT_EQ(opened, QStringLiteral("610,00"));
}

// Opened read only: "Fine" alone closes it; beside a choice of several parties (this one and the
// next ones chosen in the list) "Avanti" goes on and "Esci" stops. Opened to change: "Salva" and
// "Annulla".
TEST_F(StatementFormTest, AReadOnlyStatementOffersAvantiAndEsciBesideSeveralChosenParties) {
  addMovement(10, 3, 2025, "12", "Fattura N. 12 del 10/03/2025", 1220, 0);
  storage::ELEM first, second;
  first.CodiceInt = 7;
  second.CodiceInt = 8;
  first.Psucc = &second;
  struct Case {
    const char* name;
    bool editable, secondChosen;
    const char *ok, *other;  // the two buttons' captions, empty: hidden
    QDialog::DialogCode byOther;
  };
  const Case cases[] = {{"read only, one party", false, false, "Fine", "", QDialog::Rejected},
                        {"read only, two parties chosen", false, true, "Avanti", "Esci", QDialog::Rejected},
                        {"to change", true, true, "&Salva", "Annulla", QDialog::Rejected}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first.ValidoSel = true;
    second.ValidoSel = c.secondChosen;
    for (const bool pressOk : {true, false}) {
      accounts::TFormEstCon form(storage::ClientsArchive(), &first, c.editable);
      form.show();
      EXPECT_EQ(form.Button_Salva->text(), QString::fromUtf8(c.ok));
      EXPECT_EQ(form.Button_Annulla->isVisible(), *c.other != 0);
      if (*c.other != 0) EXPECT_EQ(form.Button_Annulla->text(), QString::fromUtf8(c.other));
      if (c.editable || (!pressOk && !form.Button_Annulla->isVisible())) continue;  // a save is tested elsewhere
      QTest::mouseClick(pressOk ? form.Button_Salva : form.Button_Annulla, Qt::LeftButton);
      EXPECT_FALSE(form.isVisible());
      EXPECT_EQ(form.result(), pressOk ? QDialog::Accepted : c.byOther);
    }
  }
}

// The window's size and place and the height of the pages above the table, as the user left
// them, come back at the next start of the program (a new process).
constexpr char kStatementSysFolder[] = "BRISOVAL_STATEMENT_SYS_FOLDER";
constexpr char kStatementPlace[] = "BRISOVAL_STATEMENT_PLACE";

// The statement of client 7 opened as the program opens it, `act` on its window.
void InStatementWindow(const std::function<void(accounts::TFormEstCon&)>& act) {
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  storage::ELEM party;
  party.CodiceInt = 7;
  accounts::InstallCashBookForms();
  testing_support::ModalScript script({testing_support::On<accounts::TFormEstCon>(act)});
  script.start();
  accounts::ShowStatementOfAccount(clients, &party, {.editable = false});
  accounts::InstalledCashBookWindows().statement = {};
  EXPECT_EQ(script.done(), 1u) << "the statement did not open";
}

QString PlaceText(const accounts::TFormEstCon& form) {
  const QRect g = form.geometry();
  return QStringLiteral("%1,%2 %3x%4 pages %5")
      .arg(g.left())
      .arg(g.top())
      .arg(g.width())
      .arg(g.height())
      .arg(form.Splitter->sizes().value(0));
}

TEST_F(StatementFormTest, ItsPlaceAndThePagesHeightAreKeptAcrossARestart) {
  QString left;
  InStatementWindow([&left](accounts::TFormEstCon& form) {
    form.setGeometry(40, 30, 1000, 560);
    QApplication::processEvents();
    const int before = form.Splitter->sizes().value(0);
    EXPECT_EQ(before, accounts::TFormEstCon::kLeastUpperAreaHeight) << "the default, raised to the least";
    // The handle between the pages and the table dragged 60 points down.
    QSplitterHandle* handle = form.Splitter->handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, middle + QPoint(0, 60));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(0, 60));
    EXPECT_EQ(form.Splitter->sizes().value(0), before + 60);
    left = PlaceText(form);
    QTest::mouseClick(form.Button_Salva, Qt::LeftButton);  // "Fine"
  });
  ASSERT_TRUE(core::SaveCustomisationParameters());  // as the program's stop does
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("StatementFormTest.DISABLED_ThePlaceLeftComesBackInANewProcess"),
      {{{QString::fromLatin1(kStatementSysFolder), core::WorkingFolders().SysFolder},
        {QString::fromLatin1(kStatementPlace), left}}}));
}

// The worker of the test above: the settings read as a start reads them, the statement opened.
TEST_F(StatementFormTest, DISABLED_ThePlaceLeftComesBackInANewProcess) {
  const QString sys = qEnvironmentVariable(kStatementSysFolder);
  if (sys.isEmpty()) GTEST_SKIP() << "started only by the test of the statement's place kept across a restart";
  core::WorkingFolders().SysFolder = sys;
  ASSERT_TRUE(core::LoadCustomisationParameters());
  QString shown;
  InStatementWindow([&shown](accounts::TFormEstCon& form) {
    QApplication::processEvents();
    shown = PlaceText(form);
    QTest::mouseClick(form.Button_Salva, Qt::LeftButton);
  });
  EXPECT_EQ(shown.toStdString(), qEnvironmentVariable(kStatementPlace).toStdString());
}

// The record window opened by the statement's party button, as the master files would show it.
class RecordWindowSeen : public masters::MasterEntryDialog {
 public:
  void runModal(bool) override {
    element = masters::MasterRecords().Element;
    mode = masters::MasterRecords().Mode;
  }
  storage::PuntElem element = nullptr;
  masters::MasterFormMode mode = masters::MasterFormMode::Insert;
};

// "Suddiviso per anno": each year's figure follows "Visualizza ...", the open items are the
// documents not yet settled with what is left of them, the year shown is named above the table;
// the client's button opens its record.
TEST_F(StatementFormTest, TheYearViewShowsWhatIsOpenOfEachDocumentAsTheViewChooses) {
  addMovement(10, 3, 2025, "1", "Fattura N. 1 del 10/03/2025", 100, 0);
  addMovement(10, 4, 2025, "2", "Fattura N. 2 del 10/04/2025", 200, 0);
  addMovement(20, 4, 2025, "1", "Incasso fattura 1", 0, 100);
  addMovement(5, 5, 2025, "2", "Acconto fattura 2", 0, 80);
  addMovement(10, 2, 2026, "3", "Fattura N. 3 del 10/02/2026", 50, 0);
  storage::ELEM party;
  party.CodiceInt = 7;
  accounts::TFormEstCon form(storage::ClientsArchive(), &party, false, nullptr, true, true);
  form.resize(1000, 520);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ClickPage(form, QStringLiteral("Suddiviso per anno"));
  EXPECT_EQ(form.Label_Anno->text(), QStringLiteral("E/C Anno 2026"));
  EXPECT_EQ(YearRows(form), QStringList{QStringLiteral("Fattura N. 3 del 10/02/2026|50,00|")});
  EXPECT_EQ(ComboItems(*form.ComboBox_Anno).mid(0, 3),
            QStringList({QStringLiteral("2026 [-50,00]"), QStringLiteral("2025 [-120,00]"), QStringLiteral("2024")}));
  form.ComboBox_Anno->setFocus();
  QTest::keyClick(form.ComboBox_Anno, Qt::Key_Down);
  EXPECT_EQ(form.Label_Anno->text(), QStringLiteral("E/C Anno 2025"));
  // Invoice 1 paid: nothing open; invoice 2 with its down payment: what is left, its payment folded in.
  EXPECT_EQ(YearRows(form), QStringList{QStringLiteral("Resto > Fattura N. 2 del 10/04/2025|200,00|80,00")});
  const struct {
    const char* view;
    const char* year2025;
    int rows;
  } views[] = {{"solo il Dare", "2025 [-300,00]", 2},
               {"solo l'Avere", "2025 [180,00]", 2},
               {"Dare e Avere", "2025 [-300,00+180,00=-120,00]", 4}};
  form.ComboBox_Vis->setFocus();
  for (const auto& v : views) {
    SCOPED_TRACE(v.view);
    QTest::keyClick(form.ComboBox_Vis, Qt::Key_Down);
    EXPECT_EQ(form.ComboBox_Vis->currentText(), QString::fromUtf8(v.view));
    EXPECT_EQ(form.ComboBox_Anno->currentText(), QString::fromUtf8(v.year2025));
    EXPECT_EQ(form.JvSgAnno->rowCount(), v.rows);
  }
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormEstCon_Anno")));
  EXPECT_EQ(testing_support::CutTexts(form), "");

  RecordWindowSeen record;
  masters::InstallMasterEntryDialog(&record);
  ASSERT_FALSE(form.Button_Anagrafica->isHidden());
  const QString element = storage::GetElementNameSingular(storage::ClientsArchive());
  EXPECT_EQ(form.Button_Anagrafica->text(), element);
  EXPECT_EQ(form.Button_Anagrafica->toolTip(), QStringLiteral("Visualizza i dati del ") + element);
  QTest::mouseClick(form.Button_Anagrafica, Qt::LeftButton);
  masters::InstallMasterEntryDialog(nullptr);
  EXPECT_EQ(record.element, &party);
  EXPECT_EQ(record.mode, masters::MasterFormMode::View);  // a statement opened to be read
  // Beside the record's own window there is no such button.
  accounts::TFormEstCon besideRecord(storage::ClientsArchive(), &party, false);
  EXPECT_TRUE(besideRecord.Button_Anagrafica->isHidden());
}

// "Controllo" compares the columns ticked in "Dati da controllare:" ("Default" all but
// "Operazione"); "Statistiche" bounds the payments only by the dates ticked.
TEST_F(StatementFormTest, TheChecksTakeTheColumnsAndTheDatesTicked) {
  addMovement(10, 3, 2026, "12", "Fattura N. 12 del 10/03/2026", 100, 0);
  addMovement(10, 3, 2026, "12", "Fattura N. 12 bis", 100, 0);
  for (const auto& [day, month, debit, credit] : {std::tuple{10, 11, 100.0, 0.0}, std::tuple{10, 12, 0.0, 100.0}}) {
    accounts::StatementItem item;
    item.data.day = day;
    item.data.month = month;
    item.data.year = 2025;
    item.data.reference = QStringLiteral("5");
    item.data.description = debit > 0 ? QStringLiteral("Fattura N. 5 del 10/11/2025") : QStringLiteral("Incasso");
    item.data.debit = debit;
    item.data.credit = credit;
    item.data.documentNumber = 5;
    item.data.documentYear = 2025;
    accounts::StatementStore().StatementMovements.append(item);
  }
  accounts::TFormEstCon form(storage::ClientsArchive(), nullptr, true);  // a client's: invoices in "Dare"
  form.resize(1000, 520);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ClickPage(form, QStringLiteral("Controllo"));
  QStringList boxes;
  for (const auto& [box, column] : form.checkBoxColumns()) boxes << box->text() + (box->isChecked() ? u'+' : u'-');
  EXPECT_EQ(boxes.join(u' '),
            QStringLiteral("Data+ N.Documento+ Operazione- Dare+ Avere+ Riferimento+ Anno+ Bollettario+"));
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormEstCon_Controllo")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  QCheckBox* description = form.CheckBox_Operazione;
  QTest::mouseClick(description, Qt::LeftButton, {}, QPoint(6, description->height() / 2));
  QTest::mouseClick(form.Button_Controllo, Qt::LeftButton);
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Non vi sono registrazioni duplicate"));
  EXPECT_EQ(form.JvSgRisultato->rowCount(), 0);
  QTest::mouseClick(form.Button_Default, Qt::LeftButton);
  EXPECT_FALSE(description->isChecked());
  QTest::mouseClick(form.Button_Controllo, Qt::LeftButton);
  EXPECT_EQ(form.JvSgRisultato->rowCount(), 2);  // the two invoices 12 of the same day

  // The invoice of November 2025 is before "da data" (1 January): unticked, its payment counts.
  ClickPage(form, QStringLiteral("Statistiche"));
  EXPECT_TRUE(form.CheckBox_DaData->isChecked() && form.CheckBox_AData->isChecked());
  QTest::mouseClick(form.Button_Calcola, Qt::LeftButton);
  EXPECT_EQ(form.Label_Media->text(), QStringLiteral("Non rilevabile"));
  QTest::mouseClick(form.CheckBox_DaData, Qt::LeftButton, {}, QPoint(6, form.CheckBox_DaData->height() / 2));
  EXPECT_FALSE(form.Edit_DaData->isEnabled());
  QTest::mouseClick(form.Button_Calcola, Qt::LeftButton);
  EXPECT_EQ(form.Label_Media->text(), QStringLiteral("Media Pag. giorni 30"));
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormEstCon_Statistiche")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

}  // namespace

namespace {

// "Controllo" leaves the cursor on the first row of a pair it finds, and, finding none, below the
// last movement, where the next one is typed.
TEST_F(StatementFormTest, ControlloPutsTheCursorOnThePairOrBelowTheLastMovement) {
  addMovement(10, 3, 2026, "12", "Fattura N. 12 del 10/03/2026", 100, 0);
  addMovement(10, 3, 2026, "12", "Fattura N. 12 bis", 100, 0);
  addMovement(20, 3, 2026, "", "Incasso", 0, 50);
  accounts::TFormEstCon form(storage::ClientsArchive(), nullptr, true);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ClickPage(form, QStringLiteral("Controllo"));
  const struct {
    const char* what;
    bool description;  // "Operazione" ticked: the two invoices differ
    int cursor;
    int messages;
  } cases[] = {{"a pair", false, 0, 0}, {"no pair", true, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    port.clear();
    testing_support::ClickGridCell(*form.JvSg, 2, 2);
    if (form.CheckBox_Operazione->isChecked() != c.description)
      QTest::mouseClick(form.CheckBox_Operazione, Qt::LeftButton, {},
                        QPoint(6, form.CheckBox_Operazione->height() / 2));
    QTest::mouseClick(form.Button_Controllo, Qt::LeftButton);
    EXPECT_EQ(port.messageTexts().size(), c.messages);
    EXPECT_EQ(form.JvSg->currentRow(), c.cursor);
  }
}

}  // namespace
