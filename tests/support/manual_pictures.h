#pragma once
// The manual's pictures drawn from the program as its user runs it: the program's windows
// installed, its main window started on a new installation (the company typed in the window the
// first start opens), the windows opened by the main menu's commands and driven with the keys and
// buttons a user would press. Each picture is saved as build/shots/Manuale_<name>.png, which
// python3 scripts/make_manual.py --pictures copies into docs/manual/img/<name>.png.
//
// The program runs in a new process of the test binary running that test alone: the windows it
// installs stay installed for the process, and the suites sharing the test process go on with the
// hooks the test main installs.
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "support/fresh_installation_test.h"
#include "support/modal_script.h"

class TForm1;
namespace masters {
class TFormRicer;
}
class QMainWindow;

namespace testing_support {

// The example shop the pictures of a shop's data are drawn from ("Esempi", a hardware and paint
// shop of Imola with its clients, articles, a quote, an order, a delivery note and two invoices).
inline constexpr int kManualExampleShop = 8;

// The same shop's company as its owner types it at the first start.
inline Company ManualShop() {
  return {.name = QStringLiteral("Ferramenta Colorificio Santini S.r.l."),
          .vat = QStringLiteral("04718230156"),
          .street = QStringLiteral("Via Emilia"),
          .streetNumber = QStringLiteral("214"),
          .postCode = QStringLiteral("40026"),
          .town = QStringLiteral("Imola"),
          .province = QStringLiteral("BO"),
          .pec = QStringLiteral("amministrazione@pec.ferramentasantini.example")};
}

class ManualPicturesTest : public ProgramStartFixture<FormsTest> {
 protected:
  void SetUp() override;

  // The program started on a new installation, `company` typed at its first start (a step of
  // its own for the company window when given, else FillCompanyWindow), then `draw` on the main
  // window; run in a process of its own whose failures fail the test.
  struct Start {
    Company company = ManualShop();
    int example = 0;                // the "Esempi" set chosen after the start; 0 none
    ModalScript::Step companyStep;  // the company window at the first start; empty: typed and confirmed
  };
  void runProgram(const Start& start, const std::function<void(TForm1&)>& draw);

 private:
  // The user's home, the program's data folder in it where a new installation has it
  // (~/.local/share/brisoval/): named as a home, not after the test binary.
  std::unique_ptr<QTemporaryDir> home_;
};

// The window saved as the manual's picture `name`, its texts whole.
void ShootForManual(QWidget& window, const QString& name);

// The main window saved as the manual's picture `name` down to its status line, whose panels
// name the test's own folders.
void ShootAboveStatusBar(QMainWindow& window, const QString& name);

// A step shooting the first modal window of type W as the manual's picture `name`, after
// `before` has typed into it, then `after` (closing it unless `after` is given).
template <class W>
ModalScript::Step ShootStep(const QString& name, std::function<void(W&)> before = {},
                            std::function<void(W&)> after = {}) {
  return On<W>([=](W& w) {
    if (before) before(w);
    ShootForManual(w, name);
    if (after)
      after(w);
    else
      w.close();
  });
}

// The button of `window` whose caption is `caption` (its "&" left out) clicked, as the user
// clicks it; it must be there, shown and enabled.
void ClickButton(QWidget& window, const QString& caption);

// The menu item or tool of `window` whose text is `caption` (its "&" and shortcut left out)
// triggered, as the user chooses it; it must be there and enabled.
void ChooseMenuItem(QWidget& window, const QString& caption);

// The search window's row whose column `title` shows `value`, made current and confirmed with
// "Ok elemento attivo", as the user picks it.
void ChooseSearchRow(masters::TFormRicer& search, const QString& title, const QString& value);

// What opens a window of its own, run from the event loop once the step acting now has returned,
// so that the script sees the new window as the next one.
void Later(std::function<void()> act);

// The main menu's command `item` run on the main window, the windows it opens driven by `steps`;
// every step must find its window.
void RunMenuCommand(TForm1& main, const QString& item, std::vector<ModalScript::Step> steps);

}  // namespace testing_support
