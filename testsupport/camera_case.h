// A test of one camera module as the machine node binds it: the image handlers and the program's art
// installed for the suite, and for each case a temporary folder of its own as the process's TMPDIR, a
// configuration in memory and a camera of the module. Base is ::testing::Test or a TestWithParam.
#pragma once

#include "testsupport/camera_loader.h"
#include "testsupport/memory_config.h"
#include "testsupport/private_tmpdir.h"
#include "wxUtils/art/artprovider.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>

template <class Base = ::testing::Test>
class CameraCase : public Base
{
public:
    static void SetUpTestSuite()
    {
        wxInitAllImageHandlers();
        wxArtProvider::Push(new MyArtProvider);
    }
    static void TearDownTestSuite() { wxArtProvider::Pop(); }

protected:
    // A camera of the module of base (a devices row's Driver) in the program folder.
    explicit CameraCase(const char* base) : camera(KESTRON_PROGRAM_DIR, base) {}

    // Opens the bytes of a camera file as a stored thermogram.
    bool OpenBytes(const std::string& bytes)
    {
        return camera->OpenBuffer(bytes.data(), static_cast<int>(bytes.size()));
    }
    // Opens a camera file of testsupport/camera_files.h as a stored thermogram.
    template <class File>
    bool Open(const File& file)
    {
        return OpenBytes(file.Bytes());
    }
    // The open image's record; a failed expectation when none is open.
    sIRInfo Info()
    {
        sIRInfo info;
        EXPECT_TRUE(camera->GetInfo(info));
        return info;
    }

    PrivateTmpDir tmp;
    MemoryConfig config;
    LoadedCamera camera;
};
