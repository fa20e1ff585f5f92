#pragma once
// Layer check fixture: a receipt.
