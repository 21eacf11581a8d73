// Draws the scheme pictures of the alignment reports: the machine pair or train of each mounting, the
// readings of each method and the letters of the report's size table where its values are measured.
// Run it with the folder to write the twelve PNG files into (RotorNode/resources/schemes in the sources).

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr int kWidth = 480;
constexpr int kHeight = 200;
constexpr double kAxis = 100; // the shaft's centre line
constexpr double kGround = 152;

enum class Method
{
    RimFace,
    Reverse
};

// The fixture: dial indicators on brackets above the shafts, or the sensor units of the instruments
// whose units hang below the shafts ("_s").
enum class Fixture
{
    Indicators,
    SensorsBelow
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

class Sheet
{
public:
    Sheet()
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy),
          m_cr(cairo_create(m_surface.get()), cairo_destroy)
    {
        cairo_set_source_rgb(m_cr.get(), 1, 1, 1);
        cairo_paint(m_cr.get());
        cairo_select_font_face(m_cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(m_cr.get(), 13);
        Ink();
    }

    bool Save(const std::string& path) const
    {
        return cairo_surface_write_to_png(m_surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
    }

    void Ink(double grey = 0) { cairo_set_source_rgb(m_cr.get(), grey, grey, grey); }

    void Box(double x0, double y0, double x1, double y1, double fill = 0.86)
    {
        cairo_rectangle(m_cr.get(), x0 + 0.5, y0 + 0.5, x1 - x0, y1 - y0);
        Ink(fill);
        cairo_fill_preserve(m_cr.get());
        Ink();
        cairo_set_line_width(m_cr.get(), 1.5);
        cairo_stroke(m_cr.get());
    }

    void Line(double x0, double y0, double x1, double y1, double width = 1)
    {
        cairo_move_to(m_cr.get(), x0 + 0.5, y0 + 0.5);
        cairo_line_to(m_cr.get(), x1 + 0.5, y1 + 0.5);
        cairo_set_line_width(m_cr.get(), width);
        cairo_stroke(m_cr.get());
    }

    void Dashed(double x0, double y0, double x1, double y1, bool dashDot = false)
    {
        const double dashes[] = {10, 3, 2, 3};
        const double thin[] = {3, 3};
        if (dashDot)
            cairo_set_dash(m_cr.get(), dashes, 4, 0);
        else
            cairo_set_dash(m_cr.get(), thin, 2, 0);
        Line(x0, y0, x1, y1, 0.8);
        cairo_set_dash(m_cr.get(), nullptr, 0, 0);
    }

    void Circle(double x, double y, double r, double fill)
    {
        cairo_new_sub_path(m_cr.get());
        cairo_arc(m_cr.get(), x, y, r, 0, 2 * M_PI);
        Ink(fill);
        cairo_fill_preserve(m_cr.get());
        Ink();
        cairo_set_line_width(m_cr.get(), 1.2);
        cairo_stroke(m_cr.get());
    }

    // A letter centred on (x, y) over a white patch, so that it interrupts the line it names.
    void Letter(double x, double y, const char* text, double size = 13)
    {
        cairo_set_font_size(m_cr.get(), size);
        cairo_text_extents_t e;
        cairo_text_extents(m_cr.get(), text, &e);
        cairo_set_source_rgb(m_cr.get(), 1, 1, 1);
        cairo_rectangle(m_cr.get(), x - e.width / 2 - 3, y - e.height / 2 - 2, e.width + 6, e.height + 4);
        cairo_fill(m_cr.get());
        Ink();
        cairo_move_to(m_cr.get(), x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
        cairo_show_text(m_cr.get(), text);
    }

    // A dimension line between two points with an arrowhead at each end and its letter in the middle.
    void Dimension(double x0, double y0, double x1, double y1, const char* letter)
    {
        Ink(0.1);
        Line(x0, y0, x1, y1, 1);
        Arrow(x0, y0, x1, y1);
        Arrow(x1, y1, x0, y0);
        Letter((x0 + x1) / 2, (y0 + y1) / 2, letter);
    }

    // The ground under a foot or a base, hatched.
    void Ground(double x0, double x1, double y)
    {
        Line(x0, y, x1, y, 1.5);
        for (double x = x0 + 4; x <= x1; x += 7)
            Line(x, y, x - 6, y + 6, 0.8);
    }

    // An arrow up and down beside a foot: this foot is moved by the correction.
    void MoveArrows(double x, double y)
    {
        Ink(0.25);
        Line(x, y - 9, x, y + 9, 1.2);
        Arrow(x, y, x, y - 9);
        Arrow(x, y, x, y + 9);
        Ink();
    }

private:
    // An arrowhead at (x1, y1) of a line coming from (x0, y0).
    void Arrow(double x0, double y0, double x1, double y1)
    {
        const double angle = std::atan2(y1 - y0, x1 - x0);
        const double length = 7;
        const double spread = 0.38;
        cairo_move_to(m_cr.get(), x1 + 0.5, y1 + 0.5);
        cairo_line_to(m_cr.get(), x1 + 0.5 - length * std::cos(angle - spread),
                      y1 + 0.5 - length * std::sin(angle - spread));
        cairo_line_to(m_cr.get(), x1 + 0.5 - length * std::cos(angle + spread),
                      y1 + 0.5 - length * std::sin(angle + spread));
        cairo_close_path(m_cr.get());
        cairo_fill(m_cr.get());
    }

    Surface m_surface;
    Context m_cr;
};

// A machine body on two feet; the feet stand on hatched ground, or on shims with move arrows when movable.
struct Machine
{
    double x0;
    double x1;
    double top = kAxis - 36;
    double bottom = kAxis + 36;
    bool feet = true;
    bool movable = false;

    double Foot1() const { return x0 + 14; }
    double Foot2() const { return x1 - 14; }
};

void DrawMachine(Sheet& s, const Machine& m)
{
    s.Box(m.x0, m.top, m.x1, m.bottom);
    // cooling fins, so the body reads as a machine and not as a plate
    s.Ink(0.55);
    for (double x = m.x0 + 30; x < m.x1 - 24; x += 12)
        s.Line(x, m.top + 8, x, m.bottom - 8, 1);
    s.Ink();
    if (!m.feet)
        return;
    for (const double f : {m.Foot1(), m.Foot2()})
    {
        s.Box(f - 10, m.bottom, f + 10, kGround - (m.movable ? 4 : 0), 0.7);
        if (m.movable)
        {
            s.Box(f - 12, kGround - 4, f + 12, kGround, 1);
            s.MoveArrows(f + 20, kGround - 12);
        }
    }
    s.Ground(m.x0 - 4, m.x1 + 4, kGround);
}

void DrawShaft(Sheet& s, double x0, double x1)
{
    s.Box(x0, kAxis - 6, x1, kAxis + 6, 0.95);
}

// A coupling at centre x: two halves of the given width, the movable one (on the right) with the larger
// rim, whose face a rim-and-face fixture reads beyond the other half.
struct Coupling
{
    double x;
    double width;
    double radius; // of the movable half
    double faceRadius;

    double Left() const { return x - width - 1; }
};

Coupling MakeCoupling(double x, double width, double radius, Method method)
{
    return {x, width, radius, method == Method::RimFace ? radius - 4 : 0};
}

void DrawCoupling(Sheet& s, const Coupling& c)
{
    const double left = c.faceRadius > 0 ? c.faceRadius - 11 : c.radius - 5;
    s.Box(c.Left(), kAxis - left, c.x - 1, kAxis + left, 0.78);
    s.Box(c.x + 1, kAxis - c.radius, c.x + c.width + 1, kAxis + c.radius, 0.78);
}

// A dial indicator at (x, y) whose plunger ends at (tipX, tipY).
void DrawIndicator(Sheet& s, double x, double y, double tipX, double tipY)
{
    s.Ink();
    s.Line(x, y, tipX, tipY, 2);
    s.Circle(x, y, 7, 1);
    s.Line(x, y, x + 4, y - 4, 1);
}

// A sensor unit clamped on a shaft at x, below it, with its chain around the shaft.
void DrawSensor(Sheet& s, double x)
{
    s.Ink(0.3);
    s.Line(x - 5, kAxis - 7, x + 5, kAxis - 7, 2);
    s.Line(x - 5, kAxis - 7, x - 5, kAxis + 10, 2);
    s.Line(x + 5, kAxis - 7, x + 5, kAxis + 10, 2);
    s.Box(x - 9, kAxis + 10, x + 9, kAxis + 36, 0.45);
    s.Circle(x, kAxis + 30, 2.5, 1);
}

// The readings of one coupling, the stationary shaft on its left: at xs the stationary shaft's rim plane
// (reverse method) or the bracket's clamp (rim-and-face), at xm the movable shaft's rim plane. Puts the
// letters C or R and D above the coupling, the topmost dimension at y top.
void DrawReadings(Sheet& s, const Coupling& c, double xs, double xm, Method method, Fixture fixture,
                  double top)
{
    const double rod = kAxis - c.radius - 10;
    const double faceY = kAxis + (fixture == Fixture::Indicators ? -c.faceRadius : c.faceRadius);
    if (fixture == Fixture::Indicators)
    {
        // the bracket clamped on the stationary shaft reaches over the coupling
        s.Box(xs - 4, kAxis - 10, xs + 4, kAxis - 6, 0.3);
        s.Line(xs, kAxis - 10, xs, rod, 2.5);
        s.Line(xs, rod, xm, rod, 2.5);
        DrawIndicator(s, xm, rod + 4, xm, kAxis - 6);
        if (method == Method::Reverse)
        {
            // the second bracket, clamped on the movable shaft, reads the stationary shaft from below
            const double under = kAxis + c.radius + 10;
            s.Box(xm - 4, kAxis + 6, xm + 4, kAxis + 10, 0.3);
            s.Line(xm, kAxis + 10, xm, under, 2.5);
            s.Line(xm, under, xs, under, 2.5);
            DrawIndicator(s, xs, under - 4, xs, kAxis + 6);
        }
        else
        {
            // the face reading on the movable half's face, beyond the rim of the other half
            const double dial = c.x - 9;
            s.Line(dial, rod, dial, faceY - 7, 2.5);
            DrawIndicator(s, dial, faceY, c.x + 1, faceY);
        }
    }
    else
    {
        DrawSensor(s, xs);
        DrawSensor(s, xm);
        s.Ink(0.2);
        s.Dashed(xs + 9, kAxis + 18, xm - 9, kAxis + 18);
        if (method == Method::Reverse)
            s.Dashed(xs + 9, kAxis + 26, xm - 9, kAxis + 26);
        else
        {
            // the unit on the stationary shaft reads the movable half's face as well as its rim
            s.Line(xs + 9, faceY, c.x + 1, faceY, 1.5);
            s.Circle(c.x + 1, faceY, 2, 0);
        }
    }

    // extension lines of the measuring planes and of the coupling's centre
    s.Ink(0.35);
    const double planeS = fixture == Fixture::Indicators ? rod : kAxis - 8;
    if (method == Method::Reverse)
        s.Dashed(xs, top - 6, xs, planeS);
    s.Dashed(xm, top - 6, xm, fixture == Fixture::Indicators ? rod - 8 : kAxis - 8);
    s.Dashed(c.x, top + 12, c.x, kAxis - c.radius - 2);
    if (method == Method::Reverse)
        s.Dimension(xs, top, xm, top, "C");
    else
    {
        // R: the radius of the face reading, from the shaft's centre line
        const double x = (xs + c.Left()) / 2;
        s.Ink(0.35);
        s.Dashed(x - 4, faceY, c.x - 2, faceY);
        s.Dimension(x, kAxis, x, faceY, "R");
    }
    s.Dimension(c.x, top + 18, xm, top + 18, "D");
}

void DrawAxis(Sheet& s)
{
    s.Ink(0.4);
    s.Dashed(6, kAxis, kWidth - 6, kAxis, true);
    s.Ink();
}

// The stationary machine on the left with its shaft and the movable shaft up to end, the coupling between
// them at x 228 with its readings above, drawn after the movable machine.
class MachinePair
{
public:
    MachinePair(Sheet& s, Method method, Fixture fixture, double end)
        : m_sheet(s), m_method(method), m_fixture(fixture), m_coupling(MakeCoupling(228, 20, 30, method))
    {
        const Machine stationary{16, 146};
        DrawShaft(s, stationary.x1, m_coupling.x);
        DrawShaft(s, m_coupling.x, end);
        DrawMachine(s, stationary);
    }

    const Coupling& DrawCouplingAndReadings()
    {
        DrawCoupling(m_sheet, m_coupling);
        DrawAxis(m_sheet);
        DrawReadings(m_sheet, m_coupling, m_method == Method::RimFace ? 170 : 180, 280, m_method, m_fixture,
                     16);
        return m_coupling;
    }

private:
    Sheet& m_sheet;
    Method m_method;
    Fixture m_fixture;
    Coupling m_coupling;
};

Sheet DrawLug(Method method, Fixture fixture)
{
    Sheet s;
    Machine movable{310, 452};
    movable.movable = true;
    MachinePair pair(s, method, fixture, movable.x0);
    DrawMachine(s, movable);
    const Coupling& c = pair.DrawCouplingAndReadings();

    s.Ink(0.35);
    s.Dashed(c.x, kAxis + c.radius + 2, c.x, 178);
    s.Dashed(movable.Foot1(), kGround + 2, movable.Foot1(), 178);
    s.Dashed(movable.Foot2(), kGround + 2, movable.Foot2(), 178);
    s.Dimension(c.x, 172, movable.Foot1(), 172, "B");
    s.Dimension(movable.Foot1(), 172, movable.Foot2(), 172, "A");
    return s;
}

Sheet DrawFlange(Method method, Fixture fixture)
{
    Sheet s;
    Machine movable{326, 446};
    movable.feet = false;
    const double flange = 314; // the joint of the movable machine's flange and the stationary support
    const double boltTop = 48;
    const double boltBottom = 152;
    MachinePair pair(s, method, fixture, flange - 8);
    // the stationary support: a plate on a base standing on the ground
    s.Box(flange - 8, 40, flange, 160, 0.6);
    s.Box(flange - 30, 160, flange, 170, 0.6);
    s.Ground(flange - 36, flange + 4, 170);
    // the movable machine hangs on its flange
    s.Box(flange, 40, flange + 10, 160, 0.78);
    DrawMachine(s, movable);
    for (const double y : {boltTop, boltBottom})
    {
        s.Box(flange - 14, y - 3, flange + 16, y + 3, 0.4);
        s.Ink(0.35);
        s.Dashed(flange + 18, y, kWidth - 14, y);
    }
    pair.DrawCouplingAndReadings();

    s.Dimension(kWidth - 20, boltTop, kWidth - 20, boltBottom, "A");
    // N: the bolts of the flange, numbered around it
    s.Ink(0.1);
    s.Line(flange + 16, boltTop, 352, 24, 1);
    s.Letter(360, 22, "N");
    return s;
}

Sheet DrawTrain(Method method, Fixture fixture)
{
    Sheet s;
    const Machine machines[] = {{10, 102}, {210, 302}, {410, 470}};
    const Coupling couplings[] = {MakeCoupling(156, 11, 27, method), MakeCoupling(356, 11, 27, method)};
    for (int k = 0; k < 2; ++k)
    {
        DrawShaft(s, machines[k].x1, couplings[k].x);
        DrawShaft(s, couplings[k].x, machines[k + 1].x0);
    }
    for (const Machine& m : machines)
        DrawMachine(s, m);
    for (const Coupling& c : couplings)
        DrawCoupling(s, c);
    DrawAxis(s);
    for (int k = 0; k < 3; ++k)
        s.Letter((machines[k].x0 + machines[k].x1) / 2, kAxis - 20, std::to_string(k + 1).c_str(), 15);
    const Coupling& c = couplings[0];
    DrawReadings(s, c, method == Method::RimFace ? 114 : 124, 190, method, fixture, 16);

    const Machine& first = machines[0];
    const Machine& second = machines[1];
    s.Ink(0.35);
    for (const double x : {first.Foot1(), first.Foot2(), second.Foot1()})
        s.Dashed(x, kGround + 2, x, 178);
    s.Dashed(c.x, kAxis + c.radius + 2, c.x, 178);
    s.Dimension(first.Foot1(), 172, first.Foot2(), 172, "A");
    s.Dimension(first.Foot2(), 172, c.x, 172, "B");
    s.Dimension(c.x, 172, second.Foot1(), 172, "E");
    return s;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "Usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    using Draw = Sheet (*)(Method, Fixture);
    const struct
    {
        const char* name;
        Draw draw;
    } mountings[] = {{"lug", DrawLug}, {"flange", DrawFlange}, {"train", DrawTrain}};
    int status = 0;
    for (const auto& mounting : mountings)
        for (const Method method : {Method::RimFace, Method::Reverse})
            for (const Fixture fixture : {Fixture::Indicators, Fixture::SensorsBelow})
            {
                const std::string name = std::string(method == Method::RimFace ? "radial_" : "reverse_") +
                                         mounting.name + (fixture == Fixture::SensorsBelow ? "_s" : "") +
                                         ".png";
                const std::string path = std::string(argv[1]) + "/" + name;
                if (!mounting.draw(method, fixture).Save(path))
                {
                    std::fprintf(stderr, "Cannot write %s\n", path.c_str());
                    status = 1;
                }
            }
    // cairo and fontconfig keep their fonts to the end of the process: released, so a sanitizer build's run
    // reports no leak
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}
