# Shared helpers: every source folder is one library target, so an include that
# points the wrong way through the layers fails to link.

set(BS_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)

# bs_library(NAME DIR <dir> [DEPS ...] [PRIVATE_DEPS ...])
# Builds every .cpp under <dir> (not recursing into sub-folders that are their
# own targets) into a static library NAME. Include root is the repository.
function(bs_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS;PRIVATE_DEPS;EXTRA_SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${A_DIR}/*.cpp" "${A_DIR}/*.c")
  list(APPEND srcs ${A_EXTRA_SOURCES})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
    target_compile_options(${name} PRIVATE ${BS_WARNINGS})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# bs_tests(NAME DIR <dir> DEPS ...): one GoogleTest executable per test folder.
function(bs_tests name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${A_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${BS_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  # Headless drivers and recorded addresses come from test_env.cpp: a list
  # given as the ENVIRONMENT property loses all but its first entry here.
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/env/test_env.cpp)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# bs_bench(NAME SOURCES ... DEPS ...)
function(bs_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${BS_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bench")
endfunction()

# bs_asan_tests(NAME SOURCES <tests...> FROM <source folders...> DEPS ...):
# the given tests built again with AddressSanitizer together with the sources
# of the folders they exercise, so memory faults inside those folders fail the
# test instead of passing silently. Kept to small folders: they compile twice.
function(bs_asan_tests name)
  cmake_parse_arguments(A "" "" "SOURCES;FROM;DEPS" ${ARGN})
  set(srcs ${A_SOURCES})
  foreach(d ${A_FROM})
    file(GLOB dsrcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${d}/*.cpp")
    list(APPEND srcs ${dsrcs})
  endforeach()
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/env/test_env.cpp)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${BS_WARNINGS} -fsanitize=address -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=address)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} TEST_PREFIX "asan." DISCOVERY_TIMEOUT 60)
endfunction()
