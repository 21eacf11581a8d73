// The demo plant of db/demo.sql as the tests load it: its statements, one by one, and the tables they fill,
// so a test case can empty those tables before and after it.
#pragma once

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/string.h>

#include <algorithm>
#include <string>
#include <vector>

struct DemoPlant
{
    DemoPlant()
    {
        wxFFile file(KESTRON_SOURCE_DIR "/db/demo.sql");
        wxString text;
        file.ReadAll(&text, wxConvUTF8);
        wxString statement;
        for (const wxString& line : wxSplit(text, '\n', '\0'))
        {
            if (line.StartsWith("--"))
                continue;
            statement += line + "\n";
            if (line.EndsWith(";"))
            {
                statements.push_back(statement);
                const wxString table = statement.AfterFirst(' ').AfterFirst(' ').BeforeFirst(' ');
                if (statement.StartsWith("INSERT INTO ") &&
                    std::find(tables.begin(), tables.end(), table.ToStdString()) == tables.end())
                    tables.push_back(table.ToStdString());
                statement.clear();
            }
        }
    }
    // The bytes of the first blob literal (X'...') of row id in the INSERT into table; empty without one.
    std::vector<unsigned char> Blob(const wxString& table, unsigned id) const
    {
        std::vector<unsigned char> bytes;
        for (const wxString& statement : statements)
        {
            if (!statement.StartsWith("INSERT INTO " + table + " "))
                continue;
            const int row = statement.Find(wxString::Format("\n    (%u, ", id));
            if (row == wxNOT_FOUND)
                continue;
            const wxString rest = statement.Mid(row);
            const int literal = rest.Find("X'");
            if (literal == wxNOT_FOUND)
                break;
            const wxString hex = rest.Mid(literal + 2).BeforeFirst('\'');
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                bytes.push_back(
                    static_cast<unsigned char>(std::stoul(hex.substr(i, 2).ToStdString(), nullptr, 16)));
            break;
        }
        return bytes;
    }

    std::vector<wxString> statements;
    std::vector<std::string> tables;
};

// The demo plant, read once.
inline const DemoPlant& Demo()
{
    static const DemoPlant demo;
    return demo;
}
