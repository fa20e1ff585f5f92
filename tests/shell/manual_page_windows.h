#pragma once
// The windows each page of the manual describes, as its user opens them from the main window of
// the example shop, in each mode and kind the page describes: the table the manual's window check
// (manual_windows_test.cpp) opens them by.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "support/modal_script.h"

class TForm1;

namespace manual_page_windows {

// One way to the page's windows: a command of the main window and the windows it opens, one step
// each (every window a step meets is the page's: its texts are collected as it opens), in the
// state `set` puts the program in (a setting the page names switched on; `unset` puts it back).
struct Road {
  QString command;
  std::vector<testing_support::ModalScript::Step> steps;
  std::function<void()> set, unset;
  QString key;  // a road several pages take: its windows are opened once
  // Roads the user takes first to put the data in the state the page describes (their windows'
  // texts are not the page's).
  std::vector<Road> before;
};

struct PageWindows {
  QString page;             // from docs/manual/, without ".md"
  std::vector<Road> roads;  // the windows the page describes, in each mode and kind it describes
  QStringList also;         // pages whose windows this page names as well (their captions count)
  // The sources (from the project's root) of a window whose states the example shop cannot reach
  // (a file it has not, a step done outside the program): their string literals count as the
  // window's texts, beside what its roads show.
  QStringList sources;
  QString noWindow;  // why the page describes no one window; its quotes stay unchecked here
};

// Every page of the manual (the side-help pages, the information files and the README apart).
const std::vector<PageWindows>& ManualPageWindows();

// What the windows the steps of a road met show: their texts, and the paths and keys of their
// controls (testing_support::ShownTexts).
struct Collection {
  QSet<QString> texts, items;
};

// What was collected since the last call, and the collection started afresh.
Collection TakeCollected();

// The texts of a window added to the collection (for a step of a test's own).
void CollectTexts(QWidget& window);

}  // namespace manual_page_windows
