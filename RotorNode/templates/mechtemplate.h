// Table mechtemplates: the machine templates, each a machine type with a name, a comment, a scheme picture
// and an ordered list of measurement points kept in mechtemplatepoints; the row buffer carries all three.
#pragma once

#include "RotorNode/templates/mechtemplatepoint.h"
#include "platform/odbc/table.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>

#include <array>
#include <memory>

// The picture buffer of a template row.
constexpr SQLUINTEGER kTemplatePictureBytes = 65536;
// The largest picture file a template takes.
constexpr SQLUINTEGER kTemplatePictureFileBytes = 65534;

class wxDbMechTemplate : public wxDbTable
{
public:
    // Opens the table (read-only unless updatable) and, when it opened, its points table for update.
    wxDbMechTemplate(wxDb* db, bool updatable);
    ~wxDbMechTemplate() override;

    // The next row of the current query with its picture and its points, in the order they were stored;
    // false after the last row. A stored picture that the buffer cannot hold, or whose data disagrees with
    // Size, is reported and left out (Size 0); UpdateWithPoints then leaves it as stored unless a picture
    // file was loaded since.
    bool GetNext();
    // Inserts the row (the server gives its ID, which the buffer then holds) and its points in list order:
    // wxDB_SUCCESS, else the code of the insert that failed. The caller commits, or rolls back a failure.
    int InsertWithPoints();
    // Updates the row by its ID and replaces its points by those of the lists; the caller commits, or rolls
    // back a failure.
    bool UpdateWithPoints();
    // Deletes template id together with its points; the caller commits, or rolls back a failure.
    bool DeleteWithPoints(SQLUINTEGER id);
    // The bytes of a file of 1 to kTemplatePictureFileBytes bytes as the picture, Size its length; false,
    // with the buffer as it was, when the file does not open, its length is out of range or it reads short.
    bool LoadPictureFile(const wxString& path);
    // An empty buffer: no ID, names, picture or points.
    void Clear();

    // The picture decoded, at width x height when these are above 0 and differ from its own size; null
    // without a picture or when it does not decode. -1, -1 keeps its own size.
    std::unique_ptr<wxBitmap> GetBitmap(int width, int height) const;

    wxString GetShortName() const;
    wxString GetLongName() const;
    // At most 60 bytes.
    void SetShortName(const wxString& text);
    // At most 238 bytes.
    void SetLongName(const wxString& text);

    // Null when the template table did not open.
    wxDbMechTemplatePoint* GetPoints() const { return m_points.get(); }
    const unsigned char* GetPicture() const { return m_picture.data(); }

    SQLUINTEGER ID = 0;
    char ShortName[64] = {};
    char LongName[240] = {};
    // The bytes of the picture buffer that hold the picture; 0: none.
    SQLUINTEGER Size = 0;
    // Point i is PointNames[i] with PointIDs[i].
    wxArrayString PointNames;
    wxArrayString PointIDs;

private:
    // Binds the picture buffer to the Image column for the next write, or leaves the column as stored.
    void BindPicture(bool keepStored);
    int InsertPoints();

    std::array<unsigned char, kTemplatePictureBytes> m_picture{};
    // The stored picture of the current row was not read into the buffer.
    bool m_storedPictureLeftOut = false;
    std::unique_ptr<wxDbMechTemplatePoint> m_points;
};
