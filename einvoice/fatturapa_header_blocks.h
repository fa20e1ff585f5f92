#pragma once
// The header of a FatturaPA file (FatturaElettronicaHeader: transmission data, seller, fiscal
// representative, buyer, third party and issuer), which the writer's frame calls with the
// creation's context.
#include "einvoice/xml_writer_context.h"

namespace einvoice {

void WriteFatturaPaHeaderBlocks(XmlWriterContext& ctx);

}  // namespace einvoice
