/*
 * Collects the graphics renderers available to this build and finds one of them by its name.
 */
#include "wxCurva/control/curvarenderer.h"

std::vector<wxGraphicsRenderer*> wxCurvaRenderers()
{
    std::vector<wxGraphicsRenderer*> renderers;
#if wxUSE_CAIRO || defined(__WXGTK__)
    // Cairo may be unavailable even where this is compiled in; leaving null out lets the lookup
    // call GetName on each entry.
    if (wxGraphicsRenderer* cairo = wxGraphicsRenderer::GetCairoRenderer())
        renderers.push_back(cairo);
#endif
    return renderers;
}

wxGraphicsRenderer* wxCurvaFindRenderer(const wxString& name)
{
    for (wxGraphicsRenderer* renderer : wxCurvaRenderers())
        if (renderer->GetName() == name)
            return renderer;
    return nullptr;
}
