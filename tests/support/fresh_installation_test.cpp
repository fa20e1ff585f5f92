/*
 * Answers the modal windows of a new installation for the tests: one function types a company into
 * its setup window, the other picks an example set through the main menu. Both act through On
 * steps, which pass over a window of another type.
 */
#include "support/fresh_installation_test.h"

#include <QComboBox>
#include <QLineEdit>

#include "setup/forms/company_setup_form.h"
#include "setup/forms/example_data_form.h"
#include "shell/main_commands.h"

namespace testing_support {

// The step holds its own copy of the company, so it may run after the caller's is gone.
ModalScript::Step FillCompanyWindow(const Company& c) {
  return On<setup::TFormSysAzi>([c](setup::TFormSysAzi& form) {
    form.HeadingEdits[0]->setText(c.name);
    // The default company gives "Via Roma 15 - 20121 Milano (MI)".
    form.HeadingEdits[1]->setText(c.street + u' ' + c.streetNumber + QStringLiteral(" - ") + c.postCode + u' ' +
                                  c.town + QStringLiteral(" (") + c.province + u')');
    form.Ed_IT1->setText(QStringLiteral("IT"));
    form.Ed_Piva1->setText(c.vat);
    form.Ed_IT2->setText(QStringLiteral("IT"));
    form.Ed_Piva2->setText(c.vat);
    form.Ed_CodFisc2->setText(c.vat);
    form.Ed_RagSoc2->setText(c.name);
    form.Ed_Ind2->setText(c.street);
    form.Ed_NumCiv2->setText(c.streetNumber);
    form.Ed_Cap2->setText(c.postCode);
    form.Ed_Cit2->setText(c.town);
    form.Ed_Prov2->setText(c.province);
    form.Ed_Email2->setText(c.pec);
    form.Cb_RegFis2->setCurrentIndex(c.taxRegime);
    form.OkClick();
  });
}

std::size_t ChooseExampleFromMenu(core::MainWindowView& view, int set) {
  std::vector<ModalScript::Step> steps{On<setup::TFormEsempi>([set](setup::TFormEsempi& f) {
    f.JvImageComboBox1->setCurrentIndex(set);
    f.accept();
  })};
  if (set != 0) steps.push_back(On<setup::TFormSysAzi>([](setup::TFormSysAzi& f) { f.OkClick(); }));
  ModalScript script(std::move(steps));
  // Started before the command, because the windows open while RunMainCommand is running.
  script.start();
  const QString item = QStringLiteral("Esempi");
  EXPECT_TRUE(core::MenuItem(item).visible) << "the example data command is hidden";
  core::RunMainCommand(item, view);
  return script.done();
}

}  // namespace testing_support
