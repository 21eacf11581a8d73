/*
 * Keeps camera temperatures in up to four matrices, one per requested emissivity, each filled as
 * its pixels are read. Refresh sets the size that Of and At work within and drops the matrices
 * when the values behind them change, so it comes first.
 */
#include "RotorNode/thermo/termo_temperatures.h"

#include "devices/camera/deviceirbase.h"

#include <algorithm>

float TermoTemperatures::Layer::Ask(std::int32_t column, std::int32_t row) const
{
    return m_device->GetTemperature(column, row, m_emissivity);
}

const sIRInfo& TermoTemperatures::Refresh()
{
    sIRInfo info;
    if (!m_device->GetInfo(info))
        info.width = info.height = 0;
    info.width = std::max(info.width, 0);
    info.height = std::max(info.height, 0);
    const bool same = info.width == m_info.width && info.height == m_info.height &&
                      info.emissivity == m_info.emissivity && info.distance == m_info.distance &&
                      info.humidity == m_info.humidity && info.ambient == m_info.ambient;
    // Resetting the counters is enough, because Of clears a slot's values and known marks when it
    // takes the slot again.
    if (!same)
        m_used = m_next = 0;
    m_info = info;
    return m_info;
}

TermoTemperatures::Layer& TermoTemperatures::Of(double emissivity)
{
    const std::size_t pixels =
        static_cast<std::size_t>(m_info.width) * static_cast<std::size_t>(m_info.height);
    for (std::size_t i = 0; i < m_used; ++i)
    {
        // The same value: a layer asked with 0 is not one asked with the thermogram's own emissivity,
        // whatever the camera makes of the two.
        if (m_layers[i].m_emissivity == emissivity && m_layers[i].m_values.size() == pixels)
            return m_layers[i];
    }
    Layer& layer = m_layers[m_next];
    // The slots are taken in a circle: after the fourth, m_next is 0 again and m_used stays 4, so
    // a fifth emissivity overwrites the first.
    m_next = (m_next + 1) % m_layers.size();
    m_used = std::max(m_used, m_next == 0 ? m_layers.size() : m_next);
    layer.m_device = m_device;
    layer.m_emissivity = emissivity;
    layer.m_width = m_info.width;
    layer.m_values.assign(pixels, 0.0F);
    layer.m_known.assign(pixels, 0);
    return layer;
}

float TermoTemperatures::At(std::int32_t column, std::int32_t row, double emissivity)
{
    if (column < 0 || row < 0 || column >= m_info.width || row >= m_info.height)
        return m_device->GetTemperature(column, row, emissivity);
    return Of(emissivity).At(column, row);
}
