// The reader of the QT-5810 collector's measurement files: one waveform or spectrum of one or two inputs,
// read whole when the file is opened and served record by record from memory.
#pragma once

#include "DataFilePlugins/dl_plugin.h"

#include <vector>

class QT5810 : public DL_Plugin
{
public:
    QT5810();
    ~QT5810() override;

    wxString GetExt() override;
    bool Open(const wxString& path) override;
    bool Close() override;
    double GetArgStep() override;
    int GetCount() override;
    wxString GetArgName(int ch) override;
    wxString GetArgUnit(int ch) override;
    wxString GetArgFormat(int ch) override;
    int GetChanCount() override;
    wxString GetChanName(int ch) override;
    wxString GetChanFormat(int ch) override;
    wxString GetChanUnit(int ch) override;
    wxString GetChanDescription(int ch) override;
    // whence 0 from the first record, 1 from the current one; a target outside 0 .. count, or another
    // whence, gives -1 and leaves the current record.
    int Seek(int record, int whence) override;
    int ReadNext() override;
    double GetValue(int ch) override;
    double GetArgValue(int ch) override;
    wxString ChooseFile(wxWindow* parent, const wxString& wildcard, const wxString& defaultDir) override;

private:
    bool HasChannel(int ch) const { return m_open && ch >= 0 && ch < m_chanCount; }

    std::vector<double> m_values;
    double m_step;
    char m_unit; // 'A', 'V' or 'S'
    bool m_spectrum;
    int m_count;
    short m_chanCount;
    wxString m_chanNames[2];
    int m_current;
};
