// The records of a stream of an opened archive, read from the archive's entry as they are asked for: a
// block of them is held at a time once reading began, whatever the size of the entry. The entry's stream only
// reads forward; a seek back opens the entry again at its location and reads up to the place.
#pragma once

#include <wx/filesys.h>
#include <wx/stream.h>

#include <memory>
#include <vector>

class DLMS_EntrySource : public wxInputStream
{
public:
    // file: the entry, opened at its location in the file system.
    explicit DLMS_EntrySource(std::unique_ptr<wxFSFile> file);
    ~DLMS_EntrySource() override;

    // The size the archive states for the entry.
    wxFileOffset GetLength() const override { return m_length; }
    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    // Positions from 0 to the entry's size; beyond, wxInvalidOffset and the position stays.
    wxFileOffset OnSysSeek(wxFileOffset offset, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override { return m_position; }

private:
    // The next block of the entry after the one held; false at its end or on a read error.
    bool Fill();
    // The entry from its start again.
    bool Reopen();

    wxString m_location;
    std::unique_ptr<wxFSFile> m_file;
    wxFileOffset m_length;
    // The bytes of the entry from m_blockStart on, and the logical position of the reader.
    std::vector<char> m_block;
    wxFileOffset m_blockStart = 0;
    wxFileOffset m_position = 0;
};
