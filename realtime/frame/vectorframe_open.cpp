// The main frame's Load menu: a data file opened through a data-file plug-in or a measurement set through a
// measurement-set plug-in, turned into one block and shown through the block processing as if acquired.
#include "realtime/frame/vectorframe.h"

#include "realtime/files/file_block.h"
#include "realtime/frame/comppanel.h"
#include "realtime/frame/data_owners.h"
#include "realtime/frame/mychart.h"
#include "realtime/processing/chain_settings.h"
#include "wxDbVibro/archive/wxvector.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

// Each menu handler turns its command identifier into a plug-in index, asks for a path and passes
// both to an opener. The openers read the file into a FileBlock, and both end in ShowFileBlock,
// which reports a failed read or labels the charts, queues the block and runs OnDataReady. The
// plug-in objects are shared and reused, so a reader is closed and a set is emptied after use.
void wxVectorFrame::OnOpenFile(wxCommandEvent& event)
{
    // An identifier below the base gives a negative difference, which the cast turns into a huge
    // index, so the one comparison rejects both ends. ID_RT_OPEN_FILE + 1 selects plug-in 1.
    const size_t index = static_cast<size_t>(event.GetId() - ID_RT_OPEN_FILE);
    if (index >= m_dataPlugins.size())
        return;
    const wxString path = m_dataPlugins[index]->Get()->ChooseFile(this, wxString(), wxString());
    if (!path.empty())
        OpenDataFile(index, path);
}

void wxVectorFrame::OnOpenMSFile(wxCommandEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - ID_RT_OPEN_SET);
    if (index >= m_setPlugins.size())
        return;
    const wxString path =
        wxFileSelector(wxString(), wxString(), wxString(), wxString(), _("DSKZ files (*.dskz)|*.dskz"),
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST, this);
    if (!path.empty())
        OpenSetFile(index, path);
}

bool wxVectorFrame::OpenDataFile(size_t plugin, const wxString& path)
{
    DL_Plugin& reader = *m_dataPlugins.at(plugin)->Get();
    const wxBusyCursor busy;
    if (!reader.Open(path))
    {
        wxLogError(_("Data file \"%s\" open error!\n%s"), path, reader.GetError());
        return false;
    }
    FileBlock made = BlockFromDataFile(reader, ReadWindowType());
    // The error text is copied while the reader is still open, and used only if the block reports
    // a read error.
    const wxString error = reader.GetError();
    reader.Close();
    return ShowFileBlock(made, path, error);
}

bool wxVectorFrame::OpenSetFile(size_t plugin, const wxString& path)
{
    DLMS_Base& set = *m_setPlugins.at(plugin)->Get();
    const wxBusyCursor busy;
    bool shown = false;
    if (!set.Open(path))
        wxLogError(_("Data file \"%s\" open error!\n%s"), path, _("Invalid file"));
    else
    {
        FileBlock made = BlockFromSet(set, ReadWindowType());
        shown = ShowFileBlock(made, path, _("Invalid file"));
    }
    // A fresh empty set releases the one opened.
    set.Create("json");
    return shown;
}

// Moves the block out of made, so the caller must not use made.block after a true result. On false
// the charts, columns and queue are untouched.
bool wxVectorFrame::ShowFileBlock(FileBlock& made, const wxString& path, const wxString& error)
{
    switch (made.result)
    {
        case FileBlock::kInvalidFormat:
            wxLogError(_("Data file \"%s\" is invalid format!"), path);
            return false;
        case FileBlock::kReadError:
            wxLogError(_("Data file \"%s\" read error!\n%s"), path, error);
            return false;
        case FileBlock::kShown:
            break;
    }
    const wxString quantity = wxVectorData::GetQuantityName(made.unit, made.kind);
    // The unit name is always requested with 'R'; only the quantity name depends on the block's
    // kind.
    const wxString unit = wxVectorData::GetUnitName(made.unit, 'R');
    for (MyChart* chart : {m_waveform, m_spectrum, m_octave})
        SetChartPlots(chart, made.names, quantity, unit);
    m_comp->SetColumns(made.names);
    m_queue.Push(std::move(made.block));
    wxCommandEvent ready(wxEVT_MENU, ID_RT_DATA_READY);
    // The handler is called directly instead of being queued, so the block has been handled by the
    // time this returns true.
    OnDataReady(ready);
    return true;
}
