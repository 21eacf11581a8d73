/*
 * Hands out .dsk readers on the heap as DL_Plugin pointers.
 */
#include "DataFilePlugins/bin_factory.h"

#include "DataFilePlugins/bin.h"

BinFactory::~BinFactory() = default;

DL_Plugin* BinFactory::Create()
{
    return new Bin;
}
