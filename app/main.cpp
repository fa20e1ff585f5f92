// The program: the application object, the user port, the main window and the message loop.
#include <QApplication>
#include <QDir>

#include "core/data_folder.h"
#include "core/forms/main_window.h"
#include "core/forms/qt_ui_port.h"
#include "core/globals.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brisoval"));
  QApplication::setApplicationDisplayName(core::G().ApplicationTitle);

  core::QtUiPort port;
  core::InstallUiPort(&port);

  const QString data = core::DefaultDataFolder();
  if (!data.isEmpty()) QDir::setCurrent(data);

  TForm1 mainWindow;
  port.setMainWindow(&mainWindow);
  mainWindow.show();
  const int rc = app.exec();
  core::InstallUiPort(nullptr);
  return rc;
}
