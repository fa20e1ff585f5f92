# The ctest entries of a GoogleTest binary, each a run of up to eight suites that follow each other
# in one process (cmake/BrisovalListSuites.cmake): a test process costs about 0.1 s of CPU to start
# (the dynamic loader binding Qt and 94 libraries), which over one entry a suite was nearly half the
# run's CPU. The list is made when ctest starts, from the binary itself, and made again only when
# the binary is newer than it. Suites whose name starts with DISABLED_ are workers that tests start
# themselves; they get no entry. An entry whose tests ran passes even when one of them was skipped
# (its other suites did run); the skip is named in its output, and scripts/test.sh lists every skip
# of the run at its end.
function(brisoval_discover_test_suites target prefix)
  set(_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${_include}" CONTENT
"if(NOT EXISTS \"${_list}\" OR \"$<TARGET_FILE:${target}>\" IS_NEWER_THAN \"${_list}\")
  execute_process(COMMAND \"${CMAKE_COMMAND}\" -DBINARY=$<TARGET_FILE:${target}> -DOUTPUT=${_list}
    -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR} -DPREFIX=${prefix} -P \"${CMAKE_SOURCE_DIR}/cmake/BrisovalListSuites.cmake\"
    RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR \"Listing the tests of ${target} failed\")
  endif()
endif()
include(\"${_list}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()
