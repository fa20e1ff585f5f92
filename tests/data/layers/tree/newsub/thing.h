#pragma once
// Layer check fixture: a folder missing from the layer table.
