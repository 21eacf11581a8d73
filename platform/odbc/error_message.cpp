/*
 * Builds the log text piece by piece: the message, then the place when errFile is given, then the
 * state, native code and non-empty history texts when there is a connection.
 */
#include "platform/odbc/error_message.h"

#include "platform/odbc/connection.h"

wxString wxDbLogExtendedErrorMsg(const wxString& message, wxDb* db, const char* errFile, int errLine)
{
    wxString text = message;
    if (errFile)
        text << "\nFile: " << wxString::FromUTF8(errFile) << "   Line: " << errLine;
    if (!db)
        return text;
    text << "\nSQL State = " << db->GetSqlState() << "\nNative error code = " << db->GetNativeError();
    for (int i = 0; i < wxDB_MAX_ERROR_HISTORY; ++i)
    {
        if (!db->GetErrorText(i).empty())
            text << "\n" << db->GetErrorText(i);
    }
    return text;
}
