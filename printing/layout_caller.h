#pragma once
// Who prints the current document through a layout (the layout's texts differ for a retail sale
// and a money receipt) and where it goes, numbered as the callers' buttons are.

namespace printing {

enum class LayoutCaller : int { Document = 0, RetailSale = 1, MoneyReceipt = 2 };
enum class LayoutOutput : int { Printer = 0, Preview = 1, PdfFile = 2 };

}  // namespace printing
