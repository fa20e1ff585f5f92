# A subsystem folder adds its logic units (top level) to brisoval_logic and its windows
# (forms/) to brisoval_forms. Files are picked up by name, so adding a unit needs no edit here.
function(brisoval_subsystem)
  file(GLOB _logic CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB _forms CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.h)
  target_sources(brisoval_logic PRIVATE ${_logic})
  target_sources(brisoval_forms PRIVATE ${_forms})
endfunction()

# Units that must stay out of unity batches (for example those that include glib headers).
function(brisoval_no_unity)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Test code is compiled for a quick build, not for speed or a debugger (BRISOVAL_TEST_FLAGS,
# after the build type's flags so it wins); the libraries it links keep the build type.
# A fixture in an unnamed namespace is right in a test file, but once a unity batch includes
# that file GCC takes it for a header's and warns about the TEST_F classes derived from it.
function(brisoval_test_flags target)
  separate_arguments(_flags UNIX_COMMAND "${BRISOVAL_TEST_FLAGS}")
  target_compile_options(${target} PRIVATE ${_flags} -Wno-subobject-linkage)
endfunction()
