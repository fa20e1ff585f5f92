// The long description window filled with a line's description.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "entry/forms/long_description_form.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

class LongDescriptionShotsTest : public testing_support::FormsTest {};

TEST_F(LongDescriptionShotsTest, TypedDescriptionAndAlign) {
  documents::LongDescriptionRequest request;
  request.lines = {QStringLiteral("Trapano avvitatore a batteria 18 V"),
                   QStringLiteral("con due batterie al litio da 2 Ah,"),
                   QStringLiteral("caricabatterie rapido e valigetta."), QStringLiteral("Garanzia 24 mesi.")};
  request.maxLineLength = 60;
  request.keepBreaks = true;
  entry::TFormFtDesc form;
  form.Prepare(request);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormFtDesc")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Linee 4   car. 119"));
  EXPECT_TRUE(form.CheckBox2_Sempre->isVisible());
  form.Button_AllineaClick();
  EXPECT_EQ(form.Answer().lines.size(), 1);
  EXPECT_FALSE(form.Answer().confirmed);
}

}  // namespace
