# Run by ctest before the first case of a database test program (cmake -DNAME=<database> -DINI=<file> -P):
# makes the program's database anew on the private server of the test run, whose folder the server's
# environment names, and writes the data source that reaches it.
if(NOT DEFINED ENV{KESTRON_DB_DIR} OR "$ENV{KESTRON_DB_DIR}" STREQUAL "")
    message(FATAL_ERROR "The private database server is not set up (missing KESTRON_DB_DIR). Start it with "
        "scripts/dbserver start DIR and source DIR/env, or run scripts/test.")
endif()
execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/dbserver" database "$ENV{KESTRON_DB_DIR}" "${NAME}"
    "${INI}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "scripts/dbserver could not make the database ${NAME} (status ${status})")
endif()
