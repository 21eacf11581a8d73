// A stored measurement turned into one block, as if it had just been acquired: the channels of a data-file
// reader or the waveform stream of a measurement set, with their spectra read or computed, the unit and
// signal kind from the file's kind text ("A R").
#pragma once

#include "realtime/acquisition/adcdata.h"

#include <wx/arrstr.h>

#include <memory>

class DL_Plugin;
class DLMS_Base;

struct FileBlock
{
    enum Result
    {
        kShown,
        kInvalidFormat, // "Data file \"%s\" is invalid format!"
        kReadError      // "Data file \"%s\" read error!\n%s"
    };

    Result result = kInvalidFormat;
    std::unique_ptr<ADCData> block;
    wxArrayString names;
    char unit = 'A';
    char kind = 'R';
};

// The kind text "A R": the unit letter is the first character before the first blank, the kind letter the
// first after it ('E' envelope, anything else 'R' raw); empty gives 'A' and 'R'. False when the unit letter
// is none of 'A', 'V' and 'S'.
bool ParseKindText(const wxString& text, char& unit, char& kind);

// The block of the open reader's file: all channels, all records. Accepted arguments are "Time" and
// "Frequency" (and their Cyrillic names); the .dsk reader also needs a kind text of a known unit, other
// readers' files of an unknown unit count as acceleration. A spectrum file keeps
// its line spacing (Freq1 = 2N x step, zero waveforms of 2N samples); a waveform file gets spectra of the
// window type. A step that is 0 or not finite is an invalid format. Every channel gets the first series'
// length: its own values, then zeros.
FileBlock BlockFromDataFile(DL_Plugin& reader, int windowType);

// The block of the open set's waveform stream (the first stream, path or name "waveform") with the spectra
// of its second stream (path or name "spectrum"), or, for a set of that one stream, spectra computed with
// the window type; the window type of a spectrum stream is its key Window, 2 when missing.
FileBlock BlockFromSet(DLMS_Base& set, int windowType);
