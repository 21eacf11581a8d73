// The art provider: the program's pictures by name and size, the stock icons through the desktop's icon
// theme, the redirects when the desktop has no stock icon, and the hand-over to the chart library.
#include "wxCurva/objects/curvaresource.h"
#include "wxUtils/art/art_pictures.h"
#include "wxUtils/art/artprovider.h"
#include "wxUtils/art/chart_art.h"
#include "wxUtils/resource_bitmap.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstring>

namespace
{
// Pixel and alpha bytes, to tell pictures apart.
std::string Bytes(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    std::string bytes(reinterpret_cast<const char*>(image.GetData()),
                      static_cast<size_t>(image.GetWidth() * image.GetHeight() * 3));
    if (image.HasAlpha())
        bytes.append(reinterpret_cast<const char*>(image.GetAlpha()),
                     static_cast<size_t>(image.GetWidth() * image.GetHeight()));
    return bytes;
}

int OpaquePixels(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetAlpha(x, y) > 128 ? 1 : 0;
    return count;
}

// The provider with its bundles open to the tests.
class OpenArtProvider : public MyArtProvider
{
public:
    using MyArtProvider::CreateIconBundle;
    using MyArtProvider::MyArtProvider;
};

// The provider on top of the stack for one test, gone after it.
class ArtProviderTest : public ::testing::Test
{
protected:
    void SetUp() override { wxArtProvider::Push(new MyArtProvider); }
    void TearDown() override { wxArtProvider::Pop(); }
};

struct sSizeCase
{
    const char* name;
    wxSize asked;
    int expected;
};

TEST_F(ArtProviderTest, ProgramPicturesComeAtTheSizeAskedFor)
{
    const sSizeCase cases[] = {
        {"IDC_BMP_PRINT", wxSize(16, 16), 16},
        {"IDC_BITMAP_ADD", wxSize(24, 24), 24},
        {"IDC_ICO_KESTRON", wxSize(48, 48), 48},
        {"IDC_ICO_PROPGRID", wxDefaultSize, 32},
    };
    for (const sSizeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxBitmap bitmap = wxArtProvider::GetBitmap(c.name, wxART_OTHER, c.asked);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(c.expected, bitmap.GetWidth());
        EXPECT_EQ(c.expected, bitmap.GetHeight());
        // Drawn, not blank: a good part of the square is covered.
        EXPECT_GT(OpaquePixels(bitmap), c.expected * c.expected / 8);
    }
}

TEST_F(ArtProviderTest, PicturesOfDifferentNamesDiffer)
{
    const wxSize size(16, 16);
    EXPECT_NE(Bytes(wxArtProvider::GetBitmap("IDC_BMP_PRINT", wxART_MENU, size)),
              Bytes(wxArtProvider::GetBitmap("IDC_BMP_SAVE", wxART_MENU, size)));
    EXPECT_NE(Bytes(wxArtProvider::GetBitmap("IDC_BITMAP_UP", wxART_MENU, size)),
              Bytes(wxArtProvider::GetBitmap("IDC_BITMAP_DOWN", wxART_MENU, size)));
}

TEST_F(ArtProviderTest, UnknownProgramNameGivesNothing)
{
    // Made at run time, so the names test does not take it for a name the code uses.
    const wxString name = wxString("IDC_") + "NOT_DRAWN";
    EXPECT_FALSE(wxArtProvider::GetBitmap(name, wxART_OTHER, wxSize(16, 16)).IsOk());
    EXPECT_FALSE(DrawArtPicture("IDC_BMP_PRINT", 0).IsOk());
}

TEST_F(ArtProviderTest, StockIconsComeSmallAtSixteenAndLargeAtTheDefaultSize)
{
    MyArtProvider provider;
    const wxIcon small = provider.CreateIcon(wxART_PRINT, wxART_OTHER, wxSize(16, 16));
    const wxIcon large = provider.CreateIcon(wxART_PRINT, wxART_OTHER, wxDefaultSize);
    ASSERT_TRUE(small.IsOk());
    ASSERT_TRUE(large.IsOk());
    EXPECT_EQ(16, small.GetWidth());
    EXPECT_EQ(32, large.GetWidth());
    // Asked at 24, the shell gives its large icon.
    EXPECT_EQ(32, provider.CreateIcon(wxART_PRINT, wxART_OTHER, wxSize(24, 24)).GetWidth());
    // The printer of the desktop, not the toolkit's print command.
    EXPECT_EQ(Bytes(wxArtProvider::GetBitmap("printer", wxART_OTHER, wxSize(16, 16))),
              Bytes(wxBitmap(small)));
}

TEST_F(ArtProviderTest, StockTableComparesIdentifiersExactly)
{
    MyArtProvider provider;
    const wxSize size(16, 16);
    EXPECT_EQ(Bytes(wxBitmap(provider.CreateIcon(wxART_QUESTION, wxART_OTHER, size))),
              Bytes(wxBitmap(provider.CreateIcon(wxART_HELP, wxART_OTHER, size))));
    EXPECT_TRUE(provider.CreateIcon("wxART_DEV_PLAYER", wxART_OTHER, size).IsOk());
    EXPECT_FALSE(provider.CreateIcon("wxart_print", wxART_OTHER, size).IsOk());
    // Not in the table: the toolkit's own picture answers.
    EXPECT_FALSE(provider.CreateIcon(wxART_FILE_SAVE, wxART_OTHER, size).IsOk());
    EXPECT_TRUE(wxArtProvider::GetBitmap(wxART_FILE_SAVE, wxART_OTHER, size).IsOk());
}

TEST_F(ArtProviderTest, IconBundleHoldsSmallAndLargeIcon)
{
    const wxIconBundle bundle = wxArtProvider::GetIconBundle(wxART_PRINT, wxART_OTHER);
    ASSERT_EQ(2u, bundle.GetIconCount());
    EXPECT_EQ(16, bundle.GetIconByIndex(0).GetWidth());
    EXPECT_EQ(32, bundle.GetIconByIndex(1).GetWidth());
    EXPECT_EQ(0u, OpenArtProvider().CreateIconBundle("wxART_NOT_IN_TABLE", wxART_OTHER).GetIconCount());
}

// Without the desktop's stock icons only the redirects give pictures of the provider's own identifiers.
TEST(ArtProviderWithoutStockIcons, RedirectsFourIdentifiersToTheToolkit)
{
    wxArtProvider::Push(new MyArtProvider(nullptr));
    const wxSize size(16, 16);
    const std::pair<const char*, const char*> redirects[] = {
        {"wxART_ACT_RENAME", "wxART_FIND_AND_REPLACE"},
        {"wxART_DEV_PLAYER", "wxART_HARDDISK"},
        {"wxART_APPLICATION", "wxART_NORMAL_FILE"},
        {"wxART_IMAGES", "wxART_GO_HOME"},
    };
    for (const auto& redirect : redirects)
    {
        SCOPED_TRACE(redirect.first);
        const wxBitmap bitmap = wxArtProvider::GetBitmap(redirect.first, wxART_OTHER, size);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(Bytes(wxArtProvider::GetBitmap(redirect.second, wxART_OTHER, size)), Bytes(bitmap));
    }
    EXPECT_FALSE(wxArtProvider::GetBitmap("wxART_DEV_CHIP", wxART_OTHER, size).IsOk());
    EXPECT_EQ(0u, OpenArtProvider(nullptr).CreateIconBundle(wxART_PRINT, wxART_OTHER).GetIconCount());
    // The program's pictures do not depend on the desktop.
    EXPECT_TRUE(wxArtProvider::GetBitmap("IDC_BMP_PROP", wxART_OTHER, size).IsOk());
    wxArtProvider::Pop();
}

TEST_F(ArtProviderTest, ResourceBitmapsAreThePicturesOfTheProvider)
{
    EXPECT_EQ(Bytes(wxArtProvider::GetBitmap("IDC_BMP_PROP", wxART_OTHER, wxSize(16, 16))),
              Bytes(GetResourceBitmap("IDC_BMP_PROP", wxART_EDIT, 16)));
    EXPECT_NE(Bytes(wxArtProvider::GetBitmap(wxART_EDIT, wxART_OTHER, wxSize(16, 16))),
              Bytes(GetResourceBitmap("IDC_BMP_PROP", wxART_EDIT, 16)));
}

TEST_F(ArtProviderTest, ChartLibraryGetsThePicturesAndCursors)
{
    HandArtToCharts();
    EXPECT_EQ(Bytes(wxArtProvider::GetBitmap("IDC_BMP_SAVE", wxART_MENU, wxSize(16, 16))),
              Bytes(wxCurvaResources::GetBitmap("IDC_BMP_SAVE", wxART_FILE_SAVE)));
    EXPECT_EQ(32, wxCurvaResources::GetIcon("IDC_ICON_CHART", wxArtID()).GetWidth());
    const wxCursor cursor = wxCurvaResources::GetCursor("IDC_CURSOR_ARROW_MAGN", wxCURSOR_MAGNIFIER);
    EXPECT_TRUE(cursor.IsOk());
    EXPECT_FALSE(cursor.IsSameAs(wxCursor(wxCURSOR_MAGNIFIER)));
    wxCurvaResources::Clear();
}

TEST(ArtCursors, HotSpotsPointWhereTheCursorAims)
{
    struct sHotSpot
    {
        const char* name;
        int x;
        int y;
    };
    // The lens centre of the magnifier, the middle of the cross, the tip of the markers' arrow.
    const sHotSpot cases[] = {
        {"IDC_CURSOR_ARROW_MAGN", 12, 12}, {"IDC_CURSOR_ARROW_MOVE", 16, 16}, {"IDC_CUR_POLY", 0, 0}};
    for (const sHotSpot& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxImage image = MakeArtCursorImage(c.name);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(32, image.GetWidth());
        EXPECT_EQ(c.x, image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X));
        EXPECT_EQ(c.y, image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y));
    }
    EXPECT_FALSE(MakeArtCursorImage("IDC_BMP_SAVE").IsOk());
}
} // namespace
