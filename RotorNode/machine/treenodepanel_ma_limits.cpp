// wxTreeNodePanelMa: the standard, quantity and class of the machine with the limits they give, the
// turning speed's unit and the machine's picture.
#include "RotorNode/machine/treenodepanel_ma.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/templates/picture_fit.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/dialogs/db_image_dlg.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_standards.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/stored_picture.h"
#include "wxUtils/number_text.h"

#include <wx/choice.h>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace
{
// Choices keep plain numbers in their client-data pointers. An index outside the list, such as the
// -1 of a choice without a selection, reads as 0, so an empty standard list counts as standard 0.
long ItemData(const wxChoice& choice, int index)
{
    if (index < 0 || index >= static_cast<int>(choice.GetCount()))
        return 0;
    return static_cast<long>(wxPtrToUInt(choice.GetClientData(static_cast<unsigned>(index))));
}

// The inverse of ItemData: the number itself travels in the pointer, so nothing is allocated and
// nothing has to be freed when a choice is cleared.
void* AsItemData(long value)
{
    return wxUIntToPtr(static_cast<wxUIntPtr>(value));
}

// Selects the item whose data is value, else the first; the selected index, -1 for an empty choice.
int SelectByData(wxChoice& choice, long value)
{
    int selected = choice.GetCount() > 0 ? 0 : wxNOT_FOUND;
    for (unsigned i = 0; i < choice.GetCount(); ++i)
    {
        if (ItemData(choice, static_cast<int>(i)) == value)
        {
            selected = static_cast<int>(i);
            break;
        }
    }
    choice.SetSelection(selected);
    return selected;
}

// 1 gives A and 2 gives V; any other value, 0 included, falls to S.
char AvsLetter(long avs)
{
    return avs == 1 ? 'A' : (avs == 2 ? 'V' : 'S');
}

} // namespace

long wxTreeNodePanelMa::GetStandardId() const
{
    return ItemData(*m_standard, m_standard->GetSelection());
}

void wxTreeNodePanelMa::OnStandard(wxCommandEvent&)
{
    SelectStandard(m_standard->GetSelection());
}

void wxTreeNodePanelMa::OnAVS(wxCommandEvent&)
{
    SelectAVS(m_avs->GetSelection());
}

void wxTreeNodePanelMa::OnClass(wxCommandEvent&)
{
    SelectClass(m_class->GetSelection());
}

// The index is ignored: the standard is read from the control, so a caller must set the selection
// of m_standard first, as FillPointsGrid does. Refilling runs as a chain from standard to quantity
// to class to limits, each step rebuilding the lists below it.
void wxTreeNodePanelMa::SelectStandard(int)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    const long standard = GetStandardId();
    // Standard 0 stands for limits entered by hand; any other standard takes them from the class.
    m_warning->Enable(standard == 0);
    m_alarm->Enable(standard == 0);
    m_avs->Clear();
    wxDb& db = *m_node->m_db;
    // The quantities are collected first, so that reading the rows is over before SelectAVS starts
    // its own query on the same m_db.
    std::vector<long> values;
    if (db.ExecSql("SELECT DISTINCT AVS FROM mechclasses WHERE StandID=?", wxDbParams().AddLong(standard)))
    {
        while (db.GetNext())
        {
            SQLINTEGER avs = 0;
            SQLLEN length = 0;
            if (db.GetData(1, SQL_C_SLONG, &avs, sizeof(avs), &length))
                values.push_back(avs);
        }
    }
    for (long avs : values)
        m_avs->Append(wxVectorData::GetQuantityName(AvsLetter(avs), 'R'), AsItemData(avs));
    // The machine's stored quantity is preselected when the standard has it, else the first one;
    // SelectAVS then rebuilds the classes for it.
    if (m_avs->GetCount() > 0)
    {
        SelectAVS(SelectByData(*m_avs, machine.AVS));
        return;
    }
    // A standard without quantities has no classes either, so the list and its parallel arrays are
    // emptied together and nothing of the previous standard stays selectable.
    m_class->Clear();
    m_classNumbers.clear();
    m_classDescriptions.clear();
    m_classHi.clear();
    m_classHiHi.clear();
    m_classDescription->ChangeValue(wxString());
}

// Rebuilds the class choice for the current standard and the quantity at index. The four arrays
// run parallel to the choice: entry i of each belongs to item i, so they are cleared and filled
// together.
void wxTreeNodePanelMa::SelectAVS(int index)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    m_class->Clear();
    m_classNumbers.clear();
    m_classDescriptions.clear();
    m_classHi.clear();
    m_classHiHi.clear();
    wxDbMechClasses classes(m_node->m_db, false);
    classes.SetWhereClause("StandID=? AND AVS=?",
                           wxDbParams().AddLong(GetStandardId()).AddLong(ItemData(*m_avs, index)));
    if (classes.Query())
    {
        while (classes.GetNext())
        {
            // The user sees the class number, while the item data holds the row's key ID; it is
            // this key that is compared with the machine's Class_ID below.
            const wxString number = wxString::Format("%d", static_cast<int>(classes.ClassID));
            m_classNumbers.Add(number);
            m_classDescriptions.Add(classes.GetLongName());
            m_classHi.push_back(classes.Hi);
            m_classHiHi.push_back(classes.HiHi);
            m_class->Append(number, AsItemData(static_cast<long>(classes.ID)));
        }
    }
    const int selected = SelectByData(*m_class, static_cast<long>(machine.Class_ID));
    if (selected != wxNOT_FOUND)
        SelectClass(selected);
}

// Shows the description of the class and, for a standard other than 0, its Hi as warning and HiHi
// as alarm. Under standard 0 both limit fields keep what was typed.
void wxTreeNodePanelMa::SelectClass(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_classHi.size())
        return;
    m_classDescription->ChangeValue(m_classDescriptions[static_cast<size_t>(index)]);
    if (GetStandardId() != 0)
    {
        m_warning->ChangeValue(NumberToText(m_classHi[static_cast<size_t>(index)], 1));
        m_alarm->ChangeValue(NumberToText(m_classHiHi[static_cast<size_t>(index)], 1));
    }
}

bool wxTreeNodePanelMa::ShowsKeptSpeed(double factor) const
{
    // What the control shows of the kept speed, at its precision, is the kept speed itself.
    const double precision = 0.5 * std::pow(10.0, -static_cast<int>(m_speed->GetDigits()));
    // With one digit the tolerance is 0.05: a kept 1000 rpm is 16.667 Hz, shown as 16.7, and the
    // gap of 0.033 counts as untouched, while a typed 16.8 is 0.133 away and counts as new. The
    // minimum covers a kept speed above the control's range: 100000 rpm would be 1666.67 Hz but
    // shows as 1666.
    return std::fabs(m_speed->GetValue() - std::min(m_speedRpm / factor, m_speed->GetMax())) <= precision;
}

double wxTreeNodePanelMa::GetSpeedRpm() const
{
    const double factor = m_speedUnit->GetSelection() == 1 ? 60.0 : 1.0;
    // An untouched control gives back the unrounded kept speed; otherwise the typed value is
    // converted, so 25 Hz becomes 1500 rpm.
    return ShowsKeptSpeed(factor) ? m_speedRpm : m_speed->GetValue() * factor;
}

void wxTreeNodePanelMa::OnSpeedUnit(wxCommandEvent&)
{
    // The control still shows the value in the unit selected before this change.
    const bool toHz = m_speedUnit->GetSelection() == 1;
    // The choice has already moved to the new unit, so the number in the control must be read with
    // the other unit's factor.
    const double factorBefore = toHz ? 1.0 : 60.0;
    // A typed speed has to be taken over before the range changes below, because SetRange and
    // SetValue replace what the control shows and the maximum that ShowsKeptSpeed compares with.
    if (!ShowsKeptSpeed(factorBefore))
        m_speedRpm = m_speed->GetValue() * factorBefore;
    if (toHz)
    {
        // 1666 is 100000 rpm divided by 60, rounded down. Only the display is capped; m_speedRpm
        // keeps the full value.
        m_speed->SetRange(0, 1666);
        m_speed->SetValue(std::min(m_speedRpm / 60.0, 1666.0));
    }
    else
    {
        // The range is widened before the value is set, or a speed such as 3000 rpm would be held
        // at the old maximum of 1666.
        m_speed->SetRange(0, 100000);
        m_speed->SetValue(m_speedRpm);
    }
}

// Changes only the display; the handlers set m_picture themselves and must keep the two in step.
void wxTreeNodePanelMa::ShowPicture(const wxBitmap& bitmap)
{
    if (bitmap.IsOk())
        FitBitmapToWindow(m_pictureCtrl, bitmap);
    else
        m_pictureCtrl->SetBitmap(wxNullBitmap);
}

void wxTreeNodePanelMa::OnImageClear(wxCommandEvent&)
{
    ShowPicture(wxNullBitmap);
    m_picture.clear();
}

void wxTreeNodePanelMa::OnImageF(wxCommandEvent&)
{
    const wxString path = SelectImageFile(this);
    if (path.empty())
        return;
    wxFile file;
    std::vector<unsigned char> bytes;
    bool read = file.Open(path, wxFile::read);
    if (read)
    {
        const wxFileOffset length = file.Length();
        // Length is negative on an error and 0 for an empty file; both count as a failed read, as
        // does a short read below.
        read = length > 0;
        if (read)
        {
            bytes.resize(static_cast<size_t>(length));
            read = file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        }
    }
    // Decoding tests the bytes before anything changes: when it fails, both the shown picture and
    // m_picture stay as they were.
    const std::unique_ptr<wxBitmap> picture =
        read ? DecodeStoredPicture(bytes.data(), bytes.size(), -1, -1) : nullptr;
    if (!picture)
    {
        wxLogError(_("Load Image \"%s\" Error!"), path);
        return;
    }
    ShowPicture(*picture);
    // The file's own bytes are stored, never the scaled picture.
    m_picture = std::move(bytes);
}

void wxTreeNodePanelMa::OnImageDB(wxCommandEvent&)
{
    wxDbVibroImg images(m_node->m_db, true);
    if (SelectImageFromDb(images, this, false) == 0)
        return;
    const std::unique_ptr<wxBitmap> bitmap = images.GetBitmap(-1, -1);
    // An image that cannot be decoded leaves the present picture and its bytes in place.
    if (!bitmap || !bitmap->IsOk())
        return;
    ShowPicture(*bitmap);
    // As with a file, the image's stored bytes are kept and not the bitmap fitted to the window.
    m_picture = images.GetImage();
}
