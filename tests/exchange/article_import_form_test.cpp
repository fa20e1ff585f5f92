// The window of the article import: its captions by mode, the layout in the grid, the run of
// "Importa", its picture.
#include "exchange/forms/article_import_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "core/text_file.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/layout_archive.h"

namespace {

// The order of this table fixes the field numbers: "Codice Articolo" is field 1 and "Cod. Art.
// Fornitore" is field 4. The layout and the grid count rows from 0, so field 4 is row 3. Moving an
// entry here changes what the numbers in the tests point at.
const testing_support::LayoutField kSupplierListFields[] = {
    {"Codice Articolo", 10, -1},
    {"Descrizione", 30, -1},
    {"Prezzo 1", 10, 12},
    {"Cod. Art. Fornitore", 10, -1},
};

// Gives the tests an articles archive of one article, written to the test's data folder and loaded
// as the program's own archive.
class ArticleImportFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // The working folders are program-wide state, so they are pointed at this test's folder before
    // the archive is written and loaded.
    core::WorkingFolders().SysFolder = dataFolder();
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kSupplierListFields,
                                        {{"TASS-8", "Tassello nylon 8 mm", "0,12", "F-100"}}, 1);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
    // archive that did not load.
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
};

TEST_F(ArticleImportFormTest, ImportsTheSupplierListWithThePrefix) {
  exchange::ArticleImportParameters p;
  p.layout = exchange::ArticleFieldLayout(storage::ArticlesArchive(), true);
  // Each triple is grid row, start position and length, with positions counted from 1. The key is
  // row 3, the supplier code, read from characters 1 to 10; row 2 is the price and row 1 the
  // description.
  const std::tuple<int, int, int> read[] = {{2, 31, 10}, {1, 11, 20}, {3, 1, 10}};
  for (const auto& [row, position, length] : read) {
    p.layout.setCell(row, exchange::LayoutColumn::Position, QString::number(position));
    p.layout.setCell(row, exchange::LayoutColumn::Length, QString::number(length));
    p.layout.setCell(row, exchange::LayoutColumn::Read, QStringLiteral("S"));
  }
  p.dataFile = dataFolder() + QStringLiteral("listino.txt");
  // The first line is a heading. The test leaves the line-skipping settings as they come, and the
  // checks on the labels below rely on that line not being read as an article.
  ASSERT_TRUE(core::WriteTextLines(p.dataFile, {QStringLiteral("Codice    Descrizione         Prezzo"),
                                                QStringLiteral("F-300     Interruttore bipolare 14,20")}));
  exchange::ArticleImportWindowRequest request{storage::ArticlesArchive(), p};
  exchange::TFormImportaDati form(request);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Importa Nuovi Articoli"));
  // isVisibleTo tells whether the button would show if the form did, so it works before show().
  EXPECT_TRUE(form.BitBtn_Importa->isVisibleTo(&form));
  EXPECT_EQ(form.StringGrid1->rowCount(), 4);
  EXPECT_EQ(form.StringGrid1->item(3, 1)->text(), QStringLiteral("Cod. Art. Fornitore"));
  // The prefix is given through the edit and not through p, so "ABF-300" below also proves that
  // the window hands its edits to the run.
  form.Edit2->setText(QStringLiteral("AB"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImportaDati")));
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImportaDati-Campi")));
  // The handler is called directly and the archive is checked right after it, so the whole run has
  // to be over when it returns.
  form.ImportaClick();
  bool found = false;
  // Articles form a list from PE through Psucc. The key "F-300" went to the supplier code, and the
  // new article's own code is prefix plus key: "AB" + "F-300".
  for (storage::PuntElem e = storage::ArticlesArchive()->PE; e; e = e->Psucc)
    found |= storage::GetElementRawField(storage::ArticlesArchive(), e, 1).trimmed() == QStringLiteral("ABF-300");
  EXPECT_TRUE(found);
  EXPECT_EQ(form.Label_Run->text(), QStringLiteral("Letta riga N. 1"));
  EXPECT_EQ(form.Label_Line->text(), QStringLiteral("F-300     Interruttore bipolare 14,20")) << "the line read";
  form.show();
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImportaDati-Letta")));
}

// "Annulla" too leaves the name typed in "Nome file parametri" as the one the program remembers.
TEST_F(ArticleImportFormTest, AnnullaKeepsTheTypedParameterFileName) {
  exchange::ArticleImportParameters p;
  p.layout = exchange::ArticleFieldLayout(storage::ArticlesArchive(), true);
  // The request refers to p and does not copy it: what the window changes is seen in p afterwards.
  // So p has to outlive both the request and the form.
  exchange::ArticleImportWindowRequest request{storage::ArticlesArchive(), p};
  exchange::TFormImportaDati form(request);
  form.show();
  // Typed keys are added to the text already in the edit, so it is emptied first.
  form.Edit4->clear();
  // Key events pass through the edit as a user's typing does; setText would not raise textEdited.
  QTest::keyClicks(form.Edit4, QStringLiteral("ListinoRossi"));
  QTest::mouseClick(form.BitBtn_Annulla, Qt::LeftButton);
  EXPECT_EQ(p.parameterFile, QStringLiteral("ListinoRossi"));
}

TEST_F(ArticleImportFormTest, TheUpdateWindowHasNoPrefix) {
  exchange::ArticleImportParameters p;
  // The mode is given twice, here and in the layout's second argument, and the two have to agree.
  p.import = false;
  p.layout = exchange::ArticleFieldLayout(storage::ArticlesArchive(), false);
  exchange::ArticleImportWindowRequest request{storage::ArticlesArchive(), p};
  exchange::TFormImportaDati form(request);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Aggiorna Prezzi/Dati Articoli"));
  EXPECT_FALSE(form.CheckBox1->isVisibleTo(&form));
  EXPECT_FALSE(form.BitBtn_Importa->isVisibleTo(&form)) << "no data file named";
  // The update layout has two columns fewer than the seven of an import.
  EXPECT_EQ(form.StringGrid1->columnCount(), 5);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormImportaDati-Aggiorna")));
}

// Both modes name their window and labels after what they do; the button that reads the file is
// "Importa" in both, as the help pages and the shop's habits know it.
TEST_F(ArticleImportFormTest, EachModeShowsItsCaptions) {
  struct Case {
    bool import;
    const char *title, *mode1, *mode2;
    int columns;
  };
  const Case cases[] = {
      {true, "Importa Nuovi Articoli", "Consente di importare gli articoli nuovi",
       "(cioè non in archivio) da un file di testo", 7},
      {false, "Aggiorna Prezzi/Dati Articoli", "Consente di aggiornare i prezzi o gli altri dati",
       "degli articoli ricercati leggendoli da un file di testo", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    exchange::ArticleImportParameters p;
    p.import = c.import;
    p.layout = exchange::ArticleFieldLayout(storage::ArticlesArchive(), c.import);
    // The file is named but not written by this test: the button depends on the name, not on a
    // file that can be opened.
    p.dataFile = dataFolder() + QStringLiteral("listino.txt");
    exchange::ArticleImportWindowRequest request{storage::ArticlesArchive(), p};
    exchange::TFormImportaDati form(request);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(form.Label_Mode1->text(), QString::fromUtf8(c.mode1));
    // The captions hold accented letters such as "è", so the literals are decoded as UTF-8.
    EXPECT_EQ(form.Label_Mode2->text(), QString::fromUtf8(c.mode2));
    EXPECT_EQ(form.StringGrid1->columnCount(), c.columns);
    EXPECT_EQ(form.BitBtn_Importa->text(), QStringLiteral("Importa"));
    EXPECT_TRUE(form.BitBtn_Importa->isVisibleTo(&form)) << "a data file named";
    EXPECT_EQ(form.BitBtn_Annulla->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(form.BitBtn_Help->text(), QStringLiteral("Help"));
  }
}

}  // namespace
