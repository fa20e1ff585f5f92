// The tree of the parameters form's pages and the lines of the settings search file.
#include "entry/parameter_form_pages.h"

#include <gtest/gtest.h>

namespace {

// Flattens the two levels the tree has into one list, each child straight after its parent with
// two leading spaces, so a single comparison checks order and nesting together. Children of
// children would not show up here.
QStringList Texts(const std::vector<entry::ParameterTreeNode>& nodes) {
  QStringList texts;
  for (const entry::ParameterTreeNode& n : nodes) {
    texts << n.text;
    for (const entry::ParameterTreeNode& c : n.children) texts << QStringLiteral("  ") + c.text;
  }
  return texts;
}

TEST(ParameterFormPagesTest, TreeFollowsTheKind) {
  EXPECT_EQ(Texts(entry::ParameterTree(1, true, true)),
            QStringList({"Automatismi", "  Assegna", "  Calcola", "  Controlli", "Inizializza", "  Dati Aggiuntivi",
                         "  Dati Mail", "  Ritenuta e Contributi", "  Dati Fattura Elettronica",
                         "  Dettaglio Fattura Elettronica", "Personalizza", "  Listini personalizzati",
                         "  Sconti/Scritte", "  Trasferimento doc.", "  Colonne dettaglio", "  Fattura Elettronica",
                         "Stampa / Contabilizza", "  Moduli"}));
  const QStringList order = Texts(entry::ParameterTree(7, false, false));  // supplier order
  EXPECT_FALSE(order.contains("  Listini personalizzati"));
  EXPECT_FALSE(order.contains("  Dati Fattura Elettronica"));
  EXPECT_FALSE(order.contains("  Fattura Elettronica"));
  // The text has no indent, so it is a top-level title, here without "/ Contabilizza", and exactly
  // one entry follows it.
  EXPECT_EQ(order.at(order.size() - 2), "Stampa");
  EXPECT_EQ(entry::PagePath(21, 5), "Stampa / Contabilizza -> Moduli");
  // Only the first argument differs between these two calls, yet the help page changes. The
  // strings are compared literally, separators included.
  EXPECT_EQ(entry::ParameterHelpPage(3, 10), "utilita/vendita/inizializza_o.html");
  EXPECT_EQ(entry::ParameterHelpPage(6, 10), "utilita\\par_ddt_ac.html");
}

TEST(ParameterFormPagesTest, SearchAndSearchFileLines) {
  const QStringList index = {"Valore in permille  |31", "Spesa aggiuntiva  |31", "Mail  |13"};
  // The match ignores case and outer spaces and may fall inside a word: " MILLE " finds
  // "permille", which only the first entry holds.
  const auto hits = entry::SearchParameterIndex(index, " MILLE ");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].page, 31);
  // Blank text gives no hits instead of matching every entry.
  EXPECT_TRUE(entry::SearchParameterIndex(index, "   ").empty());
  // The page number 31 is replaced by the path of that page.
  EXPECT_EQ(entry::ParameterSearchFileLines(index, 1).first(),
            "Valore in permille   |   Automatismi -> Calcola   |   2");
}

}  // namespace
