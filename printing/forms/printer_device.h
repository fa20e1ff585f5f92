#pragma once
// The printer as a print device: one QPrinter job per copy, pages turned as the layout asks.
#include <QPrinter>
#include <memory>

#include "printing/print_device.h"

namespace printing {

// A device over the given printer (already set up: the chosen printer, or a PDF output file).
std::unique_ptr<PrintDevice> MakeQPrinterDevice(std::unique_ptr<QPrinter> printer);
// The printer the user chose last (a print dialog, "Setup"), kept for the program run; every
// print to the printer goes to it.
QPrinter& ProgramPrinter();
// A new job on the program's printer: its printer, paper, orientation, colour, sides and output file.
std::unique_ptr<QPrinter> NewProgramPrinterJob();
// Installs the program's printer as the engine's printer device, and the print dialog on it
// that comes before a print of labels and pre-printed forms.
void InstallPrinterDevice();

}  // namespace printing
