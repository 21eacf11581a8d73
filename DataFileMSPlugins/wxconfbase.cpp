/*
 * Loads a configuration back-end from its plug-in library and reads the text such a back-end
 * parses. ConfLibraryName turns a format into a base name, from which CreateConfBase loads the
 * library, has its factory make the object and hands both to one wxConfBaseImpl. ReadMetaBytes
 * serves the back-ends' Load.
 */
#include "DataFileMSPlugins/wxconfbase.h"

wxConfBase::~wxConfBase() = default;

wxString wxConfBase::GetDescription() const
{
    return GetFormat();
}

wxConfBaseImpl::wxConfBaseImpl(std::unique_ptr<wxConfBaseFactory> library, std::unique_ptr<wxConfBase> object)
    : m_library(std::move(library)), m_object(std::move(object))
{
}

wxConfBaseImpl::~wxConfBaseImpl()
{
    // The object's destructor is library code.
    m_object.reset();
    m_library.reset();
}

bool ReadMetaBytes(wxInputStream& stream, std::string& bytes)
{
    bytes.clear();
    const wxFileOffset stated = stream.GetLength();
    // A stream of unknown length passes here; the running total in the loop bounds it instead.
    if (stated != wxInvalidOffset && stated > static_cast<wxFileOffset>(kMaxMetaBytes))
        return false;
    char block[65536];
    while (stream.IsOk())
    {
        stream.Read(block, sizeof block);
        const size_t got = stream.LastRead();
        if (got == 0)
            break;
        if (bytes.size() + got > kMaxMetaBytes)
            return false;
        bytes.append(block, got);
    }
    // End of file is the normal way out. After any other error bytes may hold a part of the text,
    // so callers must drop it.
    return stream.GetLastError() == wxSTREAM_NO_ERROR || stream.GetLastError() == wxSTREAM_EOF;
}

wxString ConfLibraryName(const wxString& format)
{
    if (format == "ini" || format == "conf")
        return "wxConfIni";
    if (format == "xml")
        return "wxConfXml";
    return "wxConfJson";
}

std::unique_ptr<wxConfBaseImpl> CreateConfBase(const wxString& base)
{
    auto library = std::make_unique<wxConfBaseFactory>(MakePluginFileName(base.ToStdString()).c_str());
    if (!library->IsOk())
        return nullptr;
    std::unique_ptr<wxConfBase> object(library->CreateObject());
    if (!object)
        return nullptr;
    return std::make_unique<wxConfBaseImpl>(std::move(library), std::move(object));
}
