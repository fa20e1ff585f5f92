// "Dati di Sistema" searched with the keys, from a new installation: Invio in "Cerca" shows the
// first match, never closes the window (a change made before is not saved) and never types into
// the field the cursor was left in; the movement
// codes' descriptions that read alike ("Fatture Emesse") each name the field they stand beside
// and every row its page.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

#include "core/date_text.h"
#include "core/system_data.h"
#include "setup/forms/system_data_form.h"
#include "shell/main_commands.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"
#include "support/system_data_clicks.h"

namespace system_data_search_keys_test {

using testing_support::ModalScript;
using testing_support::On;
using testing_support::SearchInCercaTab;

class SystemDataSearchKeysTest : public testing_support::FreshInstallationTest {};

TEST_F(SystemDataSearchKeysTest, InvioShowsTheFirstMatchAndSavesNothing) {
  const auto systemFile = [] {
    QFile file(core::SystemDataPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
  };
  const QByteArray stored = systemFile();
  ASSERT_NE(stored, "(none)");
  const testing_support::SystemDataFormInstalled installed;
  struct Seen {
    testing_support::CercaTabSearch search;
    QString prefix, prefixAfter;
    int page = 0;
    QString path;
  } seen;
  ModalScript script({On<setup::TFormDatSys>([&seen](setup::TFormDatSys& f) {
    // The cursor left in "Prefisso PDF / Export", then the tab "Cerca" clicked.
    testing_support::ClickSystemDataNode(f, QString(), QStringLiteral("Personalizza"));
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox30"));  // a change before the search
    testing_support::ClickSystemDataControl(f, QStringLiteral("Edit_Pref"));
    seen.prefix = f.findChild<QLineEdit*>(QStringLiteral("Edit_Pref"))->text();
    seen.search = SearchInCercaTab(f, QStringLiteral("fattur"));
    seen.prefixAfter = f.findChild<QLineEdit*>(QStringLiteral("Edit_Pref"))->text();
    seen.page = f.CurrentPage();
    seen.path = f.Label_cf->text();
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);  // "Annulla"
  })});
  script.start();
  const QString item = QStringLiteral("DatiSistema");
  core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  ASSERT_EQ(script.done(), 1u) << "the system data window did not open";

  EXPECT_TRUE(seen.search.stayedOpen) << "Invio closed the window";
  EXPECT_EQ(seen.search.pressed.join(u'|').toStdString(), "");
  EXPECT_EQ(seen.prefixAfter.toStdString(), seen.prefix.toStdString()) << "the keys went into the field left";
  const QStringList& rows = seen.search.rows;
  // The first match's page is shown, as a click on it shows it.
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.first(), QStringLiteral("Anteprima di stampa Tabellare per le Fatture Elettroniche\n"
                                         "\u2192 Personalizza -> Fatture Elettroniche"));
  EXPECT_EQ(seen.page, 93);
  EXPECT_EQ(seen.path.toStdString(), "Personalizza -> Fatture Elettroniche");
  // The descriptions of the codes the new installation posts issued invoices with.
  const QStringList described = rows.filter(QStringLiteral("Fatture Emesse ("));
  EXPECT_EQ(described, QStringList({QStringLiteral("Fatture Emesse (Codice per gli Incassi)\n"
                                                   "\u2192 Prima Nota Contabile -> Incassi/Pagamenti..."),
                                    QStringLiteral("Fatture Emesse (Imponibile)\n"
                                                   "\u2192 Prima Nota Contabile -> Conti Fatture Emesse"),
                                    QStringLiteral("Fatture Emesse (Imposta)\n"
                                                   "\u2192 Prima Nota Contabile -> Conti Fatture Emesse"),
                                    QStringLiteral("Fatture Emesse (Totale)\n"
                                                   "\u2192 Prima Nota Contabile -> Conti Fatture Emesse")}));
  QStringList once = rows;
  EXPECT_EQ(once.removeDuplicates(), 0) << "two rows read alike";
  EXPECT_EQ(systemFile(), stored);
  EXPECT_FALSE(core::DateTextGlobals().TwoDigitYear);
  EXPECT_EQ(port.boxes().size(), 0);
}

}  // namespace system_data_search_keys_test
