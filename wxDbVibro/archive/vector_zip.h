// The archived form of a vector record: a ZIP archive in memory with one entry "Data".
#pragma once

#include "platform/comp_1/comp_block.h"

#include <wx/stream.h>

#include <vector>

// Packs all bytes of in into archive (entry "Data", dated now, UTF-8 names, deflated at the default level,
// or as stored blocks of the deflate stream when a sample of the record does not shrink).
bool ZipVectorStream(wxInputStream& in, std::vector<unsigned char>& archive);

class wxVectorData;

// Reads the vector of an archived form: the first entry of the ZIP archive, never more of it than the
// entry's stated size (nor than maxVectorBytes). False, with record empty, for anything that is not a
// whole vector.
bool UnzipVector(const unsigned char* archive, size_t size, wxVectorData& record);

// The header of the vector of an archived form without its values, for lists of many archived vectors:
// the first entry found as UnzipVector finds it (the end record, the central directory, its first record
// and that record's local header; stored or deflated), only its first 28 bytes unpacked,
// under UnzipVector's checks of the stated size and the header. head.data is null. False, with head
// zeroed, for anything else; a true result does not vouch for the values, which are never read.
bool ReadVectorHead(const unsigned char* archive, size_t size, sCompBlock& head);
