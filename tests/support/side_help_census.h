#pragma once
// The side-help pages of a window against the window: every control that carries a help number
// has its page in the window's source (docs/manual/sidehelp/<prefix>.md, under that number and
// the control's name) and the page is shipped (core::GetHelpPageFile finds it); no entry of the
// source names a control the window does not carry under that number.
#include <QList>
#include <QString>
#include <string>

class QWidget;

namespace testing_support {

struct HelpCarrier {
  int number = 0;
  QString name;  // the control's object name
};

// The controls under root whose property holds a help number, with their names.
QList<HelpCarrier> HelpCarriers(const QWidget& root, const char* property);

// The folder of the windows' side-help sources: docs/manual/sidehelp/ of the source tree.
QString SideHelpSourceFolder();

// What is wrong, a line each, or empty: a carried number without its entry or shipped page, an
// entry naming a control that is not there or carries another number, a control without a name.
// The sources are read from `sourceFolder` (a fixture's own folder in the census's own test).
std::string SideHelpCensus(const QString& prefix, const QList<HelpCarrier>& carriers,
                           const QString& sourceFolder = SideHelpSourceFolder());

// The page's text as the help panel shows it (the shipped rich text), empty when none.
QString ShippedSideHelpText(const QString& prefix, int number);

}  // namespace testing_support
