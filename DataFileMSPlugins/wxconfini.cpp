// The INI back-end module wxConfIniu: a measurement set's meta as the text of a wxFileConfig, numbers in the
// C notation.

#include "DataFileMSPlugins/metaconfig.h"
#include "DataFileMSPlugins/wxconfbase.h"

#include <wx/mstream.h>
#include <wx/sstream.h>

#include <memory>
#include <string>

namespace
{
class wxConfIni : public wxConfBase
{
public:
    ~wxConfIni() override = default;
    wxString GetFormat() const override { return "ini"; }

    bool Load(wxInputStream& stream, const wxMBConv& conv) override
    {
        std::string bytes;
        // ReadMetaBytes takes end of file as success, so without the IsOk test a stream already at
        // its end would load as an empty text.
        if (!stream.IsOk() || !ReadMetaBytes(stream, bytes))
            return false;
        wxMemoryInputStream text(bytes.data(), bytes.size());
        Replace(std::make_unique<wxMetaConfig>(text, conv));
        return true;
    }

    bool New() override
    {
        wxStringInputStream empty(wxString{});
        Replace(std::make_unique<wxMetaConfig>(empty));
        return true;
    }

    bool Save(wxOutputStream& stream, const wxMBConv& conv) override
    {
        // Before the first Load or New there is no configuration, and saving fails without
        // touching the stream.
        return m_file && m_file->Save(stream, conv) && stream.IsOk();
    }

private:
    // Assigning m_file deletes the former configuration, so m_config must follow at once. A
    // pointer a host took from m_config earlier is dangling after each successful Load or New.
    void Replace(std::unique_ptr<wxMetaConfig> file)
    {
        m_file = std::move(file);
        m_config = m_file.get();
    }

    std::unique_ptr<wxMetaConfig> m_file;
};

class wxConfIniFactory : public FactoryBase<wxConfBase>
{
public:
    wxConfBase* Create() override { return new wxConfIni; }
};
} // namespace

extern "C" FactoryBase<wxConfBase>* wxConfBaseFactory()
{
    return new wxConfIniFactory;
}
