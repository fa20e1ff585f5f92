// Every page of the document parameters form with a shop's parameters.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>

#include "document_parameters_fixture.h"
#include "entry/document_parameters_dialog.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/parameter_form_pages.h"
#include "support/form_shots.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

// Walks through the pages listed by ParameterPages in one form opened on kind 1, saving a picture
// of each and expecting no text to be cut off. The search tab is not reached by that walk, so it
// is opened and checked separately at the end.
class DocumentParametersShotsTest : public DocumentParametersFormTest {};

TEST_F(DocumentParametersShotsTest, EveryPageOfAnInvoice) {
  // Filled before the session and the form are built, so both start from these values.
  fillShopValues();
  entry::DocumentParametersSession session(1);
  entry::TFormSysFat form(session);
  for (const entry::ParameterPage& page : entry::ParameterPages()) {
    SCOPED_TRACE(page.number);
    form.ShowPage(page.number);
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysFat_%1").arg(page.number)));
    EXPECT_EQ(CutTexts(form), "");
  }
  form.TabPanel7->setCurrentIndex(1);
  form.EditCerca->setText("colonn");
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormSysFat_Cerca")));
  EXPECT_EQ(CutTexts(form), "");
}

}  // namespace
