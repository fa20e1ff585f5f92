// The hooks of the lower folders that the print-and-post run implements: the courtesy PDF of the
// document being edited.
#include "entry/courtesy_pdf_hook.h"
#include "posting/print_post_dialog.h"

namespace posting {

void RegisterSeams() { entry::InstallCourtesyPdfMaker(MakeCourtesyPdf); }

}  // namespace posting
