#pragma once
// A document's amounts before what is taken off the amount due, rebuilt from TOT_FATTURA, which
// is what the party pays: the withholding and a contribution taken off the total (an agent's
// Enasarco) are already off it and are added back once each; under split payment the VAT, paid
// by the public body to the treasury, is not in it. Every posting, export and check that starts
// from TOT_FATTURA takes its amounts from here, so none takes a deduction off twice.
namespace documents {

struct Rec_TestFatt2v;

struct GrossAmounts {
  double gross = 0;  // TOT_FATTURA + TotaleRitAcc + the contribution taken off the total
  double total = 0;  // gross, plus TOT_IMPOSTA under split payment: the document's whole amount
  // total less TOT_IMPOSTA: the taxable amounts (a contribution added to the document among
  // them) and the amounts not subject to VAT
  double taxable = 0;
};

// By whether the document's kind manages the withholding and contributions (DocManageWithholding):
// only then is a contribution taken off the total.
GrossAmounts GrossAmountsOf(const Rec_TestFatt2v& h, bool manageWithholding);

}  // namespace documents
