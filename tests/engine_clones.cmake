# Checks that the engine's passes are compiled into each processor's clone
# of the eliminations, not once out of line for the baseline processor:
# every pass, row update and division of the unobserved eliminations must
# have no symbol of its own in the engine's library. Only the observed
# elimination's passes, which the steps use, stand out of line.
# Run as: cmake -DNM=... -DLIBRARY=... -P engine_clones.cmake
execute_process(COMMAND ${NM} -C ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
if(NOT symbols MATCHES "full_elimination[^\n]*clone \\.arch_x86_64_v4")
    message(FATAL_ERROR "the eliminations have no clone for AVX-512")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(outside "")
foreach(line IN LISTS lines)
    if(line MATCHES " [tTwW] " AND
       line MATCHES "(full_elimination_watched|forward_pass|backward_pass|eliminate_rows|eliminate_below|eliminate_above|subtract_multiples?|divide_row)"
       AND NOT line MATCHES "::watched[&>]")
        string(APPEND outside "\n  ${line}")
    endif()
endforeach()
if(outside)
    message(FATAL_ERROR "outside the per-processor clones:${outside}")
endif()
message(STATUS "every unobserved pass is inside the clones")
