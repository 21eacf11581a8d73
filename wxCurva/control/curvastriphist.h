// The circular history of a strip chart: the X value of each step at index step mod size, which steps are
// stored, how a history of another size keeps the newest of them, and where the X range jumps when a
// step falls outside it.
#pragma once

#include <vector>

class wxStripHistory
{
public:
    // size must not be 0.
    explicit wxStripHistory(unsigned size = 1000);

    unsigned GetSize() const { return static_cast<unsigned>(m_x.size()); }
    // Steps written; once the history has filled it stays within size to 2 * size - 1.
    unsigned GetCounter() const { return m_counter; }
    // The step of the oldest stored value: 0 until the history has filled.
    unsigned GetStart() const { return m_start; }
    unsigned Index(unsigned step) const { return step % GetSize(); }
    double GetX(unsigned step) const { return m_x[Index(step)]; }
    const std::vector<double>& Values() const { return m_x; }

    // Reduces a counter past a full history and writes x at the step it names; Commit counts the step.
    void Write(double x);
    void Commit();

    // The series of a history of size n with the newest stored steps of series, oldest first, and zeros
    // after them. Each series of the chart is rebuilt so before Resize.
    std::vector<double> Rebuild(const std::vector<double>& series, unsigned n) const;
    // Takes size n (not 0) keeping the newest steps; start becomes 0 and the counter the steps kept.
    void Resize(unsigned n);
    // No step is shown any more; stored values stay.
    void Reset() { m_counter = m_start = 0; }

private:
    std::vector<double> m_x;
    unsigned m_counter = 0;
    unsigned m_start = 0;
};

// The X range that shows x when it lies outside [min, max]: back by whole widths for x < min, else with x a
// shift fraction of the width before the right end. false when x is inside.
bool StripJumpRange(double min, double max, double x, double shift, double& newMin, double& newMax);
