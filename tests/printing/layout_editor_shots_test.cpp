// The layout editor and the list of print models offscreen, filled with a shop's layouts, and
// their pictures.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include "core/access_rights.h"
#include "core/forms/screen_fit.h"
#include "core/grid_utilities.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "entry/line_editor_columns.h"
#include "layout_editor_fixture.h"
#include "printing/default_layouts.h"
#include "printing/forms/form_leggi_pdp.h"
#include "printing/forms/form_mod_pdp.h"
#include "printing/layout_editor_slots.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_file.h"
#include "printing/printing_services.h"
#include "storage/archive_tool_hooks.h"
#include "support/confirming_value_table.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/kept_window_rows.h"
#include "support/logged_user.h"
#include "support/print_fixture.h"
#include "support/search_box_keys.h"
#include "support/side_help_census.h"
#include "support/typed_grid_cells.h"

using namespace printing;

namespace layout_editor_shots_test {

// The default invoice layout with the texts, names and shapes a shop adds to it.
PdpLayoutState ShopLayout() {
  PdpLayoutState l = DefaultLayout();
  l.Description = QStringLiteral("Fattura su carta intestata");
  l.ConstantTexts[1] = QStringLiteral("Rossi Forniture S.r.l. - [RigaInd2]");
  l.ConstantFields[1] = {.Cart1 = QStringLiteral("Arial"), .Size1 = 9, .Lung1 = 120, .x1 = 12, .y1 = 280};
  l.AdditionalDataNames[1] = QStringLiteral("Pagamento");
  l.AdditionalDataNames[2] = QStringLiteral("Banca d'appoggio");
  l.AdditionalDataFields[1] = {.Cart1 = QStringLiteral("Arial"), .Size1 = 8, .Lung1 = 60, .x1 = 12, .y1 = 95};
  l.NameTexts[1] = QStringLiteral("Descrizione");
  l.Shapes[1] = {.Kind = 1, .LineColour = 0, .Thickness = 1, .X1 = 8, .X2 = 202, .Y1 = 110, .Y2 = 250};
  l.ShapeNotes[1] = QStringLiteral("Riquadro del dettaglio");
  l.Images[1] = {.Enabled = true, .FileName = QStringLiteral("Logo1.bmp"), .X1 = 10, .X2 = 80, .Y1 = 1, .Y2 = 42};
  return l;
}

// Every tab of the window shows its whole caption in the room its style leaves for the text (the
// pictures' check of cut texts), and the tabs stand side by side within the window, most of them
// (the captions narrower than the share) of one width.
void ExpectTabsWholeAndSharingTheWidth(const TFormModPdP& form) {
  QApplication::processEvents();  // the tab bar lays its tabs out again after the window's resize
  EXPECT_EQ(testing_support::CutTexts(form), "") << "at a window " << form.width() << " wide";
  const QTabBar* tabs = form.PageControl1->tabBar();
  QList<int> widths;
  for (int i = 0; i < tabs->count(); ++i) widths << tabs->tabRect(i).width();
  EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), form.PageControl1->width()) << "the last tab out of view";
  const int share = *std::min_element(widths.begin(), widths.end());
  EXPECT_GT(share, 75);
  const auto sharing = std::count_if(widths.begin(), widths.end(), [share](int w) { return w <= share + 1; });
  EXPECT_GE(sharing, 8) << "the tabs share the width (a pixel either way)";
}

class LayoutEditorFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    layout_editor_fixture::WriteShopArchives();
    documents::Doc().CurrentDocKind = 1;
    PdpLayout() = ShopLayout();
    LayoutEditorState& e = LayoutEditor();
    e.file = LayoutFilePath(QStringLiteral("Fattura"));
    e.pdfTwin = LayoutFilePath(QStringLiteral("Fattura_Pdf"));
    e.clientParty = true;
    FillEditorGrids(PdpLayout(), e);
  }
};

TEST_F(LayoutEditorFormTest, EveryPageOfTheEditorIsShown) {
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Modifica File Parametri Fattura.Pdp"));
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabDimensioni);
  EXPECT_EQ(form.Cell(EditorTab::Constants, 1, 1), QStringLiteral("Rossi Forniture S.r.l. - [RigaInd2]"));
  EXPECT_EQ(form.Cell(EditorTab::Party, 1, 1), QStringLiteral("Ragione Sociale"));
  EXPECT_TRUE(form.ButtonPdf->isVisibleTo(&form)) << "picture 1 on and not the twin";
  const QList<QPair<QWidget*, QString>> pages = {
      {form.TabDimensioni, QStringLiteral("FormModPdP")},
      {form.GridPages[std::size_t(EditorTab::Header)], QStringLiteral("FormModPdP_Testata")},
      {form.GridPages[std::size_t(EditorTab::AdditionalData)], QStringLiteral("FormModPdP_DatiAggiuntivi")},
      {form.GridPages[std::size_t(EditorTab::Constants)], QStringLiteral("FormModPdP_Costanti")},
      {form.GridPages[std::size_t(EditorTab::Shapes)], QStringLiteral("FormModPdP_Schema")},
      {form.TabImmagini, QStringLiteral("FormModPdP_Immagini")},
      {form.TabPreferenze, QStringLiteral("FormModPdP_Preferenze")}};
  for (const auto& [page, name] : pages) {
    form.PageControl1->setCurrentWidget(page);
    EXPECT_TRUE(testing_support::SaveFormShot(form, name)) << name.toStdString();
  }
  ExpectTabsWholeAndSharingTheWidth(form);
}

// A party field's size typed with real keys and left with Invio in its cell: the box for one that
// is no number, closed with Invio or with a click, leaves the window at work on the cell, written
// once.
TEST_F(LayoutEditorFormTest, ACellTypedAndLeftWithInvioIsWrittenOnceAndItsBoxClosesByKeyAndMouse) {
  const auto party = [] {
    auto form = std::make_shared<TFormModPdP>();
    form->Prepare({.name = QStringLiteral("Fattura")});
    form->PageControl1->setCurrentWidget(form->GridPages[std::size_t(EditorTab::Party)]);
    return testing_support::TypedCellWindow{form, form->Grids[std::size_t(EditorTab::Party)]};
  };
  constexpr int kSize = 2;  // the font size of the field
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"a font size that is no number", party, 0, kSize, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 0, kSize, QStringLiteral("tre")},
      },
      port);
}

// The help panels beside "Costanti " and "   Nomi   " have their shipped pages: the user opens
// each grid and clicks a row, and its panel shows its page.
TEST_F(LayoutEditorFormTest, AClickInTheConstantsOrNamesShowsItsPanelsShippedPage) {
  const QString prefix = QStringLiteral("FormModPdP");
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  ASSERT_NE(form.HelpCostanti, nullptr);
  ASSERT_NE(form.HelpNomi, nullptr);
  EXPECT_EQ(
      testing_support::SideHelpCensus(prefix, {{1, form.HelpCostanti->objectName()}, {2, form.HelpNomi->objectName()}}),
      "");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  struct Case {
    EditorTab tab;
    QTextBrowser* panel;
    int page;
  };
  for (const Case& c : {Case{EditorTab::Constants, form.HelpCostanti, 1}, Case{EditorTab::Names, form.HelpNomi, 2}}) {
    SCOPED_TRACE(c.page);
    form.PageControl1->setCurrentWidget(form.GridPages[std::size_t(c.tab)]);
    QTableWidget* grid = form.Grids[std::size_t(c.tab)];
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 1)).center());
    ASSERT_FALSE(testing_support::ShippedSideHelpText(prefix, c.page).isEmpty());
    EXPECT_EQ(c.panel->toPlainText(), testing_support::ShippedSideHelpText(prefix, c.page));
  }
  form.reject();
}

TEST_F(LayoutEditorFormTest, TheCalculatorOpensThroughTheArchiveToolsOrReachesThePlaceholder) {
  TFormModPdP form;
  storage::ArchiveToolHooks& tools = storage::InstalledArchiveToolHooks();
  const auto installed = tools.calculator;
  QStringList opened;
  tools.calculator = [&](const QString& expression, bool wantResult, QString&) {
    opened << expression + (wantResult ? QStringLiteral("|result") : QString());
  };
  form.ButtonCalcolatrice->click();
  tools.calculator = {};  // a build without the calculator
  form.ButtonCalcolatrice->click();
  tools.calculator = installed;
  EXPECT_EQ(opened, QStringList{QString()});
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders, QStringList{"ShowCalculator"});
}

TEST_F(LayoutEditorFormTest, ThePreferencesNameTheLayoutOptionsByTheirCaptions) {
  PdpLayout().TwoUpHorizontal = true;
  PdpLayout().LineFilter = QStringLiteral("AB");
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  form.PageControl1->setCurrentWidget(form.TabPreferenze);
  QMap<QString, bool> ticks;
  for (const QCheckBox* box : form.TabPreferenze->findChildren<QCheckBox*>()) ticks[box->text()] = box->isChecked();
  EXPECT_EQ(ticks.value(QStringLiteral("2 vert."), true), false);
  EXPECT_EQ(ticks.value(QStringLiteral("2 oriz."), false), true);
  EXPECT_EQ(ticks.value(QStringLiteral("Stampa con Stretch-Draw"), true), false);
  QStringList labels;
  for (const QLabel* label : form.TabPreferenze->findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("Righe da stampare"))) << labels.join(QLatin1Char('|')).toStdString();
  QStringList typed;
  for (const QLineEdit* edit : form.TabPreferenze->findChildren<QLineEdit*>()) typed << edit->text();
  EXPECT_TRUE(typed.contains(QStringLiteral("AB")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

// The tabs share the window's width, each as wide as its caption needs at least; the columns fit
// the whole texts from 1,200 pixels on, only their first 10 characters below; the split-payment
// row of the constants stands out in the marked-row colour.
TEST_F(LayoutEditorFormTest, TabsColumnsAndTheSplitPaymentRowFollowTheWindow) {
  PdpLayout().SplitPaymentConstantRow = 3;
  PdpLayout().ConstantTexts[3] = QStringLiteral("Scissione dei pagamenti art. 17-ter D.P.R. 633/72");
  FillEditorGrids(PdpLayout(), LayoutEditor());
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  form.show();
  form.resize(1300, 690);  // wide, and within the small office screen
  QTabBar* tabs = form.PageControl1->tabBar();
  ASSERT_EQ(tabs->count(), 13);
  ExpectTabsWholeAndSharingTheWidth(form);
  QTableWidget* constants = form.Grids[std::size_t(EditorTab::Constants)];
  const int textWidth = constants->fontMetrics().horizontalAdvance(PdpLayout().ConstantTexts[3]);
  form.PageControl1->setCurrentWidget(form.GridPages[std::size_t(EditorTab::Constants)]);
  EXPECT_GE(constants->columnWidth(1), textWidth) << "the whole text counts";
  const QColor marked = core::ColourFromWindows(entry::EditorColumns().MarkedRowColor);
  for (int c : {0, 2, 6}) EXPECT_EQ(constants->item(2, c)->background().color(), marked) << c;
  EXPECT_NE(constants->item(1, 2)->background().color(), marked);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormModPdP_CostantiSplitPayment")));
  EXPECT_EQ(testing_support::CutTexts(form), "");

  // A window narrower than 1,200 pixels (the grid pages' commands need 1,211: the first page).
  TFormModPdP narrow;
  narrow.Prepare({.name = QStringLiteral("Fattura")});
  narrow.show();
  narrow.resize(1150, 700);
  ASSERT_EQ(narrow.width(), 1150);
  ExpectTabsWholeAndSharingTheWidth(narrow);
  const QTableWidget* narrowConstants = narrow.Grids[std::size_t(EditorTab::Constants)];
  EXPECT_LT(narrowConstants->columnWidth(1), textWidth) << "only the first 10 characters count";
  EXPECT_GE(narrowConstants->columnWidth(1),
            narrowConstants->fontMetrics().horizontalAdvance(QStringLiteral("Scissione ")));
}

// On the office screen at 125 % the editor fits with its frame, its thirteen tabs stand whole side
// by side (none behind the scroll buttons), the constants count their whole texts, and the keys
// reach every page: a click in the header grid, then Ctrl+Tab from page to page round to it again.
TEST_F(LayoutEditorFormTest, OnTheSmallScreenAt125PercentEveryTabShowsWholeAndCtrlTabReachesEachPage) {
  QScreen* scaled = testing_support::ScaledOfficeScreen();
  ASSERT_NE(scaled, nullptr);
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  form.move(scaled->geometry().topLeft() + QPoint(10, 10));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QApplication::processEvents();
  const QRect framed = form.geometry().marginsAdded(core::FrameAround(form));
  EXPECT_TRUE(scaled->availableGeometry().contains(framed)) << framed.width() << " x " << framed.height();
  const QTabBar* tabs = form.PageControl1->tabBar();
  ASSERT_EQ(tabs->count(), 13);
  EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width()) << "the last tab out of view";
  QTableWidget* constants = form.Grids[std::size_t(EditorTab::Constants)];
  EXPECT_GE(constants->columnWidth(1), constants->fontMetrics().horizontalAdvance(PdpLayout().ConstantTexts[1]));

  QTableWidget* header = form.Grids[std::size_t(EditorTab::Header)];
  form.PageControl1->setCurrentWidget(form.GridPages[std::size_t(EditorTab::Header)]);
  testing_support::ClickGridCell(*header, 2, 3);
  QList<int> pages;
  for (int i = 0; i < tabs->count(); ++i) {
    testing_support::PressWhereTheFocusIs(Qt::Key_Tab, Qt::ControlModifier);
    pages << form.PageControl1->currentIndex();
    EXPECT_EQ(testing_support::CutTexts(form), "") << "page " << pages.last();
  }
  EXPECT_EQ(pages, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1}));
}

TEST_F(LayoutEditorFormTest, ReceiptLayoutsHaveNoNamesArticlesOrAdditionalData) {
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Ricevuta"), .use = 2});
  for (EditorTab tab : {EditorTab::Names, EditorTab::Articles, EditorTab::AdditionalData})
    EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.GridPages[std::size_t(tab)])))
        << int(tab);
  EXPECT_TRUE(
      form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.GridPages[std::size_t(EditorTab::Party)])));
}

TEST_F(LayoutEditorFormTest, OpeningAtAPointSelectsTheFieldThere) {
  LayoutEditorState& e = LayoutEditor();
  const RecParDoc2& field = PdpLayout().AdditionalDataFields[1];
  ASSERT_TRUE(FindFieldAtPoint(PdpLayout(), field.x1 + 5, field.y1, e.activeTab, e.activeRow));
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura"), .x = int(field.x1 + 5), .y = int(field.y1)});
  EXPECT_EQ(form.PageControl1->currentWidget(), form.GridPages[std::size_t(EditorTab::AdditionalData)]);
  EXPECT_EQ(form.Grids[std::size_t(EditorTab::AdditionalData)]->currentRow(), 0);
  EXPECT_TRUE(form.ButtonPreset->isVisibleTo(&form));
}

TEST_F(LayoutEditorFormTest, AValueTypedAndNotYetSavedIsMovedByTheAreaCommand) {
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  form.SetCell(EditorTab::Totals, 20, 2, QStringLiteral("30"));  // L1
  form.SetCell(EditorTab::Totals, 20, 3, QStringLiteral("30"));  // X1, typed
  form.SetCell(EditorTab::Totals, 20, 4, QStringLiteral("40"));  // Y1
  form.AreaAmountX->setText(QStringLiteral("5"));
  form.AreaButton->click();
  EXPECT_EQ(form.Cell(EditorTab::Totals, 20, 3), QStringLiteral("35"));
  EXPECT_EQ(form.Cell(EditorTab::Totals, 20, 4), QStringLiteral("40")) << "Y not ticked";
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Operazione terminata"));

  // The twin: the title and "OK" go to the "_Pdf" file.
  form.ButtonPdf->click();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Modifica File Parametri Fattura_Pdf.Pdp"));
  EXPECT_FALSE(form.ButtonPdf->isVisibleTo(&form));
}

TEST_F(LayoutEditorFormTest, RowCommandsFollowTheActiveCell) {
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  form.SelectCell(EditorTab::Header, 2, 9);
  EXPECT_FALSE(form.ButtonCarattere->isEnabled()) << "alignment column";
  EXPECT_TRUE(form.ButtonAllinea->isEnabled());
  EXPECT_FALSE(form.ButtonDisegno->isEnabled());
  form.ButtonDisattiva->click();
  EXPECT_EQ(form.Cell(EditorTab::Header, 2, 10), QStringLiteral("S"));
  EXPECT_TRUE(form.ButtonAttiva->isVisibleTo(&form));
  form.SelectCell(EditorTab::Shapes, 1, 7);
  EXPECT_TRUE(form.ButtonColore->isEnabled());
  // Enter with "+" in X1 of row 2 takes X1 of row 1.
  form.SelectCell(EditorTab::Header, 2, 3);
  form.Grids[std::size_t(EditorTab::Header)]->item(1, 3)->setText(QStringLiteral("+"));
  EXPECT_EQ(form.Cell(EditorTab::Header, 2, 3), form.Cell(EditorTab::Header, 1, 3));
}

// A double-click where the user is: on the header grid the "Disattiva" cell switches the field
// off and on again, the prefix cell picks from its table with the cell's value preselected (and
// keeps it when the table is left without a choice); on "Dati Aggiuntivi" the name picks from the
// header names' table, on " Schema " the note from the figures' table.
TEST_F(LayoutEditorFormTest, ADoubleClickOnACellDoesWhatItsColumnSays) {
  TFormModPdP form;
  form.Prepare({.name = QStringLiteral("Fattura")});
  form.show();
  testing_support::ConfirmingValueTable table;
  const auto doubleClick = [&form](EditorTab tab, int row, int column) {
    form.PageControl1->setCurrentWidget(form.GridPages[std::size_t(tab)]);
    QTableWidget* grid = form.Grids[std::size_t(tab)];
    grid->scrollTo(grid->model()->index(row - 1, column));
    testing_support::ClickGridCell(*grid, row - 1, column);
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // An editor the double-click opened is left as it stands.
    if (QWidget* editor = QApplication::focusWidget(); editor && grid->isAncestorOf(editor))
      QTest::keyClick(editor, Qt::Key_Escape);
  };
  doubleClick(EditorTab::Header, 2, 10);
  EXPECT_EQ(form.Cell(EditorTab::Header, 2, 10), QStringLiteral("S"));
  doubleClick(EditorTab::Header, 2, 10);
  EXPECT_EQ(form.Cell(EditorTab::Header, 2, 10), QString());

  form.SetCell(EditorTab::Header, 2, 24, QStringLiteral("Tel."));
  table.value = QStringLiteral("Rif.");
  doubleClick(EditorTab::Header, 2, 24);
  ASSERT_EQ(table.requests.size(), 1);
  EXPECT_EQ(table.requests.last().tableName, QStringLiteral("TabPdpPrefisso"));
  EXPECT_EQ(table.requests.last().initial, QStringLiteral("Tel."));
  EXPECT_EQ(form.Cell(EditorTab::Header, 2, 24), QStringLiteral("Rif."));
  table.value = QString();
  doubleClick(EditorTab::Header, 2, 24);
  EXPECT_EQ(form.Cell(EditorTab::Header, 2, 24), QStringLiteral("Rif.")) << "left without a choice";

  table.value = QStringLiteral("Vettore");
  doubleClick(EditorTab::AdditionalData, 13, 1);
  EXPECT_EQ(table.requests.last().tableName, QStringLiteral("TabPdpTestata2"));
  EXPECT_EQ(form.Cell(EditorTab::AdditionalData, 13, 1), QStringLiteral("Vettore"));
  table.value = QStringLiteral("Orizzontale");
  doubleClick(EditorTab::Shapes, 2, 1);
  EXPECT_EQ(table.requests.last().tableName, QStringLiteral("TpFigura"));
  EXPECT_EQ(form.Cell(EditorTab::Shapes, 2, 1), QStringLiteral("Orizzontale"));
}

// The real window behind the service: a value typed and "OK" are written to the file.
TEST_F(LayoutEditorFormTest, OkWritesWhatTheWindowShows) {
  ASSERT_TRUE(WritePdpLayoutFile(LayoutFilePath(QStringLiteral("Fattura")), PdpLayout()));
  InstallLayoutEditorForm();
  QTimer::singleShot(0, [] {
    auto* form = dynamic_cast<TFormModPdP*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->SetCell(EditorTab::Constants, 2, 1, QStringLiteral("Grazie per la preferenza"));
    form->SetCell(EditorTab::Constants, 2, 2, QStringLiteral("90"));
    form->ButtonOk->click();
  });
  EXPECT_TRUE(EditPdpLayout(QStringLiteral("Fattura"), QStringLiteral("Pdp"), 0, 0, 0, true));
  ResetPdpLayout();
  ASSERT_TRUE(ReadPdpLayout(LayoutFilePath(QStringLiteral("Fattura")), false));
  EXPECT_EQ(PdpLayout().ConstantTexts[2], QStringLiteral("Grazie per la preferenza"));
  EXPECT_DOUBLE_EQ(PdpLayout().ConstantFields[2].Lung1, 90);
  EXPECT_EQ(PdpLayout().Description, QStringLiteral("Fattura su carta intestata"));
  InstallLayoutEditorWindow({});
}

// The window is kept for the run once opened: "Programma visualizzato su monitor touch-screen",
// switched on after a first opening, gives its grids rows a finger hits at the next, and switched
// off, their own rows again.
TEST_F(LayoutEditorFormTest, KeptForTheRunItsGridsTakeTheTouchScreenRowsAtTheNextOpening) {
  ASSERT_TRUE(WritePdpLayoutFile(LayoutFilePath(QStringLiteral("Fattura")), PdpLayout()));
  InstallLayoutEditorForm();
  const auto openedRowHeight = [] {
    int height = 0;
    QTimer::singleShot(0, [&height] {
      auto* form = dynamic_cast<TFormModPdP*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      height = form->Grids[std::size_t(EditorTab::Constants)]->verticalHeader()->defaultSectionSize();
      form->ButtonAnnulla->click();
    });
    EditPdpLayout(QStringLiteral("Fattura"), QStringLiteral("Pdp"), 0, 0, 0, true);
    return height;
  };
  testing_support::ExpectKeptWindowFollowsTouchScreen(openedRowHeight);
  InstallLayoutEditorWindow({});
}

class ModelListFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    documents::Doc().CurrentDocKind = 1;
    print_fixture::MakeInvoice(3);
    for (const char* name : {"Fattura-im-cb", "fattura", "Fattura-pg-sz", "Ricevuta", "Preventivo"})
      print_fixture::WriteLayout(QString::fromLatin1(name) + QStringLiteral(".Pdp"), print_fixture::TenLineLayout());
  }
};

TEST_F(ModelListFormTest, TheInvoiceLayoutsAreListedWithTheirTagsAndPreviewed) {
  TFormLeggiPdp form;
  form.Prepare(QStringLiteral("Fattura"), false, 1);
  EXPECT_TRUE(form.KindButtons.at(2)->isChecked());
  EXPECT_EQ(form.ListedNames(),
            (QStringList{QStringLiteral("Fattura"), QStringLiteral("Fattura-im-cb"), QStringLiteral("Fattura-pg-sz")}));
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("Fattura"));
  EXPECT_FALSE(form.GroupTag->isHidden());
  ASSERT_EQ(form.TagList->count(), 4);
  EXPECT_FALSE(form.Picture->pixmap().isNull()) << "the invoice previewed through the layout";
  EXPECT_EQ(form.GroupAnteprima->title(), QStringLiteral(" Anteprima: Fattura "));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormLeggiPdp")));

  // "Codice a Barre" with "Non ...": no name with "-cb-".
  for (int i = 0; i < form.TagList->count(); ++i)
    if (form.TagList->item(i)->text() == QLatin1String("Codice a Barre"))
      form.TagList->item(i)->setCheckState(Qt::Checked);
  EXPECT_EQ(form.ListedNames(), QStringList{QStringLiteral("Fattura-im-cb")});
  form.CheckBoxNon->setChecked(true);
  EXPECT_EQ(form.ListedNames(), (QStringList{QStringLiteral("Fattura"), QStringLiteral("Fattura-pg-sz")}));

  form.KindButtons.at(4)->setChecked(true);  // "Altri": no tag anywhere
  EXPECT_EQ(form.ListedNames(), QStringList{QStringLiteral("Ricevuta")});
  EXPECT_TRUE(form.GroupTag->isHidden());
  EXPECT_TRUE(form.CheckBoxNon->isHidden());
}

TEST_F(ModelListFormTest, ALayoutIsDeletedOnlyAfterTheQuestion) {
  TFormLeggiPdp form;
  form.Prepare(QStringLiteral("Fattura-pg-sz"), false, 1);
  port.answerNext(2);
  form.DeleteClick();
  EXPECT_TRUE(QFileInfo::exists(LayoutFilePath(QStringLiteral("Fattura-pg-sz"))));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Confermi cancellazione modello \"Fattura-pg-sz\""));
  port.answerNext(1);
  form.DeleteClick();
  EXPECT_FALSE(QFileInfo::exists(LayoutFilePath(QStringLiteral("Fattura-pg-sz"))));
  EXPECT_EQ(form.ListedNames().size(), 2);
}

// A user who may only look at the parameters chooses a layout from the list, and can neither
// edit nor delete one: the two buttons are off and the roads behind them do nothing.
TEST_F(ModelListFormTest, AReadOnlyUserNeitherEditsNorDeletesALayout) {
  testing_support::LogInUserWith({{core::kParametersModule, 'N'}});
  bool editorOpened = false;
  InstallLayoutEditorWindow([&editorOpened](const LayoutEditRequest&) {
    editorOpened = true;
    return false;
  });
  TFormLeggiPdp form;
  form.Prepare(QStringLiteral("Fattura-pg-sz"), false, 1);
  EXPECT_FALSE(form.ButtonModifica->isEnabled());
  EXPECT_FALSE(form.ButtonCancella->isEnabled());
  EXPECT_TRUE(form.ButtonOk->isEnabled()) << "choosing is a read";
  form.DeleteClick();
  EXPECT_TRUE(port.boxes().isEmpty()) << "no question: nothing to delete";
  EXPECT_TRUE(QFileInfo::exists(LayoutFilePath(QStringLiteral("Fattura-pg-sz"))));
  QTest::mouseDClick(form.Picture, Qt::LeftButton);
  EXPECT_FALSE(editorOpened) << "a double-click on the preview opens no editor";
  InstallLayoutEditorWindow({});
}

}  // namespace layout_editor_shots_test
