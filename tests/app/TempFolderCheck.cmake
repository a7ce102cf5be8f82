# The temporary folder every test runs with (TMPDIR): emptied before a run, and afterwards it
# must be empty again, or some test left files behind.
#   cmake -DDIR=<folder> -DMODE=prepare|check -P TempFolderCheck.cmake
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
  return()
endif()
file(GLOB left LIST_DIRECTORIES true RELATIVE "${DIR}" "${DIR}/*" "${DIR}/.*")
list(REMOVE_ITEM left "." "..")
list(REMOVE_DUPLICATES left)
if(left)
  list(JOIN left "\n  " names)
  file(REMOVE_RECURSE "${DIR}")
  message(FATAL_ERROR "tests left these in ${DIR}:\n  ${names}")
endif()
