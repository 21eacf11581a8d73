// Table scalarstates: the states of values and nodes with their colour and, in newer schemas, their icon.
#pragma once

#include "platform/odbc/table.h"

#include <wx/colour.h>

#include <memory>

class wxDbVibroCl;
class wxDbVibroImg;
class wxImageListEx;

class wxDbVibroSt : public wxDbTable
{
public:
    wxDbVibroSt(wxDb* db, bool updatable);
    ~wxDbVibroSt() override;

    // The next state with its colour row and icon row; false at the end and at a state whose colour row
    // is missing.
    bool GetNext();
    // The next state's row alone, without its colour and icon rows; false at the end.
    bool GetNextRow() { return wxDbTable::GetNext(); }
    // The states' icons at width x height (16 for sizes not above 0) under their IDs, an empty bitmap
    // under 0, read in one statement; null without an images table.
    std::unique_ptr<wxImageListEx> CreateIconList(int width, int height);

    wxString GetShortName() const;
    wxString GetLongName() const;
    // The colour of the colour row read by GetNext.
    wxColour GetColour() const;

    wxDbVibroCl* GetColors() const { return m_colors.get(); }
    wxDbVibroImg* GetImages() const { return m_images.get(); }

    SQLUINTEGER ID = 0;
    char ShortName[32] = {};
    char LongName[256] = {};
    SQLUINTEGER ColorID = 0;
    SQLUINTEGER IsValid = 0;
    SQLUINTEGER IconID = 0;

private:
    std::unique_ptr<wxDbVibroCl> m_colors;
    std::unique_ptr<wxDbVibroImg> m_images;
};

// The colour of a Windows RGB value (red in bits 0-7, green 8-15, blue 16-23).
wxColour ColourFromRgb(SQLUINTEGER rgb);
// The images of the states' icons, as the where text of a query of table images.
extern const char* const kStateIcons;
