/*
 * Stores the alignment reports chosen in a load dialog, each with the picture its text names when
 * that is a readable image, and prepares the current one for its HTML report. InsertReport of the
 * base class calls back into this page to fill the photo and the record before the row is written.
 * For a report, the mounting picks the template, and a machine train also gets its saved pictures.
 */
#include "RotorNode/records/macenttablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/records/offroute_load_dlg.h"
#include "RotorNode/records/train_pictures.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/progdlg.h>

#include <memory>
#include <vector>

bool IsPictureFile(const wxString& path)
{
    if (path.empty() || !wxFileName::Exists(path, wxFILE_EXISTS_REGULAR | wxFILE_EXISTS_NO_FOLLOW))
        return false;
    // Keeps wx from logging about a file it cannot read; a bad path from an instrument only means
    // a report without a photo.
    const wxLogNull quiet;
    return wxImage::CanRead(path);
}

MaCentTablePanel::MaCentTablePanel(wxWindow* parent, wxRotorNode* node)
    : MaReportTablePanel(parent, node, std::make_unique<OffrouteDbCent>(node->GetMachine()->GetDb(), true),
                         {_("Mounting"), 500, nullptr, true,
                          _("This will delete selected alignment reports!\n"), _("Can not add the centering"),
                          "Centering_"},
                         node->GetMachine()->GetMasterCenter())
{
}

void MaCentTablePanel::AddReports()
{
    std::vector<std::unique_ptr<sCenteringData>> chosen;
    wxArrayString texts;
    {
        wxCentLoadDlg dialog(this, GetTable()->GetDb());
        if (dialog.ShowModal() != wxID_OK)
            return;
        dialog.GetChosen(chosen, texts);
    }
    const int count = static_cast<int>(chosen.size());
    std::unique_ptr<wxProgressDialog> progress;
    // With fewer than two reports progress stays null, which the loop checks.
    if (count >= 2)
        progress = std::make_unique<wxProgressDialog>(_("Working, please wait ..."),
                                                      wxString::Format(_("Done %d from %d"), 0, count), count,
                                                      this, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    BeginInsert();
    for (int i = 0; i < count; ++i)
    {
        const sCenteringData& record = *chosen[i];
        // texts runs parallel to chosen, so both take the same index.
        const wxString text = texts[i];
        InsertReport(record.time, record.reportId, record.comment,
                     [&record, &text](OffrouteDbBase& table)
                     {
                         // Each report its own photo or none, never the one stored before it.
                         table.SetPhoto(wxString());
                         if (IsPictureFile(text))
                             table.SetPhoto(text);
                         static_cast<sCenteringData&>(static_cast<OffrouteDbCent&>(table).GetReport()) =
                             record;
                     });
        if (progress)
        {
            progress->Update(i + 1, wxString::Format(_("Done %d from %d"), i + 1, count));
            // Lets the windows repaint between inserts with user input disabled, so no second
            // command starts in the middle of the run.
            wxSafeYield();
        }
    }
}

wxString MaCentTablePanel::PrepareReport(const wxString&, const wxString& base, ExtraValues& values,
                                         wxArrayString& files)
{
    const cCenteringData& report = Table().GetReport();
    const char* const letters = "LFTS";
    // Checked before mounting is used as an index into the four letters and before any picture is
    // saved. The empty name means no report.
    if (report.mounting < MOUNTING_FOOT || report.mounting > MOUNTING_SOFT_FOOT)
        return wxString();
    if (report.mounting == MOUNTING_TRAIN)
    {
        // Named after the report, so that a later report never overwrites a saved one's pictures.
        const std::array<wxString, 2> pictures = SaveTrainPictures(report.train, base);
        const char* const keys[] = {"H_PLAIN_IMAGE", "V_PLAIN_IMAGE"};
        for (int plane : {TRAIN_PLANE_H, TRAIN_PLANE_V})
        {
            if (pictures[plane].empty())
                continue;
            // The report refers to the picture by its bare file name, while files keeps the full
            // path.
            values[keys[plane]] = wxFileName(pictures[plane]).GetFullName();
            files.Add(pictures[plane]);
        }
    }
    // Index 2, for example, gives "Centering_Template_Report_T".
    return wxString("Centering_Template_Report_") + letters[report.mounting];
}
