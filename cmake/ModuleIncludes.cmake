# kestron_check_module_includes(): the pure ctest check "module_includes" that every unit includes only the
# units of the target that compiles it and of the targets that target links, that only test, benchmark and
# fuzz targets include testsupport/, that no plug-in reaches into a program's folder, that no module includes
# another module's tests/, bench/ or fuzz/ folder, and that the README's layer table is the one the targets
# give. At configure time every target of the project is written to a file (its folder, role, sources and
# links); cmake/check_includes.py reads it and scans the sources.

# Targets made by kestron_add_test, kestron_add_bench and kestron_add_fuzz carry their role (test, bench or
# fuzz), stand-ins that only tests and benchmarks link the role support; they, the targets of testsupport/
# and the targets built only from tests/, bench/ or fuzz/ folders are the test side.
function(kestron_set_role target role)
    set_property(TARGET ${target} PROPERTY KESTRON_ROLE ${role})
endfunction()

function(kestron_collect_targets dir out)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        kestron_collect_targets("${sub}" more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# The plain entries of a link or source list: $<LINK_ONLY:x> becomes x when keep_link_only is set and is
# dropped otherwise; other generator expressions are dropped.
function(kestron_plain_entries list keep_link_only out)
    set(result "")
    foreach(entry IN LISTS list)
        if(entry MATCHES "^\\$<LINK_ONLY:(.*)>$")
            if(keep_link_only)
                list(APPEND result "${CMAKE_MATCH_1}")
            endif()
        elseif(NOT entry MATCHES "\\$<" AND NOT entry STREQUAL "")
            list(APPEND result "${entry}")
        endif()
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(kestron_check_module_includes)
    if(NOT KESTRON_BUILD_TESTS)
        return()
    endif()
    kestron_collect_targets("${PROJECT_SOURCE_DIR}" targets)
    # One line per target, fields separated by tabs, lists by ";":
    # name, type, role, folder, sources, direct links, links passed on to what links the target, and the
    # targets it depends on without linking them (the modules a test loads).
    set(text "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${dir}")
        get_target_property(role ${target} KESTRON_ROLE)
        if(NOT role)
            set(role "-")
        endif()
        set(sources "")
        foreach(property SOURCES INTERFACE_SOURCES)
            get_target_property(listed ${target} ${property})
            if(NOT listed)
                continue()
            endif()
            kestron_plain_entries("${listed}" OFF listed)
            foreach(source IN LISTS listed)
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE absolute)
                file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${absolute}")
                list(APPEND sources "${relative}")
            endforeach()
        endforeach()
        set(interface "")
        get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
        if(passed)
            kestron_plain_entries("${passed}" OFF interface)
        endif()
        set(direct "")
        if(type STREQUAL "INTERFACE_LIBRARY")
            set(direct ${interface})
        else()
            get_target_property(linked ${target} LINK_LIBRARIES)
            if(linked)
                kestron_plain_entries("${linked}" ON direct)
            endif()
        endif()
        get_target_property(loads ${target} MANUALLY_ADDED_DEPENDENCIES)
        if(NOT loads)
            set(loads "")
        endif()
        string(APPEND text "${target}\t${type}\t${role}\t${folder}\t${sources}\t${direct}\t${interface}\t${loads}\n")
    endforeach()
    set(file "${CMAKE_BINARY_DIR}/module_targets.txt")
    file(WRITE "${file}" "${text}")
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME module_includes
        COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/cmake/check_includes.py" "${PROJECT_SOURCE_DIR}" "${file}"
            --readme "${PROJECT_SOURCE_DIR}/README.md")
    set_tests_properties(module_includes PROPERTIES LABELS pure)
endfunction()
