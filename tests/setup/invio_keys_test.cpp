// Invio and the keys beside it in the dialogs, on a new installation: each window opened as the
// user finds it, the keys pressed where the focus is, what they pressed read from its buttons.
// Invio presses the window's confirming button where that only confirms or opens, and nothing
// where its buttons delete; a default named once the window is shown counts as one named before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "accounts/code_groups.h"
#include "accounts/forms/code_group_form.h"
#include "core/forms/help_window_form.h"
#include "documents/forms/documents_maintenance_form.h"
#include "documents/forms/series_choice_form.h"
#include "documents/series_choice.h"
#include "setup/forms/example_data_form.h"
#include "setup/forms/settings_search_form.h"
#include "setup/system_data_session.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"

namespace invio_keys_test {

using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

// The system data window opened by "Dati Sistema", recorded instead of shown.
class RecordedSystemData : public setup::SystemDataDialog {
 public:
  bool run(setup::SystemDataSession&) override {
    ++opened;
    return false;
  }
  int opened = 0;
};

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  QString typed;  // typed where the focus is before the key, when not empty
};

struct Case {
  const char* window;
  std::function<std::unique_ptr<QDialog>()> make;
  std::vector<Key> keys;
  const char* pressed;  // the captions of the buttons the keys pressed, in order
  bool staysOpen;
  std::function<void(QDialog&)> clicks = {};           // what the user clicks before the keys
  std::function<QLineEdit*(QDialog&)> typedInto = {};  // the box that took the last text typed
};

class InvioKeysTest : public testing_support::FreshInstallationTest {};

TEST_F(InvioKeysTest, EachWindowPressesWhatItMeans) {
  documents::SeriesChoice two = documents::PrepareSeriesChoice(false, false);
  two.count = 2;
  two.names[0] = QStringLiteral("Fatture");
  two.names[1] = QStringLiteral("Note di Credito");
  documents::SeriesChoice one = two;
  one.count = 1;
  accounts::CodeGroupTree groups;
  RecordedSystemData systemData;
  setup::InstallSystemDataDialog(&systemData);
  const QStringList searchLines = {
      QStringLiteral("Separatore delle migliaia   |   Arrotondamenti   |   1"),
      QStringLiteral("Separatore dei decimali   |   Arrotondamenti   |   1"),
  };
  const std::vector<Case> cases = {
      // "Scelta Bollettario Fatture": the series are the list, each a button that chooses.
      {"series, Return",
       [&] { return std::make_unique<documents::TFormBolFat>(two); },
       {{Qt::Key_Return}},
       "Fatture",
       false},
      {"series, keypad Enter",
       [&] { return std::make_unique<documents::TFormBolFat>(two); },
       {{Qt::Key_Enter, Qt::KeypadModifier}},
       "Fatture",
       false},
      {"series, Tab and space",
       [&] { return std::make_unique<documents::TFormBolFat>(two); },
       {{Qt::Key_Tab}, {Qt::Key_Space}},
       "Note di Credito",
       false},
      {"single series", [&] { return std::make_unique<documents::TFormBolFat>(one); }, {{Qt::Key_Return}}, "OK", false},
      {"Esempi", [] { return std::make_unique<setup::TFormEsempi>(8); }, {{Qt::Key_Return}}, "Seleziona", false},
      // "Ricerca Parametro": a result chosen in the list opens "Dati Sistema".
      {"Ricerca Parametro",
       [&] { return std::make_unique<setup::TFormRicParam>(searchLines); },
       {{Qt::Key_Return, Qt::NoModifier, QStringLiteral("separatore")}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Return}},
       "Dati Sistema",
       false},
      {"Cancellazione Documenti",
       [] { return std::make_unique<documents::TFormCancDc>(1, documents::MaintenanceMode::Delete); },
       {{Qt::Key_Return}, {Qt::Key_Enter, Qt::KeypadModifier}},
       "",
       true},
      // The name and link of a help page: Invio in the name goes on to the link.
      {"Nome e link",
       [] { return std::make_unique<core::TFormLeggiNomeLink>(QString(), QStringLiteral("a.html")); },
       {{Qt::Key_Return, Qt::NoModifier, QStringLiteral("Fatture")},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("x")}},
       "OK",
       false,
       {},
       [](QDialog& w) { return static_cast<core::TFormLeggiNomeLink&>(w).LabeledEdit2; }},
      // The group tree names its default again once its editing is left, the window shown.
      {"Gruppi",
       [&] {
         return std::make_unique<accounts::TFormGruppi>(
             accounts::CodeGroupRequest{.kind = accounts::GroupTreeKind::MovementCodes}, groups);
       },
       {{Qt::Key_Return}},
       "Seleziona",
       false,
       [](QDialog& w) {
         auto& f = static_cast<accounts::TFormGruppi&>(w);
         for (const bool editing : {true, false}) {
           QTest::mouseClick(f.CheckBox_Mod, Qt::LeftButton, {}, QPoint(8, f.CheckBox_Mod->height() / 2));
           EXPECT_EQ(f.CheckBox_Mod->isChecked(), editing);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    std::unique_ptr<QDialog> window = c.make();
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    QStringList pressed;
    for (QPushButton* b : window->findChildren<QPushButton*>())
      QObject::connect(b, &QPushButton::clicked, window.get(), [&pressed, b] { pressed << b->text(); });
    if (c.clicks) c.clicks(*window);
    for (const Key& k : c.keys) {
      if (!k.typed.isEmpty()) TypeWhereTheFocusIs(k.typed);
      PressWhereTheFocusIs(k.key, k.modifiers);
    }
    EXPECT_EQ(pressed.join(u'|').remove(u'&').toStdString(), c.pressed);
    if (c.typedInto) EXPECT_TRUE(c.typedInto(*window)->text().endsWith(u'x'));
    EXPECT_EQ(window->isVisible(), c.staysOpen);
  }
  setup::InstallSystemDataDialog(nullptr);
  EXPECT_EQ(systemData.opened, 1);
}

}  // namespace invio_keys_test
