// The vector record: one waveform or spectrum with its instances, its archived header, unit conversion
// and the scalar values computed by the computation library.
#pragma once

#include "platform/comp_1/comp_block.h"

#include <wx/datetime.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <vector>

// The largest archived entry read: far above any measured vector, far below what would exhaust memory.
constexpr size_t maxVectorBytes = size_t(256) << 20;

class wxVectorData
{
public:
    wxVectorData();
    virtual ~wxVectorData();
    // A deep copy: the copy's block points at its own values.
    wxVectorData(const wxVectorData& other);
    wxVectorData& operator=(const wxVectorData& other);

    virtual void SetTitle(const wxString& title);
    virtual char GetUnit() const;
    // Whether the record holds more than one band edge of level masks; never for the plain record.
    virtual bool HasBands() const;

    // Copies the header fields and the Len x Navg values of block; false for a block without values.
    bool SetData(const sCompBlock& block);
    // Takes the header fields of block and the values, which are the block's (block.data is cleared); the
    // previous values are freed. Without values the record has no data but the block's header.
    void AttachData(sCompBlock& block, std::vector<double>&& values);
    // The 28 header bytes (little-endian) and the values; false, with the record empty, when Len or Navg
    // is below 1, the values would take more than maxBytes, or the stream ends before the values do.
    bool Read(wxInputStream& in, size_t maxBytes = maxVectorBytes);
    // The 28 header bytes, then the Len x Navg values the header promises (none for Len or Navg below 1).
    bool Write(wxOutputStream& out) const;

    // Instance i (the mean of all for i < 0 when there are several) in unit; the number of values, 0 when
    // there is nothing.
    int GetInstance(char unit, std::vector<double>& out, int instance) const;

    // out[k] = RMS between edges[k] and edges[k + 1] for k < n, out[n] = out[n - 1]; unit 0 converts the
    // record in place to the block's output unit first. False when a computation failed.
    bool ComputeBandRms(const double* edges, int n, double* out, char unit);
    bool ComputeOverall(const double* edges, int m, double* out, char unit);

    // The parameter part (88 bytes from the output unit on) into the record's block, then Compute.
    bool CallCompute(const wxString& library, const wxString& function, const void* params, double* result);
    static bool Compute(const wxString& library, const wxString& function, const sCompBlock* block,
                        double* result);

    static wxString GetWindowName(int code);
    static int GetWindowCount();
    static wxString GetQuantityName(char unit, char subtype);
    static wxString GetUnitName(char unit, char subtype);
    // "Spectrum", "Envelope spectrum", "Waveform", "Envelope waveform", "Autocorrelation",
    // "Crosscorrelation", "Cepstrum" by kind and subtype; "Invalid" for any other pair.
    static wxString GetTypeName(char kind, char subtype);
    // "Frequency" for a spectrum, else "Quefrency" for a cepstrum and "Time" for the rest.
    static wxString GetArgumentName(char kind, char subtype);
    // "Hz" for a spectrum, else "Sec".
    static wxString GetArgumentUnit(char kind);
    // The same names for the record's own letters and window code.
    wxString GetTypeName() const;
    wxString GetArgumentName() const;
    wxString GetArgumentUnit() const;
    wxString GetWindowName() const;
    wxString GetQuantityName() const;
    wxString GetUnitName() const;

    // Converts the block's values to its output unit; false when they were in it already.
    static bool ConvertSpectrumUnit(sCompBlock& block);
    static bool ConvertWaveUnit(sCompBlock& block);

    const sCompBlock& GetBlock() const { return m_block; }
    sCompBlock& GetBlock() { return m_block; }
    bool HasData() const { return m_hasData; }
    size_t GetValueCount() const { return m_values.size(); }

    wxDateTime m_time;
    wxString m_name;
    wxString m_description;
    wxString m_format = "%.2f";
    wxString m_title;

    // Releases the values and zeroes the block.
    void Clear();

protected:
    sCompBlock m_block{};
    // The block's value pointer points into this.
    std::vector<double> m_values;
    bool m_hasData = false;
};

// The header of the archived form, field by field, little-endian.
void WriteVectorHeader(const sCompBlock& block, unsigned char header[compHeaderSize]);
void ReadVectorHeader(const unsigned char header[compHeaderSize], sCompBlock& block);
// Whether a header promises values that a reader takes: Len and Navg at least 1, the Len x Navg values
// within maxBytes.
bool VectorHeaderFits(const sCompBlock& block, size_t maxBytes);
