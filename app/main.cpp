// The program: the application object and its name, the user port, the windows behind the
// logic, the main window (whose creation starts the core) and the message loop until the main
// window closes.
#include <QApplication>

#include "core/allocator_settings.h"
#include "core/forms/asked_function_recorder.h"
#include "core/forms/qt_ui_port.h"
#include "core/program_version.h"
#include "core/seams.h"
#include "shell/forms/main_window.h"
#include "shell/forms/program_forms.h"

int main(int argc, char* argv[]) {
  core::ConfigureAllocator();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brisoval"));
  QApplication::setApplicationVersion(core::ProgramVersionText());

  core::QtUiPort port;
  core::InstallUiPort(&port);
  // The engine's hooks, installed by the subsystems that implement them.
  core::RegisterAllSeams();
  // A box of a function not built yet names the button or menu item the user chose.
  core::InstallAskedFunctionRecorder();
  shell::InstallProgramForms();

  TForm1 mainWindow(QApplication::arguments());
  port.setMainWindow(&mainWindow);
  mainWindow.show();
  const int rc = app.exec();
  core::InstallUiPort(nullptr);
  return rc;
}
