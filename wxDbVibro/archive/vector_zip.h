// The archived form of a vector record: a ZIP archive in memory with one entry "Data".
#pragma once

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
