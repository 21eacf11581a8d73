# kestron_add_test(NAME <name> LABEL pure|db|gui [db] SOURCES <files...> [LIBS <targets...>])
#   A GoogleTest program run by ctest under its labels; the first label picks the test main. pure tests
#   need neither display nor database; db tests reach the private database server through the environment
#   that scripts/dbserver writes; gui tests run real windows on the display of the test run (Xvfb in
#   scripts/test). "gui db" is a user-interface test that reaches the server as well.
# kestron_add_bench(NAME <name> SOURCES <files...> [LIBS <targets...>] [OWN_MAIN])
#   A Google Benchmark program; built, never run by ctest. OWN_MAIN: the program brings its own main (for
#   example one that starts wxWidgets on a display before the benchmarks run) instead of benchmark's.

set(KESTRON_TEST_DIR "${CMAKE_BINARY_DIR}/tests")

function(kestron_add_test)
    cmake_parse_arguments(T "" "NAME" "LABEL;SOURCES;LIBS" ${ARGN})
    if(NOT KESTRON_BUILD_TESTS)
        return()
    endif()
    foreach(label IN LISTS T_LABEL)
        if(NOT label MATCHES "^(pure|db|gui)$")
            message(FATAL_ERROR "Test ${T_NAME}: labels are pure, db or gui")
        endif()
    endforeach()
    list(GET T_LABEL 0 main)
    add_executable(${T_NAME} ${T_SOURCES})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KESTRON_TEST_DIR}")
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} kestron_test_${main}_main)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    # A hung test fails instead of holding up the run.
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL}" TIMEOUT 600)
    if("db" IN_LIST T_LABEL)
        target_link_libraries(${T_NAME} PRIVATE kestron_test_db_environment)
        # Database tests share the tables of the one private server: one at a time.
        set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK plant_database)
    endif()
    if("gui" IN_LIST T_LABEL)
        # GTK, GLib and fontconfig keep process-long caches that LeakSanitizer reports as leaks.
        set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
endfunction()

function(kestron_add_bench)
    cmake_parse_arguments(B "OWN_MAIN" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT KESTRON_BUILD_BENCH)
        return()
    endif()
    add_executable(${B_NAME} ${B_SOURCES})
    set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
    if(B_OWN_MAIN)
        target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
    else()
        target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark_main)
    endif()
endfunction()
