#pragma once
// The company switch tests: an installation in the temporary data folder, the program started
// on it as the user starts it, companies made from the company list ("Dati Azienda" › "Aziende"
// › "Crea una nuova Azienda") and picked in the chooser "Elenco Aziende", and the sellers the
// users type in the company window.
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "core/command_routines.h"
#include "core/company_identity.h"
#include "core/globals.h"
#include "core/letterhead.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "program_start_fixture.h"
#include "setup/company_list.h"
#include "setup/company_list_chooser.h"
#include "setup/setup_services.h"
#include "setup/setup_state.h"
#include "shell/company_switch.h"

namespace testing_support {

class CompanySwitchTest : public ProgramStartFixture<DataFolderTest> {
 protected:
  QTemporaryDir secondCompany;
  RecordingMainWindowView view;

  void chooseSecondCompany(const QString& name) {
    core::CommandRoutines().Routines["ShowCompanyChooser"] = [this, name](const QStringList&) {
      setup::CompanyList().ChosenCompanyFolder = secondCompany.path() + "/";
      setup::CompanyList().LastCompanyName = name;
      return true;
    };
  }
};

// The entry dialog of the company list: the new company's name typed, its folder the default.
struct NewCompanyDialog : setup::CompanyEntryDialog {
  QString name;
  bool run(setup::CompanyEntryValues& values) override {
    values.name = name;
    return true;
  }
};

// The chooser "Elenco Aziende": the company picked by its name, "Seleziona"; an empty name
// stands for "Chiudi".
struct PickingChooser : setup::CompanyChooserDialog {
  QStringList picks;
  int shown = 0;
  bool run(setup::CompanyChooser& chooser) override {
    const QString name = shown < picks.size() ? picks[shown] : QString();
    ++shown;
    chooser.selected = int(chooser.lists.activeNames.indexOf(name));
    return !name.isEmpty();
  }
};

// A seller as its owner types it in the company window: the first four heading lines and the
// e-invoice sender's VAT number, company name and address.
struct Seller {
  QStringList heading;
  QString vat;
  QString companyName;
  QString address;
};

inline const Seller kBianchi{{QStringLiteral("Ferramenta Bianchi"), QStringLiteral("Via Roma 15"),
                              QStringLiteral("20121 Milano"), QStringLiteral("P.IVA 02345670125")},
                             QStringLiteral("02345670125"),
                             QStringLiteral("Ferramenta Bianchi S.r.l."),
                             QStringLiteral("Via Roma")};
inline const Seller kVerdi{{QStringLiteral("Bottega Verdi"), QStringLiteral("Corso Italia 3"),
                            QStringLiteral("10121 Torino"), QStringLiteral("P.IVA 07654320011")},
                           QStringLiteral("07654320011"),
                           QStringLiteral("Bottega Verdi S.n.c."),
                           QStringLiteral("Corso Italia")};

// The seller's data typed in the company window and confirmed (the identity store written).
inline bool TypeSeller(const Seller& s) {
  for (int i = 0; i < 8; ++i) core::Letterhead().UserDataLines[i] = s.heading.value(i);
  core::G().SellerVatNumber = s.vat;
  core::G().SellerCompanyName = s.companyName;
  core::G().SellerAddress = s.address;
  return core::SaveCompanyIdentity();
}

// The seller the program holds in memory, as one text a failed comparison shows whole.
inline QString SellerInMemory() {
  QStringList heading;
  for (int i = 0; i < 8; ++i) heading << core::Letterhead().UserDataLines[i];
  return heading.join(u'/') + u'|' + core::G().SellerVatNumber + u'|' + core::G().SellerCompanyName + u'|' +
         core::G().SellerAddress;
}

inline QString SellerText(const Seller& s) {
  QStringList heading = s.heading;
  while (heading.size() < 8) heading << QString();
  return heading.join(u'/') + u'|' + s.vat + u'|' + s.companyName + u'|' + s.address;
}

// The seller an identity store holds; empty when it cannot be read.
inline QString SellerInStore(const QString& path) {
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) return {};
  const auto line = [&lines](const char* name) {
    return lines.value(core::FindSetting(core::CompanyIdentityTable(), QString::fromLatin1(name))->line - 1);
  };
  return lines.mid(0, 8).join(u'/') + u'|' + line("SellerVatNumber") + u'|' + line("SellerCompanyName") + u'|' +
         line("SellerAddress");
}

// The company list's switch: companies made from the list and chosen in "Elenco Aziende".
class CompanyListSwitchTest : public CompanySwitchTest {
 protected:
  void SetUp() override {
    CompanySwitchTest::SetUp();
    core::CommandRoutines().Routines["ShowCompanyChooser"] = [](const QStringList&) {
      return setup::ShowCompanyChooser();
    };
    setup::InstallCompanyChooserDialog(&chooser);
    setup::InstallCompanyEntryDialog(&entry);
  }
  void TearDown() override {
    setup::InstallCompanyChooserDialog(nullptr);
    setup::InstallCompanyEntryDialog(nullptr);
    CompanySwitchTest::TearDown();
  }
  // The program closed and started again, as the next day.
  bool restart() {
    stopRun(view);
    newRun();
    view.closeRequests = 0;
    return startRun(view);
  }
  // "Dati Azienda" › "Aziende" › "Crea una nuova Azienda", then OK.
  void createCompany(const QString& name) {
    entry.name = name;
    setup::CompanyListPage page;
    page.LoadCompanyGrid();
    ASSERT_TRUE(page.AddCompany());
    ASSERT_TRUE(page.SaveCompanyList());
  }
  // "Seleziona Azienda", the company picked by its name.
  core::CompanySwitchResult switchTo(const QString& name) {
    chooser.shown = 0;
    chooser.picks = {name};
    return core::SwitchCompany(view, false);
  }
  QString runningFolder() const {
    return QDir(core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder)).absolutePath();
  }

  NewCompanyDialog entry;
  PickingChooser chooser;
};

}  // namespace testing_support
