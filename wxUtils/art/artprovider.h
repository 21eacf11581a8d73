// The program's art provider: the program's own named pictures ("IDC_*") and the desktop's stock icons
// for a fixed set of art identifiers, on top of the toolkit's provider stack for every window and plug-in
// of the process.
#pragma once

#include "wxUtils/art/stock_icons.h"

#include <wx/artprov.h>
#include <wx/iconbndl.h>

class MyArtProvider : public wxArtProvider
{
public:
    // Stock icons come from the desktop's look-up; a provider given none yields no stock icons.
    MyArtProvider();
    explicit MyArtProvider(StockIconFunction stockIcons);
    ~MyArtProvider() override;

    // The program's picture or the stock icon of an identifier, or an empty icon. The client is ignored.
    wxIcon CreateIcon(const wxArtID& id, const wxArtClient& client, const wxSize& size);

protected:
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
    wxIconBundle CreateIconBundle(const wxArtID& id, const wxArtClient& client) override;

private:
    StockIconFunction m_stockIcons;
};

// Pushes a MyArtProvider on top of the toolkit's stack (the toolkit owns it) and hands the chart library
// the program's chart cursors, bitmaps and icons. Called once at start-up, before the first window.
bool InstallArtProvider();
