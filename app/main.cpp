// The program: the application object, the preparation of the process (names, user port,
// hooks, the windows behind the logic), the main window (whose creation starts the core) and
// the message loop until the main window closes. bench/program_start.cpp times the same steps.
#include <QApplication>

#include "core/allocator_settings.h"
#include "core/forms/qt_ui_port.h"
#include "shell/forms/main_window.h"
#include "shell/forms/program_forms.h"

int main(int argc, char* argv[]) {
  core::ConfigureAllocator();
  QApplication app(argc, argv);
  core::QtUiPort port;
  shell::PrepareProgram(port);

  TForm1 mainWindow(QApplication::arguments());
  port.setMainWindow(&mainWindow);
  mainWindow.show();
  const int rc = app.exec();
  core::InstallUiPort(nullptr);
  return rc;
}
