// Accessors of one raw value in a record buffer, by value type: read as a double, written back converted.
#pragma once

#include <memory>

class CVar
{
public:
    explicit CVar(void* address) : m_address(address) {}
    virtual ~CVar() = default;
    virtual double Get() const = 0;
    // Stores x converted to the type (integers: truncated toward zero, NaN as 0, saturated to the 32-bit
    // range, then the low bits) and returns x unchanged.
    virtual double Set(double x) = 0;

    // The accessor for a value type code; DOUBLE for any code that names no type.
    static std::unique_ptr<CVar> Create(int type, void* address);

protected:
    void* m_address;
};

template <class T>
class CVarOf : public CVar
{
public:
    using CVar::CVar;
    double Get() const override;
    double Set(double x) override;
};

using CVarChar = CVarOf<signed char>;
using CVarUChar = CVarOf<unsigned char>;
using CVarShort = CVarOf<short>;
using CVarUShort = CVarOf<unsigned short>;
using CVarLong = CVarOf<int>;
using CVarULong = CVarOf<unsigned int>;
using CVarFloat = CVarOf<float>;
using CVarDouble = CVarOf<double>;
