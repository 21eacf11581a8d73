// The .dsk reader: a descriptor naming a data file of fixed-size binary records (or text numbers, converted
// on opening), the experiment's texts, the argument and the channels, measured and computed, with their
// formulas.
#pragma once

#include "DataFilePlugins/dl_plugin.h"
#include "DataFilePlugins/inifile.h"
#include "DataFilePlugins/scaleex.h"
#include "DataFilePlugins/textdata.h"

#include <memory>
#include <vector>

class Bin : public DL_Plugin
{
public:
    Bin();
    ~Bin() override;

    wxString GetExt() override;
    // Besides the descriptor's own failures, refuses with "File DSK has invalid format" a record of 0 bytes
    // or of more than 16 MiB, a negative StartOffset, ExtraBytes, Length or Cycle, a StartOffset beyond the
    // data and a Cycle not below the record count; a data file that is no regular file (a FIFO, a device)
    // is refused as one that cannot be opened. The record count is Length, or the whole records present
    // when they are fewer.
    bool Open(const wxString& path) override;
    bool Close() override;
    double GetArgStart() override;
    double GetArgStep() override;
    int GetCount() override;
    int UpdateCount() override;
    wxString GetArgName(int ch) override;
    wxString GetArgUnit(int ch) override;
    wxString GetArgFormat(int ch) override;
    int GetChanCount() override;
    wxString GetChanKey(int ch) override;
    wxString GetChanName(int ch) override;
    wxString GetChanFormat(int ch) override;
    wxString GetChanUnit(int ch) override;
    wxString GetChanDescription(int ch) override;
    bool IsChanHidden(int ch) override;
    wxColour GetChanColour(int ch) override;
    // -1 for a negative result, a whence other than 0 and 1, or while closed.
    int Seek(int record, int whence) override;
    int ReadNext() override;
    double GetValue(int ch) override;
    double GetArgValue(int ch) override;
    // Without formulas, the values straight from the record where it lies in the read-ahead block.
    int ReadNextValues(double* values, int count) override;
    wxString ChooseFile(wxWindow* parent, const wxString& wildcard, const wxString& defaultDir) override;

private:
    struct sChannel
    {
        wxString key;
        wxString name;
        wxString unit;
        wxString description;
        wxString format;
        wxColour colour;
        int type;
        bool hidden;
        // A measured channel's place in the record, and whether its value is the raw one (no formula).
        long long offset = 0;
        bool raw = false;
    };
    // Where a value of the record lies and its type.
    struct sField
    {
        long long offset;
        int type;
    };

    bool Fail(const wxString& message);
    void Release();
    // The channel's texts from its section; name falls back to defaultName.
    sChannel ReadChannel(const char* key, const wxString& defaultName, int type) const;
    void AddChannels();
    // Copies the record at byte offset into the record buffer, reading ahead in blocks; without any
    // formula in the reader the record is read where it lies in the block.
    bool ReadRecord(long long offset);
    long long DataSize() const;
    const sChannel* Channel(int ch) const;

    std::unique_ptr<IniFile> m_ini;
    int m_defaultType;
    int m_count;
    long long m_startOffset;
    int m_cycle;
    long long m_recordLength;
    FilePtr m_data;
    wxString m_argName;
    wxString m_argUnit;
    wxString m_argFormat;
    double m_argStart;
    double m_argStep;
    int m_argChan;
    int m_cursor;
    std::vector<unsigned char> m_record;
    long long m_extraBytes;
    std::vector<sChannel> m_channels;
    std::unique_ptr<ScaleEx> m_scale;
    // When no channel has a formula: the fields of the record (none otherwise), and the record read last.
    std::vector<sField> m_fields;
    const unsigned char* m_current = nullptr;

    long long m_position; // byte offset of the record the next ReadNext reads
    std::vector<unsigned char> m_block;
    long long m_blockOffset;
    long long m_blockSize;
};
