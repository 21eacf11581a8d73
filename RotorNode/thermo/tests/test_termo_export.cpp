// The temperature matrix written as text: the files byte for byte against kept copies, in the C notation
// under a decimal-comma locale too, the exported part, and a file that cannot be written.
#include "RotorNode/thermo/termo_export.h"

#include "RotorNode/thermo/tests/matrix_camera.h"
#include "testsupport/log_capture.h"
#include "testsupport/scoped_locale.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// Sends small temperature matrices through WriteTermoText into a temporary folder and compares the
// result byte for byte with fixture files or literal strings. Files are read in binary mode, so
// line ends count as well. The MatrixCamera supplies the given temperatures and records how it was
// asked, which lets the tests check the emissivity passed and that a failed write asks it nothing.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Fixture(const char* name)
{
    // A fixture that cannot be opened gives an empty string, not an error, so it shows up as a
    // mismatch with the written file.
    return ReadBytes(std::string(KESTRON_SOURCE_DIR) + "/RotorNode/thermo/tests/fixtures/" + name);
}

struct ExportCase
{
    const char* name;
    const char* locale;
    int width, height;
    // Row by row from the top, width x height values.
    std::vector<double> temperatures;
    const char* separator;
    const char* fixture;
};

TEST(WriteTermoText, FilesAsKept)
{
    const std::vector<double> small = {21.5, 22, 23.25, 100};
    // -5.25 with two blanks, four integer digits with the point kept, 10000 in the exponent form, and a
    // number with more digits than the precision.
    const std::vector<double> wide = {-5.25, 1234, 10000, 0.12345, 9999, 20};
    const std::vector<ExportCase> cases = {
        {"2 x 2 CSV", "C", 2, 2, small, ",", "termo_2x2.csv"},
        {"2 x 2 CSV under de_DE", "de_DE.UTF-8", 2, 2, small, ",", "termo_2x2.csv"},
        {"3 x 2 TXT: a blank after every cell", "C", 3, 2, wide, " ", "termo_3x2.txt"},
        {"3 x 2 TXT under ru_RU", "ru_RU.UTF-8", 3, 2, wide, " ", "termo_3x2.txt"},
    };
    const TempFolder folder("termo-export");
    for (const ExportCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Stays in force until the end of the loop body, so the file is written under it. The
        // cases of one matrix share a fixture, and a decimal comma would break the comparison.
        const ScopedLocale locale(c.locale);
        // Without this check a machine lacking the locale would run the case under another one and
        // prove nothing.
        ASSERT_TRUE(locale.Active());
        MatrixCamera camera(c.width, c.height, c.temperatures);
        const std::string path = folder.File("out.txt");
        ASSERT_TRUE(WriteTermoText(&camera, path, c.separator, 8, 4, wxPoint(0, 0), wxPoint(-1, -1)));
        EXPECT_EQ(Fixture(c.fixture), ReadBytes(path));
        EXPECT_EQ(0, camera.lastEmissivity) << "the thermogram's own emissivity";
    }
}

TEST(WriteTermoText, ExportedPart)
{
    // 3 x 3, each pixel 10 x row + column.
    MatrixCamera camera(3, 3, {0, 1, 2, 10, 11, 12, 20, 21, 22});
    struct Case
    {
        const char* name;
        // Pixels count from 0 while the headings count from 1: a first pixel of (1, 1) starts at
        // Col2 and Row2.
        wxPoint first, end;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"from (1, 1) to the end",
         {1, 1},
         {-1, -1},
         "        ,Col2    ,Col3    ,\nRow2    ,   11.00,   12.00,\nRow3    ,   21.00,   22.00,\n"},
        {"an end beyond the picture means the picture's",
         {2, 2},
         {7, 3},
         "        ,Col3    ,\nRow3    ,   22.00,\n"},
        {"the first pixel beyond the end: the header only", {5, 5}, {-1, -1}, "        ,\n"},
    };
    const TempFolder folder("termo-export");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("part.csv");
        ASSERT_TRUE(WriteTermoText(&camera, path, ",", 8, 4, c.first, c.end));
        EXPECT_EQ(c.bytes, ReadBytes(path));
    }
}

TEST(WriteTermoText, UnwritableFileIsReported)
{
    const TempFolder folder("termo-export");
    MatrixCamera camera(2, 2, {1, 2, 3, 4});
    const LogCapture log;
    // The folder's own path is given as the file, and a folder cannot be opened for writing. The
    // log capture has to exist before this call to receive the error.
    EXPECT_FALSE(WriteTermoText(&camera, folder.Path(), ",", 8, 4, wxPoint(0, 0), wxPoint(-1, -1)));
    EXPECT_TRUE(log.HasErrorContaining(folder.Path()));
    EXPECT_EQ(0, camera.requests) << "nothing is asked of a camera for a file not written";
}
} // namespace
