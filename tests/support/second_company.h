#pragma once
// A second company as the user makes it: "Crea una nuova Azienda" on the company list with its
// name typed, the rest left as the entry window proposes (active, its default folder); and the
// chooser of "Seleziona Azienda" answering a company of the list.
#include <gtest/gtest.h>

#include <QString>

#include "core/command_routines.h"
#include "setup/company_list.h"

namespace testing_support {

// The company added at the end of the list and the list saved.
inline void AddCompanyFromList(const QString& name) {
  struct NamedEntry : setup::CompanyEntryDialog {
    QString name;
    bool run(setup::CompanyEntryValues& values) override {
      values.name = name;
      return true;
    }
  } entry;
  entry.name = name;
  setup::InstallCompanyEntryDialog(&entry);
  setup::CompanyListPage list;
  list.LoadCompanyGrid();
  const bool added = list.AddCompany() && list.SaveCompanyList();
  setup::InstallCompanyEntryDialog(nullptr);
  ASSERT_TRUE(added) << "the company was not added to the list";
}

// The next "Seleziona Azienda" chooses the company of that folder, index and name.
inline void ChooseCompanyNext(const QString& folder, int index, const QString& name) {
  core::CommandRoutines().Routines[QStringLiteral("ShowCompanyChooser")] = [folder, index, name](const QStringList&) {
    setup::CompanyList().ChosenCompanyFolder = folder;
    setup::CompanyList().LastCompanyIndex = index;
    setup::CompanyList().LastCompanyName = name;
    return true;
  };
}

}  // namespace testing_support
