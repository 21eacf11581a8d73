// The interface of the fixture plug-in module test_pluginu and the names of its exports: the loader's tests
// and the test that loads every module both make its objects.
#pragma once

#include "wxUtils/factorybase.h"

class wxTestPluginBase
{
public:
    virtual ~wxTestPluginBase() = default;
    virtual int Answer() const = 0;
};

// The base name of the fixture module, as a table would hold it.
constexpr const char* kTestPluginBase = "test_plugin";
