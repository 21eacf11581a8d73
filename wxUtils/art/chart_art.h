// The program's pictures handed to the chart library, which shows only what its host registers (and a
// stock picture otherwise): its cursors, menu bitmaps and frame icons.
#pragma once

// Registers every cursor, bitmap and icon picture of the program with the chart library by its name.
void HandArtToCharts();
