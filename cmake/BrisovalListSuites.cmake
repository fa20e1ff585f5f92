# Run by ctest through brisoval_discover_test_suites(): writes OUTPUT, the add_test entries of the
# GoogleTest binary BINARY, run in WORKDIR. An entry runs up to GROUP suites that follow each other
# in the binary, in one process: a test process costs about 0.1 s of CPU to start (the dynamic
# loader binding Qt and the 94 libraries, the page faults), which over one entry a suite was
# nearly half the run's CPU. An entry is named PREFIX/first-suite..last-suite (two folders may hold a
# suite of the same name); `ctest -N -V` shows each entry's suites in its filter.
if(NOT GROUP)
  set(GROUP 8)
endif()
execute_process(COMMAND "${BINARY}" --gtest_list_tests
  OUTPUT_VARIABLE _out RESULT_VARIABLE _result ERROR_QUIET
  WORKING_DIRECTORY "${WORKDIR}")
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${BINARY} --gtest_list_tests failed: ${_result}")
endif()
string(REPLACE "\n" ";" _lines "${_out}")
set(_suites "")
foreach(_line IN LISTS _lines)
  # Suites start at column 0 and end with '.'; their tests are indented.
  if(_line MATCHES "^([^ #][^ ]*)\\.")
    set(_suite "${CMAKE_MATCH_1}")
    if(NOT _suite MATCHES "(^|/)DISABLED_")
      list(APPEND _suites "${_suite}")
    endif()
  endif()
endforeach()

set(_content "")
list(LENGTH _suites _count)
set(_first 0)
while(_first LESS _count)
  math(EXPR _end "${_first} + ${GROUP}")
  if(_end GREATER _count)
    set(_end ${_count})
  endif()
  math(EXPR _last "${_end} - 1")
  list(SUBLIST _suites ${_first} ${GROUP} _group)
  list(GET _suites ${_first} _head)
  list(GET _suites ${_last} _tail)
  set(_name "${PREFIX}/${_head}")
  if(NOT _last EQUAL _first)
    string(APPEND _name "..${_tail}")
  endif()
  list(TRANSFORM _group APPEND ".*" OUTPUT_VARIABLE _filter)
  list(JOIN _filter ":" _filter)
  string(APPEND _content
    "add_test([=[${_name}]=] [==[${BINARY}]==] [==[--gtest_filter=${_filter}]==])\n"
    "set_tests_properties([=[${_name}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen]==])\n")
  set(_first ${_end})
endwhile()
file(WRITE "${OUTPUT}" "${_content}")
