// The data-file reader interface: a data file as a table of records with one value per channel and an
// argument per record, with the header texts, channel lookup, file choice, channel selection and the bulk
// read that every reader shares.
//
// The order of the virtual operations is part of the plug-in interface: hosts call them through the table of
// the reader library.
//
// Threads: a reader holds no lock and serves one file; only the host's user-interface thread calls it, and
// every operation below runs there.
#pragma once

#include "signal/vdata.h"

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class wxWindow;

class DL_Plugin
{
public:
    DL_Plugin();
    DL_Plugin(const DL_Plugin&) = delete;
    DL_Plugin& operator=(const DL_Plugin&) = delete;
    virtual ~DL_Plugin();

    // Default file extension, without the dot.
    virtual wxString GetExt() = 0;
    virtual wxString GetName();
    virtual wxString GetAbout();
    virtual bool IsOpen();
    // Opens a data file (closing an open one first); false with the text in GetError on failure. A failed
    // Open leaves the reader closed, the file it had open before released: every query gives its neutral
    // result until the next Open succeeds; the file at path is only read.
    virtual bool Open(const wxString& path) = 0;
    virtual bool Close();
    virtual wxString GetError();
    virtual wxString GetFileName();
    virtual wxString GetExpName();
    virtual wxString GetSubName();
    virtual wxString GetDescription();
    // In memory only; the file is not changed.
    virtual void SetDescription(const wxString& description);
    virtual wxDateTime GetDate();
    virtual double GetArgStart();
    // 0: the argument is a channel.
    virtual double GetArgStep();
    virtual int GetCount();
    virtual int UpdateCount();
    // ch -1 is the record argument.
    virtual wxString GetArgName(int ch);
    virtual wxString GetArgUnit(int ch);
    virtual wxString GetArgFormat(int ch);
    virtual int GetChanCount() = 0;
    // The first channel whose key equals key exactly; -1 when none does or no file is open.
    virtual int FindChan(const wxString& key);
    virtual wxString GetChanKey(int ch);
    virtual wxString GetChanName(int ch) = 0;
    virtual wxString GetChanFormat(int ch) = 0;
    virtual wxString GetChanUnit(int ch) = 0;
    virtual wxString GetChanDescription(int ch) = 0;
    virtual bool IsChanHidden(int ch);
    virtual wxColour GetChanColour(int ch);
    // whence 0: from the first record, 1: from the cursor. The new cursor, or -1.
    virtual int Seek(int record, int whence) = 0;
    // Reads the record at the cursor: the new cursor, or -1 at the end, on a short read or when closed.
    virtual int ReadNext() = 0;
    virtual double GetValue(int ch) = 0;
    // ch -1: the argument of the record read last; ch >= 0: the value of channel ch.
    virtual double GetArgValue(int ch) = 0;
    virtual std::vector<double> GetValues(const std::vector<int>& chans);
    // The chosen path, empty when cancelled.
    virtual wxString ChooseFile(wxWindow* parent, const wxString& wildcard, const wxString& defaultDir);
    // The channels the user picked in the channel selection dialog (empty when cancelled, the outputs then
    // unchanged); start, length, order and argChan receive the range and argument chosen.
    virtual std::vector<int> SelectData(wxWindow* parent, int* start, int* length, int* order, int* argChan);
    // One series per channel of chans (all channels when empty), points from record start on, length points
    // at most (negative: all), order records skipped after each one read, argChan the argument channel (-1:
    // the reader's own argument). Empty, with the text in GetError, when nothing was read.
    virtual std::vector<vData> ReadData(const std::vector<int>& chans, unsigned start, int length, int order,
                                        int argChan);
    // Reads the record at the cursor as ReadNext does, and the values of channels 0 to count - 1 into values
    // (as GetValue gives them): one call a record for a host that takes every value. The new cursor, or -1
    // with values left as they were. Added after the operations above, whose places it keeps.
    virtual int ReadNextValues(double* values, int count);

protected:
    wxString m_name;
    wxString m_about;
    wxString m_error;
    bool m_open;
    wxString m_fileName;
    wxString m_expName;
    wxString m_subName;
    wxString m_description;
    wxDateTime m_date;
};
