// The window of the master-data import: captions by archive and mode, the METEL button, the
// run of "Importa" with its results, the ".fpi" file, the pictures.
#include "exchange/forms/master_data_import_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "exchange/forms/text_import_controls.h"
#include "exchange/forms/text_layout_view.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/layout_archive.h"

namespace {

// The order of the fields fixes the row numbers the tests use on the layout: rows count from 0, so
// "IVA" is row 3 and "Prezzo 1" row 4. The second value is the field's width; the 43 of
// "Descrizione" comes back in the preview's title "[43/32]".
const testing_support::LayoutField kShopArticleFields[] = {
    {"Codice Articolo", 16, -1}, {"Descrizione", 43, -1},    {"Unità di Misura", 3, -1}, {"IVA", 5, 12},
    {"Prezzo 1", 11, 12},        {"Codice a Barre", 13, -1},
};

class MasterDataImportFormTest : public testing_support::FormsTest {
 protected:
  // The base SetUp runs first, and the archives folder is pointed at the test's data folder before
  // the archive is written and then loaded by name. One article, TASS-8, is in place, so the
  // element counts in the tests start from 1.
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kShopArticleFields,
                                        {{"TASS-8", "Tassello nylon 8 mm", "PZ", "22", "0,12", ""}}, 1);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
};

TEST_F(MasterDataImportFormTest, AMetelListIsImportedFromTheWindow) {
  // A fixed-width record: each replace puts in as many characters as it takes out, short texts
  // being padded by leftJustified, so the columns after it do not move. Columns count from 0 here
  // and from 1 in the layout: the price at 108 is position 109, the divisor at 119 is position
  // 120.
  QString line(140, u' ');
  line.replace(0, 16, QStringLiteral("MET-1").leftJustified(16));
  line.replace(32, 43, QStringLiteral("Interruttore bipolare 16A").leftJustified(43));
  line.replace(108, 11, QStringLiteral("00000012345"));
  line.replace(119, 6, QStringLiteral("000010"));
  line.replace(128, 3, QStringLiteral("PZ "));
  const QString data = dataFolder() + QStringLiteral("metel.txt");
  // The first line is a heading and no article. The count of 2 expected after the run (TASS-8 and
  // MET-1) holds only if the METEL layout skips it.
  ASSERT_TRUE(core::WriteTextLines(data, {QStringLiteral("LISTINO METEL 2026"), line}));

  exchange::MasterImportParameters p;
  p.options.delimiterSet = exchange::DelimiterSet::MasterData;
  p.layout = exchange::MasterFieldLayout(storage::ArticlesArchive(), true, p.options.kind);
  p.dataFile = data;
  exchange::MasterImportWindowRequest request{storage::ArticlesArchive(), p, QStringLiteral("DatiImportaArt")};
  exchange::TFormImpTxt form(request);
  EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Importa Nuovi ")));
  EXPECT_TRUE(form.GroupBox_Prices->isVisibleTo(&form));
  // One click changes several controls together: CheckBox6 is ticked, the button itself disappears
  // and Edit4 gets 0.01. With that factor and the record's divisor of 10, the price 12345 becomes
  // 12345 x 0.01 / 10 = 12.345.
  form.Button4Click();
  EXPECT_TRUE(form.CheckBox6->isChecked());
  EXPECT_FALSE(form.Button4->isVisibleTo(&form));
  EXPECT_EQ(form.Edit4->text(), QStringLiteral("0.01"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpTxt")));
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpTxt-Campi")));
  // The parameters are saved while the METEL layout is on; the reload at the end of the test looks
  // for that layout in the file.
  form.BitBtn4_SavParClick();
  form.BitBtn1Click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(storage::ElementCount(storage::ArticlesArchive()), 2);
  EXPECT_TRUE(form.Results->toPlainText().contains(QStringLiteral("Interruttore bipolare 16A")));

  // The .fpi file brings the METEL layout back.
  exchange::MasterImportParameters back;
  // "back" starts as an ordinary layout of kind 0 with METEL not set, so the values checked below
  // show what the load put over it.
  back.options.delimiterSet = exchange::DelimiterSet::MasterData;
  back.layout = exchange::MasterFieldLayout(storage::ArticlesArchive(), true, 0);
  ASSERT_TRUE(exchange::LoadMasterImportParameters(back, storage::ArticlesArchive(), QStringLiteral("DatiImportaArt")));
  EXPECT_TRUE(back.metel);
  EXPECT_EQ(back.options.kind, exchange::kFixedWidthLayout);
  EXPECT_EQ(back.divisorPosition, QStringLiteral("120"));
  EXPECT_EQ(back.layout.cell(4, exchange::LayoutColumn::Position), QStringLiteral("109"));
  // The record written above carries no VAT rate: the layout supplies 22 as a fixed value in row 3
  // instead of reading it from a position.
  EXPECT_EQ(back.layout.cell(3, exchange::LayoutColumn::Value), QStringLiteral("22"));
}

// "Chiudi" leaves the archive remembering the parameter file only while "Carica e salva i
// parametri in modo automatico" is ticked.
TEST_F(MasterDataImportFormTest, ClosingRemembersTheParameterFileOnlyWhenAutomatic) {
  // Each pass builds its own parameters, request and window, so the name left in the request by
  // one pass cannot be seen by the other.
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic);
    exchange::MasterImportParameters p;
    p.options.delimiterSet = exchange::DelimiterSet::MasterData;
    p.layout = exchange::MasterFieldLayout(storage::ArticlesArchive(), true, p.options.kind);
    exchange::MasterImportWindowRequest request{storage::ArticlesArchive(), p, QStringLiteral("DatiImportaArt")};
    exchange::TFormImpTxt form(request);
    // The window is shown because the clicks, the focus and the Space key below are sent to its
    // widgets as a user would send them.
    form.show();
    ASSERT_TRUE(form.ParameterFile->CheckBox_Auto->isChecked());
    QTest::mouseClick(form.ParameterFile->CheckBox10_Mod, Qt::LeftButton);
    form.ParameterFile->Edit2_NfPar->setText(QStringLiteral("ListinoFerramenta"));
    // The box starts ticked, as asserted above, so only the pass that wants it off presses Space;
    // pressing it in both would swap the two cases.
    if (!automatic) {
      form.ParameterFile->CheckBox_Auto->setFocus();
      QTest::keyClick(form.ParameterFile->CheckBox_Auto, Qt::Key_Space);
    }
    QTest::mouseClick(form.BitBtn_Chiudi, Qt::LeftButton);
    // The window hands the name back through the request, which is therefore read after "Chiudi".
    // Unticked, the name typed is dropped and the request ends with an empty one, not with
    // "DatiImportaArt".
    EXPECT_EQ(request.parameterFile, automatic ? QStringLiteral("ListinoFerramenta") : QString());
  }
}

TEST_F(MasterDataImportFormTest, TheUpdateWindowOfClientsHasNoPricesAndAMissingFpiIsTold) {
  exchange::MasterImportParameters p;
  p.import = false;
  p.options.delimiterSet = exchange::DelimiterSet::MasterData;
  p.layout = exchange::MasterFieldLayout(storage::ArticlesArchive(), false, p.options.kind);
  // No clients' archive is loaded: the articles' archive plays its part with this flag off. The
  // layout above is built while the flag is still on, the window after it is off.
  storage::ArticlesArchive()->DAT.TipoArchArticoliOk = false;
  exchange::MasterImportWindowRequest request{storage::ArticlesArchive(), p, QString()};
  exchange::TFormImpTxt form(request);
  EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Aggiorna Dati ")));
  EXPECT_FALSE(form.GroupBox_Prices->isVisibleTo(&form));
  EXPECT_FALSE(form.RadioGroup1->isVisibleTo(&form));
  EXPECT_FALSE(form.BitBtn1->isVisibleTo(&form));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpTxt-Aggiorna")));
  // The layout page is made current before its box is checked: a QTabWidget hides the pages that
  // are not current, so isVisibleTo would be false there whatever the box's own state.
  form.PageControl1->setCurrentWidget(form.StringGrid1);
  EXPECT_FALSE(form.StringGrid1->CheckBox4->isVisibleTo(&form)) << "one Anteprima box, the parameters page's";
  EXPECT_FALSE(exchange::LoadMasterImportParameters(p, storage::ArticlesArchive(), QStringLiteral("Manca")));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Parametri d'importazione non trovati")));
  storage::ArticlesArchive()->DAT.TipoArchArticoliOk = true;
}

}  // namespace

namespace {

TEST_F(MasterDataImportFormTest, ThePreviewPageShowsTheFileInATableAndPositionsAreDerived) {
  const QString data = dataFolder() + QStringLiteral("listino.csv");
  ASSERT_TRUE(core::WriteTextLines(
      data, {QStringLiteral("Codice;Descrizione;Prezzo"), QStringLiteral("VITE-M6;Vite testa esagonale M6x30;0,25"),
             QStringLiteral("GUANTI-L;Guanti nitrile taglia L (100 pz);8,50"),
             QStringLiteral("COLLA-PU;Colla poliuretanica 750 ml;12,90")}));
  exchange::MasterImportParameters p;
  // Delimiter 3 is the semicolon. skipFirst and skipLines = 1 together leave the line of names out
  // of the records, while "Ricava posizione" can still use it.
  p.options.delimiterSet = exchange::DelimiterSet::MasterData;
  p.options.delimiterIndex = 3;
  p.skipFirst = true;
  p.options.skipLines = 1;
  p.layout = exchange::MasterFieldLayout(storage::ArticlesArchive(), true, p.options.kind);
  p.dataFile = data;
  exchange::MasterImportWindowRequest request{storage::ArticlesArchive(), p, QString()};
  exchange::TFormImpTxt form(request);
  EXPECT_TRUE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.TabSheet3)));
  EXPECT_FALSE(form.CheckBox12->isVisibleTo(&form)) << "a short file";

  // "Ricava posizione" takes the names of the first line.
  form.Button_RicPosClick();
  // A position is the place of the name in the first line, counted from 1. "Prezzo" is the third
  // name and goes to row 4, "Prezzo 1", so a part of the field's name is enough; "Codice" goes to
  // row 0 and not to "Codice a Barre" further down.
  const exchange::FieldLayout& layout = form.StringGrid1->fieldLayout();
  EXPECT_EQ(layout.cell(0, exchange::LayoutColumn::Position), QStringLiteral("1"));
  EXPECT_EQ(layout.cell(1, exchange::LayoutColumn::Position), QStringLiteral("2"));
  EXPECT_EQ(layout.cell(4, exchange::LayoutColumn::Position), QStringLiteral("3"));

  form.BitBtn_TabClick();
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet3);
  ASSERT_EQ(form.StringGrid2->rowCount(), 3);
  // Column 0 of the table holds the record's number, so field n is in column n and the description
  // is in column 2. Row 1 is the second record, the line of names being no row.
  EXPECT_EQ(form.StringGrid2->item(1, 2)->text(), QStringLiteral("Guanti nitrile taglia L (100 pz)"));
  // The title gives the field's width and the longest text read for it: "Guanti nitrile taglia L
  // (100 pz)" has 32 characters against a width of 43.
  EXPECT_EQ(form.StringGrid2->horizontalHeaderItem(2)->text(), QStringLiteral("Descrizione [43/32]"));
  EXPECT_EQ(form.SpinEdit4->value(), 3);
  EXPECT_EQ(form.Button_Inizio->text(), QStringLiteral("Inizio"));
  EXPECT_FALSE(form.Button_Continua->isEnabled());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImpTxt-Anteprima")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  EXPECT_EQ(storage::ElementCount(storage::ArticlesArchive()), 1) << "nothing imported";
}

TEST_F(MasterDataImportFormTest, AMetelLayoutRestsTheKindAndTheSkippedLinesUntilUnticked) {
  exchange::MasterImportParameters p;
  p.options.delimiterSet = exchange::DelimiterSet::MasterData;
  p.layout = exchange::MasterFieldLayout(storage::ArticlesArchive(), true, p.options.kind);
  // Only the flag is set, over an ordinary layout: the window has to bring its controls into the
  // METEL state when it opens, without a click on Button4.
  p.metel = true;  // as from a ".fpi" with METEL on
  exchange::MasterImportWindowRequest request{storage::ArticlesArchive(), p, QString()};
  exchange::TFormImpTxt form(request);
  EXPECT_FALSE(form.LayoutOptions->RadioGroup3_DefFix->isEnabled());
  EXPECT_FALSE(form.CheckBox3->isEnabled());
  EXPECT_FALSE(form.SpinEdit1->isEnabled());
  EXPECT_FALSE(form.Button4->isVisibleTo(&form));
  // Unticking works in the opposite direction to Button4: the resting controls wake, the button
  // returns and the box hides itself, so METEL can be chosen again only from the button.
  form.CheckBox6->setChecked(false);
  EXPECT_TRUE(form.LayoutOptions->RadioGroup3_DefFix->isEnabled());
  EXPECT_TRUE(form.CheckBox3->isEnabled());
  EXPECT_TRUE(form.Button4->isVisibleTo(&form));
  EXPECT_FALSE(form.CheckBox6->isVisibleTo(&form));
}

}  // namespace
