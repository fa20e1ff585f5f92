#pragma once
// What the print-and-post window is opened for and what it does once set up, as the main
// window's commands number them; here so the folders below posting/ that open it by name
// (core/routine_calls.h) name them too.

namespace core {

enum class PrintPurpose { Export = 0, Print = 1, Filconad = 2, EInvoiceXml = 3, Pec = 4, Post = 5, Pdf = 6, Mail = 7 };
enum class PrintAction { Show = 1, MailAtOnce = 2, PecAtOnce = 3, PdfAttachments = 4, PostAtOnce = 5 };

}  // namespace core
