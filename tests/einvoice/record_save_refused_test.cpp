// "Salva" in a record window (the life-cycle record of an issued invoice, the archiving record of a
// received one) on a disk that refuses the write: the user is told the record was not written and
// the caller is not told it was saved; the window stays open with what the user entered, so that
// the save can be asked again once the disk takes it, by "Salva" or by "Sì" to the closing question.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <optional>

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

// The record window of an issued (sales) or a received (purchase) document, on the invoice the
// fixture makes, installed as the program installs it.
class RecordWindowTest : public EInvoiceTest {
 protected:
  void TearDown() override {
    SetLifeCycleWindowOpener(nullptr);
    SetPurchaseArchivingWindowOpener(nullptr);
    EInvoiceTest::TearDown();
  }
  // The record's path, and its year folder made, as a first opening makes it; the window installed.
  QString prepare(int kind) {
    sales_ = kind == documents::kSalesInvoice;
    UseElectronicInvoice({.kind = kind});
    ref_ = documents::CurrentDocumentRef();
    header_ = documents::DocHeader();
    const QString path = sales_ ? PrepareLifeCycleRecordOf(ref_, header_, documents::AlphanumericNumbering())
                                : PreparePurchaseArchivingRecordOf(ref_, header_, documents::AlphanumericNumbering());
    sales_ ? InstallLifeCycleRecordForm() : InstallPurchaseArchivingForm();
    return path;
  }
  // The window shown as its document's command shows it; true when the record was saved.
  bool show() const {
    return sales_ ? ShowLifeCycleRecordWindowOf(ref_, header_) : ShowPurchaseArchivingRecordOf(ref_, header_);
  }
  // Phase 2 ticked with a click on its box; nullptr when the window is not a record window.
  static QCheckBox* tickPhase2(QWidget* w) {
    auto* form = qobject_cast<RecordWindowFrame*>(w);
    QCheckBox* phase2 = form ? form->findChild<QCheckBox*>(QStringLiteral("CheckBox_Fase2")) : nullptr;
    if (phase2 != nullptr) QTest::mouseClick(phase2, Qt::LeftButton, {}, QPoint(6, phase2->height() / 2));
    return phase2;
  }
  QString boxTexts() const {
    QStringList texts;
    for (const core::BoxRequest& b : port.boxes()) texts << b.text;
    return texts.join(u'|');
  }
  bool sales_ = true;
  documents::DocumentRef ref_;
  documents::Rec_TestFatt2v header_;
};

struct WindowCase {
  const char* name;
  int kind;
};

class RecordSaveRefusedTest : public RecordWindowTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(RecordSaveRefusedTest, TheUserIsToldTheRecordWasNotWritten) {
  const QString path = prepare(GetParam().kind);
  ASSERT_FALSE(path.isEmpty());
  ASSERT_FALSE(QFileInfo::exists(path));
  ModalScript script({[this](QWidget* w) {
    if (tickPhase2(w) == nullptr) return false;
    auto* form = qobject_cast<RecordWindowFrame*>(w);
    QTest::mouseClick(form->Button_Salva, Qt::LeftButton);
    // Left without saving: "Chiudi", "No" to saving the changes.
    port.answerNext(2);
    QTest::mouseClick(form->Button_Chiudi, Qt::LeftButton);
    return true;
  }});
  bool saved = true;
  {
    testing_support::CutWrite refused(QFileInfo(path).absolutePath(), 1, 0, testing_support::CutWritesOf::EveryWrite,
                                      testing_support::AfterCut::EveryWriteFails);
    script.start();
    saved = show();
    EXPECT_TRUE(refused.met()) << "the record was never written";
  }
  ASSERT_EQ(script.done(), 1u) << "the record window did not open";
  EXPECT_FALSE(saved) << "a record not written is told to its caller as saved";
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(boxTexts().toStdString(),
            (QStringLiteral("Errore: Impossibile scrivere il file ") + path + QStringLiteral("|Salvare le modifiche"))
                .toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, RecordSaveRefusedTest,
                         testing::Values(WindowCase{"LifeCycle", documents::kSalesInvoice},
                                         WindowCase{"PurchaseArchiving", documents::kPurchaseInvoice}),
                         [](const testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

// The two roads that save: "Salva", and closing the window with "Sì" to "Salvare le modifiche".
enum class SaveRoad { SalvaButton, CloseAndYes };

struct KeptCase {
  const char* name;
  int kind;
  SaveRoad road;
};

class RecordKeptOpenTest : public RecordWindowTest, public testing::WithParamInterface<KeptCase> {
 protected:
  // The save asked by the road of the case, with the mouse on the window.
  void askSave(RecordWindowFrame* form) {
    if (GetParam().road == SaveRoad::SalvaButton) {
      QTest::mouseClick(form->Button_Salva, Qt::LeftButton);
      return;
    }
    port.answerNext(1);  // "Sì"
    QTest::mouseClick(form->Button_Chiudi, Qt::LeftButton);
  }
};

TEST_P(RecordKeptOpenTest, ARefusedSaveKeepsTheWindowAndItsEntriesForTheNextSave) {
  const QString path = prepare(GetParam().kind);
  ASSERT_FALSE(path.isEmpty());
  std::optional<testing_support::CutWrite> refused;
  refused.emplace(QFileInfo(path).absolutePath(), 1, 0, testing_support::CutWritesOf::EveryWrite,
                  testing_support::AfterCut::EveryWriteFails);
  bool openAfterRefusal = false, entryKept = false, closedAfterSecondSave = false;
  ModalScript script({[&](QWidget* w) {
    QCheckBox* phase2 = tickPhase2(w);
    if (phase2 == nullptr) return false;
    auto* form = qobject_cast<RecordWindowFrame*>(w);
    askSave(form);
    openAfterRefusal = form->isVisible();
    entryKept = phase2->isChecked();
    if (!openAfterRefusal) return true;
    refused.reset();  // the disk is back
    askSave(form);
    closedAfterSecondSave = !form->isVisible();
    return true;
  }});
  script.start();
  const bool saved = show();
  refused.reset();
  ASSERT_EQ(script.done(), 1u) << "the record window did not open";
  EXPECT_TRUE(openAfterRefusal) << "the window closed on a refused save: the entries are lost";
  EXPECT_TRUE(entryKept) << "the ticked phase was lost";
  EXPECT_TRUE(closedAfterSecondSave) << "the save asked again did not close the window";
  EXPECT_TRUE(saved) << "the record written at the second save is not told as saved";
  const QString refusal = QStringLiteral("Errore: Impossibile scrivere il file ") + path;
  const QString asked = QStringLiteral("Salvare le modifiche");
  EXPECT_EQ(boxTexts().toStdString(),
            (GetParam().road == SaveRoad::SalvaButton ? refusal : asked + u'|' + refusal + u'|' + asked).toStdString());
  ASSERT_TRUE(QFileInfo::exists(path));
  if (sales_) {
    LoadLifeCycleRecord(path);
    EXPECT_TRUE(LifeCycle().record.phase2Done);
  } else {
    LoadPurchaseArchivingRecord(path);
    EXPECT_TRUE(PurchaseArchiving().record.phase2Done);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RecordKeptOpenTest,
    testing::Values(KeptCase{"LifeCycleSalva", documents::kSalesInvoice, SaveRoad::SalvaButton},
                    KeptCase{"LifeCycleCloseYes", documents::kSalesInvoice, SaveRoad::CloseAndYes},
                    KeptCase{"PurchaseArchivingSalva", documents::kPurchaseInvoice, SaveRoad::SalvaButton},
                    KeptCase{"PurchaseArchivingCloseYes", documents::kPurchaseInvoice, SaveRoad::CloseAndYes}),
    [](const testing::TestParamInfo<KeptCase>& i) { return std::string(i.param.name); });

}  // namespace record_save_refused_test
