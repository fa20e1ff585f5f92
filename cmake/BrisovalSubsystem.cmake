# One library per subsystem folder. A folder's CMakeLists.txt calls
#   brisoval_subsystem(LINKS <folders> [CYCLE_LINKS <folders>])
# which makes brisoval_<folder> from its logic units (top level) and brisoval_<folder>_forms from
# its windows (forms/), found by name: adding a unit needs no edit here. LINKS names the folders
# whose headers its units include, less the lower ones reached through a listed link below the
# folder's own rank; CYCLE_LINKS the links against the rank table that close a cycle still to be undone
# (listed in tests/data/layers/cycle_links_allowed.txt, which only shrinks).
# `scripts/folder_map.py --links` checks both lists against the includes and the rank table.
#
# What enforces them is the include path: a library's only include directory of the project is
# build/include/<folder>/, holding one link named after the folder to its source folder, and a
# library sees the directories of the libraries it links (transitively). An include of a folder
# not linked is "file not found".
#
# A folder that binds command routines does it in <folder>/<folder>_commands.cpp
# (<folder>::RegisterCommandRoutines) and, for its windows, in forms/<folder>_form_commands.cpp
# (<folder>::RegisterFormCommandRoutines); brisoval_command_registry() calls them all. A folder
# that implements hooks of the engine layers installs them in <folder>/<folder>_seams.cpp
# (<folder>::RegisterSeams), which core::RegisterAllSeams() calls at start.
function(brisoval_subsystem)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "LINKS;CYCLE_LINKS")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "brisoval_subsystem: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(_name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB _logic CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB _forms CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.h)
  set(_links ${ARG_LINKS} ${ARG_CYCLE_LINKS})

  # The folder's include directory: one link, named after the folder.
  set(_include ${CMAKE_BINARY_DIR}/include/${_name})
  file(MAKE_DIRECTORY ${_include})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${_include}/${_name} SYMBOLIC)

  set(_lib brisoval_${_name})
  add_library(${_lib} STATIC ${_logic})
  target_include_directories(${_lib} PUBLIC ${_include})
  foreach(_link ${_links})
    target_link_libraries(${_lib} PUBLIC brisoval_${_link})
  endforeach()
  brisoval_library_settings(${_lib} LOGIC)
  set_property(GLOBAL APPEND PROPERTY BRISOVAL_LOGIC_LIBRARIES ${_lib})

  if(_forms)
    add_library(${_lib}_forms STATIC ${_forms})
    target_link_libraries(${_lib}_forms PUBLIC ${_lib})
    foreach(_link ${_links})
      target_link_libraries(${_lib}_forms PUBLIC $<TARGET_NAME_IF_EXISTS:brisoval_${_link}_forms>)
    endforeach()
    brisoval_library_settings(${_lib}_forms FORMS)
    # moc only where a window declares a QObject class (a folder's first one needs a new
    # configure: touch its CMakeLists.txt).
    set(_moc OFF)
    foreach(_file ${_forms})
      file(STRINGS ${_file} _qobject REGEX "Q_OBJECT" LIMIT_COUNT 1)
      if(_qobject)
        set(_moc ON)
        break()
      endif()
    endforeach()
    set_target_properties(${_lib}_forms PROPERTIES AUTOMOC ${_moc} AUTOMOC_EXECUTABLE ${BRISOVAL_MOC})
    set_property(GLOBAL APPEND PROPERTY BRISOVAL_FORMS_LIBRARIES ${_lib}_forms)
  endif()

  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_name}_commands.cpp)
    set_property(GLOBAL APPEND PROPERTY BRISOVAL_COMMAND_UNITS ${_name})
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/forms/${_name}_form_commands.cpp)
    set_property(GLOBAL APPEND PROPERTY BRISOVAL_FORM_COMMAND_UNITS ${_name})
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_name}_seams.cpp)
    set_property(GLOBAL APPEND PROPERTY BRISOVAL_SEAM_UNITS ${_name})
  endif()
endfunction()

# The flags every library of a kind (LOGIC or FORMS) shares with its precompiled set's owner, so
# the one set fits them all.
function(brisoval_kind_flags target kind)
  target_compile_options(${target} PRIVATE ${BRISOVAL_WARNINGS})
  if(kind STREQUAL "LOGIC")
    # Faults that cost money and compile silently otherwise: an amount truncated to an integer
    # unseen, a name that hides another (a loop's line hiding the kind's parameters). Clang's
    # -Wfloat-conversion leaves double to float alone (rates stored as singles); g++'s does not.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:Clang>:-Wshadow -Wfloat-conversion>)
    target_link_libraries(${target} PUBLIC brisoval_outside)
    # The shipped data files (data/) are found in the source tree when the program runs from there.
    target_compile_definitions(${target} PRIVATE BRISOVAL_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data/")
  else()
    target_link_libraries(${target} PUBLIC brisoval_widgets)
    # Windows only lay out widgets and wait for the user: -O1 builds them a fifth faster and
    # nobody waits on their code; the logic keeps the build type's optimisation.
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
    # Nor does anyone step through them in a debugger: without line tables a window batch
    # compiles about a tenth faster (BRISOVAL_FULL_DEBUG_INFO gives them full information, line
    # tables are for the logic).
    if(NOT BRISOVAL_FULL_DEBUG_INFO)
      target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g0>)
    endif()
  endif()
endfunction()

# Batches of at least 32: the project's own headers and the templates they instantiate are
# compiled once a batch, and with the outside headers precompiled that is most of a batch's cost
# (a sixth less CPU than batches of 16). A library's files are split evenly into as many batches
# of 32 as they fill (103 files: 3 of 35, not 3 of 32 and one of 7), so that a library a folder
# costs no more batches than one library for all. No logic unit declares a QObject class (the
# windows do): no moc step for the logic; one that needs it links with "undefined reference to
# vtable" until AUTOMOC is turned on.
function(brisoval_library_settings target kind)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${BRISOVAL_UNITY} AUTOMOC OFF)
  brisoval_unity_batches(${target})
  brisoval_kind_flags(${target} ${kind})
  string(TOLOWER ${kind} _kind)
  brisoval_reuse_pch(${target} brisoval_${_kind}_pch)
endfunction()

# The batch size that splits the target's files evenly into batches of at least 32 (again after
# adding a file); with NEAREST <size>, into the number of batches nearest to files / size (59
# files: 2 of 30, 40 files: 1).
function(brisoval_unity_batches target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NEAREST" "")
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH _sources _count)
  if(ARG_NEAREST)
    math(EXPR _batches "(${_count} + ${ARG_NEAREST} / 2) / ${ARG_NEAREST}")
  else()
    math(EXPR _batches "${_count} / 32")
  endif()
  if(_batches LESS 1)
    set(_batches 1)
  endif()
  math(EXPR _size "(${_count} + ${_batches} - 1) / ${_batches}")
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${_size})
endfunction()

# The owner of one kind's precompiled set: an empty unit compiled with that kind's flags.
# (CMake finds a reused set only in a target with a source of its own.)
function(brisoval_pch_owner target kind)
  string(TOLOWER ${kind} _kind)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/${_kind}_pch.cpp CONTENT
    "// Owner of the ${_kind} libraries' precompiled headers.\n")
  add_library(${target} OBJECT ${CMAKE_BINARY_DIR}/generated/${_kind}_pch.cpp)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  brisoval_kind_flags(${target} ${kind})
  if(kind STREQUAL "LOGIC")
    brisoval_precompile(${target} LOGIC)
  else()
    brisoval_precompile(${target} WIDGETS)
  endif()
endfunction()

# Writes the calls of every subsystem's binding of command routines and of its seams, into the
# libraries of `folder` (which links every folder): explicit calls, so no binding unit is dropped
# from the static libraries. The logic's bindings and the seams are one unit: every program calls
# core::RegisterAllSeams() at start, which brings in the command table's bindings too, so no
# linker needs to come back to the library for them (core's table calls them).
function(brisoval_command_registry folder)
  foreach(_kind logic forms)
    set(_declarations "")
    set(_body "")
    if(_kind STREQUAL "logic")
      get_property(_units GLOBAL PROPERTY BRISOVAL_COMMAND_UNITS)
      set(_includes "#include \"core/command_routines.h\"\n#include \"core/seams.h\"\n")
      set(_function RegisterCommandRoutines)
      set(_entry "void RegisterAllCommandRoutines(CommandRoutineTable& table)")
      set(_target brisoval_${folder})
    else()
      get_property(_units GLOBAL PROPERTY BRISOVAL_FORM_COMMAND_UNITS)
      set(_includes "#include \"core/command_routines.h\"\n")
      set(_function RegisterFormCommandRoutines)
      set(_entry "void RegisterAllFormCommandRoutines(CommandRoutineTable& table)")
      set(_target brisoval_${folder}_forms)
    endif()
    set(_calls "")
    foreach(_unit ${_units})
      string(APPEND _declarations "namespace ${_unit} {\nvoid ${_function}(core::CommandRoutineTable& table);\n}\n")
      string(APPEND _calls "  ${_unit}::${_function}(table);\n")
    endforeach()
    string(APPEND _body "${_entry} {\n${_calls}}\n")
    if(_kind STREQUAL "logic")
      # The hooks of the engine layers, installed by the subsystems that implement them.
      get_property(_units GLOBAL PROPERTY BRISOVAL_SEAM_UNITS)
      set(_calls "")
      foreach(_unit ${_units})
        string(APPEND _declarations "namespace ${_unit} {\nvoid RegisterSeams();\n}\n")
        string(APPEND _calls "  ${_unit}::RegisterSeams();\n")
      endforeach()
      string(APPEND _body "\nvoid RegisterAllSeams() {\n${_calls}}\n")
    endif()
    set(_file ${CMAKE_BINARY_DIR}/generated/registry_${_kind}.cpp)
    file(CONFIGURE OUTPUT ${_file} CONTENT
      "// Generated by brisoval_command_registry(): every subsystem's binding of command routines and seams.\n${_includes}\n@_declarations@\nnamespace core {\n\n@_body@\n}  // namespace core\n"
      @ONLY)
    target_sources(${_target} PRIVATE ${_file})
    brisoval_unity_batches(${_target})
  endforeach()
endfunction()

# brisoval_logic (every logic library) and brisoval_forms (every library): what tests/, bench/
# and the fuzz targets link.
function(brisoval_everything)
  get_property(_logic GLOBAL PROPERTY BRISOVAL_LOGIC_LIBRARIES)
  get_property(_forms GLOBAL PROPERTY BRISOVAL_FORMS_LIBRARIES)
  add_library(brisoval_logic INTERFACE)
  target_link_libraries(brisoval_logic INTERFACE ${_logic})
  add_library(brisoval_forms INTERFACE)
  target_link_libraries(brisoval_forms INTERFACE brisoval_logic ${_forms})
endfunction()

# The one direction: no logic library links Qt Widgets, PrintSupport or a window library.
function(brisoval_check_logic_links)
  get_property(_logic GLOBAL PROPERTY BRISOVAL_LOGIC_LIBRARIES)
  foreach(_lib ${_logic} brisoval_outside)
    get_target_property(_links ${_lib} LINK_LIBRARIES)
    get_target_property(_interface ${_lib} INTERFACE_LINK_LIBRARIES)
    foreach(_l ${_links} ${_interface})
      if(_l MATCHES "Widgets|PrintSupport|_forms|brisoval_widgets")
        message(FATAL_ERROR "${_lib} must not link ${_l}")
      endif()
    endforeach()
  endforeach()
endfunction()

# Units that must stay out of unity batches (for example those that include glib headers).
function(brisoval_no_unity)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
# Test code is compiled for a quick build, not for speed or a debugger (BRISOVAL_TEST_FLAGS,
# after the build type's flags so it wins); the libraries it links keep the build type.
# OPTIMIZED adds -O1 after them: the fixtures that generate large archives must not run slow.
# A fixture in an unnamed namespace is right in a test file, but once a unity batch includes
# that file GCC takes it for a header's and warns about the TEST_F classes derived from it.
function(brisoval_test_flags target)
  separate_arguments(_flags UNIX_COMMAND "${BRISOVAL_TEST_FLAGS}")
  if(ARGN STREQUAL "OPTIMIZED")
    list(APPEND _flags -O1)
  endif()
  target_compile_options(${target} PRIVATE ${_flags} ${BRISOVAL_WARNINGS}
    $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
