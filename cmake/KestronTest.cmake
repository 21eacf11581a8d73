# kestron_add_test(NAME <name> LABEL pure|db|gui [db] SOURCES <files...> [LIBS <targets...>]
#                  [PLUGINS <targets...>] [ENVIRONMENT <VAR=value...>])
#   One GoogleTest program of a module for one label; the first label picks the test main. Each of its cases
#   becomes a ctest test "<name>/<Suite>.<Case>", so `ctest -R` and `-L` select single cases. pure tests
#   need neither display nor database; db tests reach the private database server through the environment
#   that scripts/dbserver writes, each program on a database of its own ("<name>/database" makes it
#   before the program's first case); gui tests run real windows on the display of the test run (Xvfb in
#   scripts/test). "gui db" is a user-interface test that reaches the server as well. PLUGINS: modules that
#   the tests load from the program folder at run time; they are built first and the program folder
#   reaches the tests as KESTRON_PROGRAM_DIR, the folder of the tests' fixture modules as
#   KESTRON_TEST_PLUGIN_DIR. ENVIRONMENT: variables set for every case.
# kestron_add_bench(NAME <name> SOURCES <files...> [LIBS <targets...>] [GUI | OWN_MAIN] [PLUGINS <targets...>])
#   A Google Benchmark program; built, never run by ctest. GUI: the benchmark draws or builds windows and
#   runs under the shared main that starts wxWidgets on the display first. OWN_MAIN: the program brings its
#   own main instead of benchmark's.
# kestron_add_fuzz(NAME <name> SOURCES <files...> [LIBS <targets...>] [PLUGINS <targets...>]
#                  [ENVIRONMENT <VAR=value...>])
#   A fuzz target: sources that define LLVMFuzzerTestOneInput (and LLVMFuzzerInitialize where the target sets
#   itself up). With KESTRON_FUZZ it is the libFuzzer program <name> in the build's fuzz/ folder; with the
#   tests it is also the replay program <name>_replay, built with the ordinary compiler, which feeds every
#   file of the module's fuzz/corpus/<name>/ to the same entry point, run by ctest as the pure test
#   <name>_replay. The corpus folder must exist and hold inputs. PLUGINS and ENVIRONMENT as for tests.

include(GoogleTest)

set(KESTRON_TEST_DIR "${CMAKE_BINARY_DIR}/tests")
# Fixture modules of the tests (plug-ins that stand in for real ones) are built into this folder.
set(KESTRON_TEST_PLUGIN_DIR "${KESTRON_TEST_DIR}/plugins")

# Modules loaded at run time are built before the program that loads them, which finds them in the
# program folder.
function(kestron_needs_plugins target)
    if(ARGN)
        target_compile_definitions(${target} PRIVATE KESTRON_PROGRAM_DIR="${KESTRON_PROGRAM_DIR}"
            KESTRON_TEST_PLUGIN_DIR="${KESTRON_TEST_PLUGIN_DIR}")
        add_dependencies(${target} ${ARGN})
    endif()
endfunction()

function(kestron_add_test)
    cmake_parse_arguments(T "" "NAME" "LABEL;SOURCES;LIBS;PLUGINS;ENVIRONMENT" ${ARGN})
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
    kestron_set_role(${T_NAME} test)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KESTRON_TEST_DIR}")
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} kestron_test_${main}_main)
    kestron_needs_plugins(${T_NAME} ${T_PLUGINS})
    # Tests that read the repository's own files (sources, templates) find them from here.
    target_compile_definitions(${T_NAME} PRIVATE KESTRON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

    # A hung test fails instead of holding up the run.
    set(properties "TIMEOUT 600")
    set(environment ${T_ENVIRONMENT})
    if("db" IN_LIST T_LABEL)
        target_link_libraries(${T_NAME} PRIVATE kestron_test_db_environment)
        # Each database test program has a database of its own on the private server, made anew from the
        # schema before its first case, and reached through a data source of its own: the programs run side
        # by side, the cases of one program one at a time.
        string(TOLOWER "${T_NAME}" database)
        set(data_source "${KESTRON_TEST_DIR}/databases/${database}.odbc.ini")
        add_test(NAME ${T_NAME}/database
            COMMAND ${CMAKE_COMMAND} -DNAME=${database} -DINI=${data_source}
                -P "${PROJECT_SOURCE_DIR}/cmake/KestronTestDatabase.cmake")
        set_tests_properties(${T_NAME}/database PROPERTIES FIXTURES_SETUP ${database} LABELS db TIMEOUT 120)
        string(APPEND properties " RESOURCE_LOCK ${database} FIXTURES_REQUIRED ${database}")
        list(APPEND environment "ODBCINI=${data_source}" "KESTRON_DB_NAME=${database}")
    endif()
    if("gui" IN_LIST T_LABEL)
        # GTK, GLib and fontconfig keep process-long caches that LeakSanitizer reports as leaks.
        list(APPEND environment "ASAN_OPTIONS=detect_leaks=0")
        if(KESTRON_TSAN)
            list(APPEND environment "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan-gui.supp")
        endif()
    endif()
    if(environment)
        string(APPEND properties " ENVIRONMENT [==[${environment}]==]")
    endif()
    # The cases are listed when ctest runs, so a build needs neither display nor server; the mains answer
    # --gtest_list_tests without them. Properties whose values are lists are set by a script of our own
    # that ctest reads after the list, since the discovery's own PROPERTIES option splits such values.
    gtest_discover_tests(${T_NAME}
        TEST_PREFIX "${T_NAME}/"
        TEST_LIST ${T_NAME}_cases
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
    file(WRITE "${script}"
        "if(${T_NAME}_cases)\n"
        "    set_tests_properties(\${${T_NAME}_cases} PROPERTIES LABELS [==[${T_LABEL}]==] ${properties})\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

function(kestron_add_bench)
    cmake_parse_arguments(B "GUI;OWN_MAIN" "NAME" "SOURCES;LIBS;PLUGINS" ${ARGN})
    if(NOT KESTRON_BUILD_BENCH)
        return()
    endif()
    add_executable(${B_NAME} ${B_SOURCES})
    kestron_set_role(${B_NAME} bench)
    set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
    if(B_GUI)
        target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} kestron_bench_gui_main)
    elseif(B_OWN_MAIN)
        target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
    else()
        target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark_main)
    endif()
    kestron_needs_plugins(${B_NAME} ${B_PLUGINS})
    # References in the same run are scripts beside the benchmark's sources.
    target_compile_definitions(${B_NAME} PRIVATE KESTRON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_include_directories(${B_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
endfunction()

function(kestron_add_fuzz)
    cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS;PLUGINS;ENVIRONMENT" ${ARGN})
    if(KESTRON_FUZZ)
        add_executable(${F_NAME} ${F_SOURCES})
        kestron_set_role(${F_NAME} fuzz)
        target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
        target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address)
        kestron_needs_plugins(${F_NAME} ${F_PLUGINS})
        set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    endif()
    if(NOT KESTRON_BUILD_TESTS)
        return()
    endif()
    set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${F_NAME}")
    file(GLOB inputs "${corpus}/*")
    if(NOT inputs)
        message(FATAL_ERROR "Fuzz target ${F_NAME}: its corpus ${corpus} holds no input")
    endif()
    set(replay ${F_NAME}_replay)
    add_executable(${replay} ${F_SOURCES})
    kestron_set_role(${replay} fuzz)
    set_target_properties(${replay} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KESTRON_TEST_DIR}")
    target_link_libraries(${replay} PRIVATE ${F_LIBS} kestron_fuzz_replay_main)
    kestron_needs_plugins(${replay} ${F_PLUGINS})
    add_test(NAME ${replay} COMMAND ${replay} "${corpus}")
    set_tests_properties(${replay} PROPERTIES LABELS pure TIMEOUT 600)
    if(F_ENVIRONMENT)
        set_tests_properties(${replay} PROPERTIES ENVIRONMENT "${F_ENVIRONMENT}")
    endif()
endfunction()
