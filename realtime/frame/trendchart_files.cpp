// The trend window's files: a .dsk file or a measurement set opened in a new window, and the selected page
// saved as a .dsk file or every page as a .dskz set.
#include "realtime/frame/trendchart.h"

#include "realtime/files/checked_file.h"
#include "realtime/files/dsk_rows.h"
#include "realtime/files/set_pages.h"
#include "realtime/frame/data_owners.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxUtils/codepage1251.h"
#include "wxUtils/program_folder.h"
#include "wxUtils/settingsui.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/utils.h>

namespace
{
// Moves trend pages between files and windows through plug-ins loaded for a single operation.
// Opening runs from the file dialog to OpenFile, which picks the plug-in by extension, then to
// OpenIn, which builds a window and has one of the two loaders fill it. Both loaders keep one
// order: the page first, its plots next, the data last, all while the config path stands in the
// right group. Saving branches on the extension too: SaveDat writes the selected page as a text
// descriptor with a data file beside it, and SaveJson turns each page into a stream through
// ChartToStream. In both savers plot 0 supplies the argument and the row count for all columns.
const char* const kFilter = wxTRANSLATE("DSKZ files (*.dskz)|*.dskz|DSK files (*.dsk)|*.dsk");

// The descriptor and the column header are built as byte strings, so text passes through here
// before it reaches a %s.
std::string Cp(const wxString& text)
{
    return ToCodePage1251(text);
}

// Zero stands for no plot, no argument or an argument without a step. Both savers then write the x
// values as a column of their own.
double FirstStep(wxCurvaBase& chart)
{
    if (chart.PlotNums() == 0 || !chart.Plot(0).Data().GetX())
        return 0.0;
    return chart.Plot(0).Data().GetX()->GetStep();
}

wxString YFormat(wxCurvaBase& chart)
{
    return chart.AxisYNums() > 0 ? chart.AxisY(0).TickLabels().GetFormatString() : wxString();
}

// Text 1 is the page's label, so at least two texts must exist before it is read.
wxString LabelText(wxCurvaBase& chart)
{
    return chart.TextNums() >= 2 ? chart.Text(1).GetText() : wxString();
}

// The plug-in owner of file, a module of the program folder.
template <class Owner>
std::unique_ptr<Owner> LoadPlugin(const wxString& base)
{
    // The owner is returned even when the module gave no plug-in; callers test Get() before they
    // use it.
    return std::make_unique<Owner>(MakePluginFileName(base.ToStdString()));
}
} // namespace

// The plug-in is owned by this call and goes away when it returns, so the window must not keep
// pointers into it. Each loader therefore has to finish its reading before it returns.
template <class Owner>
bool wxTrendChart::OpenIn(wxWindow* parent, const wxString& path, std::unique_ptr<Owner> plugin,
                          bool (wxTrendChart::*load)(Owner&))
{
    // The file is opened before the window is made, so a failure here leaves no window to remove.
    if (!plugin->Get() || !plugin->Get()->Open(path))
        return false;
    const wxBusyCursor busy;
    // The path serves as the title and as the file; being non-empty, it also gives the new window
    // its Open tool.
    auto* window = new wxTrendChart(parent, path, path);
    const bool opened = (window->*load)(*plugin);
    // The frame stays hidden until the loader has answered. A rejected one goes through Destroy(),
    // as wxWidgets requires for top-level windows, not through delete.
    if (opened)
        window->Show();
    else
        window->Destroy();
    return opened;
}

void wxTrendChart::OnOpen(wxCommandEvent&)
{
    OpenDataFile(this);
}

bool wxTrendChart::OpenDataFile(wxWindow* parent)
{
    wxFileDialog dialog(parent, _("Open Data file ..."), wxString(), wxString(), wxGetTranslation(kFilter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    return OpenFile(parent, dialog.GetPath());
}

bool wxTrendChart::OpenFile(wxWindow* parent, const wxString& path)
{
    // The comparison is case-sensitive: "a.dsk" goes to the data-file plug-in, "a.DSK" to the set
    // plug-in. Only the plug-in of the chosen branch is loaded.
    const bool opened = wxFileName(path).GetExt() == "dsk"
                            ? OpenIn(parent, path, LoadPlugin<DL_PluginImpl>(DataPluginForKind("dsk")),
                                     &wxTrendChart::LoadDataFile)
                            : OpenIn(parent, path, LoadPlugin<DLMS_BaseImpl>(MeasurementSetPluginName()),
                                     &wxTrendChart::LoadMeasurementSet);
    if (!opened)
        wxLogError(_("Open file \"%s\" Error!"), path);
    return opened;
}

bool wxTrendChart::LoadMeasurementSet(DLMS_BaseImpl& plugin)
{
    DLMS_Base& set = *plugin.Get();
    if (!set.root)
        return false;
    DLMS_RootBase& root = *set.root;
    wxConfigBase* config = wxConfigBase::Get();
    // The trailing slash matters: wxConfigPathChanger takes what follows the last slash as an
    // entry name and would otherwise stay one group higher. The old path returns when the object
    // goes out of scope.
    const wxConfigPathChanger inTrends(config, "/TrendChart/");
    // The label becomes name, optional description and date, one below the other. The name has to
    // stay on the first line because SaveJson takes it back from there.
    wxString info = root.Name;
    if (!root.Desc.empty())
        info += "\n" + root.Desc;
    info += root.Date.Format("\n%x %X");
    for (const SetPage& read : ReadSetPages(root))
    {
        // The index is taken before AddPage, which returns the new page count and not the index.
        const size_t page = m_pages.size();
        {
            // A path relative to "/TrendChart/". AddPage and AddPlot read their settings from the
            // current group, so both must run inside this scope.
            const wxConfigPathChanger inPage(config, read.group + "/");
            AddPage(read.title, config);
            wxCurvaBase& chart = m_pages[page]->Chart();
            chart.Text(1).SetText(info);
            chart.Title().SetText(read.name);
            for (const DLMS_TagBase* tag : read.tags)
                AddPlot(page, *tag, config);
        }
        // Without an argument the page keeps its empty plots. The plots must exist by now, since
        // SetWaveforms ignores a series list whose count differs from theirs.
        if (read.argument)
            SetWaveforms(page, read.series, *read.argument);
        wxCurvaBase& chart = m_pages[page]->Chart();
        for (const SetPage::Label& label : read.labels)
        {
            const wxCurvaText text(label.text, wxPoint(0, 0), *wxNORMAL_FONT, *wxBLACK, *wxWHITE,
                                   wxTRANSPARENT, wxCURVA_ALIGN_RIGHT, 90);
            // The label is tied to an x value, the bind that ChartToStream looks for when it
            // collects labels for a set.
            chart.AddText(wxCurvaTextObj(text, wxCURVA_BIND_X_VALUE, 0, label.x, 2));
        }
    }
    // A set without streams counts as not read, so OpenIn destroys the window.
    return !root.streams.empty();
}

bool wxTrendChart::LoadDataFile(DL_PluginImpl& plugin)
{
    DL_Plugin& reader = *plugin.Get();
    int start = 0;
    int length = -1;
    int order = 0;
    int argChan = -1;
    const std::vector<int> chans = reader.SelectData(this, &start, &length, &order, &argChan);
    // An empty selection is not a failure: true keeps OpenFile from logging an error.
    if (chans.empty())
        return true;
    // A negative start is raised to 0 before the cast; -1 would otherwise turn into a huge
    // unsigned number.
    const std::vector<vData> series =
        reader.ReadData(chans, static_cast<unsigned>(std::max(start, 0)), length, order, argChan);
    if (series.empty())
        return false;
    wxConfigBase* config = wxConfigBase::Get();
    const wxConfigPathChanger inTrends(config, "/TrendChart/");
    const wxString word = reader.GetSubName().BeforeFirst(' ');
    // Only the text before the first space counts: "RealTimeTrend 2" gives "Trend". The result is
    // both the page title and its settings group, so files with the same word share their
    // settings.
    const wxString pageName = word.empty() || word == "RealTimeTrend" ? wxString("Trend")
                              : word == "RealTimeWaveform"            ? wxString("Waveform")
                                                                      : word;
    const size_t page = m_pages.size();
    {
        const wxConfigPathChanger inPage(config, pageName + "/");
        AddPage(pageName, config);
        wxCurvaBase& chart = m_pages[page]->Chart();
        chart.Text(1).SetText(reader.GetDescription());
        chart.Title().SetText(reader.GetExpName());
        // One plot per selected channel, in the order passed to ReadData, so that each series
        // meets its own plot in SetWaveforms.
        for (int k : chans)
        {
            DLMS_TagBase tag(nullptr);
            tag.Name = reader.GetChanName(k);
            tag.Unit = reader.GetChanUnit(k);
            tag.Form = reader.GetChanFormat(k);
            tag.Desc = reader.GetChanDescription(k);
            AddPlot(page, tag, config);
        }
    }
    DLMS_TagBase argument(nullptr);
    argument.Name = reader.GetArgName(argChan);
    argument.Unit = reader.GetArgUnit(argChan);
    argument.Form = reader.GetArgFormat(argChan);
    SetWaveforms(page, series, argument);
    return true;
}

void wxTrendChart::OnSave(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Save data as ..."), wxString(), wxString(), wxGetTranslation(kFilter),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK)
        SaveTo(dialog.GetPath());
}

bool wxTrendChart::SaveTo(const wxString& path)
{
    const int format = static_cast<int>(wxSettingsUI::GetLong("DSKFormat", kDskText));
    bool saved = false;
    if (wxFileName(path).GetExt() == "dsk")
    {
        const wxBusyCursor busy;
        saved = SaveDat(path, format);
    }
    else
    {
        // Any extension other than "dsk" leads here. A plug-in that is missing or refuses "json"
        // leaves saved false and ends in the logged error.
        auto plugin = LoadPlugin<DLMS_BaseImpl>(MeasurementSetPluginName());
        if (plugin->Get() && plugin->Get()->Create("json"))
        {
            const wxBusyCursor busy;
            saved = SaveJson(*plugin, path, format);
        }
    }
    if (!saved)
        wxLogError(_("Save file \"%s\" Error!"), path);
    return saved;
}

bool wxTrendChart::SaveJson(DLMS_BaseImpl& plugin, const wxString& path, int format)
{
    // A set holds binary records only in this path: any format but kDskFloat, the default kDskText
    // included, becomes kDskDouble.
    if (format != kDskFloat)
        format = kDskDouble;
    DLMS_Base& set = *plugin.Get();
    if (!set.Create("json") || !set.root || m_pages.empty())
        return false;
    DLMS_RootBase& root = *set.root;
    root.Desc = "\"" + set.GetName() + "\" v " + set.GetVersion();
    root.Version = set.GetVersion();
    // Undoes the joining done on load: from "Pump\nRun 3" only "Pump" is kept.
    root.Name = LabelText(m_pages.front()->Chart()).BeforeFirst('\n');
    root.Date = wxDateTime::Now();
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        DLMS_StreamBase& stream =
            *root.streams[static_cast<size_t>(root.AddStream(m_notebook->GetPageText(i), format, 0))];
        stream.Name = m_pages[i]->Chart().Title().GetText();
        wxMemoryOutputStream records;
        const int count = ChartToStream(stream, m_pages[i]->Chart(), records, format);
        // One page that fails ends the save before SaveAs, so no set with missing pages is written
        // to path.
        if (!stream.SetData(records, count))
            return false;
    }
    return set.SaveAs(path);
}

int wxTrendChart::ChartToStream(DLMS_StreamBase& stream, wxCurvaBase& chart, wxMemoryOutputStream& out,
                                int format)
{
    // The step decides the layout: with one, the stream gets a computed argument and no x column;
    // without one, the x values become a tag.
    const double step = FirstStep(chart);
    DskRows rows;
    if (step != 0.0)
    {
        stream.SetArgument(step, 0.0);
        stream.Argument->Name = chart.AxisX().GetName();
        stream.Argument->Unit = chart.AxisX().GetUnit();
        stream.Argument->Form = chart.AxisX().TickLabels().GetFormatString();
    }
    else
    {
        // Time stamps lose whole seconds as floats: the argument tag is a DOUBLE in a FLOAT stream too.
        const int a = stream.AddTag(chart.AxisX().GetName(), kDskDouble);
        stream.tags[static_cast<size_t>(a)]->Unit = chart.AxisX().GetUnit();
        stream.tags[static_cast<size_t>(a)]->Form = chart.AxisX().TickLabels().GetFormatString();
        stream.SetArgumentTag(a);
        // Plot 0 supplies the time stamps even when it is hidden itself.
        if (chart.PlotNums() > 0)
            rows.argument = &chart.Plot(0).Data();
    }
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        const wxCurvaPlotAttr& plot = chart.Plot(i);
        if (!plot.GetVisible())
            continue;
        // A tag and its column are added in the same pass, and a hidden plot skips both. The order
        // of the tags thus matches the order of the values in a record.
        DLMS_TagBase& tag = *stream.tags[static_cast<size_t>(stream.AddTag(plot.GetName(), -1))];
        tag.Unit = plot.GetUnit();
        tag.Desc = plot.GetDesc();
        tag.Form = YFormat(chart);
        rows.columns.push_back(&plot.Data());
    }
    const vData* first = chart.PlotNums() > 0 ? &chart.Plot(0).Data() : nullptr;
    rows.count = first ? first->GetSize() : 0;
    WriteDskRecords(out, rows, format);
    // Texts 0 and 1 belong to the page itself. Labels need an argument and at least one record, as
    // they are stored by index.
    for (unsigned t = 2; t < chart.TextNums() && first && first->GetX() && rows.count > 0; ++t)
    {
        const wxCurvaTextObj& text = chart.Text(t);
        // Texts not bound to an x value have no place in the records and are left out.
        if (!(text.GetBind() & wxCURVA_BIND_X_VALUE))
            continue;
        DLMS_Label label(stream.Conf());
        label.Text = text.GetText();
        label.Index = first->GetX()->FindIndex(text.GetX(), 0);
        stream.labels.push_back(label);
    }
    return static_cast<int>(rows.count);
}

bool wxTrendChart::SaveDat(const wxString& path, int format)
{
    const int selected = m_notebook->GetSelection();
    // An empty notebook reports -1, which has to be caught before the cast to size_t.
    if (selected < 0 || static_cast<size_t>(selected) >= m_pages.size())
        return false;
    wxCurvaBase& chart = m_pages[static_cast<size_t>(selected)]->Chart();
    const wxFileName name(path);
    const double step = FirstStep(chart);
    const vData* first = chart.PlotNums() > 0 ? &chart.Plot(0).Data() : nullptr;
    const vDataArg* argument = first ? first->GetX() : nullptr;
    size_t r0 = 0;
    size_t r1 = 0;
    // r0 and r1 are the first and last rows to write, both included. Without data they stay 0 and
    // the row count below is forced to 0.
    if (argument && first->GetSize() > 0)
    {
        r0 = static_cast<size_t>(argument->FindIndex(chart.AxisX().GetMin(), -1));
        r1 = static_cast<size_t>(argument->FindIndex(chart.AxisX().GetMax(), 1));
    }
    wxString description = LabelText(chart);
    // A backslash before each line break marks the value as continued; "A\nB" is written as "A\"
    // with "B" on the next line.
    description.Replace("\n", "\\\n");
    const wxDateTime now = wxDateTime::Now();
    std::string text =
        CFormat("[File]\nName=%s\nFormat=%s\n\n", Cp(name.GetName() + ".dat").c_str(), DskFormatName(format));
    // The strings returned by Cp live until the end of this statement, so their c_str() pointers
    // hold for the whole CFormat call.
    text += CFormat(
        "[Exp]\nExpNum=%s\nExpSubNum=%s\nDate=%s\nTime=%s\nDescription=%s\nArgName=%s\nArgUnit=%s\n"
        "ArgForm=%s\n",
        Cp(chart.Title().GetText()).c_str(),
        Cp(m_notebook->GetPageText(static_cast<size_t>(selected))).c_str(), Cp(now.Format("%x")).c_str(),
        Cp(now.Format("%X")).c_str(), Cp(description).c_str(), Cp(chart.AxisX().GetName()).c_str(),
        Cp(chart.AxisX().GetUnit()).c_str(), Cp(chart.AxisX().TickLabels().GetFormatString()).c_str());
    // The offset is the x of the first row written, not of the first point: with x = 0, 0.5, 1 and
    // so on and r0 = 4 it is 2.
    if (step != 0.0)
        text += CFormat("Step=%g\nOffset=%g\n\n", step,
                        argument ? argument->GetValue(static_cast<unsigned>(r0)) : 0.0);
    else
        text += "Arg=0\n\n";
    text += "[Chans]\n";
    if (step == 0.0)
        text += "Chan=0\n";
    DskRows rows;
    // Column titles are cut or padded to 14 characters and must follow the order in which the
    // columns are added, the argument first.
    std::string header = "!";
    if (step == 0.0)
    {
        header += CFormat("%14.14s\t", Cp(chart.AxisX().GetName()).c_str());
        rows.argument = first;
    }
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        if (!chart.Plot(i).GetVisible())
            continue;
        // Channel numbers are plot indexes plus 1, as 0 is kept for time stamps. With plots 0 and
        // 2 visible the list holds 1 and 3, and the sections below use the same numbers.
        text += CFormat("Chan=%u\n", i + 1);
        header += CFormat("%14.14s\t", Cp(chart.Plot(i).GetName()).c_str());
        rows.columns.push_back(&chart.Plot(i).Data());
    }
    if (step == 0.0)
    {
        text += "\n[0]\n";
        // Channel 0 overrides the file's format so that time stamps keep their precision, as in
        // ChartToStream.
        if (format == kDskFloat)
            text += "Format=DOUBLE\n";
        text += CFormat("Name=%s\nHide=true\n", Cp(chart.AxisX().GetName()).c_str());
    }
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        const wxCurvaPlotAttr& plot = chart.Plot(i);
        if (!plot.GetVisible())
            continue;
        // GetRGBA() puts red in the lowest byte and alpha in the highest, so opaque red is written
        // as 0xFF0000FF.
        text += CFormat("\n[%u]\nName=%s\nUnit=%s\nFormatStr=%s\nDescription=%s\nColor=0x%08X\n", i + 1,
                        Cp(plot.GetName()).c_str(), Cp(plot.GetUnit()).c_str(), Cp(YFormat(chart)).c_str(),
                        Cp(plot.GetDesc()).c_str(), static_cast<unsigned>(plot.Pen().GetColour().GetRGBA()));
    }
    CheckedFile descriptor(path);
    descriptor.Write(text);
    // The result of Close() is checked before the rows are written; on failure no data file is
    // started.
    if (!descriptor.Close())
        return false;
    rows.first = r0;
    // Both ends count: r0 = 4 and r1 = 9 give 6 rows. The size test keeps an empty plot from
    // giving one row.
    rows.count = first && first->GetSize() > 0 ? r1 - r0 + 1 : 0;
    rows.header = header;
    // The data file lies beside the descriptor and must carry the name written under [File]:
    // "run.dsk" goes with "run.dat".
    return WriteDskRows(name.GetPathWithSep() + name.GetName() + ".dat", rows, format);
}
