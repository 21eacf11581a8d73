// The vector dialogs over the private server's calculation types: computing a scalar value through the
// computation library named by a type, refusing a type that names a path, and the properties dialog.

#include "platform/odbc/connection.h"
#include "testsupport/log_capture.h"
#include "testsupport/vector_blocks.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/dialogs/vector_comp_dlg.h"
#include "wxDbVibro/dialogs/vector_option_dlg.h"
#include "wxDbVibro/plant/db_calctypes.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxDbVibro/ui/wxdbvector.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

namespace
{
// A velocity spectrum of 200 lines 5 Hz apart: 1 mm/s at 100 Hz, 5 mm/s at 750 Hz.
std::vector<double> g_lines;
// The block points into g_lines and owns nothing. Each call resets the same storage, so blocks
// from earlier calls see the values of the latest one.
sCompBlock Spectrum()
{
    g_lines.assign(200, 0.0);
    // A line's frequency is its index times DX: 20 x 5 = 100 Hz, and 150 x 5 = 750 Hz below.
    g_lines[20] = 1;
    g_lines[150] = 5;
    sCompBlock block{};
    block.data = g_lines.data();
    block.DX = 5;
    block.F0 = 24.5;
    block.Len = 200;
    block.Navg = 1;
    block.unit = 'V';
    block.subtype = 'R';
    // 'S' makes the record a spectrum and 'T' a waveform; the kind decides which calculation types
    // are offered and how the sampling rate is worked out.
    block.kind = 'S';
    block.flags = 1 | compSyncStart;
    block.rangeUse = 40;
    return block;
}

class VectorDialogs : public VibroTestCase
{
protected:
    VectorDialogs() : VibroTestCase({"calctypes", "archivevector", "tags", "taggroups", "tagvectorgroups"}) {}
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }

    // The name fills both name columns, and isT and isF say whether the type works on waveforms or
    // on spectra. The two parameter descriptions are fixed; they are what the grid shows in its
    // first two rows.
    void AddType(const char* name, const char* dll, const char* func, int isT, int isF)
    {
        Sql("INSERT INTO CalcTypes (ShortName, LongName, DLL, Func, isT, isF, Param1Desc, Param2Desc) VALUES "
            "(?, "
            "?, ?, ?, ?, ?, 'F1, Hz', 'F2, Hz')",
            wxDbParams().AddText(name).AddText(name).AddText(dll).AddText(func).AddLong(isT).AddLong(isF));
    }

    // Runs the dialog modally and lets act work inside it; the dialog's result.
    static int RunModal(wxDialog& dialog, std::function<void()> act)
    {
        // If act leaves the dialog open, the timer ends it after 10 seconds with wxID_ABORT, so
        // the test fails on the result instead of hanging. The timer lives on the stack and is
        // gone once the dialog returns.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_ABORT); });
        guard.StartOnce(10000);
        // Queued before ShowModal, act runs only when the modal loop starts handling pending
        // events. Calling it directly would run it before the dialog is modal.
        dialog.CallAfter(act);
        return dialog.ShowModal();
    }
};
} // namespace

TEST_F(VectorDialogs, ComputesThroughTheLibraryOfTheChosenType)
{
    AddType("Peak frequency", "comp_1", "CompFmax_F1_F2", 0, 1);
    AddType("Waveform RMS", "comp_1", "CompRMS", 1, 0);
    wxVectorData vector;
    ASSERT_TRUE(vector.SetData(Spectrum()));
    wxDbVibroCalcType types(db, false);
    wxVectorCompDlg dialog(nullptr, &vector, &types);

    // Only the types for spectra, the first one read with its two parameters.
    ASSERT_EQ(dialog.GetAlgorithmControl()->GetCount(), 1u) << dialog.GetAlgorithmControl()->GetString(1);
    EXPECT_EQ(dialog.GetAlgorithmControl()->GetString(0), "Peak frequency");
    EXPECT_EQ(dialog.GetQuantityControl()->GetSelection(), 1);
    wxGrid* grid = dialog.GetParameterGrid();
    EXPECT_EQ(grid->GetCellValue(0, 0), "F1, Hz");
    EXPECT_EQ(grid->GetCellValue(1, 1), "0");
    EXPECT_FALSE(grid->IsReadOnly(1, 1));
    // The type describes two parameters, so the third row is locked.
    EXPECT_TRUE(grid->IsReadOnly(2, 1));

    // The band from 10 to 500 Hz leaves out the larger component at 750 Hz.
    grid->SetCellValue(0, 1, "10");
    grid->SetCellValue(1, 1, "500");
    wxCommandEvent apply(wxEVT_BUTTON, ID_VECTORCOMP_APPLY);
    dialog.OnApply(apply);
    EXPECT_EQ(dialog.GetResultControl()->GetValue(), "100");
}

TEST_F(VectorDialogs, TypeNamingAPathIsRefused)
{
    // Library and function are those of the working type; only the folder in front differs, so the
    // refusal comes from the path alone.
    AddType("Planted", "/tmp/comp_1", "CompFmax_F1_F2", 0, 1);
    wxVectorData vector;
    ASSERT_TRUE(vector.SetData(Spectrum()));
    wxDbVibroCalcType types(db, false);
    wxVectorCompDlg dialog(nullptr, &vector, &types);
    // Capturing starts after the dialog is built, so the log holds only what applying reports.
    LogCapture log;
    wxCommandEvent apply(wxEVT_BUTTON, ID_VECTORCOMP_APPLY);
    dialog.OnApply(apply);
    EXPECT_EQ(dialog.GetResultControl()->GetValue(), "Error");
    EXPECT_TRUE(log.HasErrorContaining("Error loading")) << (log.Errors().empty() ? "" : log.Errors()[0]);
}

// The test adds no row to the calculation types, so the list is empty and applying must report
// this instead of computing.
TEST_F(VectorDialogs, ApplyWithoutAnyTypeAsksForOne)
{
    wxVectorData vector;
    ASSERT_TRUE(vector.SetData(Spectrum()));
    wxDbVibroCalcType types(db, false);
    wxVectorCompDlg dialog(nullptr, &vector, &types);
    LogCapture log;
    wxCommandEvent apply(wxEVT_BUTTON, ID_VECTORCOMP_APPLY);
    dialog.OnApply(apply);
    EXPECT_TRUE(log.HasErrorContaining("Type MUST be selected!"));
}

TEST_F(VectorDialogs, PropertiesAndTheRotationFrequency)
{
    wxVectorData vector;
    sCompBlock block = Spectrum();
    ASSERT_TRUE(vector.SetData(block));
    wxVectorOptionDlg dialog(nullptr, &vector);
    EXPECT_EQ(dialog.GetPropertyText(0), "Spectrum");
    EXPECT_EQ(dialog.GetPropertyText(1), "Hanning");
    EXPECT_EQ(dialog.GetPropertyText(3), "Synchro start");
    // 200 lines come from 512 samples: 2 x 5 Hz x 256.
    EXPECT_EQ(dialog.GetPropertyText(5), "2560.0");
    EXPECT_EQ(dialog.GetPropertyText(8), "40");
    EXPECT_EQ(dialog.GetSpeedControl()->GetValue(), "24.5");
    // OK stays disabled as long as nothing has been edited.
    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
    EXPECT_FALSE(dialog.GetDescriptionControl()->IsEnabled()) << "a record outside the database";

    LogCapture log;
    const int result = RunModal(dialog,
                                [&dialog]
                                {
                                    dialog.GetSpeedControl()->SetValue("fast");
                                    wxCommandEvent ok(wxEVT_BUTTON, ID_VECTOROPTION_OK);
                                    // Called directly so that "fast" is checked before the next
                                    // line replaces it; a queued event would find 12.25 in the
                                    // control. The refusal must leave the dialog open for the
                                    // second try.
                                    dialog.OnOK(ok);
                                    dialog.GetSpeedControl()->SetValue("12.25");
                                    // Queued so that the dialog closes from its own modal loop
                                    // after this function has returned.
                                    dialog.GetEventHandler()->QueueEvent(
                                        new wxCommandEvent(wxEVT_BUTTON, ID_VECTOROPTION_OK));
                                });
    // The dialog ends with its own button's id, not with wxID_OK.
    EXPECT_EQ(result, ID_VECTOROPTION_OK);
    EXPECT_TRUE(log.HasErrorContaining("Invalid value of the Rotation speed!"));
    EXPECT_DOUBLE_EQ(vector.GetBlock().F0, 12.25);
}

TEST_F(VectorDialogs, ArchivedRecordTakesDescriptionAndType)
{
    wxDbVibroTg tags(db, false);
    wxDbVibroGrEx groups(db, false, 0, 0);
    wxDbVibroSt states(db, false);
    wxDbVibroAv archive(db, true);
    // Type is also the position in the dialog's list: 2 shows as "Slow", and choosing position 3
    // below stores 3.
    archive.Type = 2;
    wxDbVectorData vector(&tags, &groups, &states);
    ASSERT_TRUE(vector.SetData(Spectrum()));
    vector.SetTitle("Route 3");
    wxVectorOptionDlg dialog(nullptr, &vector, &archive);
    EXPECT_TRUE(dialog.GetDescriptionControl()->IsEnabled());
    EXPECT_EQ(dialog.GetDescriptionControl()->GetValue(), "Route 3");
    EXPECT_EQ(dialog.GetTypeControl()->GetStringSelection(), "Slow");

    const int result = RunModal(dialog,
                                [&dialog]
                                {
                                    dialog.GetDescriptionControl()->SetValue("Bearing check");
                                    // wxChoice::SetSelection sends no event, so the new type
                                    // reaches the archive row only if OK reads the control itself.
                                    dialog.GetTypeControl()->SetSelection(3);
                                    dialog.GetEventHandler()->QueueEvent(
                                        new wxCommandEvent(wxEVT_BUTTON, ID_VECTOROPTION_OK));
                                });
    EXPECT_EQ(result, ID_VECTOROPTION_OK);
    EXPECT_EQ(vector.m_title, "Bearing check");
    EXPECT_EQ(archive.Type, 3u);
    // The speed was not touched, so confirming must leave it at 24.5.
    EXPECT_DOUBLE_EQ(vector.GetBlock().F0, 24.5);
}

// A spectrum of Len lines came from the next power of two of 2 x Len samples; a waveform's rate is 1 / DX.
TEST(VectorProperties, SamplingRateOfSpectraAndWaveforms)
{
    // 400 lines double to 800, the next power of two is 1024, and 1024 x 0.25 = 256. 512 lines
    // give exactly 1024 and the same rate, while 513 need 2048 and give 512. The waveform gives 1
    // / 0.002 = 500, and no lines at all give 0.
    const struct
    {
        char kind;
        int len;
        double dx;
        const char* rate;
    } cases[] = {
        {'S', 400, 0.25, "256.0"},   {'S', 512, 0.25, "256.0"}, {'S', 513, 0.25, "512.0"},
        {'T', 1000, 0.002, "500.0"}, {'S', 0, 0.25, "0.0"},
    };
    for (const auto& c : cases)
    {
        sCompBlock block = Spectrum();
        block.kind = c.kind;
        block.Len = c.len;
        block.DX = c.dx;
        wxVectorData vector;
        // The values are passed in separately because Spectrum's storage holds 200 lines, which
        // does not match the lengths tried here.
        vector.AttachData(block, std::vector<double>(static_cast<size_t>(c.len), 1.0));
        wxVectorOptionDlg dialog(nullptr, &vector);
        EXPECT_EQ(dialog.GetPropertyText(5), c.rate) << c.kind << " " << c.len;
    }
}

// A record loaded from the archive brings the dialogs their connection and its archive row.
TEST_F(VectorDialogs, ArchivedRecordBringsItsConnectionAndRow)
{
    AddType("Peak frequency", "comp_1", "CompFmax_F1_F2", 0, 1);
    // The stored vector belongs to tag 9, which points to group 5, so the group rows are written
    // before the tag and the tag before the vector.
    Sql("INSERT INTO taggroups (ID, ShortName, Type) VALUES (5, 'S', 2)");
    Sql("INSERT INTO tagvectorgroups (GroupID, SubType, LevelID) VALUES (5, 1, 0)");
    Sql("INSERT INTO tags (ID, GroupID, ShortName, LongName) VALUES (9, 5, 'P1S', 'Point 1 (1)')");
    const SQLUINTEGER id = StoreArchivedVector(db, Spectrum(), 9, 0);
    ASSERT_NE(id, 0u);
    // Storing takes no archive type, so it is set afterwards for the dialog to show as "Slow".
    Sql("UPDATE archivevector SET Type = 2 WHERE ID = ?", wxDbParams().AddULong(id));

    wxDbVibroTg tags(db, false);
    wxDbVibroGrEx groups(db, false, 2, 0);
    wxDbVibroSt states(db, false);
    wxDbVibroAv archive(db, false);
    wxDbVectorData vector(&tags, &groups, &states);
    EXPECT_EQ(vector.GetArchiveRow(), nullptr);
    // The id has to be set before Load, which finds the row by it. From then on the vector refers
    // to this very object, not to a copy, so archive must outlive it; it is declared first for
    // that.
    archive.ID = id;
    ASSERT_TRUE(vector.Load(&archive));
    EXPECT_EQ(vector.GetArchiveRow(), &archive);

    // The cast picks the constructor that takes a connection, since a bare nullptr would fit the
    // calculation types' pointer too. With none given, the dialog uses the connection the loaded
    // record brings, and so still finds the one type.
    wxVectorCompDlg computing(nullptr, &vector, static_cast<wxDb*>(nullptr));
    ASSERT_EQ(computing.GetAlgorithmControl()->GetCount(), 1u);
    EXPECT_EQ(computing.GetAlgorithmControl()->GetString(0), "Peak frequency");
    // No archive row is passed here either; the type and the enabled description come from the row
    // that the vector remembers.
    wxVectorOptionDlg properties(nullptr, &vector);
    EXPECT_EQ(properties.GetTypeControl()->GetStringSelection(), "Slow");
    EXPECT_TRUE(properties.GetDescriptionControl()->IsEnabled());

    // A plain record has no connection to offer: nothing to choose, nothing to compute.
    wxVectorData plain;
    ASSERT_TRUE(plain.SetData(Spectrum()));
    wxVectorCompDlg none(nullptr, &plain, static_cast<wxDb*>(nullptr));
    EXPECT_EQ(none.GetAlgorithmControl()->GetCount(), 0u);
    LogCapture log;
    wxCommandEvent apply(wxEVT_BUTTON, ID_VECTORCOMP_APPLY);
    none.OnApply(apply);
    EXPECT_TRUE(log.HasErrorContaining("Type MUST be selected!"));
}
