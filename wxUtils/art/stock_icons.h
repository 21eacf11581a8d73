// The stock icons of the desktop that the art provider hands out for a fixed set of art identifiers: the
// table of identifiers and the look-up of a stock icon, bound once per process.
#pragma once

#include <wx/artprov.h>
#include <wx/icon.h>

// Stock icons are numbered as the shell numbers them, so the table reads as the shell's; this number is none.
constexpr int kNoStockIcon = -1;

// The stock icon of an art identifier (compared exactly), or kNoStockIcon.
int FindStockIconId(const wxArtID& id);

// Asks the desktop for a stock icon, small (16 x 16) or large (32 x 32); an empty icon when the desktop has
// none for it.
using StockIconFunction = wxIcon (*)(int stockId, bool small);

// The desktop's stock-icon look-up, found on first use and remembered for the life of the process; null
// where the desktop offers none (every request then fails).
StockIconFunction GetStockIconFunction();
