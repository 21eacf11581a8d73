// Owning pointers to GSL objects, released by their GSL free function.
#pragma once

#include <memory>

template <auto Free>
struct GslFree
{
    template <typename T>
    void operator()(T* p) const
    {
        Free(p);
    }
};

template <typename T, auto Free>
using GslPtr = std::unique_ptr<T, GslFree<Free>>;
