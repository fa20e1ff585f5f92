#pragma once
// "Crea XML" over a range of stored documents: each document's FatturaPA file is made from the
// document read as a value, with its kind's parameters, as one press of "Crea XML" on the page
// prepared for it; the editing session is neither read nor changed.
namespace documents {
struct DocumentParameters;
struct DocumentReadResult;
}  // namespace documents

namespace einvoice {

// True when the document's file was made without errors (the file in the e-invoice folder, phase
// 1 recorded, the new file name saved in the header and key). With errors the file goes to the
// temporary folder for the user to look at and the answer is false. Either way the error list is
// kept for the form.
bool CreateFatturaPaXmlOf(documents::DocumentReadResult& read, const documents::DocumentParameters& params);

}  // namespace einvoice
