#pragma once
// The main window's title: product, version and subtitle, the network station, the logged-in
// user and the company.
#include <QString>
#include <functional>

#include "core/program_version.h"
#include "core/state.h"

namespace core {

struct MainTitleState {
  QString ProductName = QStringLiteral("Brisoval");
  QString ProgramVersionText = core::ProgramVersionText();
  QString ProgramSubtitle = QStringLiteral("Emissione Fatture Elettroniche in xml");
  QString Title;  // the title last composed
  // Called when the title or the status line changed, so the window shows them; set by the forms.
  std::function<void()> Changed;
};
MainTitleState& MainTitle();

// The title from the current station, user and company.
QString ComposeWindowTitle();
// RefreshStatusBar, then the title.
void RefreshWindowTitle();

}  // namespace core
