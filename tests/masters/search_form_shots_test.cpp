// Pictures of the search window over a shop's articles, on both pages; and "Tutto l'archivio"
// on an archive with no elements, which says so and leaves the window open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "masters/search.h"
#include "masters/search_dialog.h"
#include "masters/search_state.h"
#include "storage/archive_fixture.h"
#include "storage/record_layout.h"
#include "support/form_shots.h"
#include "support/layout_archive.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

// The articles' fields: code, description, unit, price, stock, supplier, "Attivo".
const testing_support::LayoutField kArticleFields[] = {
    {"Codice Articolo", 13}, {"Descrizione", 40}, {"U.M.", 3},  {"Prezzo", 10, 12},
    {"Giacenza", 8, 12},     {"Fornitore", 24},   {"Attivo", 1}};

class SearchFormShotsTest : public storage_testing::ArchiveTest {
 protected:
  void TearDown() override {
    masters::InstallSearchDialog(nullptr);
    ArchiveTest::TearDown();
  }

  // Writes and loads the articles archive with one record a row (one text a field).
  storage::PArchivio writeArticles(const QList<QStringList>& rows) {
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kArticleFields, rows, 3);
    storage::PArchivio a = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
    return a;
  }

  // Opens the search over the articles (several elements allowed) and runs `whileOpen` once
  // it shows; the result of the entry.
  static bool searchArticles(masters::TFormRicer& form, const std::function<void()>& whileOpen) {
    QTimer::singleShot(0, &form, [&form, whileOpen] {
      if (!form.isVisible()) return;
      whileOpen();
      if (form.isVisible()) form.BitBtn4->click();
    });
    return masters::SearchArchive(storage::ArticlesArchive(), QStringLiteral("Articoli"),
                                  {.multipleAllowed = true, .allowNew = true});
  }
};

const char* const kArticles[][7] = {
    {"VIT-M6X20", "Vite testa esagonale M6x20 zincata", "PZ", "0,12", "2.500", "Bulloneria Emiliana", "S"},
    {"VIT-M8X30", "Vite testa esagonale M8x30 zincata", "PZ", "0,21", "1.800", "Bulloneria Emiliana", "S"},
    {"DAD-M6", "Dado autobloccante M6", "PZ", "0,05", "4.000", "Bulloneria Emiliana", "S"},
    {"TAS-8", "Tassello in nylon 8 mm", "PZ", "0,09", "3.200", "Fischer Italia", "S"},
    {"TRAP-18V", "Trapano avvitatore 18V con due batterie", "PZ", "129,90", "6", "Utensileria Lombarda", "S"},
    {"MART-500", "Martello da carpentiere 500 g", "PZ", "14,50", "12", "Utensileria Lombarda", "S"},
    {"CAC-SET12", "Set cacciaviti 12 pezzi", "CF", "22,00", "9", "Utensileria Lombarda", "S"},
    {"SIL-TRASP", "Silicone acetico trasparente 280 ml", "PZ", "4,80", "48", "Chimica Adriatica", "S"},
    {"VERN-BIA5", "Smalto all'acqua bianco opaco 5 l", "LT", "39,00", "15", "Colorificio Veneto", "S"},
    {"PENN-50", "Pennello piatto 50 mm setola naturale", "PZ", "3,40", "60", "Colorificio Veneto", "S"},
    {"NAST-CART", "Nastro carta per mascheratura 50 m", "PZ", "2,10", "120", "Chimica Adriatica", "S"},
    {"GUAN-NIT", "Guanti in nitrile taglia L (100 pz)", "CF", "8,90", "25", "Sicurezza Lavoro Srl", "S"},
    {"SCAL-5G", "Scala in alluminio 5 gradini", "PZ", "59,00", "4", "Utensileria Lombarda", "N"},
    {"LAMP-LED9", "Lampadina LED E27 9W luce calda", "PZ", "3,95", "200", "Elettroforniture Sud", "S"},
};

TEST_F(SearchFormShotsTest, SearchWindowOverTheArticles) {
  QList<QStringList> rows;
  for (const auto& article : kArticles) {
    QStringList row;
    for (const char* text : article) row << QString::fromUtf8(text);
    rows << row;
  }
  writeArticles(rows);
  masters::TFormRicer form;
  bool shown = false;
  searchArticles(form, [&] {
    shown = true;
    form.DrawGrid1->selectRow(10);
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormRicer")));
    EXPECT_EQ(CutTexts(form), "");
    form.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormRicer_Parametri")));
    EXPECT_EQ(CutTexts(form), "");
    // The descriptions holding "vite", with a second term shown; the picture is taken before
    // "Seleziona", which with "Seleziona un solo" ticked confirms the choice (and a confirmed
    // grid paints nothing).
    form.PageControl1->setCurrentIndex(0);
    form.terms[0].field->setCurrentIndex(2);
    form.terms[0].value->setCurrentText(QStringLiteral("vite"));
    form.BitBtn1->click();
    form.Button_and->click();
    EXPECT_EQ(form.DrawGrid1->model()->index(0, 2).data().toString(), QStringLiteral("VIT-M6X20"));
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormRicer_Trovati")));
    EXPECT_EQ(CutTexts(form), "");
    form.SpeedButton1->click();
    EXPECT_EQ(masters::Search().foundCount, 2);
  });
  EXPECT_TRUE(shown);
}

TEST_F(SearchFormShotsTest, WholeArchiveOfAnEmptyArchiveSaysSoAndStaysOpen) {
  storage::PArchivio a = writeArticles({});
  masters::TFormRicer form;
  bool stayedOpen = false;
  const bool chosen = searchArticles(form, [&] {
    ASSERT_FALSE(form.BitBtn7->isHidden());
    form.BitBtn7->click();
    stayedOpen = form.isVisible();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(chosen);
  EXPECT_EQ(a->PElemtr, nullptr);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts()[0],
            QStringLiteral("L'archivio Articoli è vuoto: non c'è nessun elemento da scegliere"));
}

}  // namespace
