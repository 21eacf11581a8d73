// The row class of the three report tables of a machine (offroutedata, balancingdata, centeringdata): a
// report stored as its record's blob, an optional photo kept as the bytes of a picture file, and, in tables
// that have the columns, a report id and comment that win over the blob's. Tables of 6, 8 and 10 columns
// are served alike: the columns past the table's count are left unbound.
#pragma once

#include "RotorNode/records/cbalancing_data.h"
#include "RotorNode/records/ccentering_data.h"
#include "RotorNode/records/coffroute_data.h"
#include "platform/odbc/table.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxBitmap;
class wxWindow;

// A photo in a modal window of its size titled title, Escape closing it; the thermograms' photos show so too.
void ShowPhotoWindow(wxWindow* parent, const wxString& title, const wxBitmap& photo);

class OffrouteDbBase : public wxDbTable
{
public:
    // Declares the table with the column count the server gives and opens it; a table that cannot be
    // opened is reported once and later calls fail in the table layer.
    OffrouteDbBase(wxDb* db, const wxString& tableName, bool updatable,
                   std::unique_ptr<OffrouteDataBase> record);
    ~OffrouteDbBase() override;

    // The next row of the current query with its report and photo. A row whose blob is missing, differs
    // in length from size or does not read as a report still counts as read, but leaves the record empty
    // and the row unreadable (IsReadable), so that Update never writes an empty report over it; a photo that
    // cannot be read leaves the row unreadable as well. False after the last row.
    bool GetNext();
    // Writes the record's blob, the photo and the buffers as a new row: the table layer's result, 0 when the
    // record writes no blob.
    int Insert();
    // Writes the record's blob, the photo and the updatable buffers over the row last read; false when that
    // row was unreadable or the record writes no blob.
    bool Update();
    // Whether the row last read held a readable report; a record about to be inserted counts as readable.
    bool IsReadable() const { return m_readable; }

    // Time from a local time, the milliseconds in the fraction field.
    void SetTime(const wxDateTime& time);
    wxDateTime GetTime() const;
    wxString GetMaster() const;
    void SetMaster(const wxString& master);
    // The column when the table has it and it is not empty, else the record's text.
    wxString GetReportId() const;
    wxString GetComment() const;
    // Into the column when the table has it (the record untouched), else into the record.
    void SetReportId(const wxString& reportId);
    void SetComment(const wxString& comment);

    // The picture file at path as the row's photo, written with the next Insert or Update: a picture wider
    // than 640 pixels is scaled to that width (640 / width of both sides, truncated) and kept as a JPEG,
    // any other file byte for byte; an empty path removes the photo. False, the photo as it was, when the
    // file cannot be read whole.
    bool SetPhoto(const wxString& path);
    // The photo at width x height (a side of 0 or less: as stored); null when there is none or it does not
    // decode.
    std::unique_ptr<wxBitmap> GetPhoto(int width, int height) const;
    // The photo in a modal window titled "Photo: " and caption, Escape closing it; false without a photo.
    bool ShowPhoto(wxWindow* parent, const wxString& caption) const;
    const std::vector<unsigned char>& GetPhotoBytes() const { return m_image; }

    // The report of the row last read, or the report about to be inserted.
    OffrouteDataBase& GetRecord() { return *m_record; }
    const OffrouteDataBase& GetRecord() const { return *m_record; }

    // Whether the table has the photo columns (its 7th and 8th) and the name columns (9th and 10th).
    bool HasPhoto() const { return GetNumberOfColumns() >= 8; }
    bool HasNames() const { return GetNumberOfColumns() >= 10; }

    SQLUINTEGER ID = 0;
    // The machinery row's ID.
    SQLUINTEGER MechID = 0;
    SQL_TIMESTAMP_STRUCT Time = {};
    // The operator who made the report.
    char master[240] = {};
    char ShortName[64] = {};
    char LongName[64] = {};
    // Byte length of the blob and of the photo (0: none).
    SQLUINTEGER size = 0;
    SQLUINTEGER image_size = 0;

protected:
    // Empties the record, every field but the instrument's source file.
    virtual void ClearRecord() = 0;

private:
    // Points the blob columns at the buffers for a write; false when the record writes no blob.
    bool BindForWrite();
    void BindImage();
    bool ReadReport();

    std::vector<unsigned char> m_data;
    std::vector<unsigned char> m_image;
    std::unique_ptr<OffrouteDataBase> m_record;
    bool m_readable = true;
};

// The row class of one report table over its record Record.
template <class Record>
class OffrouteDbOf : public OffrouteDbBase
{
public:
    OffrouteDbOf(wxDb* db, const wxString& tableName, bool updatable)
        : OffrouteDbBase(db, tableName, updatable, std::make_unique<Record>())
    {
    }

    Record& GetReport() { return static_cast<Record&>(GetRecord()); }

protected:
    void ClearRecord() override { GetReport().Clear(); }
};

// Table offroutedata.
class OffrouteDbOff : public OffrouteDbOf<cOffrouteData>
{
public:
    OffrouteDbOff(wxDb* db, bool updatable) : OffrouteDbOf(db, "offroutedata", updatable) {}
};

// Table balancingdata.
class OffrouteDbBal : public OffrouteDbOf<cBalancingData>
{
public:
    OffrouteDbBal(wxDb* db, bool updatable) : OffrouteDbOf(db, "balancingdata", updatable) {}
};

// Table centeringdata.
class OffrouteDbCent : public OffrouteDbOf<cCenteringData>
{
public:
    OffrouteDbCent(wxDb* db, bool updatable) : OffrouteDbOf(db, "centeringdata", updatable) {}
};
