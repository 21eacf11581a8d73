/*
 * Gives random access over an archive entry that can only be read forward. Reads copy from the
 * held block and call Fill for the next one until the logical position is covered. A seek just
 * moves that position, except that a place before the held block makes Reopen start the entry
 * again.
 */
#include "DataFileMSPlugins/dlms_entry_source.h"

#include <wx/log.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kBlockBytes = 1 << 16;
} // namespace

// The location is taken before the file is moved from; this relies on m_location being declared
// before m_file.
DLMS_EntrySource::DLMS_EntrySource(std::unique_ptr<wxFSFile> file)
    : m_location(file->GetLocation()), m_file(std::move(file)), m_length(m_file->GetStream()->GetLength())
{
    // An unknown size becomes 0, so seeks past the start are then refused.
    if (m_length == wxInvalidOffset || m_length < 0)
        m_length = 0;
}

DLMS_EntrySource::~DLMS_EntrySource() = default;

bool DLMS_EntrySource::Fill()
{
    // A damaged entry reports through what the reads give, not through the host's log.
    const wxLogNull quiet;
    // The start advances by the old block's size before the block is overwritten: 0 with 65,536
    // bytes held gives 65,536.
    m_blockStart += static_cast<wxFileOffset>(m_block.size());
    m_block.resize(kBlockBytes);
    wxInputStream* entry = m_file ? m_file->GetStream() : nullptr;
    size_t got = 0;
    // One Read may deliver less than asked, so the block is filled in several steps until a read
    // gives nothing.
    while (entry && got < kBlockBytes && entry->IsOk())
    {
        entry->Read(m_block.data() + got, kBlockBytes - got);
        if (entry->LastRead() == 0)
            break;
        got += entry->LastRead();
    }
    m_block.resize(got);
    return got > 0;
}

bool DLMS_EntrySource::Reopen()
{
    const wxLogNull quiet;
    wxFileSystem fs;
    m_file.reset(fs.OpenFile(m_location, wxFS_READ));
    m_block.clear();
    m_blockStart = 0;
    return m_file && m_file->GetStream();
}

size_t DLMS_EntrySource::OnSysRead(void* buffer, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const wxFileOffset end = m_blockStart + static_cast<wxFileOffset>(m_block.size());
        // After a seek ahead this repeats, dropping blocks, until one contains the position.
        if (m_position >= end)
        {
            if (!Fill())
                break;
            continue;
        }
        const size_t offset = static_cast<size_t>(m_position - m_blockStart);
        const size_t n = std::min(size - done, m_block.size() - offset);
        std::memcpy(static_cast<char*>(buffer) + done, m_block.data() + offset, n);
        done += n;
        m_position += static_cast<wxFileOffset>(n);
    }
    // A short read at the stated length is a normal end; one before it is reported as an error, as
    // with a damaged entry.
    if (done < size)
        m_lasterror = m_position >= m_length ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
    return done;
}

wxFileOffset DLMS_EntrySource::OnSysSeek(wxFileOffset offset, wxSeekMode mode)
{
    const wxFileOffset target = mode == wxFromStart     ? offset
                                : mode == wxFromCurrent ? m_position + offset
                                                        : m_length + offset;
    if (target < 0 || target > m_length)
        return wxInvalidOffset;
    // With bytes 65,536 to 131,071 held, a seek to 70,000 uses the block, while one to 10 reopens
    // the entry.
    if (target < m_blockStart && !Reopen())
        return wxInvalidOffset;
    // A place ahead is reached by the next read, which reads the blocks before it and drops them.
    m_position = target;
    return m_position;
}
