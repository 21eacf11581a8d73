/*
 * Answers whether the kept bitmap still fits a key, and hands it out for drawing anew when it does
 * not.
 */
#include "wxCurva/control/chartfixedpart.h"

bool wxCurvaFixedPart::Key::operator==(const Key& other) const
{
    return client == other.client && area == other.area && numbers == other.numbers && texts == other.texts;
}

const wxBitmap* wxCurvaFixedPart::Find(const Key& key) const
{
    return m_valid && m_key == key ? &m_bitmap : nullptr;
}

wxBitmap& wxCurvaFixedPart::Store(const Key& key)
{
    // A bitmap of the right size is reused with its old pixels, so the caller has to paint all of
    // it.
    if (!m_bitmap.IsOk() || m_bitmap.GetWidth() != key.client.x || m_bitmap.GetHeight() != key.client.y)
        m_bitmap = wxBitmap(key.client.x, key.client.y, 24);
    m_key = key;
    m_valid = true;
    return m_bitmap;
}
