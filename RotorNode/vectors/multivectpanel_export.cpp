// The panel's chart data export: the save dialog and what the chart gives the .dsk and .dat files.

#include "RotorNode/vectors/chart_export.h"
#include "RotorNode/vectors/multivectpanel.h"
#include "wxDbChart/dataviewchart.h"

#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/utils.h>

// The chosen path goes to SaveDataAs, which checks it and reports errors, and from there to
// WriteDsk, which collects the chart's data. Cancelling the dialog writes nothing.
void wxMultiVectPanel::OnSave(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Save data as ..."), wxString(), wxString(), _("DSK files (*.dsk)|*.dsk"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK)
        SaveDataAs(dialog.GetPath());
}

// An empty path is ignored silently, while a name that DskPathFromChoice rejects is reported
// before any writing starts. The path is passed as a variable of its own because that check may
// adjust it.
void wxMultiVectPanel::SaveDataAs(const wxString& chosen)
{
    wxString path = chosen;
    if (path.empty())
        return;
    if (!DskPathFromChoice(path))
    {
        wxLogError(_("Nothing was written to \"%s\": the data are saved only as a .dsk file."), path);
        return;
    }
    const wxBusyCursor busy;
    if (!WriteDsk(path))
        wxLogError(_("Save file \"%s\" Error!"), path);
}

// The export holds pointers to the plots' data, not copies, so the chart must not change until
// WriteChartExport returns. False means an empty chart or a failed write.
bool wxMultiVectPanel::WriteDsk(const wxString& path)
{
    wxDataViewChartEx& chart = Chart();
    if (chart.PlotNums() == 0)
        return false;
    ChartExport data;
    data.title = chart.Title().GetText();
    data.dateTime = chart.TextNums() > 1 ? chart.Text(1).GetText() : wxString();
    data.argName = chart.AxisX().GetName();
    data.argUnit = chart.AxisX().GetUnit();
    data.argFormat = chart.AxisX().TickLabels().GetFormatString();
    // The first plot supplies the common argument for all channels, even when it is hidden itself.
    data.argument = &chart.Plot(0).Data();
    data.min = chart.AxisX().GetMin();
    data.max = chart.AxisX().GetMax();
    const vDataArg* argument = data.argument->GetX();
    const double step = argument ? argument->GetStep() : 0;
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        wxCurvaPlot& plot = chart.Plot(i);
        const vDataArg* own = plot.Data().GetX();
        // The channels share one argument column, so a visible plot is still left out when its
        // step differs from the first plot's. The comparison is exact.
        if (!plot.GetVisible() || !own || own->GetStep() != step)
            continue;
        ExportChannel channel;
        // Numbers follow the plot's place in the chart, not in the file: with the second of three
        // plots hidden, the channels are numbered 1 and 3.
        channel.number = static_cast<int>(i) + 1;
        channel.name = plot.GetName();
        channel.unit = plot.GetUnit();
        const int axis = chart.GetPlotAxisNumber(i);
        // A plot without a valid Y axis keeps the channel's default format.
        if (axis >= 0 && axis < static_cast<int>(chart.AxisYNums()))
            channel.format = chart.AxisY(static_cast<unsigned>(axis)).TickLabels().GetFormatString();
        channel.description = plot.GetDesc();
        channel.colour = plot.Pen().GetColour().GetRGBA();
        channel.data = &plot.Data();
        data.channels.push_back(channel);
    }
    return WriteChartExport(path, data);
}
