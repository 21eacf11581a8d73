// Table termodata: the thermograms of a machine, each the whole camera file as imported (handed back to the
// camera that imported it whenever pictures or temperatures are needed), the values read from it, its
// display settings and its zone.
#pragma once

#include "platform/odbc/table.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class wxDbMechTermoData : public wxDbTable
{
public:
    // writable false: queries only.
    wxDbMechTermoData(wxDb* db, bool writable);
    ~wxDbMechTermoData() override;

    // The next row of the current query with its camera file. A row whose stored file is missing or is
    // not size bytes comes without it (size 0, logged), and costs no memory. The previous row's file is
    // released first: a caller that needs it after the next fetch copies it.
    bool FetchNext();
    // The next row without its camera file (GetImage empty, size as stored), for lists that show none.
    bool FetchNextRow();
    // The stored camera file as a picture; when maxSide > 0 and its larger side exceeds maxSide, scaled so
    // that side is maxSide and the other side * maxSide / larger (truncated, at least 1). An invalid bitmap
    // when the file is no picture. Needs the display.
    wxBitmap GetImageBitmap(int maxSide) const;

    // The camera file that Insert writes, size bytes of data (the caller keeps them until then). The
    // column is never rewritten by Update.
    void BindImage(const void* data, SQLUINTEGER bytes);
    const std::vector<unsigned char>& GetImage() const { return m_image; }

    // Writes the row with a key of the server's and reads the key back into ID; false when it fails.
    bool InsertNew();

    // The thermogram's Tmin, Tmax and Tmean as the archived values of its zone's three tags at its date,
    // each rated against the zone's limits and given the comment as its reason; values of those tags
    // already at that date are replaced. False for a thermogram without zone, a zone that is gone, or a
    // failed statement. Nothing is committed.
    bool ArchiveZoneValues();

    wxString GetMaster() const;
    wxString GetComment() const;
    wxString GetDevice() const;
    wxString GetDeviceSN() const;
    wxString GetFileName() const;
    void SetMaster(const wxString& text);
    void SetComment(const wxString& text);
    void SetDevice(const wxString& text);
    void SetDeviceSN(const wxString& text);
    void SetFileName(const wxString& text);
    // To the second; invalid for a row without date.
    wxDateTime GetDate() const;
    void SetDate(const wxDateTime& time);
    wxColour GetIsotermColor() const;
    wxColour GetDewpointColor() const;

    SQLUINTEGER ID = 0;
    // 0: without zone.
    SQLUINTEGER conf_id = 0;
    // The devices row of the camera that imported it.
    SQLUINTEGER device_id = 0;
    SQL_TIMESTAMP_STRUCT date = {};
    char master[240] = {};
    char device[64] = {};
    char device_sn[64] = {};
    char comment[240] = {};
    double Tmin = 0;
    double Tmax = 0;
    // Bytes of the camera file.
    SQLUINTEGER size = 0;
    double emission = 0;
    double distance = 0;
    // Relative humidity as a fraction.
    double humidity = 0;
    double temperature = 0;
    double Tmean = 0;
    SQLUINTEGER mech_id = 0;
    SQLUINTEGER palette = 0;
    double PTmin = 0;
    double PTmax = 0;
    SQLUINTEGER UseIsotermic = 0;
    SQLUINTEGER IsotermColor = 0;
    double IsoTmin = 0;
    double IsoTmax = 0;
    SQLUINTEGER UseDewpoint = 0;
    SQLUINTEGER DewpointColor = 0;
    SQLINTEGER DX = 0;
    SQLINTEGER DY = 0;
    char fname[240] = {};

private:
    std::vector<unsigned char> m_image;
};
