#include "wxUtils/art/artprovider.h"

#include "wxUtils/art/art_pictures.h"
#include "wxUtils/art/chart_art.h"
#include "wxUtils/art/palette_strips.h"

namespace
{
// Pictures asked for at the default size come at the size of a large icon.
const int kDefaultPictureSize = 32;

struct sRedirect
{
    const char* from;
    const char* to;
};

// Identifiers of the program whose stock icon may be missing and that have a related picture in the toolkit.
const sRedirect kRedirects[] = {
    {"wxART_ACT_RENAME", "wxART_FIND_AND_REPLACE"},
    {"wxART_DEV_PLAYER", "wxART_HARDDISK"},
    {"wxART_APPLICATION", "wxART_NORMAL_FILE"},
    {"wxART_IMAGES", "wxART_GO_HOME"},
};
} // namespace

MyArtProvider::MyArtProvider() : MyArtProvider(GetStockIconFunction())
{
}

MyArtProvider::MyArtProvider(StockIconFunction stockIcons) : m_stockIcons(stockIcons)
{
}

MyArtProvider::~MyArtProvider() = default;

wxIcon MyArtProvider::CreateIcon(const wxArtID& id, const wxArtClient& /*client*/, const wxSize& size)
{
    wxIcon icon;
    const int width = size.GetWidth();
    if (id.StartsWith("IDC_"))
    {
        const wxBitmap picture = DrawArtPicture(id, width > 0 ? width : kDefaultPictureSize);
        if (picture.IsOk())
            icon.CopyFromBitmap(picture);
        return icon;
    }
    const int stockId = FindStockIconId(id);
    if (stockId == kNoStockIcon || !m_stockIcons)
        return icon;
    // The default size asks for the large icon, as the shell's own default does.
    const bool small = size != wxDefaultSize && width <= 16;
    return m_stockIcons(stockId, small);
}

wxBitmap MyArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size)
{
    // The palette strips keep their own size; the toolkit scales them where a size is asked for.
    int palette = 0;
    if (IsPaletteStripName(id, &palette))
        return wxBitmap(MakePaletteStrip(palette), 24);
    const wxIcon icon = CreateIcon(id, client, size);
    if (icon.IsOk())
        return wxBitmap(icon);
    for (const sRedirect& redirect : kRedirects)
    {
        if (id == redirect.from)
            return wxArtProvider::GetBitmap(redirect.to, client, size);
    }
    return wxBitmap();
}

wxIconBundle MyArtProvider::CreateIconBundle(const wxArtID& id, const wxArtClient& client)
{
    wxIconBundle bundle;
    for (const int side : {16, 32})
    {
        const wxIcon icon = CreateIcon(id, client, wxSize(side, side));
        if (icon.IsOk())
            bundle.AddIcon(icon);
    }
    return bundle;
}

bool InstallArtProvider()
{
    wxArtProvider::Push(new MyArtProvider);
    HandArtToCharts();
    return true;
}
