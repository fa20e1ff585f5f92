// The first-entry posting frame filled with a purchase invoice's accounts.
#include "entry/forms/cash_book_posting_frame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/custom_parameters_state.h"
#include "documents/current_document.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

class CashBookPostingFrameTest : public testing_support::FormsTest {
 protected:
  const QStringList accounts{QStringLiteral("01  Cassa contanti"), QStringLiteral("02  Banca Popolare c/c 4471"),
                             QStringLiteral("05  IVA su acquisti"), QStringLiteral("07  Fornitori Italia")};
};

TEST_F(CashBookPostingFrameTest, LinesFromThePostingTextAndBack) {
  documents::Doc().CurrentDocKind = 5;  // a purchase invoice
  entry::TFrameDatPnco frame;
  frame.InizioFrameDatPnco(QStringLiteral("S|7|UFA01|S|5|UIV01||7|UFA02|N|1||"), QString(), accounts);
  frame.CheckBox1->setChecked(true);
  frame.resize(640, 260);
  ASSERT_TRUE(SaveFormShot(frame, QStringLiteral("TFrameDatPnco")));
  EXPECT_EQ(CutTexts(frame), "");

  EXPECT_EQ(frame.ComboBoxes[entry::kFrameVat]->currentText(), QStringLiteral("05  IVA su acquisti"));
  EXPECT_TRUE(frame.CheckBoxes[entry::kFrameTotal]->isChecked());  // an empty flag counts as ticked
  EXPECT_FALSE(frame.ComboBoxes[entry::kFramePayment]->isVisible());
  EXPECT_EQ(frame.FineFrameDatPnco(), QStringLiteral("S|07|UFA01|S|05|UIV01|S|07|UFA02|N|01||"));
  const entry::CashBookFrameLines lines = frame.frameLines();
  EXPECT_EQ(lines[entry::kFrameTaxable].account, 7);
  EXPECT_EQ(lines[entry::kFrameVat].code, QStringLiteral("UIV01"));

  // Without "Modifica" nothing can be changed and the default buttons are hidden.
  frame.CheckBox1->setChecked(false);
  EXPECT_FALSE(frame.Edits[entry::kFrameTaxable]->isEnabled());
  EXPECT_FALSE(frame.Button2->isVisible());

  port.answerNext(1);
  frame.Button2Click();
  EXPECT_EQ(frame.FineFrameDatPnco(), QStringLiteral("S|||S|||S|||S|||"));
  frame.Button_InizClick();
  EXPECT_EQ(frame.frameLines()[entry::kFrameTotal].account, 7);
}

// "Inizializza" gives the rows of the document kind's use, not always the purchase rows.
TEST_F(CashBookPostingFrameTest, BuiltInRowsFollowTheDocumentKind) {
  const struct {
    int kind;
    const char* rows;
  } cases[] = {
      {5, "S|04|UPF01|S|05|UPF01|S|07|UPF01|N|01||"},       {6, "S|04|UPF01|S|05|UPF01|S|07|UPF01|N|01||"},
      {2, "S|04|EIF01|S|05|EIF01|S|06|EIF01|N|01|EVC01|"},  {1, "S|04|EIF01|S|05|EIF01|S|06|EIF01|N|01|EVC01|"},
      {30, "S|04|EIV01|S|05|EIV01|S|06|EIV01|S|09|EV101|"},
  };
  for (const auto& c : cases) {
    documents::Doc().CurrentDocKind = c.kind;
    entry::TFrameDatPnco frame;
    frame.InizioFrameDatPnco(QString(), QString(), {});
    EXPECT_EQ(frame.FineFrameDatPnco(), QLatin1String(c.rows)) << "kind " << c.kind;
  }
  // The supplier's rows are purchase rows whatever the current kind.
  entry::TFrameDatPnco supplier;
  supplier.InizioFrameDatPnco(QString(), QString(), {}, documents::PostingUse::Purchase);
  EXPECT_EQ(supplier.FineFrameDatPnco(), QStringLiteral("S|04|UPF01|S|05|UPF01|S|07|UPF01|N|01||"));
}

// The purchase documents and the suppliers' rows share one default, kept with the customisation
// parameters: a purchase document starts from it, and "Salva in default" on one keeps it.
TEST_F(CashBookPostingFrameTest, PurchaseDocumentsShareTheKeptPurchaseDefault) {
  core::Customisation().SupplierCashBookEntries = QStringLiteral("S|2|UFA09|N|5||S|7|UFA09|N|1||");
  documents::Doc().CurrentDocKind = 5;
  entry::TFrameDatPnco frame;
  frame.InizioFrameDatPnco(QString(), QString(), accounts);
  EXPECT_EQ(frame.FineFrameDatPnco(), QStringLiteral("S|02|UFA09|N|05||S|07|UFA09|N|01||"));
  documents::Doc().CurrentDocKind = 1;
  entry::TFrameDatPnco sales;
  sales.InizioFrameDatPnco(QString(), QString(), {});
  EXPECT_EQ(sales.FineFrameDatPnco(), QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|N|01|EVC01|"));
  frame.Edits[entry::kFrameTotal]->setText(QStringLiteral("UFA10"));
  frame.Button3Click();
  EXPECT_EQ(core::Customisation().SupplierCashBookEntries, QStringLiteral("S|02|UFA09|N|05||S|07|UFA10|N|01||"));
  sales.Button3Click();  // a sales default is no purchase default
  EXPECT_EQ(core::Customisation().SupplierCashBookEntries, QStringLiteral("S|02|UFA09|N|05||S|07|UFA10|N|01||"));
}

}  // namespace
