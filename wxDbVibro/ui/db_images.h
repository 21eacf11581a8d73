// Table images: the picture library (icons and larger pictures) with the decoding of a stored picture at
// a wanted size, and the image list of icons keyed by their row IDs.
#pragma once

#include "platform/odbc/table.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The largest picture file stored (0xFFFFF bytes).
constexpr SQLUINTEGER maxImageBytes = 0xFFFFF;

// An image list whose bitmaps are found by a key (the images row ID).
class wxImageListEx : public wxImageList
{
public:
    wxImageListEx(int width, int height, bool mask = true, int initialCount = 1);

    // Adds bitmap under key unless the key is there already; the key's index.
    int AddKeyed(const wxBitmap& bitmap, int key);
    // The index recorded for key, -1 when it is absent.
    int GetIndex(int key) const;

private:
    std::map<int, int> m_keys;
};

class wxDbVibroImg : public wxDbTable
{
public:
    wxDbVibroImg(wxDb* db, bool updatable);
    ~wxDbVibroImg() override;

    // The next row of the current query with its picture; false at the end and when the picture's row is
    // gone or its data is not what Size says.
    bool GetNextWithImage();
    wxString GetShortName() const;
    void SetShortName(const wxString& text);
    // The bytes of a file of 1 to maxImageBytes bytes as the row's picture.
    bool LoadFromFile(const wxString& path, bool isIcon);
    // The picture at width x height (0 or less: any); null when there is none or it does not decode.
    // resized, when given, tells whether the picture had to be scaled.
    std::unique_ptr<wxBitmap> GetBitmap(int width, int height, bool* resized = nullptr) const;
    std::unique_ptr<wxBitmap> LoadBitmap(long id, int width, int height);
    // The icons (IsIcon=1) at width x height under their IDs, read in one statement.
    std::unique_ptr<wxImageListEx> CreateIconList(int width, int height);
    // The rows of where (SQL of the program) with their pictures, each picture read with its row in one
    // statement, for rows of small pictures such as icons: take is called for each row whose picture reads,
    // with ID, IsIcon, Size and the picture of the row as GetNextWithImage gives them. A picture that is not
    // what its row's Size says is reported and its row skipped. False when the statement failed.
    bool ForEachWithImage(const wxString& where, const std::function<void()>& take);
    // Binds the picture buffer to the Image column so that Insert and Update write it.
    void BindImage();

    const std::vector<unsigned char>& GetImage() const { return m_image; }

    SQLUINTEGER ID = 0;
    SQLUINTEGER IsIcon = 0;
    char ShortName[64] = {};
    char LongName[256] = {};
    SQLUINTEGER Size = 0;

private:
    void ReleaseImage();

    std::vector<unsigned char> m_image;
};
