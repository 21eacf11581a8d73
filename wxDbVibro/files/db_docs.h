// Table docs: documents attached to plant nodes, stored whole in Data or linked by their path in File.
#pragma once

#include "platform/odbc/table.h"
#include "wxDbVibro/files/doc_opener.h"

#include <vector>

class wxDbNodeDocs : public wxDbTable
{
public:
    wxDbNodeDocs(wxDb* db, bool updatable);
    ~wxDbNodeDocs() override;

    // The next row with its data (none for a linked document); false at the end and for a row whose
    // stored data is missing or not what its Size says (reported).
    bool GetNext();
    // Takes the file into the current row: its bytes and its name, or (link only) its path; Time = now.
    bool LoadFile(const wxString& path, bool linkOnly);
    int Insert();
    bool Update();
    // Opens the current row's document with launch: a stored one through a read-only temporary copy,
    // a linked one at its path.
    bool Open(const wxDocLauncher& launch = LaunchDocument);

    wxString GetFile() const;
    wxString GetAuthor() const;
    wxString GetComment() const;
    void SetFile(const wxString& text);
    void SetAuthor(const wxString& text);
    void SetComment(const wxString& text);
    const std::vector<unsigned char>& GetData() const { return m_data; }

    SQLUINTEGER ID = 0;
    SQLUINTEGER NodeID = 0;
    SQL_TIMESTAMP_STRUCT Time{};
    char File[240] = {};
    SQLUINTEGER Size = 0;
    char Author[240] = {};
    char Comment[240] = {};
    SQLUINTEGER Type = 0;

private:
    void PointBlobAtData();

    std::vector<unsigned char> m_data;
};
