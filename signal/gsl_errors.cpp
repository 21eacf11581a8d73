// GSL's default error handler ends the process. The numeric routines of this library, and any other code
// linked with it, rely on GSL's status codes instead, so the handler is switched off before main runs.
// This unit is compiled into every program and module that links the signal library.

#include <gsl/gsl_errno.h>

namespace
{
const bool gslHandlerOff = (gsl_set_error_handler_off(), true);
} // namespace
