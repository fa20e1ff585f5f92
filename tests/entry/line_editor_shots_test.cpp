// The line editor with a hardware shop's invoice of several lines, saved to build/shots/ and
// checked for cut texts; and the window's close codes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <functional>
#include <vector>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/grid_utilities.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "entry/forms/editor_cell_painter.h"
#include "entry/forms/line_editor_commands.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/stock_hooks.h"
#include "line_editor_fixture.h"
#include "line_editor_typing.h"
#include "masters/analysis_categories.h"
#include "masters/forms/photo_frame.h"
#include "masters/record_notes.h"
#include "masters/warehouse_names.h"
#include "shell/master_archives_defaults.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/form_shots.h"
#include "support/modal_script.h"

namespace {

using entry_testing::LineEditorTest;
using testing_support::CutTexts;
using testing_support::ModalScript;
using testing_support::SaveFormShot;

// The screws' background colour in the articles archive (a light yellow, as Windows keeps it).
const QString kScrewsColour = QStringLiteral("12648447");

class LineEditorShotsTest : public LineEditorTest {
 protected:
  // A box of the window clicked with the mouse as the user sees it; its tick after the click.
  static bool clickBox(QWidget& form, const char* name) {
    auto* box = form.findChild<QCheckBox*>(QLatin1String(name));
    EXPECT_TRUE(box != nullptr && box->isVisible()) << name;
    if (box == nullptr) return false;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    return box->isChecked();
  }
  void prepareInvoice() {
    startDocument(128, 1);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.COPASC9 = 3;
    h.TrasportoDoc = 15;
    h.IVATRASP = 22;
    h.ALQ_IVA[1] = 22;
    h.ALQ_IVA[2] = 4;
    h.TOTALI_IMP[1] = 410.61;
    h.TOTALI_IMP[2] = 12;
    addHardwareLines();
    // Merchandise categories and brands for the analysis.
    auto& items = masters::Categories().CategoryTableItems;
    items[6][1] = QStringLiteral("Elettroutensili");
    items[6][2] = QStringLiteral("Minuteria");
    items[6][3] = QStringLiteral("Antinfortunistica");
    items[3][1] = QStringLiteral("Bosch");
    items[3][2] = QStringLiteral("Fischer");
    const int categories[][2] = {{1, 1}, {2, 2}, {2, 2}, {3, 0}, {0, 0}};
    int i = 0;
    for (documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc, ++i) {
      l->REC.CodProd0 = categories[i][0];
      l->REC.CodProd1 = categories[i][1];
    }
    entry::LineEditorDeadlines().InstalmentDatesOf = [](int, int, int, int, double total) {
      entry::InstalmentDates d;
      d.count = 3;
      double a = total / 3;
      d.amountText = core::RoundAndFormatNumber(a, 12, false);
      d.datesText = QStringLiteral("31/01/2027 28/02/2027 31/03/2027");
      return d;
    };
    writeArticles();
    entry::PrepareLineEditorForCurrentDocument();
  }
  // The shop's drill with its prices, costs, stock and supplier; the other lines' articles.
  static void writeArticles() {
    const QList<QMap<int, QString>> articles = {
        {{1, QStringLiteral("TRP-18")},
         {3, QStringLiteral("Trapano avvitatore 18V con due batterie")},
         {6, QStringLiteral("129,90")},
         {7, QStringLiteral("124,00")},
         {8, QStringLiteral("119,00")},
         {11, QStringLiteral("10")},
         {12, QStringLiteral("3")},
         {15, QStringLiteral("60")},
         {22, QStringLiteral("4")},
         {23, QStringLiteral("Utensileria Emiliana S.p.A.")},
         {24, QStringLiteral("14/11/2026")},
         {25, QStringLiteral("02/09/2026")},
         {26, QStringLiteral("20/05/2026")},
         {28, QStringLiteral("78,50")},
         {29, QStringLiteral("76,00")},
         {30, QStringLiteral("75,20")},
         {31, QStringLiteral("76,40")},
         {36, QStringLiteral("121,30")},
         {42, QStringLiteral("1")}},
        {{1, QStringLiteral("VTI-4x40")},
         {3, QStringLiteral("Viti autofilettanti 4x40 (conf. 200)")},
         {6, QStringLiteral("6,50")},
         {22, QStringLiteral("40")},
         {28, QStringLiteral("3,10")},
         {57, kScrewsColour}},
        {{1, QStringLiteral("SIL-TR")},
         {3, QStringLiteral("Silicone trasparente 280 ml")},
         {6, QStringLiteral("4,20")},
         {22, QStringLiteral("18")},
         {28, QStringLiteral("2,05")}},
    };
    writeParties(storage::AArticoli78, articles);
  }
  static QString label(const entry::TFormMfat3& form, const char* name) {
    const auto* l = form.findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("(missing)");
  }
};

TEST_F(LineEditorShotsTest, InvoiceLines) {
  prepareInvoice();
  // The drill's photo: a picture in the place of the first row's article.
  const QString photo =
      storage::GetElementPhotoPath(storage::ArticlesArchive(), documents::FindArticle(QStringLiteral("TRP-18"), 1));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(photo).path()));
  QImage picture(320, 240, QImage::Format_RGB32);
  picture.fill(QColor(0x2e, 0x7d, 0x32));
  QPainter(&picture).fillRect(60, 70, 200, 100, QColor(0xff, 0xa0, 0x00));
  ASSERT_TRUE(picture.save(photo, "JPG"));
  // The drill's notes, read into the "Info" page's box while "Vis." is ticked.
  QString summary;
  ASSERT_TRUE(masters::SaveRecordNotes(
      documents::FindArticle(QStringLiteral("TRP-18"), 1)->CodiceInt, storage::ArticlesArchive(),
      {QStringLiteral("Garanzia 24 mesi."), QStringLiteral("Batterie al litio 2 Ah incluse.")}, summary));
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.findChild<QCheckBox*>(QStringLiteral("CheckBox_VisNote"))->setChecked(true);
  form.ShowPreparedDocument();
  EXPECT_EQ(form.findChild<QTextEdit*>(QStringLiteral("RichEdit_Note"))->toPlainText(),
            QStringLiteral("Garanzia 24 mesi.\nBatterie al litio 2 Ah incluse."));
  EXPECT_EQ(form.JvSg->model()->index(0, entry::EditorColumnOf(entry::kFieldCode)).data().toString(),
            QStringLiteral("TRP-18"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Dati Fatture Emesse"));
  EXPECT_FALSE(form.TotalValues[0]->text().isEmpty());
  form.ShowRowCategories(1);
  EXPECT_EQ(form.CategoryCombos[0]->currentText(),
            masters::FormatCategoryItem(6, 1, 0));  // the first row's merchandise category
  // The drill of row 1: its prices, costs and the markup of the discounted price over the last cost.
  EXPECT_EQ(label(form, "Label_InfoPrezzo2"), QStringLiteral("124,00"));
  EXPECT_EQ(label(form, "Label_InfoCosto1"), QStringLiteral("78,50"));
  EXPECT_EQ(label(form, "Label_InfoRicarico"), QStringLiteral("60"));
  EXPECT_EQ(label(form, "Label_InfoRicEff"), QStringLiteral("48,9"));  // 116,91 over 78,50: 48,93 % in tenths
  EXPECT_FALSE(label(form, "Label_Restano").isEmpty());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat3")));
  EXPECT_EQ(CutTexts(form), "");
  // Every tool of the bar stands on one of its two rows (none behind a "»" menu: the picture check).
  qsizetype tools = 0;
  for (const entry::LineEditorCommand& c : entry::LineEditorCommands())
    if (QLatin1String(c.place) == QLatin1String("ToolBar1")) ++tools;
  EXPECT_EQ(form.ToolBar1->actions().size() + form.ToolBar2->actions().size(), tools);
  EXPECT_GT(form.ToolBar2->actions().size(), 0);
  EXPECT_FALSE(form.FrameVsFt1->isHidden());
  EXPECT_TRUE(form.FrameVsFt1->HasPicture());
  form.CheckBox_Foto->setChecked(false);  // unticked: the frame goes
  EXPECT_TRUE(form.FrameVsFt1->isHidden());
  form.CheckBox_Foto->setChecked(true);
  form.PageControl1->setCurrentIndex(entry::kPageDeadlines - 1);
  EXPECT_EQ(form.JvSg_scad->model()->index(2, 3).data().toString().isEmpty(), false);
  // Every page that shows for the invoice, and last the first-entry page, which shows for a
  // purchase invoice posted to the cash book.
  for (int page : {entry::kPageInfo, entry::kPageVarious, entry::kPageDeadlines, entry::kPageSummary,
                   entry::kPageOptions, entry::kPageCashBook}) {
    if (page == entry::kPageCashBook) {
      documents::Doc().CurrentDocKind = documents::kPurchaseInvoice;
      entry::LineEditorSetup().Controls[QStringLiteral("CheckBox_Pn")].checked = true;
      entry::LineEditorSetup().Controls[entry::EditorPageName(entry::kPageCashBook)].visible = true;
      form.ApplyControlStates();
    }
    form.PageControl1->setCurrentIndex(page - 1);
    ASSERT_EQ(form.PageControl1->currentIndex(), page - 1);
    const QString title = form.PageControl1->tabText(page - 1).remove(QLatin1Char(' '));
    SCOPED_TRACE(title.toStdString());
    if (page == entry::kPageSummary) {
      EXPECT_EQ(label(form, "Label_RiepImponibile"),
                core::FormatNumber(core::SystemData().TotalsFormat, true, documents::DocHeader().TOT_IMPONIBILE));
      EXPECT_FALSE(label(form, "Label_RiepImp1").isEmpty());
    }
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat3-") + title));
    EXPECT_EQ(CutTexts(form), "");
  }
  form.close();
}

// Figures of thirteen digits typed into a row (a quantity at 999,99, and at a price as long):
// the window stays within the screen on every page, each figure whole or reachable.
TEST_F(LineEditorShotsTest, HugeFiguresKeepTheWindowWithinTheScreen) {
  const struct {
    const char* price;
    const char* shot;
  } cases[] = {{"999,99", "TFormMfat3-Quantita13Cifre"}, {"9999999999999", "TFormMfat3-Quantita13PerPrezzo13"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    prepareInvoice();
    entry::TFormMfat3& form = entry::LineEditorForm();
    form.ShowPreparedDocument();
    form.show();
    entry_testing::TypeIntoLineCell(form, entry::kFieldQuantity, 1, QStringLiteral("9999999999999"));
    entry_testing::TypeIntoLineCell(form, entry::kFieldPrice, 1, QString::fromLatin1(c.price));
    form.FlushPendingEdits();
    QApplication::processEvents();
    for (int page : {entry::kPageTotals, entry::kPageVarious, entry::kPageSummary}) {
      form.PageControl1->setCurrentIndex(page - 1);
      const QString title = form.PageControl1->tabText(page - 1).remove(QLatin1Char(' '));
      SCOPED_TRACE(title.toStdString());
      ASSERT_TRUE(SaveFormShot(form, QString::fromLatin1(c.shot) + QLatin1Char('-') + title));
      EXPECT_EQ(testing_support::LayoutDefects(form), "");
      EXPECT_LE(form.frameGeometry().width(), testing_support::kShotScreenWidth);
    }
    form.close();
  }
}

// With several warehouses (the option this case is about) the button panel shows the warehouse
// new lines take, whatever the page; a click on it chooses another, which the panel and the new
// lines then take; without them the labels are gone.
TEST_F(LineEditorShotsTest, WithSeveralWarehousesThePanelShowsTheOneTheLinesTake) {
  core::Tables().MultiWarehouseEnabled = true;
  auto& warehouses = masters::Categories().CategoryTableItems[5];
  warehouses[1] = QStringLiteral("Sede di Modena");
  warehouses[2] = QStringLiteral("Negozio di via Emilia");
  prepareInvoice();
  storage::ArticlesArchive()->DAT.NumMagazzini = 2;
  documents::DocParams().DocWarehouseCode = 1;  // the invoices' parameters make the second active
  entry::PrepareLineEditorForCurrentDocument();
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.ShowPreparedDocument();
  form.show();
  const auto shown = [&form](const char* name) {
    const auto* l = form.findChild<QLabel*>(QLatin1String(name));
    return l != nullptr && l->isVisible();
  };
  const QString second = QStringLiteral("Attivo: ") + masters::GetWarehouseName(2, 0);
  ASSERT_TRUE(second.contains(QStringLiteral("Negozio di via Emilia")));
  for (const char* name : {"Label1_Mm", "Label2_Mm", "Label3_Mm"}) EXPECT_TRUE(shown(name)) << name;
  EXPECT_EQ(label(form, "Label1_Mm"), QStringLiteral("Mag."));
  EXPECT_EQ(label(form, "Label3_Mm"), second);
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label2_Mm"))->toolTip(),
            QStringLiteral("Scelta Magazzini da Scaricare"));
  EXPECT_EQ(entry::ActiveLineWarehouse(), 2);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat3-MultiMagazzino")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(testing_support::LayoutDefects(form), "");
  // The user clicks the warehouse and chooses the first, then none.
  auto& choose = entry::InstalledStockHooks().chooseActiveWarehouse;
  const auto installed = choose;
  const struct {
    int chosen;
    QString caption;
    int lineWarehouse;
  } cases[] = {{0, QStringLiteral("Attivo: ") + masters::GetWarehouseName(1, 0), 1},
               {1000, QStringLiteral("--> Nessun Magazzino Attivo <--"), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    int offered = -1;
    choose = [&offered, &c](int& code) {
      offered = code;
      code = c.chosen;
      return true;
    };
    auto* active = form.findChild<QLabel*>(QStringLiteral("Label3_Mm"));
    QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(4, active->height() / 2));
    EXPECT_NE(offered, -1) << "the click chose no warehouse";
    EXPECT_EQ(label(form, "Label3_Mm"), c.caption);
    EXPECT_EQ(entry::ActiveLineWarehouse(), c.lineWarehouse);
  }
  choose = installed;
  core::Tables().MultiWarehouseEnabled = false;
  entry::PrepareLineEditorForCurrentDocument();
  form.ShowPreparedDocument();
  for (const char* name : {"Label1_Mm", "Label2_Mm", "Label3_Mm"}) EXPECT_FALSE(shown(name)) << name;
  form.close();
}

// The lines grid's room beyond its cells takes the colour of the document's kind, a purchase's
// light blue after a sale's white; the cells keep their own colours.
TEST_F(LineEditorShotsTest, TheGridsRoomBeyondItsCellsTakesTheKindsColour) {
  entry::TFormMfat3& form = entry::LineEditorForm();
  for (const int kind : {documents::kSalesInvoice, documents::kPurchaseInvoice, documents::kSalesDdt}) {
    SCOPED_TRACE(kind);
    prepareInvoice();
    documents::Doc().CurrentDocKind = kind;
    entry::PrepareLineEditorForCurrentDocument();
    form.ShowPreparedDocument();
    const QColor expected = core::ColourFromWindows(documents::GetDocumentKindColor(kind));
    EXPECT_EQ(form.JvSg->viewport()->palette().color(QPalette::Base), expected);
    // The viewport is painted with it where no cell is.
    EXPECT_EQ(form.JvSg->viewport()->backgroundRole(), QPalette::Base);
  }
  EXPECT_NE(core::ColourFromWindows(documents::GetDocumentKindColor(documents::kPurchaseInvoice)), QColor(Qt::white));
  form.close();
}

TEST_F(LineEditorShotsTest, ACreditNoteShowsItsBanner) {
  prepareInvoice();
  documents::DocHeader().NotaCreditoOk = true;
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.ShowPreparedDocument();
  auto* banner = form.findChild<QLabel*>(QStringLiteral("Panel_Reso"));
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->isHidden());
  EXPECT_EQ(banner->text(), QStringLiteral("  >>> N o t a   d i   C r e d i t o "));
  EXPECT_EQ(banner->toolTip(), QStringLiteral("Avvisa che si sta digitando una Nota di Credito"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat3_NotaCredito")));
  EXPECT_EQ(CutTexts(form), "");
}

// "IVA", "Nascondi dati" and "memorizza" clicked with the mouse: the editor's logic reads each from
// its record of the controls, so a click is written there, and "Nascondi dati" hides the row's
// article data at once.
TEST_F(LineEditorShotsTest, TheTicksTheLogicReadsFollowTheClicks) {
  prepareInvoice();
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.ShowPreparedDocument();
  form.show();  // clicked as the user sees it, whatever test ran before
  form.PageControl1->setCurrentIndex(entry::kPageTotals - 1);
  const auto click = [&form](const char* name) { return clickBox(form, name); };
  ASSERT_EQ(label(form, "Label_InfoPrezzo2"), QStringLiteral("124,00"));
  EXPECT_TRUE(click("CheckBox_Nasc"));
  EXPECT_TRUE(entry::IsControlChecked(QStringLiteral("CheckBox_Nasc")));
  EXPECT_EQ(label(form, "Label_InfoPrezzo2"), QString()) << "the row's article data hidden";
  EXPECT_FALSE(click("CheckBox_Nasc"));
  EXPECT_EQ(label(form, "Label_InfoPrezzo2"), QStringLiteral("124,00"));
  const bool vat = entry::IsControlChecked(QStringLiteral("CheckBox_Iva"));
  EXPECT_EQ(click("CheckBox_Iva"), !vat);
  EXPECT_EQ(entry::IsControlChecked(QStringLiteral("CheckBox_Iva")), !vat);
  form.PageControl1->setCurrentIndex(entry::kPageDeadlines - 1);
  EXPECT_TRUE(click("CheckBox_Memo"));
  EXPECT_TRUE(entry::IsControlChecked(QStringLiteral("CheckBox_Memo")));
  form.close();
}

// "Colori", "Sottoscorta" and "IVA" clicked with the mouse redo the marker of every row, and the
// grid paints the rows by them: the drill under its minimum stock, the silicone beyond its stock,
// the screws in their archive colour, the codes not in the archive; "IVA" catches a quantity
// changed in a row the cursor is not on.
TEST_F(LineEditorShotsTest, ColoursUnderStockAndVatRedoTheRowMarkers) {
  prepareInvoice();
  storage::ArticlesArchive()->DAT.VisColrRicOk = true;  // the archive shows its colours: "Colori" shows
  ASSERT_TRUE(
      storage::IsFieldNumberValid(storage::ArticlesArchive()->DAT.iNcColSfo, storage::ArticlesArchive()->Arita));
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.ShowPreparedDocument();
  form.show();
  form.PageControl1->setCurrentIndex(entry::kPageTotals - 1);
  const auto* painter = dynamic_cast<const entry::EditorCellPainter*>(form.JvSg->itemDelegate());
  ASSERT_NE(painter, nullptr);
  const auto marker = [](int row) { return entry::EditorLines().cell(entry::kRowStateColumn, row); };
  const auto look = [&form, painter](int row) {
    const entry::EditorCellLook l =
        painter->look(form.JvSg->model()->index(row - 1, entry::EditorColumnOf(entry::kFieldDescription)));
    return std::make_pair(l.background, l.text);
  };
  const auto click = [&form](const char* name) { return clickBox(form, name); };
  // Both ticks as remembered: every row marked as the document opens.
  ASSERT_TRUE(form.CheckBox_Colori->isChecked());
  ASSERT_TRUE(form.CheckBox_ss->isChecked());
  const QStringList opened = {QStringLiteral("1"), kScrewsColour, QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("3")};
  std::vector<std::pair<int, int>> openedLooks;
  for (int row = 1; row <= 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(marker(row), opened[row - 1]);
    openedLooks.push_back(look(row));
  }
  struct Step {
    const char* box;
    bool ticked;
    QStringList markers;
  };
  const Step steps[] = {
      // The stock markers go; the screws keep their colour, the unknown codes their mark.
      {"CheckBox_ss", false, {QString(), kScrewsColour, QString(), QStringLiteral("3"), QStringLiteral("3")}},
      // The colour goes too.
      {"CheckBox_Colori", false, {QString(), QString(), QString(), QStringLiteral("3"), QStringLiteral("3")}},
      {"CheckBox_ss",
       true,
       {QStringLiteral("1"), QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3")}},
      {"CheckBox_Colori", true, opened},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.box);
    EXPECT_EQ(click(step.box), step.ticked);
    for (int row = 1; row <= 5; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(marker(row), step.markers[row - 1]);
      // The grid paints the row by its marker.
      EXPECT_EQ(look(row) == openedLooks[size_t(row - 1)], step.markers[row - 1] == opened[row - 1]);
    }
  }
  // Forty screws in stock, fifty sold: only the current row's information looks again at once.
  putRow(2, {{entry::kFieldQuantity, QStringLiteral("50")}});
  form.FlushPendingEdits();
  ASSERT_EQ(marker(2), kScrewsColour);
  click("CheckBox_Iva");
  EXPECT_EQ(marker(2), QStringLiteral("2"));
  EXPECT_NE(look(2), openedLooks[1]);
  EXPECT_FALSE(entry::HeaderEditor().DocumentModified) << "a marker is no change of the document";
  form.close();
}

// "sempre" beside "Nascondi dati", shown only while the data are hidden, keeps them hidden for the
// documents that follow: it is kept in the user's settings when the editor closes.
TEST_F(LineEditorShotsTest, SempreKeepsTheArticleDataHiddenForTheNextDocuments) {
  prepareInvoice();
  entry::InstallLineEditorForm();
  const auto box = [](QWidget* form, const char* name) { return form->findChild<QCheckBox*>(QLatin1String(name)); };
  const auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); };
  // The editor opened once: `act` on its window, then "Annulla" clicked.
  const auto openEditor = [](const std::function<void(entry::TFormMfat3&)>& act) {
    ModalScript script({[&act](QWidget* w) {
      auto* form = dynamic_cast<entry::TFormMfat3*>(w);
      if (form == nullptr) return false;
      form->PageControl1->setCurrentIndex(entry::kPageTotals - 1);
      act(*form);
      QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BitBtn_Annulla")), Qt::LeftButton);
      return true;
    }});
    script.start();
    EXPECT_EQ(entry::OpenLineEditor().code, entry::kLinesClose);
    EXPECT_EQ(script.done(), 1U);
  };
  const auto storedLine = [] {
    QStringList lines;
    EXPECT_TRUE(core::ReadTextLines(core::CustomisationPath(), lines));
    return lines.value(435);  // line 436
  };
  openEditor([&](entry::TFormMfat3& form) {
    QCheckBox* hide = box(&form, "CheckBox_Nasc");
    QCheckBox* always = box(&form, "CheckBox_NascSempre");
    ASSERT_TRUE(hide != nullptr && always != nullptr);
    EXPECT_FALSE(hide->isChecked());
    EXPECT_TRUE(always->isHidden());
    EXPECT_EQ(label(form, "Label_InfoPrezzo2"), QStringLiteral("124,00"));
    click(hide);
    EXPECT_FALSE(always->isHidden());
    EXPECT_EQ(label(form, "Label_InfoPrezzo2"), QString());
    click(always);
    EXPECT_TRUE(always->isChecked());
    EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormMfat3-NascondiDati")));
    EXPECT_EQ(CutTexts(form), "");
  });
  EXPECT_TRUE(core::Customisation().LineEditorHideArticleData);
  EXPECT_EQ(storedLine(), QStringLiteral("1"));
  // The next document opens with the data hidden; "sempre" unticked lets them show again later.
  openEditor([&](entry::TFormMfat3& form) {
    EXPECT_TRUE(box(&form, "CheckBox_Nasc")->isChecked());
    EXPECT_TRUE(box(&form, "CheckBox_NascSempre")->isChecked());
    EXPECT_FALSE(box(&form, "CheckBox_NascSempre")->isHidden());
    EXPECT_EQ(label(form, "Label_InfoPrezzo2"), QString());
    click(box(&form, "CheckBox_NascSempre"));
  });
  EXPECT_FALSE(core::Customisation().LineEditorHideArticleData);
  EXPECT_EQ(storedLine(), QString());
  // "Nascondi dati" alone holds for its document only.
  openEditor([&](entry::TFormMfat3& form) {
    EXPECT_FALSE(box(&form, "CheckBox_Nasc")->isChecked());
    EXPECT_TRUE(box(&form, "CheckBox_NascSempre")->isHidden());
    EXPECT_EQ(label(form, "Label_InfoPrezzo2"), QStringLiteral("124,00"));
    click(box(&form, "CheckBox_Nasc"));
  });
  EXPECT_FALSE(core::Customisation().LineEditorHideArticleData);
  // "sempre" ticked, then "Nascondi dati" unticked: the data show, and nothing is kept hidden.
  openEditor([&](entry::TFormMfat3& form) {
    EXPECT_FALSE(box(&form, "CheckBox_Nasc")->isChecked());
    click(box(&form, "CheckBox_Nasc"));
    click(box(&form, "CheckBox_NascSempre"));
    click(box(&form, "CheckBox_Nasc"));
    EXPECT_TRUE(box(&form, "CheckBox_NascSempre")->isHidden());
    EXPECT_EQ(label(form, "Label_InfoPrezzo2"), QStringLiteral("124,00"));
  });
  EXPECT_FALSE(core::Customisation().LineEditorHideArticleData);
  openEditor([&](entry::TFormMfat3& form) { EXPECT_FALSE(box(&form, "CheckBox_Nasc")->isChecked()); });
}

TEST_F(LineEditorShotsTest, TypingARowRecomputesItsAmountAndTheTotals) {
  prepareInvoice();
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.ShowPreparedDocument();
  putRow(6, {{entry::kFieldCode, QStringLiteral("NAS-3")},
             {entry::kFieldDescription, QStringLiteral("Nastro americano")},
             {entry::kFieldQuantity, QStringLiteral("4")},
             {entry::kFieldVat, QStringLiteral("22")}});
  const double before = entry::GridTotals().GridTaxable;
  putRow(6, {{entry::kFieldPrice, QStringLiteral("2,50")}});
  form.FlushPendingEdits();  // the edit's rows and totals are recomputed once it is over
  EXPECT_EQ(cell(entry::kFieldAmount, 6), QStringLiteral("10,00"));
  EXPECT_NEAR(entry::GridTotals().GridTaxable, before + 10, 1e-9);
  EXPECT_EQ(entry::LineEditorSetup().LastLineRow, 6);
  form.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva"))->click();
  EXPECT_EQ(form.closeCode(), entry::kLinesSave);
}

// The stock captions ("Q.tà attuale", "Q.tà minima", "Impegnato") go with the article's data: gone
// while "Nascondi dati" is ticked and on a row whose code is not in the articles archive.
TEST_F(LineEditorShotsTest, TheStockCaptionsGoWithTheArticlesData) {
  prepareInvoice();
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.ShowPreparedDocument();
  form.show();
  form.PageControl1->setCurrentIndex(entry::kPageTotals - 1);
  const auto shown = [&form] {
    QStringList names;
    for (const char* name : {"Label15", "Label16", "Label67"}) {
      const auto* caption = form.findChild<QLabel*>(QLatin1String(name));
      if (caption != nullptr && !caption->isHidden()) names << caption->text();
    }
    return names.join(QStringLiteral(", "));
  };
  const QString all = QStringLiteral("Q.tà attuale, Q.tà minima, Impegnato");
  EXPECT_EQ(shown(), all);  // the drill of row 1
  EXPECT_TRUE(clickBox(form, "CheckBox_Nasc"));
  EXPECT_EQ(shown(), QString());
  EXPECT_FALSE(clickBox(form, "CheckBox_Nasc"));
  EXPECT_EQ(shown(), all);
  // The gloves of row 4 are not in the archive.
  const QModelIndex gloves = form.JvSg->model()->index(3, entry::EditorColumnOf(entry::kFieldQuantity));
  QTest::mouseClick(form.JvSg->viewport(), Qt::LeftButton, {}, form.JvSg->visualRect(gloves).center());
  EXPECT_EQ(form.CurrentRow(), 4);
  EXPECT_EQ(shown(), QString());
  form.close();
}

// "Ins. in dettaglio" beside the article's notes on "Info" writes them into the rows below, as its
// menu twin "Riporta Nota nel dettaglio" does; a protected document has it disabled.
TEST_F(LineEditorShotsTest, InsInDettaglioWritesTheArticlesNotesIntoTheRows) {
  prepareInvoice();
  QString summary;
  ASSERT_TRUE(masters::SaveRecordNotes(
      documents::FindArticle(QStringLiteral("TRP-18"), 1)->CodiceInt, storage::ArticlesArchive(),
      {QStringLiteral("Garanzia 24 mesi."), QStringLiteral("Batterie incluse.")}, summary));
  entry::TFormMfat3& form = entry::LineEditorForm();
  form.ShowPreparedDocument();
  form.show();
  form.PageControl1->setCurrentIndex(entry::kPageInfo - 1);
  auto* button = form.findChild<QPushButton*>(QStringLiteral("Button_InsNota"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Ins. in dettaglio"));
  ASSERT_TRUE(button->isVisible());
  ASSERT_TRUE(button->isEnabled());
  EXPECT_EQ(form.CurrentRow(), 1);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(cell(entry::kFieldDescription, 2), QStringLiteral("Garanzia 24 mesi."));
  EXPECT_EQ(cell(entry::kFieldDescription, 3), QStringLiteral("Batterie incluse."));
  EXPECT_EQ(entry::LineEditorCommandLog().Log.value(entry::LineEditorCommandLog().Log.size() - 1),
            QStringLiteral("InsertArticleNotesInLines"));
  form.close();
  // A protected document: the button is there, and disabled.
  entry::HeaderEditor().DocumentEditable = false;
  entry::PrepareLineEditorForCurrentDocument();
  form.ShowPreparedDocument();
  form.show();
  form.PageControl1->setCurrentIndex(entry::kPageInfo - 1);
  EXPECT_TRUE(button->isVisible());
  EXPECT_FALSE(button->isEnabled());
  form.close();
}

}  // namespace
