// Table vectlevels: alarm level sets of vector groups, frequency bands with a warning and an alarm level,
// packed into Value as n - 1 triples (edge, warning, alarm) and the last edge.
#pragma once

#include "platform/odbc/table.h"

#include <vector>

// The most doubles a level set holds: 51 edges.
constexpr int maxLevelValues = 151;

// A level set unpacked: n edges (Hz) and their warning and alarm levels; the last edge repeats the levels
// of the last band.
struct sLevelSet
{
    std::vector<double> edges;
    std::vector<double> warning;
    std::vector<double> alarm;
};

// Unpacks size doubles of values. Only size = 3n - 2 with 2 <= n <= 51, ascending finite edges and levels
// that are not NaN make a set; anything else leaves set empty and gives false.
bool UnpackLevelSet(const double* values, long size, sLevelSet& set);

// The stored set of the vectlevels row id whose Size column holds size, read into values and unpacked into
// set: the one rule of every reader of level sets. A Size that no set can have is not read (true, set
// empty); a stored value that is not exactly size doubles is refused (false, reported, set empty).
bool ReadLevelSet(wxDb& db, SQLUINTEGER id, SQLUINTEGER size, double (&values)[maxLevelValues],
                  sLevelSet& set);

// The state of bands band values against their levels, scanned in order: 8 at the first value above its
// alarm level, else 2 when one is above its warning level, else 0.
unsigned BandLevelState(size_t bands, const double* values, const double* warning, const double* alarm);

class wxDbVibroVL : public wxDbTable
{
public:
    wxDbVibroVL(wxDb* db, bool updatable);
    ~wxDbVibroVL() override;

    // The next row with its set unpacked; a row whose stored set is not sound comes with an empty set.
    bool GetNext();
    // Replaces the set by copies of n edges and levels (none for n <= 0) and packs it; true.
    bool SetLevels(int n, const double* edges, const double* warning, const double* alarm);
    int Insert();
    bool Update();

    wxString GetShortName() const;
    void SetShortName(const wxString& text);
    int GetCount() const { return static_cast<int>(m_set.edges.size()); }
    const sLevelSet& GetLevels() const { return m_set; }

    SQLUINTEGER ID = 0;
    char ShortName[80] = {};
    SQLUINTEGER Size = 0;
    char AVS[8] = {};
    SQLUINTEGER IsByMax = 0;
    SQLUINTEGER InDb = 0;

private:
    void Pack();
    void BindValue();

    double m_value[maxLevelValues] = {};
    sLevelSet m_set;
};
