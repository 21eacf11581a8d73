// The MX-6200's text reports as the alignment system writes them, for the tests and the fuzz corpus: the
// head, the lines the reader passes over, and the body of each application with fixed values.
#pragma once

#include <string>
#include <vector>

struct TextReport
{
    std::string filename = "Pump 12";
    std::string application = "Horizontal";
    std::string date = "2024-03-15 12:30";
    std::string serial = "4711";
    std::string software = "Fixturlaser NXA";
    std::string version = "3.9";
    // The lines after "Version:" that the reader passes over: 3, or 5 in the longer head.
    int headLines = 3;
    // The line after the tolerances in the longer head ("Rpm: 1480-1500"); none when empty.
    std::string speedLine;
    bool diameter = false;
    int bolts = 3;
    // Lines left out, by their key.
    std::vector<std::string> without;
    std::string lineEnd = "\r\n";
};

inline std::string TextReportLines(const TextReport& report)
{
    std::vector<std::string> lines = {"Filename: " + report.filename, "Application: " + report.application,
                                      "Date: " + report.date,         "DU serialno: " + report.serial,
                                      "Software: " + report.software, "Version: " + report.version};
    const char* passedOver[] = {"Customer: North site", "Machine: P-12", "Operator: A. N.", "Units: mm",
                                "Language: en"};
    lines.insert(lines.end(), passedOver, passedOver + report.headLines);
    if (report.application == "Horizontal" || report.application == "Vertical")
    {
        lines.insert(lines.end(), {"Tolerance Angle: 0.05", "Tolerance Offset: 0.04"});
        if (!report.speedLine.empty())
            lines.push_back(report.speedLine);
        lines.insert(lines.end(), {"Distances", "---------"});
    }
    if (report.application == "Horizontal")
    {
        lines.insert(lines.end(), {"Dist S-M 120", "Dist C-M 100", "Dist M-F 250", "Dist F-F 400"});
        if (report.diameter)
            lines.push_back("Diameter C 150");
        lines.insert(lines.end(),
                     {"Results", "---------", "Vertical Angle 0.06", "Vertical Offset -0.12",
                      "Vertical Foot1 0.30", "Vertical Foot2 -0.45", "Horizontal Angle 0.09",
                      "Horizontal Offset 0.08", "Horizontal Foot1 0.21", "Horizontal Foot2 -0.33"});
    }
    else if (report.application == "Vertical")
    {
        lines.insert(lines.end(), {"Dist S-M 90", "Dist C-M 60", "Dist B-B 300",
                                   "Number of Bolts " + std::to_string(report.bolts), "Results", "---------",
                                   "Angle1 0.07", "Offset1 -0.02", "Angle2 0.11", "Offset2 0.05"});
        for (int k = 1; k <= report.bolts; ++k)
            lines.push_back("Bolt" + std::to_string(k) + " " + std::to_string(k) + ".25");
    }
    std::string text;
    for (const std::string& line : lines)
    {
        bool left = false;
        for (const std::string& key : report.without)
            left = left || line.compare(0, key.size(), key) == 0;
        if (!left)
            text += line + report.lineEnd;
    }
    return text;
}
