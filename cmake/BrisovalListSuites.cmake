# Run by ctest through brisoval_discover_test_suites(): writes OUTPUT, one add_test per suite of
# the GoogleTest binary BINARY, run in WORKDIR, named PREFIX/suite (two folders may hold a suite
# of the same name).
execute_process(COMMAND "${BINARY}" --gtest_list_tests
  OUTPUT_VARIABLE _out RESULT_VARIABLE _result ERROR_QUIET
  WORKING_DIRECTORY "${WORKDIR}")
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${BINARY} --gtest_list_tests failed: ${_result}")
endif()
string(REPLACE "\n" ";" _lines "${_out}")
set(_content "")
foreach(_line IN LISTS _lines)
  # Suites start at column 0 and end with '.'; their tests are indented.
  if(_line MATCHES "^([^ #][^ ]*)\\.")
    set(_suite "${CMAKE_MATCH_1}")
    if(NOT _suite MATCHES "(^|/)DISABLED_")
      set(_name "${PREFIX}/${_suite}")
      string(APPEND _content
        "add_test([=[${_name}]=] [==[${BINARY}]==] [==[--gtest_filter=${_suite}.*]==])\n"
        "set_tests_properties([=[${_name}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
        " SKIP_RETURN_CODE 77 ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;BRISOVAL_SKIP_EXIT_CODE=77]==])\n")
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${_content}")
