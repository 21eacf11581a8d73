#include "wxUtils/art/stock_icons.h"

#include <initializer_list>

namespace
{
struct sStockIcon
{
    const char* artId;
    int stockId;
};

// Identifiers the toolkit does not define (the devices, "wxART_APPLICATION", ...) are the program's own.
const sStockIcon kStockIcons[] = {
    {"wxART_ERROR", 80},       {"wxART_QUESTION", 23},
    {"wxART_WARNING", 78},     {"wxART_INFORMATION", 79},
    {"wxART_HELP", 23},        {"wxART_FOLDER", 3},
    {"wxART_FOLDER_OPEN", 4},  {"wxART_DELETE", 84},
    {"wxART_FIND", 22},        {"wxART_HARDDISK", 8},
    {"wxART_FLOPPY", 6},       {"wxART_CDROM", 11},
    {"wxART_REMOVABLE", 7},    {"wxART_PRINT", 16},
    {"wxART_DOC_NOASSOC", 0},  {"wxART_DOC_ASSOC", 1},
    {"wxART_DEV_CHIP", 12},    {"wxART_DEV_LOCK", 47},
    {"wxART_DEV_KEY", 81},     {"wxART_DEV_CELLPHONE", 99},
    {"wxART_DEV_CAMERA", 100}, {"wxART_DEV_VIDEOCAMERA", 101},
    {"wxART_DEV_PLAYER", 102}, {"wxART_DESKTOPPC", 94},
    {"wxART_MOBILEPC", 95},    {"wxART_ACT_RENAME", 83},
    {"wxART_APPLICATION", 2},  {"wxART_SOFTWARE", 82},
    {"wxART_SETTINGS", 106},   {"wxART_USERS", 96},
    {"wxART_IMAGES", 72},
};

#ifdef __WXGTK__
struct sThemeIcon
{
    int stockId;
    std::initializer_list<const char*> names;
};

// The freedesktop icon names standing for the shell's stock icons, the nearest first. The shell's rename
// sign has no counterpart: its identifier is redirected by the provider instead.
const sThemeIcon kThemeIcons[] = {
    {0, {"text-x-generic"}},
    {1, {"x-office-document", "text-x-generic"}},
    {2, {"application-x-executable"}},
    {3, {"folder"}},
    {4, {"folder-open"}},
    {6, {"media-floppy"}},
    {7, {"drive-removable-media"}},
    {8, {"drive-harddisk"}},
    {11, {"drive-optical"}},
    {12, {"media-flash"}},
    {16, {"printer"}},
    {22, {"edit-find"}},
    {23, {"help-browser", "dialog-question"}},
    {47, {"system-lock-screen", "changes-prevent"}},
    {72, {"image-x-generic"}},
    {78, {"dialog-warning"}},
    {79, {"dialog-information"}},
    {80, {"dialog-error"}},
    {81, {"dialog-password"}},
    {82, {"system-software-install"}},
    {84, {"edit-delete"}},
    {94, {"computer"}},
    {95, {"computer-laptop", "computer"}},
    {96, {"system-users"}},
    {99, {"phone"}},
    {100, {"camera-photo"}},
    {101, {"camera-video"}},
    {102, {"multimedia-player"}},
    {106, {"preferences-system"}},
};

// GTK's own art provider, further down the stack, loads a name it does not map from the icon theme.
wxIcon LoadThemeIcon(int stockId, bool small)
{
    const wxSize size = small ? wxSize(16, 16) : wxSize(32, 32);
    for (const sThemeIcon& entry : kThemeIcons)
    {
        if (entry.stockId != stockId)
            continue;
        for (const char* name : entry.names)
        {
            const wxIcon icon = wxArtProvider::GetIcon(name, wxART_OTHER, size);
            if (icon.IsOk())
                return icon;
        }
    }
    return wxIcon();
}
#endif

StockIconFunction FindStockIconFunction()
{
#ifdef __WXGTK__
    return &LoadThemeIcon;
#else
    return nullptr;
#endif
}
} // namespace

int FindStockIconId(const wxArtID& id)
{
    for (const sStockIcon& entry : kStockIcons)
    {
        if (id == entry.artId)
            return entry.stockId;
    }
    return kNoStockIcon;
}

StockIconFunction GetStockIconFunction()
{
    static const StockIconFunction function = FindStockIconFunction();
    return function;
}
