// Merging equal lines of the current document: same prices, different prices, code prefixes,
// empty lines and the regrouping of descriptive lines.
#include "warehouse/line_merging.h"

#include <gtest/gtest.h>

#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_line_hooks.h"
#include "documents/document_lines.h"
#include "documents/document_parameters_state.h"
#include "documents/document_value.h"
#include "support/data_folder_test.h"

using namespace warehouse;

namespace {

struct Line {
  const char* code;
  const char* description;
  double quantity;
  double price;
};

class LineMergingTest : public testing_support::DataFolderTest {
 protected:
  void TearDown() override {
    documents::FreeDocumentLines();
    DataFolderTest::TearDown();
  }
  static void setLines(std::initializer_list<Line> lines) {
    documents::FreeDocumentLines();
    for (const Line& l : lines) {
      documents::ARTC* node = documents::NewDocumentLine();
      node->REC.CODART = QString::fromUtf8(l.code);
      node->REC.DSCR = QString::fromUtf8(l.description);
      node->REC.QTA1 = l.quantity;
      node->REC.PRZ = l.price;
      node->REC.IVA3 = 22;
      documents::AppendDocumentLine(node);
    }
  }
  // "code quantity@price" of each line, "description" for a line without code.
  static QStringList lines() {
    QStringList out;
    for (const documents::ARTC* p = documents::Doc().CurrentDocLines; p != nullptr; p = p->Pasucc)
      out << (p->REC.CODART.isEmpty() ? p->REC.DSCR
                                      : QStringLiteral("%1 %2@%3").arg(p->REC.CODART).arg(p->REC.QTA1).arg(p->REC.PRZ));
    return out;
  }
};

TEST_F(LineMergingTest, EqualArticlesAddUpByPriceOrByAmount) {
  struct Case {
    std::initializer_list<Line> input;
    MergePrices prices;
    int prefix;
    QStringList expected;
  };
  const Case cases[] = {
      {{{"X", "Vite", 2, 10}, {"X", "Vite", 3, 10}}, MergePrices::SameOnly, 0, {"X 5@10"}},
      {{{"X", "Vite", 1, 10}, {"X", "Vite", 1, 20}, {"X", "Vite", 2, 30}}, MergePrices::Any, 0, {"X 4@22.5"}},
      {{{"X", "Vite", 1, 10}, {"X", "Vite", 1, 20}, {"X", "Vite", 2, 30}},
       MergePrices::SameOnly,
       0,
       {"X 1@10", "X 1@20", "X 2@30"}},
      // Every merged amount counts, also of a line at the same price: 40 over 3.
      {{{"X", "Vite", 1, 10}, {"X", "Vite", 1, 10}, {"X", "Vite", 1, 20}},
       MergePrices::Any,
       0,
       {QStringLiteral("X 3@%1").arg(40.0 / 3)}},
      {{{"ABC-1", "Vite", 1, 10}, {"ABC-2", "Vite", 2, 10}, {"ABD", "Vite", 1, 10}},
       MergePrices::SameOnly,
       3,
       {"ABC-1 3@10", "ABD 1@10"}},
      {{{"ABC-1", "Vite", 1, 10}, {"ABC-2", "Vite", 2, 10}}, MergePrices::SameOnly, 35, {"ABC-1 1@10", "ABC-2 2@10"}},
      // A later empty line disappears into the first without changing its price.
      {{{"X", "Vite", 2, 10}, {"X", "Vite", 0, 99}}, MergePrices::SameOnly, 0, {"X 2@10"}},
      {{{"X", "Vite", 2, 10}, {"X", "Vite", 0, 99}}, MergePrices::Any, 0, {"X 2@10"}},
      {{{"X", "Vite", 2, 10}, {"X", "Vite", 0, 99}, {"X", "Vite", 1, 10}}, MergePrices::SameOnly, 0, {"X 3@10"}},
      {{{"X", "Vite", 0, 10}, {"Y", "Dado", 1, 5}}, MergePrices::SameOnly, 0, {"Y 1@5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.join(QStringLiteral(", ")).toStdString());
    setLines(c.input);
    MergeEqualDocumentLines(c.prices, GroupArticlesMode::ArticlesOnly, c.prefix);
    EXPECT_EQ(lines(), c.expected);
  }
}

TEST_F(LineMergingTest, ALaterEmptyLineKeepsTheFirstLinesDiscounts) {
  setLines({{"X", "Vite", 2, 10}, {"X", "Vite", 0, 99}});
  documents::Doc().CurrentDocLines->REC.SC1 = 10;
  documents::Doc().CurrentDocLines->Pasucc->REC.SC1 = 50;
  MergeEqualDocumentLines(MergePrices::Any, GroupArticlesMode::ArticlesOnly, 0);
  EXPECT_EQ(lines(), QStringList{QStringLiteral("X 2@10")});
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.SC1, 10);
}

// The mode as DocGroupArticlesMode stores it; an unknown number only groups the articles.
TEST_F(LineMergingTest, DescriptiveLinesStayOrGoByTheStoredMode) {
  struct Case {
    int storedMode;
    QStringList expected;
  };
  const Case cases[] = {
      {0, {"X 1@10", "Nota", "Y 2@5", "Z 0@0"}}, {1, {"X 1@10", "Y 2@5", "Z 0@0"}},
      {2, {"Nota", "X 1@10", "Y 2@5", "Z 0@0"}}, {3, {"X 1@10", "Y 2@5", "Z 0@0", "Nota"}},
      {4, {"X 1@10", "Nota", "Y 2@5", "Z 0@0"}}, {-1, {"X 1@10", "Nota", "Y 2@5", "Z 0@0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedMode);
    // A code without description and no quantity ("Z") is a line of its own kind: it stays.
    setLines({{"X", "Vite", 1, 10}, {"", "Nota", 0, 0}, {"Y", "Dado", 2, 5}, {"", "", 0, 0}});
    documents::ARTC* z = documents::NewDocumentLine();
    z->REC.CODART = QStringLiteral("Z");
    z->REC.Ncolli = 1;
    documents::AppendDocumentLine(z);
    MergeEqualDocumentLines(MergePrices::SameOnly, documents::GroupArticlesModeFromNumber(c.storedMode), 0);
    EXPECT_EQ(lines(), c.expected);
  }
}

}  // namespace

namespace line_merging_printed {

// A print that groups the articles of a document of 2018 keeps a free gift ("OMAGGIO", VAT on free
// goods) apart from the same article sold, as that year's rule says; one of 2026 has no free gifts
// and adds them up; whatever year the document in the editor has.
TEST_F(LineMergingTest, APrintedDocumentsFreeGiftsAreJudgedByItsOwnYear) {
  core::SystemData().VatOnFreeGoods = true;  // the free-gift rule is what the grouping reads here
  const struct {
    int printedYear, shownYear;
    QStringList expected;
  } cases[] = {{2018, 2026, {"X 2@10", "X 1@10"}}, {2026, 2018, {"X 3@10"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printedYear);
    documents::DocHeader().DAA = quint16(c.shownYear);  // the document the editor holds
    documents::Document printed;
    printed.head().DAA = quint16(c.printedYear);
    for (const Line& l : {Line{"X", "Vite", 2, 10}, Line{"X", "Vite OMAGGIO", 1, 10}}) {
      documents::ARTC line;
      line.REC.CODART = QString::fromUtf8(l.code);
      line.REC.DSCR = QString::fromUtf8(l.description);
      line.REC.QTA1 = l.quantity;
      line.REC.PRZ = l.price;
      line.REC.IVA3 = 22;
      printed.lines.append(line);
    }
    documents::MergeEqualLinesAsSet(printed.lines.chain(), documents::DocumentParameters{}, printed.head().DAA);
    QStringList merged;
    for (const documents::ARTC* p = printed.lines.first(); p != nullptr; p = p->Pasucc)
      merged << QStringLiteral("%1 %2@%3").arg(p->REC.CODART).arg(p->REC.QTA1).arg(p->REC.PRZ);
    EXPECT_EQ(merged, c.expected);
  }
}

}  // namespace line_merging_printed
