// The six print layouts of a document kind and the slot the current document prints with.
#include "printing/layout_editor_slots.h"

#include <QFileInfo>

#include "core/folder_names.h"
#include "core/number_format_padding.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "printing/document_print_engine.h"
#include "printing/layout_questions.h"
#include "printing/page_preview.h"
#include "printing/pdp_layout_file.h"
#include "printing/printing_services.h"

namespace printing {

// Keeps the "Modulo" page's choice in one shared state, which the functions of this file read to
// decide which of a kind's six layouts prints. LoadModuloPageOf fills it from the kind's
// parameters, CurrentLayoutSlotOf takes the selected slot from it, AutomaticLayoutSlotOf may
// replace that slot, and ModuleLayoutNameOf turns the slot into a layout name. The forms without
// "Of" pass the session's parameters, kind and header to the "Of" forms, but both share this one
// page state. Load the page for a kind before relying on its selection, since a page loaded for
// another kind is ignored.
ModuloPageState& ModuloPage() { return core::StateOf<ModuloPageState>(); }

namespace {

// Slots 1 to 5 their own parameter, any other slot 6: one table for both constnesses.
template <class Parameters>
auto& SlotNameIn(Parameters& p, int slot) {
  // Any number outside 1 to 5, even 0 or 7, lands on slot 6 rather than failing. The result is a
  // reference, so a write with a wrong number would overwrite the sixth name.
  switch (slot) {
    case 1: return p.DocPrintModule1;
    case 2: return p.DocPrintModule2;
    case 3: return p.DocPrintModule3;
    case 4: return p.DocPrintModule4;
    case 5: return p.DocPrintModule5;
    default: return p.DocPrintModule6;
  }
}

}  // namespace

LayoutSlotParameters SessionLayoutSlotParameters() {
  // The file name is worked out here and copied into both functions, so a later change of the
  // current kind does not redirect a reload or a save. The parameters pointer still refers to the
  // live session object.
  const QString file = documents::GetDocumentParametersFileName(documents::Doc().CurrentDocKind);
  return {.parameters = &documents::DocParams(),
          .kind = documents::Doc().CurrentDocKind,
          .reload = [file] { documents::LoadDocumentParameters(file); },
          .save = [file] { return documents::SaveDocumentParameters(file); }};
}

void LoadModuloPage() { LoadModuloPageOf(documents::DocParams(), documents::Doc().CurrentDocKind); }

void LoadModuloPageOf(const documents::DocumentParameters& p, int kind) {
  ModuloPageState& page = ModuloPage();
  // A stored default outside 1 to 6 opens the page on slot 1, so 0 and 7 both select 1.
  page.selectedSlot =
      p.DocDefaultPrintModule >= 1 && p.DocDefaultPrintModule <= kLayoutSlots ? p.DocDefaultPrintModule : 1;
  page.extra = ExtraLayoutsOf(p.DocPrintModuleSet);
  page.disableAutomatic = false;
  // Clearing this lets FillEmptyLayoutSlotsOnceOf work once more after each load.
  page.filled = false;
  // Ties the selection to its kind; CurrentLayoutSlotOf compares against it before using
  // selectedSlot.
  page.loadedKind = kind;
}

bool ModuloPageHoldsCurrentKind() { return ModuloPageHoldsKind(documents::Doc().CurrentDocKind); }
// The test for a positive kind is needed because loadedKind starts at 0, which would otherwise
// match kind 0 before any load.
bool ModuloPageHoldsKind(int kind) { return kind > 0 && ModuloPage().loadedKind == kind; }

// Returns a reference into the session's parameters, so assigning to it changes them in memory;
// saving is a separate step.
QString& LayoutSlotName(int slot) { return LayoutSlotNameIn(documents::DocParams(), slot); }
QString& LayoutSlotNameIn(documents::DocumentParameters& p, int slot) { return SlotNameIn(p, slot); }
const QString& LayoutSlotNameIn(const documents::DocumentParameters& p, int slot) { return SlotNameIn(p, slot); }

int AutomaticLayoutSlot(int selected) {
  return AutomaticLayoutSlotOf(documents::DocParams(), documents::Doc().CurrentDocKind, documents::DocHeader(),
                               selected);
}

int AutomaticLayoutSlotOf(const documents::DocumentParameters& p, int kind, const documents::Rec_TestFatt2v& h,
                          int selected) {
  // "Disabilita" switches off both the invoice timing and the withholding slot, leaving the user's
  // slot as chosen.
  if (ModuloPage().disableAutomatic) return selected;
  // Only slots 1 and 2 take part in the timing. With kind 1, slot 2 selected and TipoDocForn2 at
  // 10, the slot becomes 1 and can still turn into 6 below; with TipoDocForn2 at 1 the answer is 2
  // at once. A selected slot 3 skips this block.
  if (p.DocModule1Deferred2Immediate && kind == 1 && (selected == 1 || selected == 2)) {
    const bool deferred = h.TipoDocForn2 == 2 || h.TipoDocForn2 == 10;
    if (!deferred) return 2;  // an immediate invoice keeps slot 2 even with withholding tax
    selected = 1;
  }
  // Slot 6 only when it names a layout: a kind whose withholding layout was never chosen (a new
  // installation's transport documents and orders) prints with the slot it would otherwise take.
  if (p.DocManageWithholding && p.DocModule6ForWithholding && h.PercRitAcc != 0 &&
      !LayoutSlotNameIn(p, 6).trimmed().isEmpty())
    return 6;
  return selected;
}

QString GetModuleLayoutName(int slot, bool pdfVariant, bool withExtension) {
  // The automatic choice has to be resolved here, because a slot below 1 passed on would be read
  // as slot 6.
  if (slot < 1) slot = AutomaticLayoutSlot(GetCurrentLayoutSlot());
  return ModuleLayoutNameOf(documents::DocParams(), slot, pdfVariant, withExtension);
}

QString ModuleLayoutNameOf(const documents::DocumentParameters& p, int slot, bool pdfVariant, bool withExtension) {
  QString name = LayoutSlotNameIn(p, slot).trimmed();
  if (pdfVariant) name += QStringLiteral("_Pdf");
  if (name.isEmpty()) name = QStringLiteral("Vuoto");
  // The file as it is on disk, whatever the case of the stored name.
  if (withExtension) name = QFileInfo(LayoutFilePath(core::ReplaceExtension(name, QStringLiteral("Pdp")))).fileName();
  return name;
}

int GetCurrentLayoutSlot() { return CurrentLayoutSlotOf(documents::DocParams(), documents::Doc().CurrentDocKind); }

int CurrentLayoutSlotOf(const documents::DocumentParameters& p, int kind) {
  const ModuloPageState& page = ModuloPage();
  // The user's selection counts just while the page belongs to this kind; otherwise the kind's
  // stored default is used.
  const int slot = ModuloPageHoldsKind(kind) ? page.selectedSlot : p.DocDefaultPrintModule;
  // Brings the result into 1 to 6 in the same way as SlotNameIn, so the slot number and the name
  // read for it agree.
  return slot >= 1 && slot <= 5 ? slot : 6;
}

QString GetPreviewLayoutName(int slot) { return PreviewLayoutNameOf(documents::DocParams(), slot); }

QString PreviewLayoutNameOf(const documents::DocumentParameters& p, int slot) {
  const QString twin = ModuleLayoutNameOf(p, slot, true, true);
  // The variant must exist on disk to be chosen. The plain name is returned without such a check,
  // so a caller can get the name of an absent file.
  if (ModuloPage().pdfPreview && QFileInfo::exists(LayoutFilePath(twin))) return twin;
  return ModuleLayoutNameOf(p, slot, false, true);
}

// Slot 3, for example, gives 1 << 3, which is 8. A slot out of range gives 0, which also avoids a
// shift by a negative count.
int ExtraLayoutFlag(int slot) { return slot >= 1 && slot <= kLayoutSlots ? 1 << (kLayoutSlots - slot) : 0; }

int ExtraLayoutFlags(const std::array<bool, kLayoutSlots>& ticked) {
  // Each slot has its own bit and is added once, so the sum acts as a bitwise or: slots 1 and 3
  // give 32 + 8 = 40.
  int flags = 0;
  for (int slot = 1; slot <= kLayoutSlots; ++slot)
    if (ticked[std::size_t(slot - 1)]) flags += ExtraLayoutFlag(slot);
  return flags;
}

std::array<bool, kLayoutSlots> ExtraLayoutsOf(int flags) {
  std::array<bool, kLayoutSlots> slots{};
  // Reverses ExtraLayoutFlags: 40 ticks slots 1 and 3. Bits above the six slots are ignored.
  for (int slot = 1; slot <= kLayoutSlots; ++slot) slots[std::size_t(slot - 1)] = (flags & ExtraLayoutFlag(slot)) != 0;
  return slots;
}

bool SlotsFollowInvoiceTiming() {
  return SlotsFollowInvoiceTimingOf(documents::DocParams(), documents::Doc().CurrentDocKind);
}

bool SlotsFollowInvoiceTimingOf(const documents::DocumentParameters& p, int kind) {
  // These conditions mirror the timing branch of AutomaticLayoutSlotOf; change them together, or
  // the labels will promise a choice that printing does not make.
  return p.DocModule1Deferred2Immediate && !ModuloPage().disableAutomatic && kind == 1;
}

QString DecoratedSlotDescription(int slot, const QString& description) {
  return DecoratedSlotDescriptionOf(documents::DocParams(), documents::Doc().CurrentDocKind, slot, description);
}

QString DecoratedSlotDescriptionOf(const documents::DocumentParameters& p, int kind, int slot,
                                   const QString& description) {
  if ((slot != 1 && slot != 2) || !SlotsFollowInvoiceTimingOf(p, kind)) return description;
  // With no description to prefix, the label still has to tell the two timing slots apart.
  if (description.isEmpty())
    return slot == 1 ? QStringLiteral("(Modulo Fattura Differita)") : QStringLiteral("(Modulo Fattura Immediata)");
  return (slot == 1 ? QStringLiteral("(F.Differita) -> ") : QStringLiteral("(F.Immediata) -> ")) + description;
}

QString SlotLayoutDescription(int slot) { return SlotLayoutDescriptionOf(documents::DocParams(), slot); }

QString SlotLayoutDescriptionOf(const documents::DocumentParameters& p, int slot) {
  QString description;
  const QString name = LayoutSlotNameIn(p, slot).trimmed();
  // A blank slot is not looked up on disk and yields an empty description.
  if (!name.isEmpty()) ReadPdpLayoutDescription(LayoutFilePath(name), description);
  return description;
}

bool FillEmptyLayoutSlotsOnce() { return FillEmptyLayoutSlotsOnceOf(SessionLayoutSlotParameters()); }

bool FillEmptyLayoutSlotsOnceOf(const LayoutSlotParameters& where) {
  ModuloPageState& page = ModuloPage();
  if (page.filled) return false;
  // Set before the work, so a second call returns false at once even when the first found nothing
  // to fill.
  page.filled = true;
  // Reloading must come before the names are copied, so that the comparison below sees just what
  // the filling changed and not what another user saved.
  if (core::WS().MultiUserMode) where.reload();
  documents::DocumentParameters& p = *where.parameters;
  std::array<QString, kLayoutSlots> before;
  for (int slot = 1; slot <= kLayoutSlots; ++slot) before[std::size_t(slot - 1)] = LayoutSlotNameIn(p, slot);
  documents::AssignDefaultPrintModulesOf(p, where.kind, false);
  bool changed = false;
  for (int slot = 1; slot <= kLayoutSlots; ++slot)
    changed |= before[std::size_t(slot - 1)] != LayoutSlotNameIn(p, slot);
  if (!changed) return false;
  // Runs after the filling, because the current slot may have just received its name, and before
  // the save, so that the parameters are written with its effect.
  LoadLayoutQuestionNamesInto(p, ModuleLayoutNameOf(p, CurrentLayoutSlotOf(p, where.kind), false, false),
                              QStringLiteral("Pdp"), false);
  where.save();
  // Reports that a slot changed, not that the save succeeded.
  return true;
}

bool PreviewDocument(const QString& layoutFile, bool mergeEqualLines) {
  const documents::DocumentState& doc = documents::Doc();
  // Any outcome other than Printed ends here, before the preview's name is changed or its window
  // shown.
  if (PrintDocumentWithLayout(
          documents::CurrentDocumentValue(),
          {.layoutName = layoutFile, .mergeEqualLines = mergeEqualLines, .parameters = &documents::DocParams()}) !=
      PrintOutcome::Printed)
    return false;
  // The remainder keeps the last two digits of the year, so 2024 contributes 24.
  PagePreview().PreviewImageName = documents::GetDocumentKindName(documents::kKindNameOnly) + u' ' +
                                   core::IntToTwoDigitsGrouped(doc.CurrentDocNumber) + u'-' +
                                   core::IntToTwoDigitsGrouped(doc.CurrentDocYear % 100);
  QString caption;
  FormatPreviewPageCaption(caption);
  ShowPagePreview(true, caption, DocumentPreviewGeometry());
  bool edited = false;
  // Read after the preview has been shown. The editor opens the selected slot's plain layout,
  // without the automatic choice, which may differ from layoutFile.
  if (PagePreview().EditRequested)
    edited = EditPdpLayout(GetModuleLayoutName(GetCurrentLayoutSlot(), false, false), QStringLiteral("Pdp"), 0,
                           PagePreview().LastPointX, PagePreview().LastPointY, false);
  // A false result from the editor does not cancel the answer: the user's request still counts.
  return edited || PagePreview().EditRequested;
}

bool SaveDefaultLayoutSlot(const std::array<QString, kLayoutSlots>& names) {
  return SaveDefaultLayoutSlotOf(SessionLayoutSlotParameters(), names);
}

bool SaveDefaultLayoutSlotOf(const LayoutSlotParameters& where, const std::array<QString, kLayoutSlots>& names) {
  // The reload must come first; done later, it would replace the names and defaults assigned
  // below.
  if (core::WS().MultiUserMode) where.reload();
  documents::DocumentParameters& p = *where.parameters;
  for (int slot = 1; slot <= kLayoutSlots; ++slot) LayoutSlotNameIn(p, slot) = names[std::size_t(slot - 1)];
  const ModuloPageState& page = ModuloPage();
  p.DocPrintModuleSet = ExtraLayoutFlags(page.extra);
  // Takes the page's selection if the page holds this kind, else keeps the stored default, with
  // anything outside 1 to 5 stored as 6.
  p.DocDefaultPrintModule = CurrentLayoutSlotOf(p, where.kind);
  // Uses the names and default slot just assigned, so it has to follow them and precede the save.
  LoadLayoutQuestionNamesInto(p, ModuleLayoutNameOf(p, p.DocDefaultPrintModule, false, false), QStringLiteral("Pdp"),
                              false);
  return where.save();
}

}  // namespace printing
