// The INI back-end module wxConfIniu: a measurement set's meta as the text of a wxFileConfig.

#include "DataFileMSPlugins/wxconfbase.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <memory>

namespace
{
class wxConfIni : public wxConfBase
{
public:
    ~wxConfIni() override = default;
    wxString GetFormat() const override { return "ini"; }

    bool Load(wxInputStream& stream, const wxMBConv& conv) override
    {
        if (!stream.IsOk())
            return false;
        Replace(std::make_unique<wxFileConfig>(stream, conv));
        return true;
    }

    bool New() override
    {
        wxStringInputStream empty(wxString{});
        Replace(std::make_unique<wxFileConfig>(empty));
        return true;
    }

    bool Save(wxOutputStream& stream, const wxMBConv& conv) override
    {
        return m_file && m_file->Save(stream, conv) && stream.IsOk();
    }

private:
    void Replace(std::unique_ptr<wxFileConfig> file)
    {
        m_file = std::move(file);
        m_config = m_file.get();
    }

    std::unique_ptr<wxFileConfig> m_file;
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
