# kestron_add_plugin(NAME <target> EXPORT <symbols...> SOURCES <files...> [LIBS <targets...>]
#                    [FILE <name>] [FIXTURE])
#   A plug-in module: a shared module without the "lib" prefix, named <NAME>u.so as hosts make plug-in file
#   names from a base name (FILE: <name>.so, for a library that its host loads by another rule), in the
#   program folder. FIXTURE: a stand-in module of the tests, built with the tests or the benchmarks into the
#   tests' plug-in folder. LIBS are linked privately.
#   The module exports the EXPORT symbols and nothing else: its factory function first (the export its host
#   looks up), then whatever else its interface needs. Every other symbol, those of the libraries it links
#   included, stays inside the module, so a host that links the same libraries keeps its own copies.
# kestron_check_plugins()
#   Called once after every module: fails the configuration for a module made without the kit, writes the
#   list of modules with their exports, and adds the pure checks over it: plugin_exports (each module exports
#   exactly its EXPORT symbols) and test_plugins_pure (each module loads through the plug-in loader with its
#   family's export and makes one object, which it deletes).

function(kestron_add_plugin)
    cmake_parse_arguments(P "FIXTURE" "NAME;FILE" "EXPORT;SOURCES;LIBS" ${ARGN})
    if(NOT P_NAME OR NOT P_EXPORT OR NOT P_SOURCES)
        message(FATAL_ERROR "kestron_add_plugin: NAME, EXPORT and SOURCES are needed")
    endif()
    if(P_FIXTURE AND NOT KESTRON_BUILD_TESTS AND NOT KESTRON_BUILD_BENCH)
        return()
    endif()
    if(NOT P_FILE)
        set(P_FILE "${P_NAME}u")
    endif()
    set(folder "${KESTRON_PROGRAM_DIR}")
    if(P_FIXTURE)
        set(folder "${KESTRON_TEST_PLUGIN_DIR}")
    endif()
    add_library(${P_NAME} MODULE ${P_SOURCES})
    set_target_properties(${P_NAME} PROPERTIES PREFIX "" OUTPUT_NAME "${P_FILE}" SUFFIX ".so"
        LIBRARY_OUTPUT_DIRECTORY "${folder}" KESTRON_PLUGIN_EXPORTS "${P_EXPORT}")
    target_include_directories(${P_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${P_NAME} PRIVATE ${P_LIBS})

    # The symbol policy: a version script that names the exports and makes every other symbol local.
    list(JOIN P_EXPORT "; " exports)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}.exports")
    file(CONFIGURE OUTPUT "${script}" CONTENT "{\n  global: ${exports};\n  local: *;\n};\n")
    target_link_options(${P_NAME} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${P_NAME} APPEND PROPERTY LINK_DEPENDS "${script}")
    set_property(GLOBAL APPEND PROPERTY KESTRON_PLUGINS ${P_NAME})
endfunction()

function(kestron_check_plugins)
    # Every module of the build comes from the kit, so the checks below see them all.
    kestron_collect_targets("${PROJECT_SOURCE_DIR}" targets)
    get_property(plugins GLOBAL PROPERTY KESTRON_PLUGINS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "MODULE_LIBRARY" AND NOT target IN_LIST plugins)
            message(FATAL_ERROR "Module ${target} is not made by kestron_add_plugin")
        endif()
    endforeach()
    if(NOT KESTRON_BUILD_TESTS)
        return()
    endif()

    # One line per module: its file, then its exports, the factory function first.
    set(text "")
    foreach(plugin IN LISTS plugins)
        get_target_property(exports ${plugin} KESTRON_PLUGIN_EXPORTS)
        list(JOIN exports " " exports)
        string(APPEND text "$<TARGET_FILE:${plugin}> ${exports}\n")
    endforeach()
    set(list "${CMAKE_BINARY_DIR}/plugins.txt")
    file(GENERATE OUTPUT "${list}" CONTENT "${text}")

    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME plugin_exports
        COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/cmake/check_plugin_exports.py" "${list}")
    set_tests_properties(plugin_exports PROPERTIES LABELS pure)

    kestron_add_test(NAME test_plugins_pure LABEL pure SOURCES "${PROJECT_SOURCE_DIR}/cmake/tests/test_plugins.cpp"
        LIBS wxTreeNodeBase devicembase devicebase offroutedevicebase deviceirbase DataFilePlugins DataFileMSModel kestron_test_wx
        PLUGINS ${plugins})
    target_compile_definitions(test_plugins_pure PRIVATE KESTRON_PLUGIN_LIST="${list}")
endfunction()
