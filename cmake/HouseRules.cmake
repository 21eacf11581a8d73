# kestron_check_house_rules(): the pure ctest check "house_rules" that no line of the tree enters a
# configuration path by hand, holds a naked delete or adds sources to a test program from outside its
# kestron_add_test, unless the line carries its reason (cmake/check_house_rules.py says how).

function(kestron_check_house_rules)
    if(NOT KESTRON_BUILD_TESTS)
        return()
    endif()
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME house_rules
        COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/cmake/check_house_rules.py" "${PROJECT_SOURCE_DIR}")
    set_tests_properties(house_rules PROPERTIES LABELS pure)
endfunction()
