# add_skipped_test(NAME WHAT NEEDS): a test that says plainly that WHAT was
# not done because this machine lacks NEEDS, and counts as skipped rather
# than passed.
function(add_skipped_test name what needs)
    add_test(NAME ${name} COMMAND sh -c "echo '${what}: this needs ${needs}.'; exit 77")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
