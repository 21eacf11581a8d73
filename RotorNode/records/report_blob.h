// The stored form of the report records: fields laid one after another in a byte buffer, little-endian,
// text fields in the C library's multibyte encoding, times as whole seconds since 1970; and the exact
// reads and writes of a blob on a stream.
#pragma once

#include <wx/datetime.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The header every report blob begins with; an alignment blob carries one int32 more.
constexpr std::size_t kReportHeaderSize = 176;
constexpr std::size_t kCenteringHeaderSize = 180;
constexpr std::size_t kDeviceWidth = 64;
constexpr std::size_t kVersionWidth = 16;
constexpr std::size_t kReportIdWidth = 16;
constexpr std::size_t kCommentWidth = 64;

// text converted to the C library's multibyte encoding (wxConvLibc), cut at a whole character to at most
// width - 1 bytes and zero-filled to width bytes; a text that does not convert gives an empty field.
void PutTextField(unsigned char* field, std::size_t width, const wxString& text);
// The field up to its first zero byte, never beyond width, converted back; empty when it does not convert.
wxString GetTextField(const unsigned char* field, std::size_t width);

// A valid time from 1970-01-01 00:00:00 UTC up to, not including, 2147483647 s later: its whole seconds;
// any other time and an invalid one: -1.
std::int32_t TimeToBlob(const wxDateTime& time);
// -1: an invalid time; any other value: that many seconds after 1970-01-01 00:00:00 UTC.
wxDateTime TimeFromBlob(std::int32_t seconds);

// Puts fields into a buffer from its start on, each at the offset after the one before.
class BlobEncoder
{
public:
    explicit BlobEncoder(unsigned char* buffer) : m_at(buffer) {}

    void operator()(char value) { *m_at++ = static_cast<unsigned char>(value); }
    void operator()(bool value) { *m_at++ = value ? 1 : 0; }
    void operator()(std::uint8_t value) { *m_at++ = value; }
    void operator()(std::int16_t value) { Put(static_cast<std::uint16_t>(value), 2); }
    void operator()(std::uint16_t value) { Put(value, 2); }
    void operator()(std::int32_t value) { Put(static_cast<std::uint32_t>(value), 4); }
    void operator()(double value);
    template <class T, std::size_t N>
    void operator()(const T (&values)[N])
    {
        Array(values, N);
    }
    template <class T>
    void Array(const T* values, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            (*this)(values[i]);
    }
    void Text(const wxString& text, std::size_t width)
    {
        PutTextField(m_at, width, text);
        m_at += width;
    }
    void Time(const wxDateTime& time) { (*this)(TimeToBlob(time)); }

private:
    void Put(std::uint64_t value, int bytes);

    unsigned char* m_at;
};

// Takes fields out of a buffer in the order a BlobEncoder put them in.
class BlobDecoder
{
public:
    explicit BlobDecoder(const unsigned char* buffer) : m_at(buffer) {}

    void operator()(char& value) { value = static_cast<char>(*m_at++); }
    void operator()(bool& value) { value = *m_at++ != 0; }
    void operator()(std::uint8_t& value) { value = *m_at++; }
    void operator()(std::int16_t& value) { value = static_cast<std::int16_t>(Get(2)); }
    void operator()(std::uint16_t& value) { value = static_cast<std::uint16_t>(Get(2)); }
    void operator()(std::int32_t& value) { value = static_cast<std::int32_t>(Get(4)); }
    void operator()(double& value);
    template <class T, std::size_t N>
    void operator()(T (&values)[N])
    {
        Array(values, N);
    }
    template <class T>
    void Array(T* values, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            (*this)(values[i]);
    }
    // A binary32, as instruments write their values, into the double it stands for.
    void Float(double& value);
    // Passes over bytes that are not read.
    void Skip(std::size_t bytes) { m_at += bytes; }
    void Text(wxString& text, std::size_t width)
    {
        text = GetTextField(m_at, width);
        m_at += width;
    }
    void Time(wxDateTime& time)
    {
        std::int32_t seconds = 0;
        (*this)(seconds);
        time = TimeFromBlob(seconds);
    }

private:
    std::uint64_t Get(int bytes);

    const unsigned char* m_at;
};

// The header's texts and time (offsets 0 to 167), the same in every kind of record; the record's own
// int32 values follow at 168.
template <class Io, class Record>
void ReportHeadFields(Io& io, Record& record)
{
    io.Text(record.device, kDeviceWidth);
    io(record.deviceId);
    io.Text(record.version, kVersionWidth);
    io.Text(record.reportId, kReportIdWidth);
    io.Text(record.comment, kCommentWidth);
    io.Time(record.time);
}

// The header of an off-route or balancing blob: the texts and time, then kind and recordType.
template <class Io, class Head>
void OffrouteHeadFields(Io& io, Head& head)
{
    ReportHeadFields(io, head);
    io(head.kind);
    io(head.recordType);
}

// true when all size bytes were written / read.
bool WriteExactly(wxOutputStream& out, const void* buffer, std::size_t size);
bool ReadExactly(wxInputStream& in, void* buffer, std::size_t size);

// count doubles, little-endian.
bool WriteDoubles(wxOutputStream& out, const double* values, std::size_t count);
// count doubles into values, read a piece at a time, so a count the stream does not hold never costs
// more memory than what was read; values are empty when the stream ends first.
bool ReadDoubles(wxInputStream& in, std::size_t count, std::vector<double>& values);
