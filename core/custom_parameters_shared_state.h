#pragma once
// The customisation parameters shared by every workstation of the data folder, kept in
// wiuMulti.dat (DocumentsFolder): one field per line, named as the settings registry names it
// and holding its default. The line of each field is in its comment; docs/settings/wiuMulti.md
// describes every line.
#include <QString>

#include "core/settings_file.h"

namespace core {

struct SharedCustomisationState {
  // SeriesNames[slot][series]: slots in the order quotes, customer DdT, invoices, purchase
  // invoices, purchase DdT, supplier orders, customer orders; series 0..11 are A..L.
  QString SeriesNames[7][12] = {{},
                                {},
                                {{},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 QStringLiteral("Fatture"),
                                 QStringLiteral("Note di Credito"),
                                 QStringLiteral("con Rit. d’Acconto"),
                                 QStringLiteral("Fatture Elettroniche"),
                                 {},
                                 {}},
                                {},
                                {},
                                {},
                                {}};                  // lines 1-24, 38-55, 75-116
  bool SharedAccessControl = false;                   // line 25
  bool MailAccountTableOption = false;                // line 26
  int LongDescriptionWidthDefault[2] = {60, 60};      // lines 27, 73
  bool SkipDecemberDeadlines = false;                 // line 28
  bool SkipAugustDeadlines = false;                   // line 29
  int DecemberCutDay = 23;                            // line 30
  int JanuaryTargetDay = 10;                          // line 31
  int AugustFromDay = 10;                             // line 32
  int AugustToDay = 31;                               // line 33
  int AugustTargetDay = 10;                           // line 34
  int AugustTargetNextMonth = 1;                      // line 35
  QString Reserved036;                                // line 36
  bool Reserved037 = false;                           // line 37
  int SalesRegisterDateChoice = 0;                    // line 56
  QString SalesRegisterTitle;                         // line 57
  QString SalesRegisterMask;                          // line 58
  int PurchaseRegisterDateChoice = 0;                 // line 59
  QString PurchaseRegisterTitle;                      // line 60
  QString PurchaseRegisterMask;                       // line 61
  bool CollectionGroupMultiple = false;               // line 62
  bool HalfMonthAsFifteenDays = false;                // line 63
  QString Reserved064;                                // line 64
  QString Reserved065;                                // line 65
  QString Reserved066;                                // line 66
  QString Reserved067;                                // line 67
  bool Reserved068 = true;                            // line 68
  int Reserved069 = 3;                                // line 69
  bool CollectionShowInStatements = true;             // line 70
  QString SalesDocAmountLabels;                       // line 71
  QString PurchaseDocAmountLabels;                    // line 72
  bool CollectionStatementMarker = true;              // line 74
  int EInvoiceDefaultSeries = 100;                    // line 117
  QString PreservationAgentSurname;                   // line 118
  QString PreservationAgentFirstName;                 // line 119
  QString PreservationAgentFormalName;                // line 120
  bool PreservationAgentIsPerson = true;              // line 121
  bool PreservationIndexInXml = true;                 // line 122
  int SharedSeriesCounts[7] = {0, 0, 0, 0, 0, 0, 0};  // lines 123-129
  QString RegisterVatOnlyMask;                        // line 130
  QString SalesVatSettlementTitle;                    // line 131
  QString PurchaseVatSettlementTitle;                 // line 132
  QString EdiInvoicMapping;                           // line 133
  QString EdiDesadvMapping;                           // line 134
  QString EdiOrdersMapping;                           // line 135
  QString ExchangePecAddress;                         // line 136
};

SharedCustomisationState& SharedCustomisation();

// The lines of wiuMulti.dat in file order (136), bound to SharedCustomisationState.
const SettingsTable& SharedCustomisationTable();

}  // namespace core
