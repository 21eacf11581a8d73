#include "RotorNode/thermo/resize_box.h"

#include "RotorNode/thermo/marker_hit.h"

namespace
{
bool Holds(std::int32_t part, std::int32_t flag)
{
    return (part & flag) != 0;
}

// The left (or top) edge dragged by d: when it meets the other edge the other one is dragged from now on.
void DragNear(int& origin, int& extent, int d, std::int32_t& part, std::int32_t near, std::int32_t far)
{
    origin += d;
    extent -= d;
    if (extent == 0)
    {
        part = (part & ~near) | far;
        extent = 1;
    }
}

// The right (or bottom) edge dragged by d.
void DragFar(int& extent, int d, std::int32_t& part, std::int32_t far, std::int32_t near)
{
    extent += d;
    if (extent == 0)
    {
        part = (part & ~far) | near;
        extent = -1;
    }
}
} // namespace

wxRect ResizeBox(const wxRect& box, const wxPoint& delta, std::int32_t& part, int width, int height)
{
    wxRect r = box;
    const bool left = Holds(part, TERMO_PART_LEFT);
    const bool top = Holds(part, TERMO_PART_TOP);
    // The left flag wins over the right, the top over the bottom; both directions move for a corner.
    const bool horizontal = left || Holds(part, TERMO_PART_RIGHT);
    const bool vertical = top || Holds(part, TERMO_PART_BOTTOM);
    if (horizontal || vertical)
    {
        if (horizontal)
        {
            if (left)
                DragNear(r.x, r.width, delta.x, part, TERMO_PART_LEFT, TERMO_PART_RIGHT);
            else
                DragFar(r.width, delta.x, part, TERMO_PART_RIGHT, TERMO_PART_LEFT);
        }
        if (vertical)
        {
            if (top)
                DragNear(r.y, r.height, delta.y, part, TERMO_PART_TOP, TERMO_PART_BOTTOM);
            else
                DragFar(r.height, delta.y, part, TERMO_PART_BOTTOM, TERMO_PART_TOP);
        }
    }
    else
    {
        r.x += delta.x;
        r.y += delta.y;
    }
    if (r.width < 0)
    {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0)
    {
        r.y += r.height;
        r.height = -r.height;
    }
    return r.Intersect(wxRect(0, 0, width, height));
}
