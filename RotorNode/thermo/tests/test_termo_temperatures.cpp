// The temperatures a viewer keeps of its camera: asked once per pixel and emissivity, read by the statistics,
// histograms and temperature lines, and asked again after a change of a value the camera converts with.
#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/termo_histogram.h"
#include "RotorNode/thermo/termo_temperatures.h"

#include "RotorNode/thermo/tests/matrix_camera.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A 4 x 3 matrix camera whose temperatures rise by the distance, as a camera's conversion moves them; it
// keeps the values SetInfo gives.
class ConvertingCamera : public MatrixCamera
{
public:
    ConvertingCamera() : MatrixCamera(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
    {
        MatrixCamera::GetInfo(m_info);
    }

    bool GetInfo(sIRInfo& info) override
    {
        info = m_info;
        return true;
    }
    void SetInfo(const sIRInfo& info) override { m_info = info; }
    float GetTemperature(int column, int row, double emissivity) override
    {
        return MatrixCamera::GetTemperature(column, row, emissivity) + static_cast<float>(m_info.distance);
    }

private:
    sIRInfo m_info;
};

sIRMarker Whole(double emissivity)
{
    sIRMarker rect(TERMO_MARKER_RECT, 0, 0, "R1", 0, "", *wxBLACK);
    rect.w = 4;
    rect.h = 3;
    rect.emissivity = emissivity;
    return rect;
}

TEST(TermoTemperatures, AskedAgainOnlyAfterAConversionValueChanged)
{
    struct Case
    {
        const char* name;
        std::function<void(sIRInfo&)> change;
        int requests;
        double mean;
    };
    const std::vector<Case> cases = {
        {"nothing", [](sIRInfo&) {}, 0, 6.5},
        {"the comment and the shift", [](sIRInfo& i) { i.comment = "x", i.DX = 3; }, 0, 6.5},
        {"the distance", [](sIRInfo& i) { i.distance = 10; }, 12, 16.5},
        {"the ambient temperature", [](sIRInfo& i) { i.ambient = 30; }, 12, 6.5},
        {"the humidity", [](sIRInfo& i) { i.humidity = 0.5; }, 12, 6.5},
        {"the thermogram's emissivity", [](sIRInfo& i) { i.emissivity = 0.5; }, 12, 6.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConvertingCamera camera;
        TermoTemperatures temperatures(&camera);
        sIRMarker rect = Whole(0);
        ASSERT_TRUE(TermoMarkerStats(temperatures, rect));
        ASSERT_EQ(12, camera.requests);
        sIRInfo info;
        camera.GetInfo(info);
        c.change(info);
        camera.SetInfo(info);
        camera.requests = 0;
        ASSERT_TRUE(TermoMarkerStats(temperatures, rect));
        EXPECT_EQ(c.requests, camera.requests);
        EXPECT_DOUBLE_EQ(c.mean, rect.mean);
        EXPECT_EQ(wxPoint(3, 2), rect.maxPos);
    }
}

TEST(TermoTemperatures, OneLayerPerEmissivityReadByEveryComputation)
{
    ConvertingCamera camera;
    TermoTemperatures temperatures(&camera);
    sIRMarker own = Whole(0);
    sIRMarker half = Whole(0.5);
    TermoMarkerStats(temperatures, own);
    TermoMarkerStats(temperatures, half);
    EXPECT_EQ(24, camera.requests);
    EXPECT_EQ(0.5, camera.lastEmissivity);

    // The histogram, the temperature line and the other markers read what was asked.
    camera.requests = 0;
    std::vector<double> buffer;
    sTermoBins bins;
    EXPECT_GT(TermoHistogram(temperatures, TermoParams(), buffer, bins, nullptr, 0.5), 0);
    EXPECT_DOUBLE_EQ(12, bins.max);
    sIRMarker line(TERMO_MARKER_LINE, 0, 0, "L1", 0, "", *wxBLACK);
    line.w = 3;
    line.h = 2;
    EXPECT_EQ(4, TermoTemperatureLine(temperatures, line, false, buffer));
    EXPECT_EQ((std::vector<double>{1, 6, 7, 12}), buffer);
    sIRMarker point(TERMO_MARKER_POINT, 2, 1, "P1", 0, "", *wxBLACK);
    TermoMarkerStats(temperatures, point);
    EXPECT_DOUBLE_EQ(7, point.mean);
    EXPECT_EQ(0, camera.requests);

    // More emissivities than are kept are asked again, right.
    for (const double e : {0.6, 0.7, 0.8, 0.9, 0.0})
    {
        sIRMarker rect = Whole(e);
        TermoMarkerStats(temperatures, rect);
        EXPECT_DOUBLE_EQ(6.5, rect.mean);
    }
    EXPECT_EQ(5 * 12, camera.requests);
}
} // namespace
