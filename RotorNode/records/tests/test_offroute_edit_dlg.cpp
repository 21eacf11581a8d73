// The edit dialog of a stored report row over the private server: what it shows by the table, and the
// operator, report name and comment it writes for the caller's Update.

#include "RotorNode/records/offroute_edit_dlg.h"
#include "RotorNode/records/offroute_table.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxUtils/datetimepicker.h"

#include "testsupport/dialogs.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{
// The controls of class T of the dialog's own rows, not those inside the date picker.
template <class T>
std::vector<T*> RowControls(wxWindow& dialog)
{
    std::vector<T*> rows;
    for (T* control : FindControls<T>(dialog))
    {
        if (control->GetParent()->IsKindOf(wxCLASSINFO(wxStaticBox)))
            rows.push_back(control);
    }
    return rows;
}

std::vector<wxString> Labels(wxWindow& dialog)
{
    std::vector<wxString> labels;
    for (wxStaticText* label : RowControls<wxStaticText>(dialog))
        labels.push_back(label->GetLabel());
    return labels;
}

class EditDialog : public VibroTestCase
{
protected:
    EditDialog() : VibroTestCase({"offroutedata", "balancingdata"}) {}

    // Inserts the record of table as row 1 and positions the table on it.
    void StoreAndRead(OffrouteDbBase& table)
    {
        table.ID = 1;
        table.MechID = 2;
        table.SetTime(wxDateTime(3, wxDateTime::Feb, 2026, 14, 5, 6));
        table.SetMaster("Petrov");
        ASSERT_EQ(table.Insert(), wxDB_SUCCESS);
        ASSERT_TRUE(db->CommitTrans());
        ReadRow(table);
    }

    static void ReadRow(OffrouteDbBase& table)
    {
        table.SetWhereClause("ID=?", wxDbParams().AddULong(1));
        ASSERT_TRUE(table.Query());
        ASSERT_TRUE(table.GetNext());
    }

    // Runs the dialog over table; the texts, when given, go into operator, report name and comment before
    // OK.
    int Edit(OffrouteDbBase& table, const std::vector<wxString>& texts)
    {
        wxDbMechOffrouteDlg dialog(nullptr, &table);
        WhenModal<wxDbMechOffrouteDlg>(
            [&](wxDbMechOffrouteDlg* open)
            {
                ASSERT_NE(open, nullptr);
                const std::vector<wxTextCtrl*> fields = RowControls<wxTextCtrl>(*open);
                ASSERT_EQ(fields.size(), 5u);
                for (size_t i = 0; i < texts.size(); ++i)
                    fields[i]->SetValue(texts[i]);
                ClickButton(*open, wxID_OK);
            });
        return dialog.ShowModal();
    }

    // The comment inside the stored blob of row 1 of offroutedata.
    wxString BlobComment()
    {
        SQLUINTEGER size = 0;
        SQLLEN length = 0;
        EXPECT_TRUE(db->ExecSql("SELECT size FROM offroutedata WHERE ID=1") && db->GetNext());
        db->GetData(1, SQL_C_ULONG, &size, sizeof(size), &length);
        std::vector<unsigned char> blob;
        EXPECT_TRUE(ReadBlobById(*db, "SELECT data FROM offroutedata WHERE ID = ?", 1, size, blob));
        db->RollbackTrans();
        cOffrouteData record;
        wxMemoryInputStream in(blob.data(), blob.size());
        EXPECT_TRUE(record.Read(in));
        return record.comment;
    }
};

TEST_F(EditDialog, OffrouteRowShowsItsValuesAndTheColumnsWinOverTheBlob)
{
    OffrouteDbOff table(db, true);
    cOffrouteData& report = table.GetReport();
    report.device = "QT-5810";
    report.deviceId = 17;
    report.reportId = "W17";
    report.comment = "Instrument comment";
    report.kind = OFFROUTE_OVERALL;
    report.channelMask = 1;
    report.data = new double[2]{1.5, 0};
    StoreAndRead(table);

    {
        wxDbMechOffrouteDlg dialog(nullptr, &table);
        EXPECT_EQ(dialog.GetTitle(), "Edit Off-route");
        EXPECT_EQ(Labels(dialog), (std::vector<wxString>{"Date:", "Operator:", "Report name:", "Comment:",
                                                         "Device:", "Report type:"}));
        std::vector<wxString> values;
        for (wxTextCtrl* field : RowControls<wxTextCtrl>(dialog))
            values.push_back(field->GetValue());
        EXPECT_EQ(values, (std::vector<wxString>{"Petrov", "W17", "Instrument comment", "QT-5810 (17)",
                                                 report.GetTypeName()}));
        auto* date = FindControl<wxDateTimePickerCtrlUniv>(dialog);
        ASSERT_NE(date, nullptr);
        EXPECT_FALSE(date->IsEnabled());
        EXPECT_EQ(date->GetValue(), wxDateTime(3, wxDateTime::Feb, 2026, 14, 5, 6));
    }

    // The operator is cut to what the column holds.
    const wxString longName(300, 'o');
    ASSERT_EQ(Edit(table, {longName, "Edited id", "Edited comment"}), wxID_OK);
    ASSERT_TRUE(table.Update());
    ASSERT_TRUE(db->CommitTrans());
    ReadRow(table);
    EXPECT_EQ(table.GetMaster(), longName.Left(238));
    EXPECT_EQ(table.GetReportId(), "Edited id");
    EXPECT_EQ(table.GetComment(), "Edited comment");
    // The blob keeps the comment the row showed before the edit.
    EXPECT_EQ(BlobComment(), "Instrument comment");

    // Emptied, the column gives way to the blob's comment, which the last Update wrote: the comment shown
    // before this edit.
    ASSERT_EQ(Edit(table, {"Petrov", "Edited id", ""}), wxID_OK);
    ASSERT_TRUE(table.Update());
    ASSERT_TRUE(db->CommitTrans());
    ReadRow(table);
    EXPECT_EQ(DbCharToString(table, table.LongName), "");
    EXPECT_EQ(BlobComment(), "Edited comment");
    EXPECT_EQ(table.GetComment(), "Edited comment");

    // Cancel changes nothing.
    wxDbMechOffrouteDlg dialog(nullptr, &table);
    WhenModal<wxDbMechOffrouteDlg>(
        [](wxDbMechOffrouteDlg* open) { RowControls<wxTextCtrl>(*open)[0]->SetValue("x"); }, wxID_CANCEL);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(table.GetMaster(), "Petrov");
}

TEST_F(EditDialog, BalancingRow)
{
    OffrouteDbBal table(db, true);
    cBalancingData& report = table.GetReport();
    report.device = "Balancer";
    report.deviceId = 3;
    report.kind = 1;
    report.recordType = 1;
    StoreAndRead(table);
    wxDbMechOffrouteDlg dialog(nullptr, &table);
    EXPECT_EQ(dialog.GetTitle(), "Edit balancing");
    EXPECT_EQ(Labels(dialog).back(), "Balancing type:");
    EXPECT_EQ(RowControls<wxTextCtrl>(dialog).back()->GetValue(), report.GetTypeName());
}
} // namespace
