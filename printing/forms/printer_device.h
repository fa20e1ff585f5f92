#pragma once
// The printer as a print device: one QPrinter job per copy, pages turned as the layout asks.
#include <QPrinter>

#include <memory>

#include "printing/print_device.h"

namespace printing {

// A device over the given printer (already set up: the chosen printer, or a PDF output file).
std::unique_ptr<PrintDevice> MakeQPrinterDevice(std::unique_ptr<QPrinter> printer);
// Installs the program's printer (the system's current printer) as the engine's printer device.
void InstallPrinterDevice();

}  // namespace printing
