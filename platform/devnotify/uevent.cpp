/*
 * Turns a raw uevent datagram into a map of properties and that map into a named notice.
 * ParseUEvent comes first and guarantees an action and a subsystem; DescribeNotice then chooses
 * the kind by SUBSYSTEM and DEVTYPE and builds the name from the other properties. A property that
 * is absent reads as an empty text throughout, so the checks need no separate test for presence.
 */
#include "platform/devnotify/uevent.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* const kUsbDeviceClassId = "{A5DCBF10-6530-11D2-901F-00C04FB951ED}";

namespace
{
// "4d8/57/100": the vendor and product ids, hexadecimal.
bool ParseProduct(const std::string& product, unsigned& vendor, unsigned& id)
{
    char* end = nullptr;
    const unsigned long v = std::strtoul(product.c_str(), &end, 16);
    // strtoul leaves end at the start when it finds no digits, which is how "zz/57/100" is
    // refused.
    if (end == product.c_str() || *end != '/')
        return false;
    const char* next = end + 1;
    const unsigned long p = std::strtoul(next, &end, 16);
    // The second id may also end the text. The range check keeps each id to the four digits of
    // %04X and also refuses overflow, where strtoul returns its largest value.
    if (end == next || (*end != '/' && *end != '\0') || v > 0xFFFF || p > 0xFFFF)
        return false;
    vendor = static_cast<unsigned>(v);
    id = static_cast<unsigned>(p);
    return true;
}

std::string LastPart(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

std::string UEvent::Get(const std::string& key) const
{
    const auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

bool ParseUEvent(const char* bytes, std::size_t size, UEvent& event)
{
    // Clears what an earlier datagram left in a reused event. After a false return the event may
    // hold part of the properties.
    event = UEvent();
    const char* end = bytes + size;
    const void* zero = std::memchr(bytes, '\0', size);
    // The '@' is looked for only in the first text, so one inside a later property cannot pass for
    // the header.
    if (!zero || !std::memchr(bytes, '@', static_cast<size_t>(static_cast<const char*>(zero) - bytes)))
        return false;
    for (const char* text = static_cast<const char*>(zero) + 1; text < end;)
    {
        const void* stop = std::memchr(text, '\0', static_cast<size_t>(end - text));
        if (!stop)
            return false;
        const std::string entry(text, static_cast<const char*>(stop));
        const size_t equals = entry.find('=');
        // Splits at the first '=', so a value may contain more of them. Texts without a key are
        // skipped, and a repeated key keeps its last value.
        if (equals != std::string::npos && equals > 0)
            event.properties[entry.substr(0, equals)] = entry.substr(equals + 1);
        text = static_cast<const char*>(stop) + 1;
    }
    event.action = event.Get("ACTION");
    return !event.action.empty() && !event.Get("SUBSYSTEM").empty();
}

bool DescribeNotice(const UEvent& event, DeviceNotice& notice)
{
    if (event.action != "add" && event.action != "remove")
        return false;
    // Set before the kind is known, so a false return further down can leave the notice partly
    // changed.
    notice.arrival = event.action == "add";
    const std::string subsystem = event.Get("SUBSYSTEM");
    const std::string type = event.Get("DEVTYPE");
    if (subsystem == "usb" && type == "usb_device")
    {
        unsigned vendor = 0;
        unsigned product = 0;
        if (!ParseProduct(event.Get("PRODUCT"), vendor, product))
            return false;
        std::string serial = event.Get("ID_SERIAL_SHORT");
        // For a path ending in "/usb1/1-2" the serial becomes "1-2".
        if (serial.empty())
            serial = LastPart(event.Get("DEVPATH"));
        char ids[32];
        std::snprintf(ids, sizeof ids, "VID_%04X&PID_%04X", vendor, product);
        notice.kind = kNoticeInterface;
        notice.name = std::string("\\\\?\\USB#") + ids + "#" + serial + "#" + kUsbDeviceClassId;
    }
    else if (subsystem == "tty" && !event.Get("DEVNAME").empty())
    {
        notice.kind = kNoticePort;
        const std::string name = event.Get("DEVNAME");
        notice.name = name.front() == '/' ? name : "/dev/" + name;
    }
    else if (subsystem == "block" && type == "partition" && !event.Get("DEVNAME").empty())
    {
        notice.kind = kNoticeVolume;
        const std::string name = event.Get("DEVNAME");
        notice.name = name.front() == '/' ? name : "/dev/" + name;
    }
    else
    {
        return false;
    }
    // The cut takes the end of the name, so a long serial costs the class id first.
    if (notice.name.size() > kNoticeNameChars)
        notice.name.resize(kNoticeNameChars);
    return true;
}
