# Third-party libraries as imported targets:
#   wx::base  wxWidgets base library only (strings, configuration, files; no display needed)
#   wx::gui   wxWidgets with the user-interface libraries the programs use
#   GSL::gsl  the GNU Scientific Library

function(kestron_wx_target name)
    find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
    target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
    separate_arguments(wx_flags UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
    target_compile_options(${name} INTERFACE ${wx_flags})
    target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
    # FindwxWidgets keeps its results in variables; clear them so the next component set is looked up anew.
    unset(wxWidgets_LIBRARIES)
    unset(wxWidgets_INCLUDE_DIRS)
    unset(wxWidgets_DEFINITIONS)
    unset(wxWidgets_CXX_FLAGS)
endfunction()

kestron_wx_target(wx::base base)
kestron_wx_target(wx::gui base core html aui ribbon propgrid adv xml)

find_package(GSL REQUIRED)

# The fuzz and benchmark builds compile the tests' support too (its camera files, mains and fixtures).
if(KESTRON_BUILD_TESTS OR KESTRON_FUZZ OR KESTRON_BUILD_BENCH)
    find_package(GTest REQUIRED)
endif()
if(KESTRON_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
