# A build with no content change must not run the content generator again:
# build the content target twice and check the second run does nothing.
#   cmake -DBUILD_DIR=... -DSTAMP=... -DCATALOGUE=... -DNINJA=ON|OFF -P content_rebuild_check.cmake
foreach(v BUILD_DIR STAMP CATALOGUE)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "content_rebuild_check: ${v} not set")
  endif()
endforeach()

function(build_content out_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target bandstars_content
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "content build failed (${rc}):\n${out}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The first build brings the content up to date (it may legitimately run).
build_content(first)
if(NOT EXISTS "${STAMP}" OR NOT EXISTS "${CATALOGUE}")
  message(FATAL_ERROR "content build left no stamp or catalogue:\n${first}")
endif()
file(TIMESTAMP "${STAMP}" stamp_before "%Y-%m-%d %H:%M:%S" UTC)
file(TIMESTAMP "${CATALOGUE}" catalogue_before "%Y-%m-%d %H:%M:%S" UTC)
file(SHA256 "${CATALOGUE}" catalogue_hash_before)

# Let a rerun show up in the timestamps even at one-second resolution.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)

build_content(second)
if(second MATCHES "Building game content")
  message(FATAL_ERROR "second build ran the content generator again:\n${second}")
endif()
if(NINJA AND NOT second MATCHES "no work to do")
  message(FATAL_ERROR "second build did work:\n${second}")
endif()
file(TIMESTAMP "${STAMP}" stamp_after "%Y-%m-%d %H:%M:%S" UTC)
file(TIMESTAMP "${CATALOGUE}" catalogue_after "%Y-%m-%d %H:%M:%S" UTC)
if(NOT stamp_before STREQUAL stamp_after OR NOT catalogue_before STREQUAL catalogue_after)
  message(FATAL_ERROR "content outputs were rewritten: stamp ${stamp_before} -> ${stamp_after}, "
                      "catalogue ${catalogue_before} -> ${catalogue_after}")
endif()
file(SHA256 "${CATALOGUE}" catalogue_hash_after)
if(NOT catalogue_hash_before STREQUAL catalogue_hash_after)
  message(FATAL_ERROR "catalogue changed between two builds of the same content")
endif()
message(STATUS "content is not rebuilt when nothing changed")
