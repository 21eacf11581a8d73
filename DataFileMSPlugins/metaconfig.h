// The key store of the meta back-ends: an in-memory wxFileConfig whose numbers are written in the C notation
// whatever the program's locale, so that a meta written under one locale reads the same under any other.
#pragma once

#include <wx/fileconf.h>

class wxMetaConfig : public wxFileConfig
{
public:
    // The keys of an INI text (empty for a new store).
    explicit wxMetaConfig(wxInputStream& text, const wxMBConv& conv = wxConvUTF8);

protected:
    // The C notation, and the old form with a decimal comma that hosts wrote under such a locale ("0,001").
    bool DoReadDouble(const wxString& key, double* value) const override;
    // The shortest C notation that reads back as the same number.
    bool DoWriteDouble(const wxString& key, double value) override;
};
