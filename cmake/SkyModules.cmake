# Helpers shared by every folder's CMakeLists.txt.

# sky_module(<name> SOURCES ... [DEPS ...]): a static library for one folder of src/.
function(sky_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# sky_test(<name> LABEL <folder> [THREADS] SOURCES ... [DEPS ...]): one GoogleTest executable,
# registered with CTest and labelled with its folder so `ctest -L <folder>` runs it. THREADS marks
# a test whose code crosses threads: it also carries the "threads" label and is part of the
# `thread_tests` target that the ThreadSanitizer preset builds.
function(sky_test name)
  cmake_parse_arguments(ARG "THREADS" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sky_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set(labels ${ARG_LABEL})
  if(ARG_THREADS)
    list(APPEND labels threads)
    set_property(GLOBAL APPEND PROPERTY SKY_THREAD_TESTS ${name})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "ALSOFT_DRIVERS=null;SKYFARER_ASSETS=${PROJECT_SOURCE_DIR}/assets")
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
