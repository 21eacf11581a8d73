/*
 * Accumulates leading ASCII digits, at most nine, so the int result cannot overflow.
 */
#include "devices/serial/leading_number.h"

int LeadingNumber(const wxString& text)
{
    int value = 0;
    int digits = 0;
    for (wxUniChar c : text)
    {
        if (c < '0' || c > '9' || ++digits > 9)
            break;
        value = value * 10 + static_cast<int>(c - '0');
    }
    return value;
}
