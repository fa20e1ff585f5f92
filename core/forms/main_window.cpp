/*
 * Builds the main window, titled from the globals, at 1024 by 700.
 */
#include "core/forms/main_window.h"

#include "core/globals.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(core::G().ApplicationTitle);
  resize(1024, 700);
}
