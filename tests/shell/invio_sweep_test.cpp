// Every dialog the main window's commands open on the example shop, tried by its keys as its user
// tries them, with every right: each grid, field, number, choice and check box focused by a click
// and Invio pressed where the focus is (on a grid also after an arrow, and after a digit typed
// then Invio twice); then every control changed and the dialog left with Escape, and again with
// "Annulla"; and Tab pressed from where the dialog puts the focus, round its controls. Tab never
// stays on a control that has no use of its own for it (a text's tabs or links), and a grid keeps it
// only where the window's keys act on the cell left at Tab (listed below), so every control and
// button is reached by it. Invio from a grid or a field never confirms or closes a dialog, nor
// writes a file, but where the window's own Invio does so (tests/data/invio_confirms.txt, a reason each); Escape and
// "Annulla" write nothing, and the dialog opened again by the same command shows in each control what it showed before
// the changes, but where the window keeps a value so left (the same list, "tenuto" and the control). Every question is
// answered "No".
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "core/messages.h"
#include "main_window_new_installation.h"
#include "shell/forms/main_window.h"
#include "shell/forms/program_forms.h"
#include "shell/main_commands.h"
#include "support/manual_pictures.h"
#include "support/own_process.h"
#include "support/station_files.h"
#include "support/window_sweep.h"
#include "support/window_sweep_keys.h"

namespace invio_sweep_test {

// What a window's own keys do: "class > control: reason", the control as the sweep names it
// ("campo Edit1"), all of a kind ("campo *"), or "tutto cambiato" for what Escape and "Annulla"
// write, "tenuto campo Edit1" for a control whose abandoned value the dialog shows when opened
// again; "* > campo * [OK]" allows the plain line edits of every dialog whose Invio presses "OK".
struct Allowance {
  QString window, control, reason;
  bool used = false;
  bool allows(const testing_support::KeyRecord& r) const {
    const QString cls = r.window.section(u' ', 0, 0);
    const QString name = r.control.section(QStringLiteral(": "), 0, 0);
    if (window == QStringLiteral("*"))
      return control == QStringLiteral("campo * [OK]") && name.startsWith(QStringLiteral("campo ")) &&
             r.invio == QStringLiteral("OK");
    if (window != cls) return false;
    if (control.endsWith(QStringLiteral(" *"))) return name.startsWith(control.chopped(1));
    return name == control;
  }
  // One control at a time: a value kept is the window's own choice, never all of a kind.
  bool allowsKept(const testing_support::KeyRecord& r, const QString& kept) const {
    return window == r.window.section(u' ', 0, 0) && control == QStringLiteral("tenuto ") + kept;
  }
};

// The controls that keep Tab ("class > control"), each for a key of its own: a grid whose window's
// keys act on the cell left at Tab goes on to the next cell, a text writes the tab. The Tab round of
// their dialog ends there. Every other grid lets Tab go to the next control, so that every control
// after it is reached by Tab.
struct ControlKeepingTab {
  const char* control;
  const char* reason;
};
const ControlKeepingTab kControlsKeepingTab[] = {
    {"masters::TFormInser > QTableWidget", "Enter and Tab check the field's value left and go on to the next"},
    {"masters::TFormTab_D_M > QTableWidget", "Enter or Tab in a cell fills a \"+\" from the row above and cleans it"},
    {"core::TFormTabell > QTableWidget", "Enter or Tab in a cell fills a \"+\" from the row above and cleans it"},
    {"storage::TFormArchDt > QTableWidget",
     "edited by Tab through its cells; Enter or Tab checks the formulas and fills the default names"},
    {"setup::TEditorMainForm > QTextEdit", "the letter's text, where Tab writes a tab"},
};

QList<Allowance> ReadAllowances(QStringList& wrong) {
  QList<Allowance> list;
  QFile file(QStringLiteral(BRISOVAL_TEST_DATA "/invio_confirms.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    wrong << QStringLiteral("invio_confirms.txt not read");
    return list;
  }
  static const QRegularExpression kLine(QStringLiteral("^(\\S+) > (.+?): (.+)$"));
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
    const QRegularExpressionMatch m = kLine.match(line);
    if (!m.hasMatch())
      wrong << QStringLiteral("allowance without its reason: ") + line;
    else
      list << Allowance{m.captured(1), m.captured(2), m.captured(3)};
  }
  return list;
}

bool IsInvio(const testing_support::KeyRecord& r) { return !r.control.startsWith(QStringLiteral("tutto cambiato")); }

QString Told(const testing_support::KeyRecord& r) {
  QString text = r.window + QStringLiteral(" > ") + r.control + QStringLiteral(" -> ") + r.words;
  if (!r.opened.isEmpty()) text += QStringLiteral(" (apre ") + r.opened.join(QStringLiteral(", ")) + u')';
  if (!r.files.isEmpty()) text += QStringLiteral(" [scrive ") + r.files.join(u' ') + u']';
  return text;
}

class InvioSweepTest : public testing_support::MainWindowOnNewInstallationTest {};

TEST_F(InvioSweepTest, InvioInADialogsFieldsConfirmsOnlyWhereTheWindowSaysAndEscapeWritesNothing) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  ASSERT_EQ(testing_support::ChooseExampleFromMenu(main, testing_support::kManualExampleShop), 2u);
  QStringList wrong;
  QList<Allowance> allowances = ReadAllowances(wrong);
  testing_support::WindowSweep sweep(
      {.depth = 1, .watchedFolder = dataFolder(), .allowed = testing_support::IsStationMemory, .keys = true});
  int dialogs = 0, controls = 0, closedByInvio = 0, allowed = 0;
  int reopened = 0, compared = 0, kept = 0, keptAllowed = 0, tabRounds = 0;
  QSet<QString> keepingTab;
  int tabPasses = 0, keptEndings = 0;
  static const QRegularExpression kEndsOnKeeper(QStringLiteral("^Tab: fino a (.+), che lo tiene$"));
  for (const core::MainCommand& c : core::MainCommandTable()) {
    if (c.kind != core::MainItemKind::Item && c.kind != core::MainItemKind::Check) continue;
    if (qEnvironmentVariableIsSet("SWEEP_ONLY") && !qEnvironmentVariable("SWEEP_ONLY").split(u',').contains(c.name))
      continue;
    port.clear();
    port.answerUnscripted(2);  // "No"
    core::MessagesGlobals() = {};
    const testing_support::SweepReport report = sweep.run([&] {
      core::MenuItem(c.name).visible = core::MenuItem(c.name).enabled = true;
      core::RunMainCommand(c.name, main);
    });
    QSet<QString> swept;
    for (const testing_support::KeyRecord& r : report.keys) {
      if (r.words.isEmpty()) continue;  // a control hidden or disabled
      swept << r.window;
      ++controls;
      if (qEnvironmentVariableIsSet("SWEEP_TRACE")) fprintf(stderr, "%s\n", qPrintable(Told(r)));
      if (r.reopened) {
        ++reopened;
        compared += r.compared;
      }
      for (const testing_support::KeyRecord::Kept& k : r.kept) {
        ++kept;
        const auto allowance = std::find_if(allowances.begin(), allowances.end(),
                                            [&](const Allowance& a) { return a.allowsKept(r, k.control); });
        if (allowance != allowances.end()) {
          allowance->used = true;
          ++keptAllowed;
          continue;
        }
        wrong << c.name + QStringLiteral(": ") + r.window + QStringLiteral(" > ") + r.control +
                     QStringLiteral(", aperta di nuovo: ") + k.control + QStringLiteral(" mostra «") + k.now +
                     QStringLiteral("», prima «") + k.was + QStringLiteral("»");
      }
      const bool invio = IsInvio(r);
      const bool stuck = r.words.contains(testing_support::window_sweep::kTabStuck);
      tabRounds += r.words.startsWith(QStringLiteral("Tab: giro di ")) ? 1 : 0;
      tabPasses += r.words.startsWith(QStringLiteral("Tab: ")) ? 1 : 0;
      if (const QRegularExpressionMatch m = kEndsOnKeeper.match(r.words); m.hasMatch()) {
        ++keptEndings;
        const QString control = r.window.section(u' ', 0, 0) + QStringLiteral(" > ") + m.captured(1);
        keepingTab << control;
        if (std::none_of(std::begin(kControlsKeepingTab), std::end(kControlsKeepingTab),
                         [&](const ControlKeepingTab& k) { return control == QLatin1String(k.control); }))
          wrong << c.name + QStringLiteral(": ") + Told(r) +
                       QStringLiteral(" (a control keeps Tab for no key of its own)");
      }
      const bool finding = invio ? (r.closed || !r.files.isEmpty() || stuck) : !r.files.isEmpty();
      if (!finding) continue;
      closedByInvio += invio && r.closed ? 1 : 0;
      const auto allowance =
          std::find_if(allowances.begin(), allowances.end(), [&](const Allowance& a) { return a.allows(r); });
      if (allowance != allowances.end()) {
        allowance->used = true;
        allowed += invio && r.closed ? 1 : 0;
        continue;
      }
      wrong << c.name + QStringLiteral(": ") + Told(r);
    }
    dialogs += int(swept.size());
  }
  if (!qEnvironmentVariableIsSet("SWEEP_ONLY")) {
    for (const Allowance& a : allowances)
      if (!a.used) wrong << QStringLiteral("allowance no longer met: ") + a.window + QStringLiteral(" > ") + a.control;
    for (const ControlKeepingTab& k : kControlsKeepingTab)
      if (!keepingTab.contains(QLatin1String(k.control)))
        wrong << QStringLiteral("control keeping Tab no longer met: ") + QLatin1String(k.control);
  }
  // The sweep's counts, for the record of the run.
  fprintf(stderr, "dialogs %d, key presses %d, closed by Invio %d (the window's own Invio %d), findings %d\n", dialogs,
          controls, closedByInvio, allowed, int(wrong.size()));
  fprintf(stderr,
          "opened again after Escape or Annulla %d, controls compared %d, values kept %d (the window's own %d), "
          "Tab rounds back to the start %d, ended on a control that keeps Tab %d\n",
          reopened, compared, kept, keptAllowed, tabRounds, int(keepingTab.size()));
  EXPECT_EQ(wrong.join(u'\n').toStdString(), "");
  if (!qEnvironmentVariableIsSet("SWEEP_ONLY")) {
    EXPECT_GT(dialogs, 50) << "the commands opened no dialogs";
    EXPECT_GT(controls, 500) << "the dialogs' controls were not pressed";
    EXPECT_GT(reopened, 80) << "no dialog was opened again after Escape or \"Annulla\"";
    EXPECT_GT(compared, 1500) << "the dialogs opened again were not compared";
    EXPECT_GT(tabRounds, 40) << "Tab went round no dialog";
    // Every other round comes back to its start, but the help window's: its page takes Tab from
    // link to link for more presses than the round gives it.
    EXPECT_EQ(tabPasses - tabRounds - keptEndings, 1) << "a Tab round ended without coming back";
  }
  port.clear();
}

}  // namespace invio_sweep_test
