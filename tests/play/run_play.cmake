# Runs one play script: cmake -DBANDSTARS=... -DSCRIPT=... -DWORK=... -DEXPECT=N
# [-DOUTPUT=regex] [-DFLAG=extra-flag] -P run_play.cmake
# WORK is emptied first (a NAME.relaunch beside the script then runs on the same
# data folder); the game keeps its data in WORK/data and the script's
# shots and states land in WORK (the working folder). After a clean run every
# picture and state the script asked for must exist (states as valid JSON),
# and the preferences must have been kept in the data folder.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
set(extra "")
if(FLAG)
  set(extra "${FLAG}")
endif()
execute_process(
  COMMAND "${BANDSTARS}" --headless --data-dir "${WORK}/data" --seed 1
          --now "2026/01/01 12:00:00" ${extra} --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
message("${out}")
if(NOT "${status}" STREQUAL "${EXPECT}")
  message(FATAL_ERROR "bandstars exited with ${status}, wanted ${EXPECT}")
endif()
if(OUTPUT)
  string(REGEX MATCH "${OUTPUT}" found "${out}")
  if(NOT found)
    message(FATAL_ERROR "the output does not show: ${OUTPUT}")
  endif()
endif()

if("${EXPECT}" STREQUAL "0")
  file(STRINGS "${SCRIPT}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(shot|state)[ \t]+\"?([^\"#]*[^\"# \t])")
      set(kind "${CMAKE_MATCH_1}")
      set(out_file "${WORK}/${CMAKE_MATCH_2}")
      if(IS_ABSOLUTE "${CMAKE_MATCH_2}")
        set(out_file "${CMAKE_MATCH_2}")
      endif()
      if(NOT EXISTS "${out_file}")
        message(FATAL_ERROR "${kind} did not write ${out_file}")
      endif()
      file(SIZE "${out_file}" size)
      if(size EQUAL 0)
        message(FATAL_ERROR "${kind} wrote an empty ${out_file}")
      endif()
      if(kind STREQUAL "state")
        file(READ "${out_file}" state_text)
        string(JSON objects_type ERROR_VARIABLE json_error TYPE "${state_text}" objects)
        if(json_error OR NOT objects_type STREQUAL "ARRAY")
          message(FATAL_ERROR "${out_file} is not a state dump: ${json_error}")
        endif()
      endif()
    endif()
  endforeach()
  if(NOT EXISTS "${WORK}/data/prefs.db")
    message(FATAL_ERROR "the preferences were not kept in the data folder ${WORK}/data")
  endif()
  # A script with a NAME.relaunch beside it goes on with the game started
  # again on the same data folder, as a player closing and reopening it.
  string(REGEX REPLACE "\\.play$" ".relaunch" relaunch "${SCRIPT}")
  if(EXISTS "${relaunch}")
    execute_process(
      COMMAND "${BANDSTARS}" --headless --data-dir "${WORK}/data" --seed 1
              --now "2026/01/01 12:30:00" ${extra} --script "${relaunch}"
      WORKING_DIRECTORY "${WORK}"
      RESULT_VARIABLE status
      OUTPUT_VARIABLE out
      ERROR_VARIABLE out)
    message("${out}")
    if(NOT "${status}" STREQUAL "0")
      message(FATAL_ERROR "bandstars exited with ${status} on ${relaunch}, wanted 0")
    endif()
  endif()
endif()
