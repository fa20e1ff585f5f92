// The caption typed for a category list names the archive fields of the list; they stay the
// list's fields when the program starts again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "masters/analysis_categories.h"
#include "masters/forms/categories_form.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"

namespace {

using testing_support::FreshInstallationTest;
using testing_support::ModalScript;
using testing_support::On;

class CategoryCaptionTest : public FreshInstallationTest {};

TEST_F(CategoryCaptionTest, ARenamedListKeepsItsFieldsAfterARestart) {
  constexpr int kClientCategoryA = 22, kSupplierCategoryA = 38;
  // Both field numbers are taken before the rename, to be compared with those found after the
  // restart.
  const int clientField = storage::GetPredefinedFieldNumber(storage::ClientsArchive(), kClientCategoryA);
  const int supplierField = storage::GetPredefinedFieldNumber(storage::SuppliersArchive(), kSupplierCategoryA);
  // Without a real field on each side, the comparisons at the end could pass by matching zero with
  // zero.
  ASSERT_GT(clientField, 0);
  ASSERT_GT(supplierField, 0);
  masters::InstallCategoriesForm();
  ModalScript script({On<masters::TFormCateg>([](masters::TFormCateg& editor) {
    editor.activateWindow();
    // The keys below go to whatever has the focus, so the editor must be the active window before
    // they are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    QTest::mouseClick(editor.Edit1, Qt::LeftButton);
    // Selects the old caption, so that the typed one replaces it instead of being added to it.
    testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Canale"));
    QTest::mouseClick(editor.BitBtn1, Qt::LeftButton);
  })});
  // Started before the editor opens, since the script's step acts while ShowCategoryEditor() is
  // running.
  script.start();
  masters::ShowCategoryEditor(0);
  ASSERT_EQ(script.done(), 1u);

  stopRun(view);
  newRun();
  ASSERT_TRUE(startProgram());
  // The archives are fetched again after the restart, so the checks read what the new run loaded.
  storage::PArchivio clients = storage::ClientsArchive();
  storage::PArchivio suppliers = storage::SuppliersArchive();
  EXPECT_EQ(storage::GetPredefinedFieldNumber(clients, kClientCategoryA), clientField);
  EXPECT_EQ(clients->DatiCampi[std::size_t(clientField)].NomeCampo, QStringLiteral("Canale"));
  // The lookup in the other direction must agree as well: the renamed field still leads to list 0.
  EXPECT_EQ(masters::GetCategoryListOfField(clients, clientField, false), 0);
  EXPECT_EQ(storage::GetPredefinedFieldNumber(suppliers, kSupplierCategoryA), supplierField);
  EXPECT_EQ(suppliers->DatiCampi[std::size_t(supplierField)].NomeCampo, QStringLiteral("Canale"));
}

}  // namespace
