// The main frame's Save command: what the waveform and spectrum pages show written as a .dsk descriptor with
// its data file, or as a .dskz measurement set through the first measurement-set plug-in.
#include "realtime/frame/vectorframe.h"

#include "realtime/files/checked_file.h"
#include "realtime/files/dsk_rows.h"
#include "realtime/frame/comppanel.h"
#include "realtime/frame/data_owners.h"
#include "realtime/frame/mychart.h"
#include "realtime/processing/chain_settings.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxUtils/codepage1251.h"
#include "wxUtils/settingsui.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/notebook.h>

namespace
{
// Saving starts in OnSave, and SaveTo picks the form by extension. SaveDsk builds the whole
// descriptor as text, writes it, then writes the visible waveforms to a .dat file beside it.
// SaveDskz fills a plug-in set with one stream per page, letting ChartToStream describe the plots
// and produce their records in memory, and saves the set once both streams are bound. Both forms
// collect columns in DskRows and take the step and row count from the chart's first plot.
std::string Cp(const wxString& text)
{
    return ToCodePage1251(text);
}

// The first line of text 1, the page's information text; empty when the chart has none.
wxString InformationLine(wxCurvaBase& chart)
{
    return chart.TextNums() >= 2 ? chart.Text(1).GetText().BeforeFirst('\n') : wxString();
}

// The waveforms' argument: the X axis name, "Time" for an axis without one, as readers of the file accept
// only a named argument.
wxString TimeName(wxCurvaBase& chart)
{
    const wxString name = chart.AxisX().GetName();
    return name.empty() ? wxString("Time") : name;
}

// Gives 0 when there is no plot or the first one has no X data, so an empty chart can still be
// described.
double FirstStep(wxCurvaBase& chart)
{
    if (chart.PlotNums() == 0 || !chart.Plot(0).Data().GetX())
        return 0.0;
    return chart.Plot(0).Data().GetX()->GetStep();
}

// One count serves all columns of a save, so the plots of a chart are expected to have equal
// lengths.
size_t FirstRows(wxCurvaBase& chart)
{
    return chart.PlotNums() == 0 ? 0 : chart.Plot(0).Data().GetSize();
}
} // namespace

// Falls back to kDskText when the setting is absent. The stored number is passed on unchecked;
// SaveDskz narrows it to the two codes it uses.
int ReadDskFormat()
{
    return static_cast<int>(wxSettingsUI::GetLong("DSKFormat", kDskText));
}

// Without parameters the letter is 'R', the same as for every mode other than the envelope.
char wxVectorFrame::GetKindLetter() const
{
    return m_params && m_params->Mode == kModeEnvelope ? 'E' : 'R';
}

void wxVectorFrame::OnSave(wxRibbonButtonBarEvent&)
{
    wxFileDialog dialog(this, _("Save data as ..."), wxString(), wxString(),
                        _("DSKZ files (*.dskz)|*.dskz|DSK files (*.dsk)|*.dsk"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    SaveTo(dialog.GetPath());
}

bool wxVectorFrame::SaveTo(const wxString& path)
{
    const int format = ReadDskFormat();
    // Only the lower-case extension names the descriptor form; ".DSK" is a set like any other name.
    const bool saved = wxFileName(path).GetExt() == "dsk" ? SaveDsk(path, format) : SaveDskz(path, format);
    if (!saved)
        wxLogError(_("Save file \"%s\" Error!"), path);
    return saved;
}

// Hidden plots are left out of both files, and the descriptor must be written and closed
// successfully before the data file is begun.
bool wxVectorFrame::SaveDsk(const wxString& path, int format)
{
    wxCurvaBase& chart = m_waveform->Chart();
    const wxFileName name(path);
    const wxString info = m_comp->GetInfoLine();
    std::string text =
        CFormat("[File]\nName=%s\nFormat=%s\n\n", Cp(name.GetName() + ".dat").c_str(), DskFormatName(format));
    // The information line is split at its first space: "01.02 10:15" gives Date=01.02 and
    // Time=10:15. The c_str pointers belong to temporaries that live until the end of this
    // statement, long enough for CFormat to read them.
    text += CFormat("[Exp]\nExpNum=%s\nExpSubNum=%s %c %c\nDate=%s\nTime=%s\nStep=%s\nDescription=%s\n"
                    "ArgName=%s\nArgUnit=%s\nArgForm=%s\n\n",
                    Cp(m_notebook->GetPageText(0)).c_str(), "Waveform", GetUnitLetter(), GetKindLetter(),
                    Cp(info.BeforeFirst(' ')).c_str(), Cp(info.AfterFirst(' ')).c_str(),
                    CFormat("%g", FirstStep(chart)).c_str(), Cp(InformationLine(chart)).c_str(),
                    Cp(TimeName(chart)).c_str(), Cp(chart.AxisX().GetUnit()).c_str(),
                    Cp(chart.AxisX().TickLabels().GetFormatString()).c_str());
    text += "[Chans]\n";
    DskRows rows;
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        if (chart.Plot(i).GetVisible())
        {
            // Numbers follow the plot's place in the chart, not its place among the visible ones:
            // with the second of three plots hidden, the list holds Chan=1 and Chan=3, while rows
            // gets two columns.
            text += CFormat("Chan=%u\n", i + 1);
            rows.columns.push_back(&chart.Plot(i).Data());
        }
    }
    const wxString yFormat =
        chart.AxisYNums() > 0 ? chart.AxisY(0).TickLabels().GetFormatString() : wxString();
    // A second pass is needed because the [Chans] list has to be complete before the first channel
    // section. It applies the same visibility test and numbering, so each listed channel gets its
    // section.
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        const wxCurvaPlotAttr& plot = chart.Plot(i);
        if (!plot.GetVisible())
            continue;
        // GetRGBA keeps red in the lowest byte and alpha in the highest, so opaque 255, 128, 0 is
        // written as 0xFF0080FF.
        text += CFormat("\n[%u]\nName=%s\nUnit=%s\nFormatStr=%s\nDescription=%s\nColor=0x%08X\n", i + 1,
                        Cp(plot.GetName()).c_str(), Cp(plot.GetUnit()).c_str(), Cp(yFormat).c_str(),
                        Cp(plot.GetDesc()).c_str(), static_cast<unsigned>(plot.Pen().GetColour().GetRGBA()));
    }
    CheckedFile descriptor(path);
    descriptor.Write(text);
    if (!descriptor.Close())
        return false;
    rows.count = FirstRows(chart);
    // The path is built from the same base name as the Name entry above, so m.dsk refers to m.dat
    // in its own folder.
    return WriteDskRows(name.GetPathWithSep() + name.GetName() + ".dat", rows, format);
}

bool wxVectorFrame::SaveDskz(const wxString& path, int format)
{
    // The set form needs a measurement-set plug-in; without one the save fails like a failed write.
    if (m_setPlugins.empty())
        return false;
    // The records are doubles for every code but FLOAT, so the stream says so.
    if (format != kDskFloat)
        format = kDskDouble;
    // This is the same set object that opening a file through the first plug-in uses, so its
    // content is replaced here and cleared again at the end.
    DLMS_Base& set = *m_setPlugins.front()->Get();
    // The memory streams bound to the set outlive it: the set is replaced by a fresh one before they end.
    wxMemoryOutputStream waveformRecords;
    wxMemoryOutputStream spectrumRecords;
    std::unique_ptr<wxMemoryInputStream> waveformSource;
    std::unique_ptr<wxMemoryInputStream> spectrumSource;
    bool saved = false;
    if (set.Create("json") && set.root && set.root->Conf())
    {
        DLMS_RootBase& root = *set.root;
        wxString desc = "\"" + set.GetName() + "\" v " + set.GetVersion();
        // Each line feed gets a backslash in front of it, so a version text of several lines stays
        // one continued value.
        desc.Replace("\n", "\\\n");
        root.Desc = desc;
        root.Version = set.GetVersion();
        root.Name = InformationLine(m_waveform->Chart());
        root.Date = wxDateTime::Now();
        root.Conf()->m_config->Write("Option",
                                     wxString::Format("RealTime %c %c", GetUnitLetter(), GetKindLetter()));

        // The last two members are references, so the loop fills the streams declared at the top
        // of the method, which are still alive when SaveAs runs.
        const struct
        {
            const char* path;
            MyChart* chart;
            size_t page;
            wxMemoryOutputStream& records;
            std::unique_ptr<wxMemoryInputStream>& source;
        } streams[] = {{"Waveform", m_waveform, 0, waveformRecords, waveformSource},
                       {"Spectrum", m_spectrum, 1, spectrumRecords, spectrumSource}};
        bool bound = true;
        for (const auto& s : streams)
        {
            DLMS_StreamBase& stream = *root.streams[static_cast<size_t>(root.AddStream(s.path, format, 0))];
            stream.Name = m_notebook->GetPageText(s.page);
            if (s.chart == m_spectrum && stream.Conf())
                stream.Conf()->m_config->Write("Window", wxString::Format("%d", ReadWindowType()));
            const int count = ChartToStream(stream, s.chart->Chart(), s.records, format);
            // The input stream takes the bytes written so far, so it can be made only after
            // ChartToStream has produced all records.
            s.source = std::make_unique<wxMemoryInputStream>(s.records);
            // The call stands before the && so that it runs even when the previous stream failed
            // to bind; a single failure still keeps bound false and prevents the save.
            bound = stream.SetDataStream(s.source.get(), count) && bound;
        }
        saved = bound && set.SaveAs(path);
    }
    set.Create("json");
    return saved;
}

// Includes hidden plots too, unlike SaveDsk. Returns the number of rows, not of values: three
// plots of 1024 points give 1024.
int wxVectorFrame::ChartToStream(DLMS_StreamBase& stream, wxCurvaBase& chart, wxMemoryOutputStream& out,
                                 int format)
{
    stream.SetArgument(FirstStep(chart), 0.0);
    if (stream.Argument)
    {
        stream.Argument->Name = chart.AxisX().GetName();
        stream.Argument->Unit = chart.AxisX().GetUnit();
        stream.Argument->Form = chart.AxisX().TickLabels().GetFormatString();
    }
    const wxString yFormat =
        chart.AxisYNums() > 0 ? chart.AxisY(0).TickLabels().GetFormatString() : wxString();
    DskRows rows;
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        const wxCurvaPlotAttr& plot = chart.Plot(i);
        // AddTag returns the new tag's index. Tags and columns are added in the same pass, so the
        // order of the values in a record matches the order of the tags.
        DLMS_TagBase& tag = *stream.tags[static_cast<size_t>(stream.AddTag(plot.GetName(), -1))];
        tag.Unit = plot.GetUnit();
        tag.Desc = plot.GetDesc();
        tag.Form = yFormat;
        rows.columns.push_back(&plot.Data());
    }
    rows.count = FirstRows(chart);
    WriteDskRecords(out, rows, format);
    return static_cast<int>(rows.count);
}
