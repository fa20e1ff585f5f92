#include "support/fresh_installation_test.h"

#include <QComboBox>
#include <QLineEdit>

#include "setup/forms/company_setup_form.h"

namespace testing_support {

ModalScript::Step FillCompanyWindow(const Company& c) {
  return On<setup::TFormSysAzi>([c](setup::TFormSysAzi& form) {
    form.HeadingEdits[0]->setText(c.name);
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

}  // namespace testing_support
