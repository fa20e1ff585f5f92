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
