// The entry of the chart viewer wxCurvaView.
#include "viewer/app/app.h"

wxIMPLEMENT_APP(MyApp);
