// The records' reports as the real template engine writes them, from templates in memory, and the blobs
// of records as bytes, for the tests of this folder.
#pragma once

#include "RotorNode/records/offroutedatabase.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// The report of record over the template text (UTF-8), as UTF-8.
inline std::string Render(const OffrouteDataBase& record, const std::string& text,
                          const OffrouteDataBase::ExtraValues* extra = nullptr)
{
    wxMemoryInputStream input(text.data(), text.size());
    wxMemoryOutputStream output;
    EXPECT_TRUE(record.FillReport(input, output, extra));
    std::string report(output.GetLength(), '\0');
    output.CopyTo(report.data(), report.size());
    return report;
}

// One value; a key the record did not set comes back as its own name.
inline std::string Key(const OffrouteDataBase& record, const std::string& name)
{
    return Render(record, "$(" + name + ")");
}

// Every row of group: its columns joined by "|", each row ended by ";".
inline std::string Rows(const OffrouteDataBase& record, const std::string& group,
                        std::initializer_list<const char*> columns)
{
    std::string text = "$(BEGIN " + group + ")";
    const char* separator = "";
    for (const char* column : columns)
    {
        text += separator + std::string("$(") + column + ")";
        separator = "|";
    }
    return Render(record, text + ";$(END)");
}

inline std::vector<unsigned char> Blob(const OffrouteDataBase& record)
{
    wxMemoryOutputStream output;
    EXPECT_TRUE(record.Write(output));
    std::vector<unsigned char> bytes(output.GetLength());
    output.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The little-endian int32 and double of a blob at an offset, and an int32 put there.
inline std::int32_t StoredInt(const std::vector<unsigned char>& blob, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | blob[at + i];
    return static_cast<std::int32_t>(value);
}

inline void SetStoredInt(std::vector<unsigned char>& blob, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        blob[at + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

inline double StoredDouble(const std::vector<unsigned char>& blob, std::size_t at)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | blob[at + i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

inline bool ReadBlob(OffrouteDataBase& record, const std::vector<unsigned char>& bytes)
{
    wxMemoryInputStream input(bytes.data(), bytes.size());
    return record.Read(input);
}
