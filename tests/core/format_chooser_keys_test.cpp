// The rounding chooser driven by keys where the focus is: Invio in the example's number recomputes
// the example and Invio in the "Altro" multiple rewrites it; neither confirms the window, whose
// "&OK" then returns what was chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/format_code_chooser.h"
#include "core/forms/format_code_form.h"
#include "support/data_folder_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace format_chooser_keys_test {

using testing_support::ModalScript;
using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

// A step acting on the rounding chooser when it is the modal window.
ModalScript::Step InChooser(std::function<void(core::TFormArroSc&)> act) {
  return [act = std::move(act)](QWidget* w) {
    auto* chooser = dynamic_cast<core::TFormArroSc*>(w);
    if (chooser == nullptr) return false;
    act(*chooser);
    return true;
  };
}

class FormatChooserKeysTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::InstallFormatCodeForm();
  }
  // The field clicked, its text replaced by `text` typed, then Invio.
  static void typeThenInvio(QLineEdit& field, const QString& text) {
    QTest::mouseClick(&field, Qt::LeftButton);
    PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    TypeWhereTheFocusIs(text);
    PressWhereTheFocusIs(Qt::Key_Return);
  }
};

TEST_F(FormatChooserKeysTest, InvioInTheExampleRecomputesItAndConfirmsNothing) {
  bool stayedOpen = false;
  QString example;
  ModalScript script({InChooser([&](core::TFormArroSc& w) {
    QApplication::setActiveWindow(&w);
    typeThenInvio(*w.Edit2, QStringLiteral("2,5"));
    stayedOpen = w.isVisible();
    example = w.Edit3->text();
    QTest::mouseClick(w.BitBtn_Ok, Qt::LeftButton);
  })});
  script.start();
  EXPECT_EQ(core::ChooseFormatCode(QStringLiteral("Prezzo"), 12), 12);
  ASSERT_EQ(script.done(), 1u);
  EXPECT_TRUE(stayedOpen) << "Invio in the example's number confirmed the window";
  EXPECT_EQ(example, QStringLiteral("2,50"));
}

TEST_F(FormatChooserKeysTest, InvioInTheMultipleRewritesItAndOkReturnsIt) {
  bool stayedOpen = false;
  QString multiple, example;
  ModalScript script({InChooser([&](core::TFormArroSc& w) {
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(w.Edit1->isVisible()) << "preset -50 opens on \"Altro\"";
    typeThenInvio(*w.Edit1, QStringLiteral("500"));
    stayedOpen = w.isVisible();
    multiple = w.Edit1->text();
    example = w.Edit3->text();
    QTest::mouseClick(w.BitBtn_Ok, Qt::LeftButton);
  })});
  script.start();
  EXPECT_EQ(core::ChooseFormatCode(QStringLiteral("Prezzo"), -50), -500);
  ASSERT_EQ(script.done(), 1u);
  EXPECT_TRUE(stayedOpen) << "Invio in the multiple confirmed the window";
  EXPECT_EQ(multiple, QStringLiteral("500"));
  EXPECT_EQ(example, QStringLiteral("1 500"));  // the group separator of a new installation
}

}  // namespace format_chooser_keys_test
