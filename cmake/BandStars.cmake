# Shared helpers: every source folder is one library target, so an include that
# points the wrong way through the layers fails to link, and the layer map
# (bs_write_layer_map) lets a test refuse it even where it would link.

# Source folders of the tree, relative to it, that a target's files live in:
# its own folder and those beneath it; folders of sources it borrows from
# elsewhere are only seen, not owned.
function(bs_layer_folders name dir)
  file(RELATIVE_PATH root "${PROJECT_SOURCE_DIR}" "${dir}")
  set(own "${root}")
  set(borrowed "")
  foreach(p ${ARGN})
    get_filename_component(d "${p}" DIRECTORY)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${d}")
    if(rel STREQUAL root OR rel MATCHES "^${root}/")
      list(APPEND own "${rel}")
    else()
      list(APPEND borrowed "${rel}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES own)
  set_property(GLOBAL APPEND PROPERTY BS_LAYER_TARGETS ${name})
  set_property(GLOBAL PROPERTY BS_LAYER_FOLDERS_${name} ${own})
  set_property(GLOBAL PROPERTY BS_LAYER_BORROWS_${name} ${borrowed})
endfunction()

# bs_library(NAME DIR <dir> [DEPS ...] [PRIVATE_DEPS ...])
# Builds every .cpp under <dir> (not recursing into sub-folders that are their
# own targets) into a static library NAME. Include root is the repository.
function(bs_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS;PRIVATE_DEPS;EXTRA_SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${A_DIR}/*.cpp" "${A_DIR}/*.c")
  list(APPEND srcs ${A_EXTRA_SOURCES})
  bs_layer_folders(${name} "${A_DIR}" ${A_EXTRA_SOURCES})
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

# ---- game folders and the registrations the build collects ----
#
# A game folder (core/, wardrobe/, jobs/, menus/ ...) is one library of its own
# sources and those of every sub-folder beneath it: a feature (picker/,
# avatar/, liveshow/ ...) is a sub-folder, and nothing outside it is edited to
# add one. A sub-folder with a CMakeLists.txt is also added, so it can name its
# registration function with bs_register() and link what it needs more.

# bs_game_folder(NAME DIR <dir> [DEPS ...] [REGISTER fn ...] [NOT_IN_GAME])
# NOT_IN_GAME keeps a folder (a test fixture, the art recipes) out of the
# game's own list of registrations.
function(bs_game_folder name)
  cmake_parse_arguments(A "NOT_IN_GAME" "DIR" "DEPS;REGISTER" ${ARGN})
  file(GLOB_RECURSE sub_srcs CONFIGURE_DEPENDS "${A_DIR}/*/*.cpp")
  bs_library(${name} DIR ${A_DIR} DEPS ${A_DEPS} EXTRA_SOURCES ${sub_srcs})
  set_property(TARGET ${name} PROPERTY BS_REGISTERS ${A_REGISTER})
  if(NOT A_NOT_IN_GAME)
    set_property(GLOBAL APPEND PROPERTY BS_GAME_FOLDERS ${name})
  endif()
  file(GLOB_RECURSE sub_lists CONFIGURE_DEPENDS "${A_DIR}/*/CMakeLists.txt")
  list(SORT sub_lists)
  set(BS_GAME_FOLDER ${name})
  foreach(f ${sub_lists})
    get_filename_component(d "${f}" DIRECTORY)
    add_subdirectory("${d}" "${CMAKE_CURRENT_BINARY_DIR}/features/${name}/${d}")
  endforeach()
endfunction()

# bs_register(fn ...): inside a feature's CMakeLists.txt, adds its
# registration functions (void fn() in namespace bs) to its game folder.
function(bs_register)
  if(NOT BS_GAME_FOLDER)
    message(FATAL_ERROR "bs_register outside a game folder: ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set_property(TARGET ${BS_GAME_FOLDER} APPEND PROPERTY BS_REGISTERS ${ARGN})
endfunction()

# bs_layer_header(file ...): inside a feature's CMakeLists.txt, lets its game
# folder include these header-only files of a folder it does not link (a table
# free of other code, shared with a layer that must not link its library).
function(bs_layer_header)
  if(NOT BS_GAME_FOLDER)
    message(FATAL_ERROR "bs_layer_header outside a game folder: ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set_property(GLOBAL APPEND PROPERTY BS_LAYER_HEADERS_${BS_GAME_FOLDER} ${ARGN})
endfunction()

# bs_call_list(NAME FUNCTION <fn> NAMESPACE <ns> [INCLUDE <header>] [PARAMS <text>]
#              [ARGS <text>] CALLS fn ... [LINK targets ...])
# A library holding one generated function that calls each of CALLS in order
# (declared in NAMESPACE with PARAMS) and links LINK. A misspelt name fails to
# link; nothing is looked up at run time.
function(bs_call_list name)
  cmake_parse_arguments(A "" "FUNCTION;NAMESPACE;INCLUDE;PARAMS;ARGS" "CALLS;LINK" ${ARGN})
  set(text "// Generated by the build (bs_call_list); do not edit.\n")
  if(A_INCLUDE)
    string(APPEND text "#include \"${A_INCLUDE}\"\n")
  endif()
  string(APPEND text "\nnamespace ${A_NAMESPACE} {\n\n")
  foreach(fn ${A_CALLS})
    string(APPEND text "void ${fn}(${A_PARAMS});\n")
  endforeach()
  string(APPEND text "void ${A_FUNCTION}(${A_PARAMS});\n\nvoid ${A_FUNCTION}(${A_PARAMS}) {\n")
  foreach(fn ${A_CALLS})
    string(APPEND text "  ${fn}(${A_ARGS});\n")
  endforeach()
  string(APPEND text "}\n\n}  // namespace ${A_NAMESPACE}\n")
  set(out "${PROJECT_BINARY_DIR}/generated/calls/${name}.cpp")
  file(CONFIGURE OUTPUT "${out}" CONTENT "${text}" @ONLY)
  add_library(${name} STATIC "${out}")
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${BS_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_LINK})
endfunction()

# bs_registration_list(NAME FUNCTION <fn> FOLDERS <game folder targets ...>):
# fn() runs the registration functions of FOLDERS, in that order.
function(bs_registration_list name)
  cmake_parse_arguments(A "" "FUNCTION" "FOLDERS" ${ARGN})
  set(calls "")
  foreach(t ${A_FOLDERS})
    get_target_property(fns ${t} BS_REGISTERS)
    if(fns)
      list(APPEND calls ${fns})
    endif()
  endforeach()
  bs_call_list(${name} FUNCTION ${A_FUNCTION} NAMESPACE bs CALLS ${calls} LINK ${A_FOLDERS})
endfunction()

# bs_content_build(TARGET CONTENT <dir> OUT <dir> STAMP <file>): builds a
# content folder with bandstars-content as part of the normal build; reruns
# only when a file of it or the tool's content code changes (the stamp marks
# success).
function(bs_content_build target)
  cmake_parse_arguments(A "" "CONTENT;OUT;STAMP" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${A_CONTENT}/*")
  add_custom_command(
    OUTPUT "${A_STAMP}"
    COMMAND bandstars-content build --content "${A_CONTENT}" --out "${A_OUT}"
    COMMAND ${CMAKE_COMMAND} -E touch "${A_STAMP}"
    DEPENDS bandstars_content_lib bandstars_art_recipes ${files}
    COMMENT "Building content of ${A_CONTENT} into ${A_OUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${A_STAMP}")
  add_dependencies(${target} bandstars-content)
endfunction()

# bs_content_check(TARGET CONTENT <dir> STAMP <file>): runs `bandstars-content
# check` on a content folder as part of the normal build; a problem fails it.
# Reruns when a file of it or the game's code (which the tool links) changes.
function(bs_content_check target)
  cmake_parse_arguments(A "" "CONTENT;STAMP" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${A_CONTENT}/*")
  add_custom_command(
    OUTPUT "${A_STAMP}"
    COMMAND bandstars-content check "${A_CONTENT}"
    COMMAND ${CMAKE_COMMAND} -E touch "${A_STAMP}"
    DEPENDS bandstars-content ${files}
    COMMENT "Checking content of ${A_CONTENT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${A_STAMP}")
endfunction()

# bs_write_layer_map(FILE): for every library of the tree, the folders its
# files live in and the folders it may include from: its own and those of
# everything it links, directly or not. Written once every target exists.
function(bs_layer_closure t out)
  set(seen "")
  set(todo ${t})
  while(todo)
    list(POP_FRONT todo cur)
    if(cur IN_LIST seen OR NOT TARGET ${cur})
      continue()
    endif()
    list(APPEND seen ${cur})
    get_target_property(type ${cur} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(l ${cur} LINK_LIBRARIES)
      if(l)
        list(APPEND links ${l})
      endif()
    endif()
    get_target_property(il ${cur} INTERFACE_LINK_LIBRARIES)
    if(il)
      list(APPEND links ${il})
    endif()
    list(APPEND todo ${links})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(bs_write_layer_map file)
  get_property(targets GLOBAL PROPERTY BS_LAYER_TARGETS)
  set(json "[\n")
  set(first TRUE)
  foreach(t ${targets})
    get_property(own GLOBAL PROPERTY BS_LAYER_FOLDERS_${t})
    bs_layer_closure(${t} reach)
    set(sees "")
    foreach(r ${reach})
      get_property(f GLOBAL PROPERTY BS_LAYER_FOLDERS_${r})
      get_property(b GLOBAL PROPERTY BS_LAYER_BORROWS_${r})
      list(APPEND sees ${f} ${b})
    endforeach()
    list(REMOVE_DUPLICATES sees)
    get_property(headers GLOBAL PROPERTY BS_LAYER_HEADERS_${t})
    list(JOIN headers "\", \"" headers_j)
    if(headers_j)
      set(headers_j "\"${headers_j}\"")
    endif()
    list(JOIN own "\", \"" own_j)
    list(JOIN sees "\", \"" sees_j)
    if(NOT first)
      string(APPEND json ",\n")
    endif()
    set(first FALSE)
    string(APPEND json "  {\"target\": \"${t}\", \"folders\": [\"${own_j}\"], \"sees\": [\"${sees_j}\"], \"headers\": [${headers_j}]}")
  endforeach()
  string(APPEND json "\n]\n")
  file(CONFIGURE OUTPUT "${file}" CONTENT "${json}" @ONLY)
endfunction()
