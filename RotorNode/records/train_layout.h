// Where the shaft line of a machine train stands in the two report pictures of a machine-train alignment
// report: the position of every machine from the record's distances and coupling values, the reference
// line, the scales, and the lines, ticks and feet of each 640 x 160 picture in pixels.
#pragma once

#include "RotorNode/records/centering_data.h"

#include <wx/string.h>

#include <vector>

constexpr int kTrainPictureWidth = 640;
constexpr int kTrainPictureHeight = 160;
// The axis column, the column of x = 0 and the row of the reference line.
constexpr int kTrainAxisColumn = 50;
constexpr int kTrainOriginColumn = 55;
constexpr int kTrainZeroRow = 70;

enum TrainPlane
{
    TRAIN_PLANE_H = 0,
    TRAIN_PLANE_V = 1
};

// One machine of a train, x along the shaft in distance units: from the coupling before it (x0; 0 for the
// first machine) to the coupling after it (x1), its feet at f1 and f2; per plane its heights at x0 and x1
// and its line y(x) = slope * x + intercept.
struct sTrainMachine
{
    float x0 = 0;
    float x1 = 0;
    float f1 = 0;
    float f2 = 0;
    float y0[2] = {};
    float y1[2] = {};
    float slope[2] = {};
    float intercept[2] = {};
};

// Machines 0 to N of the train, the first on y = 0 in both planes; empty when N is outside 0 to 31. A
// machine of no length lies flat (slope 0).
std::vector<sTrainMachine> TrainGeometry(const sTrainPayload& train);

// The tick step for the largest residual m (single precision) and the number of ticks on each side of the
// reference line: 10 above 10, 1 above 1, 0.1 above 0.1, else 0.01; more than 8 ticks triple the step
// (a third of them), more than 4 double it (half of them).
void TrainTicks(float m, double& step, int& count);

struct sTrainSegment
{
    int x0;
    int y0;
    int x1;
    int y1;
};

struct sTrainPoint
{
    int x;
    int y;
};

struct sTrainLabel
{
    sTrainPoint at;
    wxString text;
};

// What one picture shows besides its frame, axis and zero line.
struct sTrainPicture
{
    // One per coupling: its column and the bottom row of its label (the coupling's distance from the first
    // machine's first foot).
    std::vector<sTrainLabel> couplings;
    // The tick rows in pairs, above the reference line ("%.2f") then below it ("-%.2f"), nearest first.
    std::vector<sTrainLabel> ticks;
    // One per machine.
    std::vector<sTrainSegment> machines;
    // The centres of the feet, two per machine.
    std::vector<sTrainPoint> feet;
};

struct sTrainLayout
{
    // False when the record gives no reference line or scale (N outside 0 to 31, a chosen foot outside
    // 0 to 2N + 1, both chosen feet at one x, all feet at one x for a best fit, no length at all, values
    // that are not numbers): the pictures then show frame, axis and zero line only.
    bool defined = false;
    // The largest residual of a machine's ends in either plane, distance units per pixel along the shaft
    // and residual units per pixel.
    float largest = 0;
    double unitsPerColumn = 0;
    double unitsPerRow = 0;
    double tickStep = 0;
    sTrainPicture planes[2];
};

sTrainLayout LayoutTrain(const sTrainPayload& train);
