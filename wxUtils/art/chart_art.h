// The program's pictures handed to the chart library, which shows only what its host registers (and a
// stock picture otherwise): its cursors, menu bitmaps and frame icons.
#pragma once

// Gives the chart library the program's cursor, bitmap and icon pictures by name, each drawn when the
// library first asks for it.
void HandArtToCharts();
