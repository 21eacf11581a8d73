/*
 * Binds the four columns of the points table to the row fields and converts the two texts between
 * wxString and the character buffers. ID and scheme_id are plain fields that wxDbMechTemplate sets
 * directly before each insert, as it links the points to their template.
 */
#include "RotorNode/templates/mechtemplatepoint.h"

#include "wxDbVibro/connection/db_columns.h"

wxDbMechTemplatePoint::wxDbMechTemplatePoint(wxDb* db, bool updatable)
    : wxDbTable(db, "mechtemplatepoints", 4, wxString(), !updatable)
{
    BindColumn(*this, 0, "ID", ID, ColumnUse::Key);
    BindColumn(*this, 1, "scheme_id", scheme_id);
    BindColumn(*this, 2, "TextID", TextID);
    BindColumn(*this, 3, "Name", Name);
    OpenTable(*this, "mechtemplatepoints");
}

wxDbMechTemplatePoint::~wxDbMechTemplatePoint() = default;

wxString wxDbMechTemplatePoint::GetName() const
{
    return DbCharToString(*this, Name);
}

wxString wxDbMechTemplatePoint::GetTextID() const
{
    return DbCharToString(*this, TextID);
}

void wxDbMechTemplatePoint::SetName(const wxString& text)
{
    StringToDbBuffer(*this, text, Name);
}

void wxDbMechTemplatePoint::SetTextID(const wxString& text)
{
    StringToDbBuffer(*this, text, TextID);
}
