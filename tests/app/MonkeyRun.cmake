# Two headless monkey sessions with the same seed, each in a fresh data folder: both must end
# well (their saved files load) and report the same digest, i.e. replay the same session.
#   cmake -DAPP=<pinpath> -DDATA_DIR=<dir> -DSECONDS=<n> -DSEED=<n> -P MonkeyRun.cmake
foreach(run 1 2)
  file(REMOVE_RECURSE "${DATA_DIR}/${run}")
  execute_process(COMMAND "${APP}" --headless --monkey ${SECONDS} --seed ${SEED} --data-dir "${DATA_DIR}/${run}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "pinpath --monkey ${SECONDS} --seed ${SEED} exited with ${code}")
  endif()
  string(REGEX MATCH "digest [0-9a-f]+" digest${run} "${out}")
  if(NOT digest${run})
    message(FATAL_ERROR "no digest in the output of pinpath --monkey")
  endif()
  if(NOT EXISTS "${DATA_DIR}/${run}/prefs.json")
    message(FATAL_ERROR "the session wrote no ${DATA_DIR}/${run}/prefs.json")
  endif()
endforeach()
if(NOT digest1 STREQUAL digest2)
  message(FATAL_ERROR "the same seed gave two sessions: ${digest1} and ${digest2}")
endif()
