/*
 * Hands out new QT5810 readers through the general DL_Plugin interface.
 */
#include "DataFilePlugins/qt5810_factory.h"

#include "DataFilePlugins/qt5810.h"

QT5810Factory::~QT5810Factory() = default;

DL_Plugin* QT5810Factory::Create()
{
    return new QT5810;
}
