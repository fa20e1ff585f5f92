#pragma once
// The windows of the setup services, installed by the forms library. Until they are installed
// (a program without windows, a logic test) every window answers as cancelled.
#include <QDate>
#include <QString>

#include "setup/info_topics.h"
#include "setup/setup_services.h"

namespace setup {

struct ReferenceDateChoice {
  bool usePcDate = true;
  QDate fixedDate;  // shown by the picker; kept also when the computer's date is chosen
};

class SetupWindows {
 public:
  virtual ~SetupWindows() = default;
  virtual void aboutBox() = 0;
  virtual void infoWindow(const InfoWindowRequest& request) = 0;
  // true on "Seleziona" with the chosen set.
  virtual bool exampleDataChoice(int preselected, int& chosen) = 0;
  virtual bool referenceDateChoice(ReferenceDateChoice& choice) = 0;
  // The company setup dialog on the pages the options leave; true when confirmed.
  virtual bool companySetup(CompanySetupOptions options) = 0;
};

void SetSetupWindows(SetupWindows* windows);  // not owned
SetupWindows* InstalledSetupWindows();        // nullptr until installed

}  // namespace setup
