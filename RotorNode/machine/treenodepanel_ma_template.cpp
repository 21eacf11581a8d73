// wxTreeNodePanelMa: the points and picture of a machine template for a machine without stored points.
#include "RotorNode/machine/treenodepanel_ma.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/templates/mechtemplate.h"
#include "RotorNode/templates/mechtemplatesdlg.h"

#include <wx/grid.h>
#include <wx/spinctrl.h>

// Lets the user pick a template and replaces the grid's rows with its points. Nothing goes into
// the machine record yet: Validate later reads the grid, the point count and m_picture.
void wxTreeNodePanelMa::OnTemplate(wxCommandEvent&)
{
    wxDbMechTemplate templates(m_node->m_db, true);
    wxMechTemplatesDlg dialog(this, &templates);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A template without a usable picture leaves the page's present one in place.
    const std::unique_ptr<wxBitmap> picture = templates.GetBitmap(-1, -1);
    if (picture && picture->IsOk())
    {
        ShowPicture(*picture);
        // The bytes are copied because templates ends with this method.
        m_picture.assign(templates.GetPicture(), templates.GetPicture() + templates.Size);
    }
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    const size_t count = templates.PointIDs.size();
    for (size_t i = 0; i < count; ++i)
    {
        const int row = static_cast<int>(i);
        AppendPointRow(row);
        m_grid->SetCellValue(row, POINT_COL_ID, templates.PointIDs[i]);
        // With three IDs and two names, the third row gets an empty name.
        m_grid->SetCellValue(row, POINT_COL_NAME,
                             i < templates.PointNames.size() ? templates.PointNames[i] : "");
    }
    if (count > 0)
        m_grid->SetGridCursor(0, 0);
    // Validate takes its number of rows from this control, so it must match the grid.
    m_pointsCount->SetValue(static_cast<int>(count));
    UpdatePointButtons();
}
