// The article code of a detail line: the line's code, the article's barcode or one of its
// supplier codes, as the document parameters choose.
#include <gtest/gtest.h>

#include "../documents/article_archive_fixture.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/fatturapa_lines.h"
#include "einvoice/xml_writer_context.h"

namespace {

// Writes the same detail line four times, changing only the code source parameter, and looks for
// the chosen code in CodiceValore. The article and the line are set up once; the parameters are
// global, so each pass sets the source first and then takes a new document value and a new writer
// context.
class FatturaPaArticleCodeTest : public documents_testing::ArticleArchiveTest {};

TEST_F(FatturaPaArticleCodeTest, EachSupplierCodeOfTheArticleCanBeTheCode) {
  LoadArticles({{"VITI8", "8001234567890", "Viti 8x40", "22", "FOR-VT8", "ALT-88"}});
  einvoice::EInvoicePage().Data.CheckBox_CodArt5 = true;
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.CODART = QStringLiteral("VITI8");
  line->REC.DSCR = QStringLiteral("Viti 8x40");
  line->REC.QTA1 = 2;
  line->REC.PRZ = 10;
  line->REC.IVA3 = 22;
  documents::AppendDocumentLine(line);
  struct Case {
    int source;
    const char* value;
  };
  // The sources run from the line's own code (0) and the barcode (1) to the supplier codes in the
  // order loaded above (2 and 3).
  const Case cases[] = {{0, "VITI8"}, {1, "8001234567890"}, {2, "FOR-VT8"}, {3, "ALT-88"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    documents::DocParams().DocFeArticleCodeSource = c.source;
    const documents::Document written = documents::CurrentDocumentValue();
    einvoice::XmlWriterContext ctx;
    // The context holds only a pointer, so the document value must outlive the write.
    ctx.document = &written;
    ctx.params = &documents::DocParams();
    einvoice::WriteDocumentLine(ctx, *line, true);
    EXPECT_TRUE(ctx.text.contains(QStringLiteral("<CodiceValore>%1</CodiceValore>").arg(QLatin1String(c.value))))
        << ctx.text.toStdString();
  }
}

}  // namespace
