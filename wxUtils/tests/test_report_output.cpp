// A report being written: reports of one second get files of their own, a template that fails leaves
// nothing behind, and a written report carries its values and the template's own pictures beside it.
#include "wxUtils/report_output.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include <string>

namespace
{
// Both objects get the same folder, prefix and time. Reserving makes the file at once, so the
// second finds 14052024_102105 taken and moves on to the suffix _2.
TEST(ReportOutput, ReportsOfOneSecondKeepApart)
{
    const TempFolder folder;
    const wxDateTime now(14, wxDateTime::May, 2024, 10, 21, 5);
    wxReportOutput first(folder.Path());
    wxReportOutput second(folder.Path());
    ASSERT_TRUE(first.Reserve("Mech_", now));
    ASSERT_TRUE(second.Reserve("Mech_", now));
    EXPECT_EQ(first.GetStamp(), "14052024_102105");
    EXPECT_EQ(second.GetStamp(), "14052024_102105_2");
    EXPECT_EQ(second.GetFile(), wxString(folder.Path()) + "/Mech_14052024_102105_2.html");
    EXPECT_TRUE(wxFileExists(first.GetFile())) << "reserved by being made";

    // The folder does not exist, so no file can be made in it and the reservation fails.
    wxReportOutput nowhere(wxString(folder.Path()) + "/missing");
    EXPECT_FALSE(nowhere.Reserve("Mech_", now));
}

TEST(ReportOutput, WrittenWithTheTemplatesPicturesOrNothingLeft)
{
    const TempFolder templates;
    const TempFolder folder;
    // The template names its picture by a relative path, so writing has to copy logo.png from the
    // template's folder to the report's folder, as well as replace $(NAME).
    const std::string templateFile = templates.Write("t.html", "<img src=\"logo.png\">$(NAME)");
    templates.Write("logo.png", "picture");
    wxHTMLMaps maps;
    maps.SetValue("NAME", "P-102");

    wxReportOutput report(folder.Path());
    ASSERT_TRUE(report.Reserve("Thermography_", wxDateTime::Now()));
    const std::string picture = folder.Write("chart.png", "chart");
    report.AddPicture(picture);
    ASSERT_TRUE(report.Write(templateFile, maps));
    wxString html;
    ASSERT_TRUE(wxFFile(report.GetFile()).ReadAll(&html));
    EXPECT_EQ(html, "<img src=\"logo.png\">P-102");
    EXPECT_TRUE(wxFileExists(wxString(folder.Path()) + "/logo.png"));
    // The count stays at one: the picture handed over with AddPicture is listed, the template's
    // logo is not.
    EXPECT_EQ(report.GetPictures().size(), 1u);

    wxReportOutput failed(folder.Path());
    ASSERT_TRUE(failed.Reserve("Thermography_", wxDateTime::Now()));
    // The name is taken before the write, because a failed write also clears what GetFile returns.
    const wxString file = failed.GetFile();
    // A picture handed over belongs to the report from then on, and goes with it when the write
    // fails.
    failed.AddPicture(folder.Write("other.png", "chart"));
    EXPECT_FALSE(failed.Write(templates.Path() + "/none.html", maps));
    EXPECT_FALSE(wxFileExists(file));
    EXPECT_FALSE(wxFileExists(wxString(folder.Path()) + "/other.png"));
    EXPECT_TRUE(failed.GetFile().empty());
}
} // namespace
