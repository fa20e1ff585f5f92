#pragma once
// The general data of a FatturaPA file (DatiGenerali, block 2.1: the document, its references and transport),
// which the writer's frame calls with the creation's context.
#include "einvoice/xml_writer_context.h"

namespace einvoice {

void WriteFatturaPaGeneralData(XmlWriterContext& ctx);

}  // namespace einvoice
