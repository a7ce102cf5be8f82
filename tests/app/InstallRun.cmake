# Installs the build to a fresh temporary prefix, runs the installed game headless from there
# with PINPATH_CONTENT unset, checks from its log that it read the installed content (not the
# source tree's), and removes the prefix.
#   cmake -DBUILD_DIR=<build folder> -DSOURCE_DIR=<source tree> -P InstallRun.cmake
string(RANDOM LENGTH 8 suffix)
set(prefix "${BUILD_DIR}/install-test-${suffix}")
file(REMOVE_RECURSE "${prefix}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "cmake --install exited with ${code}")
endif()
foreach(required bin/pinpath share/pinpath/content/scenes/build.json)
  if(NOT EXISTS "${prefix}/${required}")
    file(REMOVE_RECURSE "${prefix}")
    message(FATAL_ERROR "the install has no ${required}")
  endif()
endforeach()

# Run from another folder so nothing is found relative to the working directory.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=PINPATH_CONTENT
    "${prefix}/bin/pinpath" --headless --frames 30 --data-dir "${prefix}/data" --seed 1
  WORKING_DIRECTORY "${prefix}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "")
if(EXISTS "${prefix}/data/pinpath.log")
  file(READ "${prefix}/data/pinpath.log" log)
endif()
file(REMOVE_RECURSE "${prefix}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed pinpath exited with ${code}:\n${err}")
endif()
string(FIND "${log}" "Content from ${prefix}/share/pinpath/content" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed pinpath did not read its installed content:\n${log}")
endif()
string(FIND "${log}" "${SOURCE_DIR}/content" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed pinpath read the source tree's content:\n${log}")
endif()
