// "Salva" in a record window (the life-cycle record of an issued invoice, the archiving record of a
// received one) on a disk that refuses the write: the user is told the record was not written and
// the caller is not told it was saved.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "einvoice/forms/life_cycle_record_form.h"
#include "einvoice/forms/purchase_archiving_form.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice/purchase_archiving_record.h"
#include "einvoice_fixture.h"
#include "support/cut_write.h"
#include "support/modal_script.h"

namespace record_save_refused_test {

using namespace einvoice;
using testing_support::ModalScript;

struct WindowCase {
  const char* name;
  int kind;
};

class RecordSaveRefusedTest : public EInvoiceTest, public testing::WithParamInterface<WindowCase> {
 protected:
  void TearDown() override {
    SetLifeCycleWindowOpener(nullptr);
    SetPurchaseArchivingWindowOpener(nullptr);
    EInvoiceTest::TearDown();
  }
};

TEST_P(RecordSaveRefusedTest, TheUserIsToldTheRecordWasNotWritten) {
  const bool sales = GetParam().kind == documents::kSalesInvoice;
  UseElectronicInvoice({.kind = GetParam().kind});
  const documents::DocumentRef ref = documents::CurrentDocumentRef();
  const documents::Rec_TestFatt2v header = documents::DocHeader();
  // The record's path, and its year folder made, as a first opening makes it.
  const QString path = sales ? PrepareLifeCycleRecordOf(ref, header, documents::AlphanumericNumbering())
                             : PreparePurchaseArchivingRecordOf(ref, header, documents::AlphanumericNumbering());
  ASSERT_FALSE(path.isEmpty());
  ASSERT_FALSE(QFileInfo::exists(path));
  sales ? InstallLifeCycleRecordForm() : InstallPurchaseArchivingForm();
  ModalScript script({[](QWidget* w) {
    auto* form = qobject_cast<RecordWindowFrame*>(w);
    if (form == nullptr) return false;
    auto* phase2 = form->findChild<QCheckBox*>(QStringLiteral("CheckBox_Fase2"));
    if (phase2 == nullptr) return false;
    QTest::mouseClick(phase2, Qt::LeftButton, {}, QPoint(6, phase2->height() / 2));
    QTest::mouseClick(form->Button_Salva, Qt::LeftButton);
    return true;
  }});
  bool saved = true;
  {
    testing_support::CutWrite refused(QFileInfo(path).absolutePath(), 1, 0, testing_support::CutWritesOf::EveryWrite,
                                      testing_support::AfterCut::EveryWriteFails);
    script.start();
    saved = sales ? ShowLifeCycleRecordWindowOf(ref, header) : ShowPurchaseArchivingRecordOf(ref, header);
    EXPECT_TRUE(refused.met()) << "the record was never written";
  }
  ASSERT_EQ(script.done(), 1u) << "the record window did not open";
  EXPECT_FALSE(saved) << "a record not written is told to its caller as saved";
  EXPECT_FALSE(QFileInfo::exists(path));
  QStringList texts;
  for (const core::BoxRequest& b : port.boxes()) texts << b.text;
  EXPECT_EQ(texts.join(u'|').toStdString(),
            (QStringLiteral("Errore: Impossibile scrivere il file ") + path).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, RecordSaveRefusedTest,
                         testing::Values(WindowCase{"LifeCycle", documents::kSalesInvoice},
                                         WindowCase{"PurchaseArchiving", documents::kPurchaseInvoice}),
                         [](const testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

}  // namespace record_save_refused_test
