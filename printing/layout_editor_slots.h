#pragma once
// The six print layouts ("moduli") of a document kind as the "Modulo" page of the print-and-post
// dialog chooses them: the selected slot, the automatic slots for deferred and immediate invoices
// and for withholding tax, the extra slots printed after the main one, and the kind's default.
#include <QString>
#include <array>
#include <functional>

#include "core/state.h"

namespace documents {
struct DocumentParameters;
struct Rec_TestFatt2v;
}  // namespace documents

namespace printing {

inline constexpr int kLayoutSlots = 6;

// What the page holds for the run; loaded from the kind's document parameters.
struct ModuloPageState {
  int selectedSlot = 1;
  bool disableAutomatic = false;           // "Disabilita"
  std::array<bool, kLayoutSlots> extra{};  // "CheckBox_St1".."CheckBox_St6"
  bool pdfPreview = true;                  // "Visualizza in anteprima la versione Pdf del modulo"
  bool browseWithPreview = true;           // "Utilizza anteprima in Sfoglia..."
  bool filled = false;                     // the empty slots were filled since the last load
  int loadedKind = 0;                      // the document kind the page was loaded for
};
ModuloPageState& ModuloPage();

// The parameters a kind's slots are read from and where they are kept: the editing session's
// (the forms without "Of" below), or a window's own value for another kind or series.
struct LayoutSlotParameters {
  documents::DocumentParameters* parameters = nullptr;
  int kind = 0;
  std::function<void()> reload;  // read again from the kind's files (multi-user mode)
  std::function<bool()> save;    // written to the kind's files; false when not written whole
};
LayoutSlotParameters SessionLayoutSlotParameters();

// Slot, extra boxes and "Disabilita" from the kind's document parameters.
void LoadModuloPage();
void LoadModuloPageOf(const documents::DocumentParameters& p, int kind);
// Whether the page was loaded for the document kind now current (its choice is then the run's);
// for the kind given (none for kind 0: the page loaded for no kind).
bool ModuloPageHoldsCurrentKind();
bool ModuloPageHoldsKind(int kind);

// The name in a slot's document parameter (slots 1 to 5 their own, any other slot 6).
QString& LayoutSlotName(int slot);
QString& LayoutSlotNameIn(documents::DocumentParameters& p, int slot);
const QString& LayoutSlotNameIn(const documents::DocumentParameters& p, int slot);
// The slot the current document prints with: the invoice timing (1 deferred, 2 immediate) and
// then slot 6 for withholding tax, unless switched off; the same of the parameters, kind and
// header given.
int AutomaticLayoutSlot(int selected);
int AutomaticLayoutSlotOf(const documents::DocumentParameters& p, int kind, const documents::Rec_TestFatt2v& h,
                          int selected);
// The layout file to print with; slot below 1: the selected slot with the automatic choice.
// A blank name becomes "Vuoto". The value form takes a slot 1 to 6.
QString GetModuleLayoutName(int slot, bool pdfVariant, bool withExtension);
QString ModuleLayoutNameOf(const documents::DocumentParameters& p, int slot, bool pdfVariant, bool withExtension);
// The selected slot; the kind's default slot while the page holds another kind's choice.
int GetCurrentLayoutSlot();
int CurrentLayoutSlotOf(const documents::DocumentParameters& p, int kind);
// The "_Pdf" variant when asked and present in the documents folder, else the plain file; the
// value form of the parameters given.
QString GetPreviewLayoutName(int slot);
QString PreviewLayoutNameOf(const documents::DocumentParameters& p, int slot);

// The bit of a slot in the extra-layout flags: slot 1 32 .. slot 6 1.
int ExtraLayoutFlag(int slot);
int ExtraLayoutFlags(const std::array<bool, kLayoutSlots>& ticked);
// The slots the flags print after the main one, from slot 1.
std::array<bool, kLayoutSlots> ExtraLayoutsOf(int flags);

// Whether the invoice timing decorates slots 1 and 2 now.
bool SlotsFollowInvoiceTiming();
bool SlotsFollowInvoiceTimingOf(const documents::DocumentParameters& p, int kind);
// A slot's label: the layout's description, "(F.Differita) -> " / "(F.Immediata) -> " before it
// on slots 1 and 2 when they follow the invoice timing.
QString DecoratedSlotDescription(int slot, const QString& description);
QString DecoratedSlotDescriptionOf(const documents::DocumentParameters& p, int kind, int slot,
                                   const QString& description);
// The description read from the slot's layout file.
QString SlotLayoutDescription(int slot);
QString SlotLayoutDescriptionOf(const documents::DocumentParameters& p, int slot);

// First showing of the page: in multi-user mode the parameters are reloaded, the empty slots
// filled from the layouts of the documents folder and saved when that changed one. True when
// it changed a slot.
bool FillEmptyLayoutSlotsOnce();
bool FillEmptyLayoutSlotsOnceOf(const LayoutSlotParameters& where);
// "Default": the six names shown, the selected slot and the extra boxes become the kind's
// default and are saved.
// The current document shown in the page preview through the layout file. True when the user
// asked there to edit the layout (the editor was then opened on the selected slot's file at the
// point clicked).
bool PreviewDocument(const QString& layoutFile, bool mergeEqualLines);
bool SaveDefaultLayoutSlot(const std::array<QString, kLayoutSlots>& names);
bool SaveDefaultLayoutSlotOf(const LayoutSlotParameters& where, const std::array<QString, kLayoutSlots>& names);

}  // namespace printing
