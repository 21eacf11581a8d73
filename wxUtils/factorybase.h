// Plug-in side of the plug-in protocol: the factory object that a plug-in's export returns. A plug-in derives
// one data-less factory class per interface whose Create makes a new object, owned by the caller.
#pragma once

template <class I>
class FactoryBase
{
public:
    virtual ~FactoryBase() = default;
    virtual I* Create() = 0;
};
