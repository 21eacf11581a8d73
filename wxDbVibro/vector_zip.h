// The archived form of a vector record: a ZIP archive in memory with one entry "Data".
#pragma once

#include <wx/stream.h>

#include <vector>

// Packs all bytes of in into archive (entry "Data", dated now, UTF-8 names, default compression).
bool ZipVectorStream(wxInputStream& in, std::vector<unsigned char>& archive);
