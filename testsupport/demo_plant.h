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
    std::vector<wxString> statements;
    std::vector<std::string> tables;
};

// The demo plant, read once.
inline const DemoPlant& Demo()
{
    static const DemoPlant demo;
    return demo;
}
