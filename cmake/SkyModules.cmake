# Helpers shared by every folder's CMakeLists.txt.

# sky_module(<name> [SOURCES ...] [DEPS ...] [FOLDERS ...] [HEADERS ...]): a static library for one
# folder of src/ (and any further FOLDERS, relative to src/, whose sources it builds); without
# SOURCES, a header-only one. With HEADERS, it publishes only those headers of its folder: a
# contract that lower layers include while the folder's components are built on top of them
# (level play includes story/story_roles.h, never the story's components).
#
# The layers are kept by the include path: a module does not see all of src/, only the folders of
# the modules it links. Each module publishes its folder as build/<preset>/layers/<module>/<folder>,
# a link to src/<folder>, so `#include "gameplay/game_manager.h"` compiles only in a module that
# links sky_gameplay, directly or through its DEPS. A second module in an already published folder
# shares that folder's entry.
function(sky_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;FOLDERS;HEADERS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_HEADERS)
    foreach(header ${ARG_HEADERS})
      sky_layer_link(${CMAKE_CURRENT_SOURCE_DIR}/${header} contracts/${name}/${here}/${header})
    endforeach()
    target_include_directories(${name} ${scope} ${PROJECT_BINARY_DIR}/layers/contracts/${name})
  else()
    sky_publish_folders(${name} ${scope} ${here} ${ARG_FOLDERS})
  endif()
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
endfunction()

function(sky_publish_folders name scope)
  foreach(folder ${ARGN})
    get_property(owner GLOBAL PROPERTY SKY_FOLDER_OWNER_${folder})
    if(NOT owner)
      set(owner ${name})
      set_property(GLOBAL PROPERTY SKY_FOLDER_OWNER_${folder} ${owner})
      sky_layer_link(${PROJECT_SOURCE_DIR}/src/${folder} ${owner}/${folder})
    endif()
    target_include_directories(${name} ${scope} ${PROJECT_BINARY_DIR}/layers/${owner})
  endforeach()
endfunction()

# sky_test(<name> LABEL <folder> [THREADS] SOURCES ... [DEPS ...]): one GoogleTest executable,
# registered with CTest and labelled with its folder so `ctest -L <folder>` runs it. THREADS marks
# a test whose code crosses threads: it also carries the "threads" label and is part of the
# `thread_tests` target that the ThreadSanitizer preset builds.
function(sky_test name)
  cmake_parse_arguments(ARG "THREADS" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sky_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  sky_test_reuse_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  set(labels ${ARG_LABEL})
  if(ARG_THREADS)
    list(APPEND labels threads)
    set_property(GLOBAL APPEND PROPERTY SKY_THREAD_TESTS ${name})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "ALSOFT_DRIVERS=null;SKYFARER_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# Test code compiles against the precompiled header of sky_test_support (GoogleTest, GoogleMock,
# TestWorld and the common standard headers), made once per build tree: parsing those headers was
# most of each test file's compile. Production code never uses it, so it cannot hide a layer break.
function(sky_test_reuse_pch name)
  target_precompile_headers(${name} REUSE_FROM sky_test_support)
  sky_test_ccache_pch(${name})
endfunction()

# ccache refuses to cache a compile that uses a precompiled header unless told which differences
# to overlook; without this, every test file would be compiled afresh in every build tree.
# The header itself (made by the target given MAKES_PCH) is cached by its absolute paths: the
# compiler writes the paths of the headers it read into it, so a header precompiled in another
# checkout of the same sources would make this checkout's headers count as second definitions.
function(sky_test_ccache_pch name)
  cmake_parse_arguments(ARG "MAKES_PCH" "" "" ${ARGN})
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(env CCACHE_SLOPPINESS=pch_defines,time_macros)
    if(ARG_MAKES_PCH)
      list(PREPEND env --unset=CCACHE_BASEDIR)
    endif()
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;${env};${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()

# sky_bench(<name> SOURCES ... [DEPS ...]): a benchmark binary in build/<preset>/bench/.
function(sky_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# Adds every listed folder that already has a CMakeLists.txt.
function(sky_add_folders)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Makes layers/<path> in the build tree a symbolic link to `target`. An earlier configure may have
# left links where folders now go: those are unlinked first, so nothing is ever written through a
# link into the source tree.
function(sky_layer_link target path)
  set(dir ${PROJECT_BINARY_DIR}/layers)
  string(REPLACE "/" ";" parts ${path})
  list(POP_BACK parts leaf)
  foreach(part ${parts})
    set(dir ${dir}/${part})
    if(IS_SYMLINK ${dir})
      file(REMOVE ${dir})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${dir})
  set(link ${dir}/${leaf})
  if(IS_SYMLINK ${link})
    file(REMOVE ${link})
  elseif(EXISTS ${link})
    message(FATAL_ERROR "${link} should be a link made by the build; remove it by hand")
  endif()
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
endfunction()
