#pragma once
// The shop's clients, suppliers and articles archives in the test data folder, loaded, for the
// layout editor's windows and the party and article grids.
namespace layout_editor_fixture {

void WriteShopArchives();

}  // namespace layout_editor_fixture
