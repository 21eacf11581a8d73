// The binding of thermal cameras from their devices rows on the private server: the HX camera module of the
// program folder made with the settings of its group, saving them when the binding goes; a row naming no
// module binds no camera.
#include "RotorNode/thermo/ir_client_data.h"

#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include "testsupport/memory_config.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class CameraBinding : public VibroTestCase
{
protected:
    CameraBinding() : VibroTestCase({}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        plant.Device(3, "HX camera", "devIR_hxfile", DEVICE_THERMAL_IMAGER);
        plant.Device(4, "Gone", "no_such_camera", DEVICE_THERMAL_IMAGER);
        plant.Device(5, "Balancer", "devIR_hxfile", DEVICE_BALANCING);
        StorePlant();
    }

    // A binding of every camera row, in the order of their IDs.
    std::vector<std::unique_ptr<wxIRClientData>> BindCameras()
    {
        std::vector<std::unique_ptr<wxIRClientData>> bindings;
        wxDbDeviceM devices(db, false);
        devices.SetWhereClause("Type=?", wxDbParams().AddLong(DEVICE_THERMAL_IMAGER));
        devices.SetOrderByClause("ID");
        EXPECT_TRUE(devices.Query());
        while (devices.GetNext())
            bindings.push_back(std::make_unique<wxIRClientData>(devices.GetPluginFileName()));
        db->RollbackTrans();
        return bindings;
    }
};

TEST_F(CameraBinding, CameraRowsBindTheirModuleWithItsSettings)
{
    MemoryConfig config("[ULIRHXInfraRed]\nReportDir=/media/HX/REPORTS\nFileMask=*.JPG\n");
    auto bindings = BindCameras();
    ASSERT_EQ(bindings.size(), 2u);

    wxIRClientData& hx = *bindings[0];
    ASSERT_NE(hx.GetDevice(), nullptr);
    EXPECT_EQ(hx.GetDevice()->GetName(), "ULIRHXInfraRed");
    EXPECT_EQ(hx.GetLibraryPath(), wxString::FromUTF8(MakePluginFileName("devIR_hxfile")));
    // Nothing is written while the camera lives.
    EXPECT_EQ(config.Text(), "[ULIRHXInfraRed]\nReportDir=/media/HX/REPORTS\nFileMask=*.JPG\n");

    // A row whose module is missing binds nothing and saves nothing.
    EXPECT_EQ(bindings[1]->GetDevice(), nullptr);
    EXPECT_EQ(bindings[1]->GetLibraryPath(), "");
    bindings[1].reset();

    // The restored settings go back with the default of the one the group lacked, in the camera's group.
    bindings.clear();
    wxConfigBase* settings = wxConfigBase::Get();
    EXPECT_EQ(settings->Read("/ULIRHXInfraRed/ReportDir"), "/media/HX/REPORTS");
    EXPECT_EQ(settings->Read("/ULIRHXInfraRed/FileMask"), "*.JPG");
    EXPECT_EQ(settings->Read("/ULIRHXInfraRed/DriveID"), "HX Tech  Flash Disk");
    EXPECT_EQ(settings->GetPath(), "");
}

// The group is the camera's name below the path the configuration stands on when the camera is bound.
TEST_F(CameraBinding, SettingsGroupLiesBelowTheCurrentPath)
{
    MemoryConfig config("[TermoParams/ULIRHXInfraRed]\nFileMask=*.jpeg\n", "/TermoParams");
    BindCameras();
    EXPECT_EQ(wxConfigBase::Get()->Read("/TermoParams/ULIRHXInfraRed/FileMask"), "*.jpeg");
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("/ULIRHXInfraRed"));
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/TermoParams");
}
} // namespace
