// The one file form that the stand-in camera libraries of platform/ read, each for its own family:
//
//   [picture]  optional: a JPEG or PNG file, the picture a viewer of the camera file shows
//   [block]    width (int32), height (int32), width x height pixels in row order (row 0 first, columns left
//              to right; int16 or float32 as the family says), then the named entries up to the trailer,
//              each: name length (uint16, 1 to 255), the name (ASCII), value length (uint32), the value
//   [trailer]  the block's length in bytes (uint32), the family's magic (4 bytes)
//
// Numbers are little-endian. A reader finds the block from the end of the file, so the picture in front of
// it is still a picture file of its own. Which entries a family holds, and how their values are written,
// its library's header says.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace camera_file
{
constexpr char kHxMagic[] = "HXF1";
constexpr char kThermalImageMagic[] = "TIA1";
constexpr char kInfraredMagic[] = "IFR1";
constexpr std::size_t kTrailerSize = 8;
constexpr std::size_t kMaxNameLength = 255;

struct Form
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The pixel bytes as the file holds them, width x height x the family's pixel size.
    std::string pixels;
    std::map<std::string, std::string> entries;

    // The pixels as values of type T (int16 or float), copied out of the bytes.
    template <class T>
    std::vector<T> Pixels() const
    {
        std::vector<T> values(pixels.size() / sizeof(T));
        if (!values.empty())
            std::memcpy(values.data(), pixels.data(), values.size() * sizeof(T));
        return values;
    }

    // The entry's value as count values of type T; false, out untouched, when the entry is missing or not
    // exactly that long.
    template <class T>
    bool Values(const char* name, T* out, std::size_t count = 1) const
    {
        const auto found = entries.find(name);
        if (found == entries.end() || found->second.size() != count * sizeof(T))
            return false;
        std::memcpy(out, found->second.data(), count * sizeof(T));
        return true;
    }

    bool Has(const char* name) const { return entries.count(name) != 0; }
};

// The open images of a library by their slot numbers: an image takes the first free slot, and a closed one
// leaves its slot free for the next.
template <class T>
class Slots
{
public:
    // The slot number that item now holds.
    std::size_t Put(std::unique_ptr<T> item)
    {
        std::size_t slot = 0;
        while (slot < m_items.size() && m_items[slot])
            ++slot;
        if (slot == m_items.size())
            m_items.emplace_back();
        m_items[slot] = std::move(item);
        return slot;
    }
    // The item in slot; null for a free slot or a number outside the table.
    T* Find(long long slot) const
    {
        return slot >= 0 && static_cast<unsigned long long>(slot) < m_items.size() ? m_items[slot].get()
                                                                                   : nullptr;
    }
    void Free(long long slot)
    {
        if (Find(slot))
            m_items[slot].reset();
    }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

// Whether bytes end in the trailer of the family magic, with a block length that fits in front of it.
bool HasTrailer(const std::string& bytes, const char* magic);

// The block of bytes (a whole file) of the family magic with pixels of pixelSize bytes; false when the
// bytes are not of that form: no trailer, a block too short for its pixels, or entries that do not end
// exactly at the trailer. Sizes are computed in 64 bits, so no width or height reads past the block.
bool ParseForm(const std::string& bytes, const char* magic, std::size_t pixelSize, Form& form);

// The whole file at path; false when it cannot be read.
bool ReadFileBytes(const char* path, std::string& bytes);

// Text between the libraries' UTF-8 and the wide texts of the interfaces that take them (UTF-32 here);
// bytes that are no UTF-8 become U+FFFD.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const wchar_t* text);

// The radiant power of a black body at celsius, up to its constant factor: (celsius + 273.15)^4; and the
// temperature of a power, not a number for a power that is not above 0. The camera models are written with
// these two, so a reference program can repeat them operation by operation.
inline double Radiance(double celsius)
{
    const double kelvin = celsius + 273.15;
    const double square = kelvin * kelvin;
    return square * square;
}

inline double CelsiusOfRadiance(double radiance)
{
    return radiance > 0 ? std::sqrt(std::sqrt(radiance)) - 273.15 : std::nan("");
}
} // namespace camera_file
