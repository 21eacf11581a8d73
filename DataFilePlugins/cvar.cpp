/*
 * Reads and writes one number of a chosen type at a fixed address, with double as the common form.
 * CVar::Create picks the accessor for a type code, Get widens the stored bytes, and Set narrows a
 * double through Convert. An accessor holds just the address, so the buffer must outlive it.
 */
#include "DataFilePlugins/cvar.h"

#include "DataFilePlugins/datatypes.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
// Casting NaN or an out-of-range double to an integer is undefined, so those cases are settled
// before the cast. 3e9 gives 2147483647 and -2.9 gives -2.
std::int32_t ToInt32(double x)
{
    if (std::isnan(x))
        return 0;
    if (x <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (x >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(x);
}

std::uint32_t ToUInt32(double x)
{
    if (std::isnan(x) || x <= 0.0)
        return 0;
    if (x >= std::numeric_limits<std::uint32_t>::max())
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(x);
}

// Narrow integers keep the low bits of the 32-bit result: as unsigned char, 300.0 becomes 44 and
// -1.0 becomes 255.
template <class T>
T Convert(double x)
{
    if constexpr (std::is_same_v<T, double>)
        return x;
    else if constexpr (std::is_same_v<T, float>)
    {
        // Out of the single range the conversion is undefined; IEEE rounding would give the infinity.
        if (std::isfinite(x) && std::fabs(x) > FLT_MAX)
            return x > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        return static_cast<float>(x);
    }
    else if constexpr (std::is_same_v<T, unsigned int>)
        return ToUInt32(x);
    else
        return static_cast<T>(static_cast<std::uint32_t>(ToInt32(x)));
}
} // namespace

template <class T>
double CVarOf<T>::Get() const
{
    T value;
    // memcpy works at any alignment, which packed records need, such as a FLOAT right after a
    // CHAR.
    std::memcpy(&value, m_address, sizeof value);
    return static_cast<double>(value);
}

// The result can differ from what Get reads next: Set(2.7) on a short returns 2.7 and stores 2.
template <class T>
double CVarOf<T>::Set(double x)
{
    const T value = Convert<T>(x);
    std::memcpy(m_address, &value, sizeof value);
    return x;
}

// The member bodies exist only in this source, so a type used elsewhere must be instantiated here
// to link.
template class CVarOf<signed char>;
template class CVarOf<unsigned char>;
template class CVarOf<short>;
template class CVarOf<unsigned short>;
template class CVarOf<int>;
template class CVarOf<unsigned int>;
template class CVarOf<float>;
template class CVarOf<double>;

std::unique_ptr<CVar> CVar::Create(int type, void* address)
{
    switch (type)
    {
        case DT_CHAR:
            return std::make_unique<CVarChar>(address);
        case DT_UCHAR:
            return std::make_unique<CVarUChar>(address);
        case DT_SHORT:
            return std::make_unique<CVarShort>(address);
        case DT_USHORT:
            return std::make_unique<CVarUShort>(address);
        case DT_LONG:
            return std::make_unique<CVarLong>(address);
        case DT_ULONG:
            return std::make_unique<CVarULong>(address);
        case DT_FLOAT:
            return std::make_unique<CVarFloat>(address);
        default:
            return std::make_unique<CVarDouble>(address);
    }
}
