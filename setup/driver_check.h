// Whether the ODBC driver that the system connects through is installed with the driver manager.
#pragma once

#include <string>

// The driver's name in unixODBC's odbcinst.ini, as Debian's odbc-mariadb package installs it.
constexpr const char* kOdbcDriverName = "MariaDB Unicode";

// 0 the driver is installed, 1 it is not, 2 the ODBC environment was not created.
int CheckOdbcDriver();
