// Every grid of the program says where its Tab goes: Qt's own grids move through their cells on
// Tab, so a grid made without the form kit (NewGrid, SetUpGrid) and without SetGridTab would keep
// the user of its window from the controls after it. The windows that the key sweep of the dialogs
// does not reach (the program's own windows, the pages shown inside them) are held to it here.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/program_sources.h"

namespace {

TEST(GridTabRuleTest, EveryGridMadeWithoutTheFormKitSaysWhereItsTabGoes) {
  static const QRegularExpression kMade(
      QStringLiteral(R"(([A-Za-z_][\w.\[\]>-]*)\s*=\s*new\s+(?:QTableWidget|QTableView)\b)"));
  static const QRegularExpression kDerived(QStringLiteral(R"(:\s*public\s+(?:QTableWidget|QTableView)\b)"));
  QStringList wrong;
  int grids = 0;
  const QMap<QString, QString> sources = testing_support::ProgramSourceTexts();
  for (auto it = sources.begin(); it != sources.end(); ++it) {
    const QString& text = it.value();
    for (auto m = kMade.globalMatch(text); m.hasNext();) {
      const QString grid = m.next().captured(1);
      ++grids;
      if (!text.contains(QStringLiteral("SetGridTab(*") + grid) && !text.contains(QStringLiteral("SetUpGrid(*") + grid))
        wrong << it.key() + QStringLiteral(": ") + grid;
    }
    if (kDerived.match(text).hasMatch()) {
      // A grid class of its own: its sources set it up.
      const QString cpp = QString(it.key()).replace(QStringLiteral(".h"), QStringLiteral(".cpp"));
      const QString own = sources.value(cpp) + text;
      ++grids;
      if (!own.contains(QStringLiteral("SetUpGrid(*this")) && !own.contains(QStringLiteral("SetGridTab(*this")))
        wrong << it.key() + QStringLiteral(": its grid class");
    }
  }
  EXPECT_GT(grids, 20) << "no grid made without the form kit was found";
  EXPECT_EQ(wrong.join(u'\n').toStdString(), "");
}

}  // namespace
