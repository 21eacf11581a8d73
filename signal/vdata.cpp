/*
 * Holds signal rows in one flat vector and answers range and nearest-row queries on them. Values
 * sit row by row, so a row and column become one offset. The uniform argument derives its answers
 * from a start and a step and keeps its stored grid in line with them; the explicit one tracks
 * minimum, maximum and direction, which rows added later update and UpdateLimits rebuilds by a
 * full scan. A series joins explicit Y values with an owned X of either kind, and both must hold
 * the same number of rows.
 */
#include "signal/vdata.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
// A width of zero becomes one, because GetSize divides by the width.
unsigned AtLeastOne(unsigned columns)
{
    return columns ? columns : 1;
}

// Nearest grid position to p for the search modes: below 0 the one below, above 0 the one above, 0 the
// nearest with a position exactly half-way going up.
double RoundForMode(double p, int mode)
{
    if (mode < 0)
        return std::floor(p);
    const double up = std::ceil(p);
    if (mode > 0)
        return up;
    // For 2.5 the distance up to 3 is exactly 0.5, so 3 wins; for 2.4 it is 0.6, so 2 does. A NaN
    // position comes out as NaN in all modes.
    return up - p > 0.5 ? std::floor(p) : up;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// vDataArg

vDataArg::vDataArg(unsigned columns) : m_columns(AtLeastOne(columns))
{
}

vDataArg::vDataArg(std::vector<double>&& values, unsigned columns)
    : m_values(std::move(values)), m_columns(AtLeastOne(columns))
{
}

vDataArg::~vDataArg() = default;

unsigned vDataArg::GetColumns() const
{
    return m_columns;
}

unsigned vDataArg::GetSize() const
{
    // The division drops an incomplete last row: 7 values in 2 columns count as 3 rows.
    return static_cast<unsigned>(m_values.size() / m_columns);
}

double vDataArg::GetStep() const
{
    return 0.0;
}

double vDataArg::GetMin() const
{
    return 0.0;
}

double vDataArg::GetMax() const
{
    return 0.0;
}

int vDataArg::GetOrder() const
{
    return 0;
}

int vDataArg::GetArgKind() const
{
    return 0;
}

double vDataArg::GetValue(unsigned row, unsigned column) const
{
    if (row >= GetSize() || column >= m_columns)
        return std::numeric_limits<double>::quiet_NaN();
    // The row is widened before the multiplication so that a large offset cannot wrap in unsigned
    // arithmetic.
    return m_values[column + static_cast<size_t>(row) * m_columns];
}

// Writes through this reference, or through the mutable GetData, bypass the limits and order kept
// by vDataArgXPTR; call UpdateLimits after them.
std::vector<double>& vDataArg::GetVector()
{
    return m_values;
}

const double* vDataArg::GetData() const
{
    return m_values.data();
}

double* vDataArg::GetData()
{
    return m_values.data();
}

void vDataArg::Clear()
{
    m_values.clear();
}

// Nothing to refresh here, as the base keeps no limits; vDataArgXPTR overrides this with a scan.
void vDataArg::UpdateLimits()
{
}

// ---------------------------------------------------------------------------------------------------------
// vDataArgX0DX

vDataArgX0DX::vDataArgX0DX(double dx, double x0, unsigned count) : vDataArg(1), m_x0(x0), m_dx(dx)
{
    Regenerate(count);
}

void vDataArgX0DX::Regenerate(unsigned count)
{
    m_values.resize(count);
    // Each value is computed from its index, not from its predecessor, so rounding does not build
    // up along the grid.
    for (unsigned i = 0; i < count; ++i)
        m_values[i] = m_x0 + i * m_dx;
}

unsigned vDataArgX0DX::GetColumns() const
{
    return 1;
}

double vDataArgX0DX::GetStep() const
{
    return m_dx;
}

// With a negative step the last value is the lowest: x0 = 10, dx = -2 and 4 values give 10, 8, 6,
// 4, hence a minimum of 4 and a maximum of 10. The empty test also keeps size() - 1 from wrapping;
// an empty grid reports x0 for both.
double vDataArgX0DX::GetMin() const
{
    if (m_dx > 0 || m_values.empty())
        return m_x0;
    return m_x0 + (m_values.size() - 1) * m_dx;
}

double vDataArgX0DX::GetMax() const
{
    if (m_dx < 0 || m_values.empty())
        return m_x0;
    return m_x0 + (m_values.size() - 1) * m_dx;
}

int vDataArgX0DX::GetOrder() const
{
    return m_dx > 0 ? 1 : -1;
}

int vDataArgX0DX::GetArgKind() const
{
    return 1;
}

int vDataArgX0DX::FindIndex(double x, int mode) const
{
    const double last = m_values.empty() ? 0.0 : static_cast<double>(m_values.size() - 1);
    // The position is computed without a search: x0 = 10, dx = 0.5 and x = 11.3 give 2.6, so row 2
    // for a negative mode and row 3 for the other two.
    const double p = RoundForMode((x - m_x0) / m_dx, mode);
    if (!(p > 0)) // also a NaN position from dx = 0
        return 0;
    // Clamp while still a double, since converting a value beyond the range of int is undefined.
    return static_cast<int>(std::min(p, last));
}

bool vDataArgX0DX::HasPointsIn(double a, double b) const
{
    if (a == b)
        return false;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    return !(lo > GetMax() || hi < GetMin() || hi - lo < m_dx);
}

// Single values cannot be set, because x0 and dx alone define the grid.
void vDataArgX0DX::SetValue(unsigned, double, unsigned)
{
}

void vDataArgX0DX::AddRow(const double*)
{
    m_values.push_back(m_values.empty() ? m_x0 : m_values.back() + m_dx);
}

// Adding before erasing guarantees there is an element to erase. The start must move along, or
// limits and FindIndex would no longer match the stored values: 0, 1, 2 becomes 1, 2, 3 with x0 =
// 1.
void vDataArgX0DX::Shift(const double* row)
{
    AddRow(row);
    m_values.erase(m_values.begin());
    m_x0 += m_dx;
}

void vDataArgX0DX::Rescale(double a, double b)
{
    // The offset b affects only the start, while the factor scales both: x0 = 2 and dx = 0.5 with
    // a = 10 and b = 1 give x0 = 21 and dx = 5.
    m_x0 = a * m_x0 + b;
    m_dx = a * m_dx;
    Regenerate(static_cast<unsigned>(m_values.size()));
}

vDataArgX0DX* vDataArgX0DX::Clone() const
{
    return new vDataArgX0DX(*this);
}

// ---------------------------------------------------------------------------------------------------------
// vDataArgXPTR

vDataArgXPTR::vDataArgXPTR(unsigned columns) : vDataArg(columns), m_order(0)
{
    SetEmptyLimits();
}

vDataArgXPTR::vDataArgXPTR(std::vector<double>&& values, unsigned columns)
    : vDataArg(std::move(values), columns), m_order(0)
{
    UpdateLimits();
}

vDataArgXPTR::vDataArgXPTR(const double* values, unsigned count, unsigned columns)
    : vDataArg(columns), m_order(0)
{
    // A null pointer gives an empty series whatever the count.
    if (values)
        m_values.assign(values, values + static_cast<size_t>(count) * m_columns);
    UpdateLimits();
}

// Minimum above maximum marks empty limits: the first ordinary value then replaces both, and
// Rescale recognises the state by this inversion.
void vDataArgXPTR::SetEmptyLimits()
{
    m_min = DBL_MAX;
    m_max = -DBL_MAX;
}

void vDataArgXPTR::WidenLimits(double v)
{
    // Two separate tests, not an else, because the first value has to set both limits. NaN fails
    // both.
    if (v > m_max)
        m_max = v;
    if (v < m_min)
        m_min = v;
}

double vDataArgXPTR::GetMin() const
{
    return m_min;
}

double vDataArgXPTR::GetMax() const
{
    return m_max;
}

int vDataArgXPTR::GetOrder() const
{
    return m_order;
}

int vDataArgXPTR::GetArgKind() const
{
    return -1;
}

void vDataArgXPTR::UpdateLimits()
{
    SetEmptyLimits();
    m_order = 0;
    const unsigned rows = GetSize();
    if (rows < 2)
        return;
    const size_t stride = m_columns;
    const double* v = m_values.data();
    // The order: the first two values set the direction, and any value behind the furthest one so far ends
    // it (a NaN neither sets nor ends it).
    int order = v[stride] >= v[0] ? 1 : -1;
    // Starting from the empty limit lets the first row pass. Equal neighbours keep the order: 1,
    // 3, 3 is still rising, and a following 2 ends it.
    double furthest = order == 1 ? m_max : m_min;
    for (size_t r = 0; r < rows && order != 0; ++r)
    {
        const double value = v[r * stride];
        if ((order == 1 && furthest > value) || (order == -1 && value > furthest))
            order = 0;
        else if ((order == 1 && value > furthest) || (order == -1 && value < furthest))
            furthest = value;
    }
    // The limits in four independent chains, so that long records do not wait on one comparison after the
    // other; a NaN widens neither, as in WidenLimits.
    double low[4] = {m_min, m_min, m_min, m_min};
    double high[4] = {m_max, m_max, m_max, m_max};
    size_t r = 0;
    for (; r + 4 <= rows; r += 4)
    {
        for (size_t j = 0; j < 4; ++j)
        {
            const double value = v[(r + j) * stride];
            high[j] = value > high[j] ? value : high[j];
            low[j] = value < low[j] ? value : low[j];
        }
    }
    // Up to three rows remain after the blocks of four: of 10 rows, the last two are handled here.
    for (; r < rows; ++r)
        WidenLimits(v[r * stride]);
    for (size_t j = 0; j < 4; ++j)
    {
        m_max = high[j] > m_max ? high[j] : m_max;
        m_min = low[j] < m_min ? low[j] : m_min;
    }
    m_order = order;
}

int vDataArgXPTR::FindIndex(double x, int mode) const
{
    const size_t n = m_values.size();
    if (n == 0)
        return 0;
    size_t found = 0;
    if (m_order == 0)
    {
        // Without an order each value has to be compared; the strict test below keeps the earliest
        // of equally near ones.
        double best = std::fabs(x - m_values[0]);
        for (size_t i = 1; i < n; ++i)
        {
            const double d = std::fabs(x - m_values[i]);
            if (d < best)
            {
                best = d;
                found = i;
            }
        }
        return static_cast<int>(found / m_columns);
    }

    size_t lo = m_order > 0 ? 0 : n - 1; // position of the smallest value
    size_t hi = m_order > 0 ? n - 1 : 0; // position of the largest value
    if (x <= m_values[lo])
        return static_cast<int>(lo / m_columns);
    if (x >= m_values[hi])
        return static_cast<int>(hi / m_columns);

    bool exact = false;
    // The checks above leave x between the values at lo and hi, and each step keeps it there. In a
    // falling series lo is the larger index, so the unsigned difference is taken the right way
    // round. For 9, 6, 3, 1 and x = 5 the search ends with lo = 2 and hi = 1.
    while ((lo > hi ? lo - hi : hi - lo) > 1)
    {
        const size_t mid = (lo + hi) / 2;
        if (x > m_values[mid])
            lo = mid;
        else if (x < m_values[mid])
            hi = mid;
        else
        {
            found = mid;
            exact = true;
            break;
        }
    }
    if (!exact)
    {
        if (mode < 0)
            found = lo;
        else if (mode > 0)
            found = hi;
        else
            found = std::fabs(x - m_values[hi]) > std::fabs(x - m_values[lo]) ? lo : hi;
    }
    return static_cast<int>(found / m_columns);
}

bool vDataArgXPTR::HasPointsIn(double a, double b) const
{
    if (a == b || m_order == 0)
        return false;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (lo > m_max || m_min > hi)
        return false;
    const int i = FindIndex(lo, 0);
    const int j = FindIndex(hi, 0);
    // In a rising series a gap of two rows means the one between lies in the range: for 0, 1, 2, 3
    // and the range 0.4 to 1.6 the nearest rows are 0 and 2, and row 1 is inside.
    if (j >= i + 2 || j < i)
        return true;
    const double vi = GetValue(i, 0);
    if (j == i + 1)
        return vi >= lo || GetValue(j, 0) <= hi;
    return lo < vi && vi < hi;
}

void vDataArgXPTR::SetValue(unsigned row, double v, unsigned column)
{
    if (row >= GetSize() || column >= m_columns)
        return;
    m_values[column + static_cast<size_t>(row) * m_columns] = v;
    WidenLimits(v);
}

void vDataArgXPTR::Clear()
{
    vDataArg::Clear();
    SetEmptyLimits();
}

// The row must hold GetColumns() values and must not point into this vector, which insert does not
// allow. Limits are widened first, so a new furthest value equals its limit and passes the order
// test; after 1 and 3, a 2 stays below the maximum of 3 and ends the order.
void vDataArgXPTR::AddRow(const double* row)
{
    WidenLimits(row[0]);
    m_values.insert(m_values.end(), row, row + m_columns);
    const unsigned rows = GetSize();
    if (rows == 2)
        m_order = row[0] >= m_values[0] ? 1 : -1;
    else if (rows > 2 && ((m_order == 1 && m_max > row[0]) || (m_order == -1 && row[0] > m_min)))
        m_order = 0;
}

void vDataArgXPTR::Shift(const double* row)
{
    // Bounded by the stored size, so that shifting an empty series erases nothing and simply adds
    // the row.
    const size_t first = std::min<size_t>(m_columns, m_values.size());
    m_values.erase(m_values.begin(), m_values.begin() + first);
    AddRow(row);
}

void vDataArgXPTR::Rescale(double a, double b)
{
    for (double& v : m_values)
        v = a * v + b;
    // Mapping the empty pair with a = -1 would swap its ends into limits covering every finite
    // value.
    if (m_min > m_max) // empty limits stay empty
        return;
    // For limits 1 and 4 with a = -2 and b = 3 the ends map to 1 and -5, so the new limits are -5
    // and 1.
    const double mapMin = a * m_min + b;
    const double mapMax = a * m_max + b;
    // A negative factor turns the series over: keep min below max and reverse the order.
    m_min = std::min(mapMin, mapMax);
    m_max = std::max(mapMin, mapMax);
    if (a < 0)
        m_order = -m_order;
}

vDataArgXPTR* vDataArgXPTR::Clone() const
{
    return new vDataArgXPTR(*this);
}

// ---------------------------------------------------------------------------------------------------------
// vData

vData::vData(unsigned columns) : vDataArgXPTR(columns), m_x(new vDataArgXPTR(1))
{
}

vData::vData(std::vector<double>&& x, std::vector<double>&& y, unsigned columns)
    : vDataArgXPTR(std::move(y), columns), m_x(new vDataArgXPTR(std::move(x), 1))
{
}

// The base is built before m_x, so GetSize() already counts the rows taken from y: 6 values in 2
// columns give X 3 values.
vData::vData(double dx, double x0, std::vector<double>&& y, unsigned columns)
    : vDataArgXPTR(std::move(y), columns), m_x(new vDataArgX0DX(dx, x0, GetSize()))
{
}

vData::vData(double dx, double x0, const double* y, unsigned count, unsigned columns)
    : vDataArgXPTR(y, y ? count : 0, columns), m_x(new vDataArgX0DX(dx, x0, y ? count : 0))
{
}

// If either pointer is null, both parts start empty, which keeps their lengths equal.
vData::vData(const double* x, const double* y, unsigned count, unsigned columns)
    : vDataArgXPTR(y, x && y ? count : 0, columns), m_x(new vDataArgXPTR(x, x && y ? count : 0, 1))
{
}

// X is cloned, not shared, so later changes to one series leave the other alone.
vData::vData(const vData& other) : vDataArgXPTR(other), m_x(other.m_x ? other.m_x->Clone() : nullptr)
{
}

// Moving the base part does not touch other.m_x, which is therefore still there to be taken;
// afterwards other has no X.
vData::vData(vData&& other) noexcept : vDataArgXPTR(std::move(other)), m_x(std::move(other.m_x))
{
}

vData::~vData() = default;

vData& vData::operator=(const vData& other)
{
    if (this != &other)
    {
        // Clone before changing anything, so that a failed allocation here leaves this series as
        // it was.
        std::unique_ptr<vDataArg> x(other.m_x ? other.m_x->Clone() : nullptr);
        vDataArgXPTR::operator=(other);
        m_x = std::move(x);
    }
    return *this;
}

vData& vData::operator=(vData&& other) noexcept
{
    if (this != &other)
    {
        vDataArgXPTR::operator=(std::move(other));
        m_x = std::move(other.m_x);
    }
    return *this;
}

// A uniform X keeps its start and step, so the next appended row begins at x0 again.
void vData::Clear()
{
    vDataArgXPTR::Clear();
    if (m_x)
        m_x->Clear();
}

vData* vData::Clone() const
{
    return new vData(*this);
}

void vData::Append(double x, const double* row)
{
    if (!m_x) // a moved-from series takes no rows: Y and X must stay the same length
        return;
    vDataArgXPTR::AddRow(row);
    // X has one value per row, so the address of x serves as its row; a uniform X ignores it.
    m_x->AddRow(&x);
}

void vData::Reserve(unsigned n)
{
    if (!m_x)
        return;
    // Y needs room for n times the width, X for n values only; the sizes do not change.
    m_values.reserve(static_cast<size_t>(n) * m_columns);
    m_x->GetVector().reserve(n);
}
